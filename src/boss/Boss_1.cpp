#include "boss/Boss_1.hpp"

#include "enemies/Arrow_Mobile.hpp"
#include "enemies/EnemySenses.hpp"
#include "mechanisms/ExtendableGround.hpp"
#include "player/PlayerController_Mobile.hpp"
#include "rt/core/Scene.hpp"
#include "rt/core/Time.hpp"

#include <algorithm>
#include <cmath>

namespace Quillmoor {
namespace {
constexpr float kArrowSpeed = 20.0f;
constexpr float kShotRangeInFight = 16.0f;
constexpr float kShotRangeDelay = 3.0f;
constexpr float kPositionSpeed = 8.0f;
constexpr float kLungeStep = 2.0f;
constexpr float kLungeLift = 0.5f;
constexpr int kThornShots = 4;
/// The lunge's path is tested in steps this long with circles this wide up the boss's front.
constexpr float kReachStep = 0.05f;
constexpr float kReachProbeRadius = 0.25f;
constexpr int kReachProbes = 4;
/// The lowest probe stays this far above the boss's feet, clear of the floor it stands on.
constexpr float kReachFloorClearance = 0.1f;
const rt::Vec3 kGunFacingLeft{-1.0f, 1.0f, 1.0f};
const rt::Vec3 kGunFacingRight{1.0f, 1.0f, 1.0f};
}

void Boss_1::awake() {
    anim = gameObject().getComponent<rt::AnimationController>();
    player = gameObject().scene().findObjectOfType<PlayerController_Mobile>();
    body_ = rt::require(gameObject().getComponent<rt::Body>(), "Body");
    collider_ = rt::require(gameObject().getComponent<rt::BoxCollider>(), "BoxCollider");
    voice_ = gameObject().getComponent<rt::SoundSource>();
}

void Boss_1::start() {
    // The arrow template is shared by every shot of the run: its speed is set once, here.
    if (rt::GameObject* arrow = Bullet.prototype()) {
        rt::require(arrow->getComponent<Arrow_Mobile>(), "Arrow_Mobile")->speed = kArrowSpeed;
    }
    post_ = {gameObject().position(), gameObject().localScale(), Speed, ShotRange, Attack, Shot, Walk, Stand,
             ShildLeft->activeSelf(), ShildRight->activeSelf(), Thorn->activeSelf(), ThornFirePoint->activeSelf()};
}

void Boss_1::update() {
    if (graceLeft_ > 0.0f) {
        setHorizontalSpeed(0.0f);
        if (player->gameObject().activeInHierarchy()) graceLeft_ -= rt::Time::deltaTime();
        return;
    }
    const rt::Vec3 at = gameObject().position();
    const rt::Vec3 target = player->gameObject().position();
    const bool left = target.x < at.x;
    const bool right = target.x > at.x;

    if (Walk && !ThornAttack) {
        anim->setTrigger("Walk");
        aimGun(target);
    }
    if (Stand || ThornAttack) setHorizontalSpeed(0.0f);

    hittinWall = enemies::probe(wallCheck, wallCheckRadius, whatIsWall);
    ShotInRange = enemies::probe(at, ShotRange, playerLayer);
    AttackInRange = enemies::probe(at, AttackRange, playerLayer);
    RunAttackInRange = enemies::probe(at, RunAttackRange, playerLayer);

    if (RunAttackInRange && !Stand && !ThornAttack) {
        Speed = RunSpeed;
        ShildLeft->setActive(false);
    }
    if (hittinWall) Attack = true;
    if (Walk && !ThornAttack) {
        if (left) setHorizontalSpeed(-Speed);
        if (right) setHorizontalSpeed(Speed);
        if (left) {
            gameObject().setLocalScale(enemies::kFaceLeft);
            Gun->setLocalScale(kGunFacingLeft);
        }
        if (right) {
            gameObject().setLocalScale(enemies::kFaceRight);
            Gun->setLocalScale(kGunFacingRight);
        }
    }
    PlayerLeft = left;

    if (AttackInRange) {
        if (!ThornAttack && Attack) TruAttack();
    } else if (ShotInRange && !RunAttackInRange) {
        if (!ThornAttack && Shot && Attack) TruShot();
    }

    if (PositionThornAttack) {
        // Away from the character: to the right end when it is on the left, and the reverse.
        if (PlayerLeft) {
            if (ThornAttackRight->position().x >= at.x) {
                setHorizontalSpeed(kPositionSpeed);
                return;
            }
        } else if (ThornAttackLeft->position().x <= at.x) {
            setHorizontalSpeed(-kPositionSpeed);
            return;
        }
        anim->play("Idle");
        ThornATTACK();
        PositionThornAttack = false;
    }
}

void Boss_1::StartBoos() {
    Walk = true;
    Speed = MoveSpeed;
    invoke("ShotR", kShotRangeDelay);
}

void Boss_1::ShotR() { ShotRange = kShotRangeInFight; }

void Boss_1::OnThornAttack() {
    if (ThornAttack) return;
    anim->setTrigger("Walk");
    PositionThornAttack = true;
    ThornAttack = true;
}

void Boss_1::TruShot() {
    ShildLeft->setActive(false);
    Shot = false;
    Walk = false;
    Stand = true;
    startRoutine(Shoot(), "Shoot");
}

void Boss_1::TruAttack() {
    Attack = false;
    Walk = false;
    // The warning: the boss stops and growls before it springs.
    setHorizontalSpeed(0.0f);
    anim->setTrigger("Idle");
    if (voice_) voice_->playOneShot(lungeWarning, lungeWarningVolume);
    startRoutine(Lunge(), "Lunge");
}

void Boss_1::ThornATTACK() {
    anim->setTrigger("Idle");
    gameObject().setLocalScale(PlayerLeft ? enemies::kFaceLeft : enemies::kFaceRight);
    Walk = false;
    Stand = true;
    ShildLeft->setActive(true);
    ShildRight->setActive(true);
    Thorn->setActive(false);
    ThornFirePoint->setActive(true);
    ExtendableGround::Off = true;
    groundRetracted_ = true;
    startRoutine(Thorns(), "Thorns");
}

void Boss_1::RespThorn() {
    groundRetracted_ = false;
    if (PlayerLeft) {
        RespThornLeft->setActive(true);
        OnRespL.raise();
    } else {
        RespThornRight->setActive(true);
        OnRespR.raise();
    }
}

void Boss_1::OffRespThorn() {
    RespThornLeft->setActive(false);
    RespThornRight->setActive(false);
}

void Boss_1::BackToPost() {
    stopAllRoutines();
    cancelInvoke();
    if (groundRetracted_) OnThornAttackCut.raise();
    groundRetracted_ = false;
    OffRespThorn();
    gameObject().setPosition(post_.position);
    gameObject().setLocalScale(post_.scale);
    body_->setVelocity({0.0f, 0.0f});
    Speed = post_.speed;
    ShotRange = post_.shotRange;
    Attack = post_.attack;
    Shot = post_.shot;
    Walk = post_.walk;
    Stand = post_.stand;
    ThornAttack = false;
    PositionThornAttack = false;
    ShildLeft->setActive(post_.shieldLeft);
    ShildRight->setActive(post_.shieldRight);
    Thorn->setActive(post_.thorn);
    ThornFirePoint->setActive(post_.thornLauncher);
    anim->play("Idle");
    graceLeft_ = resetGrace;
}

rt::Routine Boss_1::Shoot() {
    co_await rt::waitSeconds(0.01f);
    anim->setTrigger("Shot");
    co_await rt::waitSeconds(0.5f);
    rt::instantiate(Bullet, firePoint->position(), firePoint->rotation());
    anim->setTrigger("Idle");
    co_await rt::waitSeconds(0.5f);
    Walk = true;
    Stand = false;
    Speed = MoveSpeed;
    co_await rt::waitSeconds(1.5f);
    Shot = true;
    ShildLeft->setActive(true);
}

rt::Routine Boss_1::Lunge() {
    co_await rt::waitSeconds(lungeWindUp);
    anim->setTrigger("Attack");
    const rt::Vec3 at = gameObject().position();
    const float direction = PlayerLeft ? -1.0f : 1.0f;
    gameObject().setPosition({at.x + direction * reachTowards(direction, kLungeStep), at.y + kLungeLift, 0.0f});
    co_await rt::waitSeconds(0.5f);
    anim->setTrigger("Idle");
    Stand = true;
    co_await rt::waitSeconds(2.0f);
    Walk = true;
    Stand = false;
    Speed = MoveSpeed;
    Attack = true;
}

rt::Routine Boss_1::Thorns() {
    anim->setTrigger("ThornShot");
    co_await rt::waitSeconds(0.5f);
    for (int shot = 0; shot < kThornShots; ++shot) {
        if (shot > 0 && !SpruteThornPoint.empty()) ThornFirePointTr->sprite = SpruteThornPoint[0];
        fireThorn();
        co_await rt::waitSeconds(1.5f);
    }
    anim->setTrigger("Idle");
    ThornFirePoint->setActive(false);
    Thorn->setActive(true);
    co_await rt::waitSeconds(0.5f);
    RespThorn();
    co_await rt::waitSeconds(3.0f);
    ShildLeft->setActive(false);
    ShildRight->setActive(false);
    co_await rt::waitSeconds(1.0f);
    ThornAttack = false;
    Stand = false;
    ShildLeft->setActive(true);
    Walk = true;
    OffRespThorn();
}

void Boss_1::fireThorn() {
    rt::GameObject& launcher = ThornFirePointTr->gameObject();
    rt::instantiate(ThornBullet, launcher.position(), launcher.rotation());
    // A list without the firing look leaves the launcher as it is.
    if (SpruteThornPoint.size() > 1) ThornFirePointTr->sprite = SpruteThornPoint[1];
}

float Boss_1::reachTowards(float direction, float distance) const {
    // The raised shields stand out in front of the body and move with it.
    rt::Bounds box = collider_->bounds();
    for (const rt::Ref<rt::GameObject>& shield : {ShildLeft, ShildRight}) {
        const auto* guard = shield->getComponent<rt::Collider>();
        if (!shield->activeInHierarchy() || !guard || !guard->enabled()) continue;
        const rt::Bounds extent = guard->bounds();
        box.min.x = std::min(box.min.x, extent.min.x);
        box.max.x = std::max(box.max.x, extent.max.x);
    }
    const float front = direction > 0.0f ? box.max.x : box.min.x;
    const float lowest = box.min.y + kReachFloorClearance + kReachProbeRadius;
    const float highest = box.max.y - kReachProbeRadius;
    float reach = 0.0f;
    for (float step = kReachStep; step <= distance + kReachStep * 0.5f; step += kReachStep) {
        // Each circle's front edge lies on the boss's front moved on by step.
        const float x = front + direction * (step - kReachProbeRadius);
        for (int i = 0; i < kReachProbes; ++i) {
            const float y = lowest + (highest - lowest) * static_cast<float>(i) / (kReachProbes - 1);
            if (enemies::probe(rt::Vec3{x, y, 0.0f}, kReachProbeRadius, whatIsWall)) return reach;
        }
        reach = std::min(step, distance);
    }
    return reach;
}

void Boss_1::setHorizontalSpeed(float speed) { body_->setVelocity({speed, body_->velocity().y}); }

void Boss_1::aimGun(const rt::Vec3& target) {
    const rt::Vec3 gunAt = Gun->position();
    const float degrees = std::atan2(target.y - gunAt.y, target.x - gunAt.x) * rt::kRadToDeg;
    Gun->setEulerAngles({0.0f, 0.0f, degrees});
}

void Boss_1::reflect(rt::Reflect<Boss_1>& r) {
    using B = Boss_1;
    r.field("playerLayer", &B::playerLayer).field("player", &B::player).field("anim", &B::anim)
     .field("Speed", &B::Speed).field("MoveSpeed", &B::MoveSpeed).field("RunSpeed", &B::RunSpeed)
     .field("PlayerLeft", &B::PlayerLeft).field("ShotInRange", &B::ShotInRange)
     .field("AttackInRange", &B::AttackInRange).field("RunAttackInRange", &B::RunAttackInRange)
     .field("AttackRange", &B::AttackRange).field("RunAttackRange", &B::RunAttackRange)
     .field("ShotRange", &B::ShotRange).field("Attack", &B::Attack).field("Shot", &B::Shot)
     .field("ThornAttack", &B::ThornAttack).field("wallCheck", &B::wallCheck)
     .field("wallCheckRadius", &B::wallCheckRadius).field("whatIsWall", &B::whatIsWall)
     .field("hittinWall", &B::hittinWall).field("Gun", &B::Gun).field("Bullet", &B::Bullet)
     .field("firePoint", &B::firePoint).field("Walk", &B::Walk).field("Stand", &B::Stand)
     .field("ShildLeft", &B::ShildLeft).field("ShildRight", &B::ShildRight).field("Thorn", &B::Thorn)
     .field("ThornFirePoint", &B::ThornFirePoint).field("ThornFirePointTr", &B::ThornFirePointTr)
     .field("ThornBullet", &B::ThornBullet).field("SpruteThornPoint", &B::SpruteThornPoint)
     .field("ThornAttackLeft", &B::ThornAttackLeft).field("ThornAttackRight", &B::ThornAttackRight)
     .field("PositionThornAttack", &B::PositionThornAttack).field("RespThornLeft", &B::RespThornLeft)
     .field("RespThornRight", &B::RespThornRight).field("OnRespL", &B::OnRespL).field("OnRespR", &B::OnRespR)
     .field("lungeWarning", &B::lungeWarning).field("lungeWarningVolume", &B::lungeWarningVolume)
     .field("lungeWindUp", &B::lungeWindUp).field("resetGrace", &B::resetGrace)
     .field("OnThornAttackCut", &B::OnThornAttackCut)
     .op("StartBoos", &B::StartBoos).op("ShotR", &B::ShotR).op("OnThornAttack", &B::OnThornAttack)
     .op("TruShot", &B::TruShot).op("TruAttack", &B::TruAttack).op("ThornATTACK", &B::ThornATTACK)
     .op("RespThorn", &B::RespThorn).op("OffRespThorn", &B::OffRespThorn)
     .op("BackToPost", &B::BackToPost);
}

} // namespace Quillmoor
