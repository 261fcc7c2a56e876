#include "enemies/Wasp.hpp"

#include "enemies/EnemyHits.hpp"
#include "enemies/EnemySenses.hpp"
#include "level/ScoreManager_Mobile.hpp"
#include "level/Shake_Mobile.hpp"
#include "player/PlayerController_Mobile.hpp"
#include "rt/core/Scene.hpp"

namespace Quillmoor {
namespace {
/// A dive that meets nothing ends after this long.
constexpr float kDiveLifetime = 14.0f;
constexpr float kWobbleWait = 0.5f;

struct Wobble {
    rt::Vec2 wasp;
    rt::Vec2 rock;
};
// The wasp and its rock shake against each other, then the wasp drops.
constexpr Wobble kWobbles[] = {
    {{0.03f, 0.01f}, {-0.03f, -0.01f}},
    {{-0.03f, -0.02f}, {0.03f, 0.01f}},
    {{0.02f, 0.02f}, {-0.03f, -0.02f}},
    {{-0.03f, -0.02f}, {0.02f, 0.02f}},
};

void nudge(rt::GameObject& object, rt::Vec2 by) {
    const rt::Vec3 at = object.position();
    object.setPosition({at.x + by.x, at.y + by.y, 0.0f});
}

bool burstsOn(const rt::GameObject& other) {
    return other.compareTag("Rocks") || other.compareTag("Ground") || other.compareTag("MetalBox") ||
           other.compareTag("Boxes");
}
}

void Wasp::awake() {
    rt::Scene& scene = gameObject().scene();
    rb = gameObject().getComponent<rt::Body>();
    anim = gameObject().getComponent<rt::AnimationController>();
    player = scene.findObjectOfType<PlayerController_Mobile>();
    shakeController = scene.findObjectOfType<Shake_Mobile>();
}

void Wasp::update() {
    const rt::Vec3 at = gameObject().position();
    playerInRange = enemies::probe(at, playerRange, playerLayer);

    if (playerInRange && !OffRange && !Rock) {
        // Aimed once, where the character was seen; the wasp does not steer afterwards.
        moveDirection = rt::normalize(rt::Vec2(player->gameObject().position() - at)) * Speed;
        Attack = true;
        anim->setTrigger("Attack");
        OffRange = true;
    }
    if (Attack) {
        rb->setType(rt::BodyType::Dynamic);
        rb->setVelocity(moveDirection);
        // One call per diving step; the first, 14 s after the dive began, ends the wasp.
        invoke("DestroyOdg", kDiveLifetime);
    }
    if (playerInRange && Rock && !Play) {
        startRoutine(GoFall(), "GoFall");
        Play = true;
    }
}

rt::Routine Wasp::GoFall() {
    for (const Wobble& wobble : kWobbles) {
        nudge(gameObject(), wobble.wasp);
        nudge(*Rock_2, wobble.rock);
        co_await rt::waitSeconds(kWobbleWait);
    }
    rb->setType(rt::BodyType::Dynamic);
}

void Wasp::DestroyOdg() { gameObject().scene().destroy(&gameObject()); }

void Wasp::onContactEnter(rt::GameObject& other) {
    rt::GameObject& wasp = gameObject();
    // Two contacts in one physics step would otherwise hurt or burst twice.
    if (wasp.destroying()) return;
    if (other.compareTag("Player")) {
        enemies::hurtCharacter(wasp, *player, *shakeController, damageToGive, knockBackSfx, knockBackSfxVolume);
        enemies::burst(wasp, bloodEffect);
    } else if (burstsOn(other)) {
        enemies::burst(wasp, bloodEffect);
    }
}

void Wasp::onZoneEnter(rt::Collider& other) {
    rt::GameObject& wasp = gameObject();
    if (Rock || wasp.destroying() || !other.gameObject().compareTag("Fireball")) return;
    ScoreManager_Mobile::AddPoints(pointsOnDeath);
    enemies::burst(wasp, bloodEffect);
}

void Wasp::reflect(rt::Reflect<Wasp>& r) {
    using W = Wasp;
    r.field("Speed", &W::Speed).field("anim", &W::anim).field("rb", &W::rb).field("playerRange", &W::playerRange)
     .field("playerLayer", &W::playerLayer).field("playerInRange", &W::playerInRange).field("player", &W::player)
     .field("pointsOnDeath", &W::pointsOnDeath).field("damageToGive", &W::damageToGive)
     .field("knockBackSfx", &W::knockBackSfx).field("knockBackSfxVolume", &W::knockBackSfxVolume)
     .field("shakeController", &W::shakeController).field("bloodEffect", &W::bloodEffect)
     .field("impactEffect", &W::impactEffect).field("OffRange", &W::OffRange).field("Attack", &W::Attack)
     .field("moveDirection", &W::moveDirection).field("Rock_2", &W::Rock_2).field("Rock", &W::Rock)
     .field("Play", &W::Play).op("GoFall", &W::GoFall).op("DestroyOdg", &W::DestroyOdg);
}

} // namespace Quillmoor
