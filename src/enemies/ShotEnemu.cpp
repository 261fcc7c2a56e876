#include "enemies/ShotEnemu.hpp"

#include "enemies/EnemySenses.hpp"
#include "player/PlayerController_Mobile.hpp"
#include "rt/core/Scene.hpp"
#include "rt/core/Time.hpp"

#include <cmath>

namespace Quillmoor {
namespace {
/// The character must be at least this far below the thrower to be attacked.
constexpr float kBelow = 3.0f;
constexpr float kThrowDelay = 0.7f;
}

void ShotEnemu::awake() {
    anim = rt::require(Anim->getComponent<rt::AnimationController>(), "AnimationController on Anim");
    player = gameObject().scene().findObjectOfType<PlayerController_Mobile>();
    TargetTransform = &player->gameObject();
}

void ShotEnemu::update() {
    const rt::Vec3 at = gameObject().position();
    SpawnTransform->setLocalEulerAngles({-AngleInDegrees, 0.0f, 0.0f});
    playerInRange = enemies::probe(at, playerRange, playerLayer);

    if (playerInRange) {
        const rt::Vec3 target = player->gameObject().position();
        if (target.x < at.x) Body->setLocalScale(enemies::kFaceLeft);
        if (target.x > at.x) Body->setLocalScale(enemies::kFaceRight);
        const bool inBand = target.y < at.y + TopRange && target.y > at.y - BottRange && target.y < at.y - kBelow;
        const float now = rt::Time::time();
        if (now >= timestamp && inBand) {
            anim->play("FloorEnemyAttack");
            invoke("Shot", kThrowDelay);
            timestamp = now + timeBetweenShots;
            return;
        }
    }
    anim->setTrigger("Idle");
}

void ShotEnemu::Shot() {
    // Measured from where the bullet starts, so the throw lands where it is aimed even with the
    // spawn point away from the thrower's origin.
    const rt::Vec3 at = SpawnTransform->position();
    const rt::Vec3 target = TargetTransform->position();
    const rt::Vec3 across{target.x - at.x, 0.0f, target.z - at.z};
    const float range = rt::length(across);
    const float height = target.y - at.y;
    const float angle = AngleInDegrees * rt::kDegToRad;

    // The speed that carries a body launched at angle above the horizontal, under gravity g,
    // across range onto height.
    const float cosine = std::cos(angle);
    const float speed = std::sqrt(std::abs(range * (range * g) / (cosine * cosine * 2.0f * (height - range * std::tan(angle)))));
    // A target on the launch line (or the thrower without gravity) has no such speed.
    if (!std::isfinite(speed)) return;

    const float side = across.x < 0.0f ? -1.0f : 1.0f;
    const rt::Vec3 launch{side * cosine, std::sin(angle), 0.0f};
    SpawnTransform->lookAlong(launch);
    rt::GameObject* bullet = rt::instantiate(Bullet, at, rt::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (!bullet) return;
    rt::require(bullet->getComponent<rt::Body>(), "Body on the bullet")->setVelocity(rt::Vec2(launch) * speed);
}

void ShotEnemu::reflect(rt::Reflect<ShotEnemu>& r) {
    using S = ShotEnemu;
    r.field("playerRange", &S::playerRange).field("playerLayer", &S::playerLayer)
     .field("playerInRange", &S::playerInRange).field("timeBetweenShots", &S::timeBetweenShots)
     .field("timestamp", &S::timestamp).field("TurretStand", &S::TurretStand).field("Body", &S::Body)
     .field("Anim", &S::Anim).field("player", &S::player).field("SpawnTransform", &S::SpawnTransform)
     .field("TargetTransform", &S::TargetTransform).field("AngleInDegrees", &S::AngleInDegrees).field("g", &S::g)
     .field("Bullet", &S::Bullet).field("anim", &S::anim).field("TopRange", &S::TopRange)
     .field("BottRange", &S::BottRange).op("Shot", &S::Shot);
}

} // namespace Quillmoor
