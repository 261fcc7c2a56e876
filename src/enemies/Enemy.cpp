#include "enemies/Enemy.hpp"

#include "enemies/EnemySenses.hpp"
#include "level/LevelManager_Mobile.hpp"
#include "player/PlayerController_Mobile.hpp"
#include "rt/core/Scene.hpp"

namespace Quillmoor {
namespace {
// Taken off both radii when the character must go unnoticed; larger than any radius in use.
constexpr float kUnnoticed = 30.0f;
constexpr float kLungeSpeed = 6.0f;
constexpr float kWindUpDelay = 0.2f;
constexpr float kLungeLength = 1.0f;
}

void Enemy::AttackGo() { Attack = true; }

void Enemy::AttackStop() { Attack = false; }

void Enemy::awake() {
    anim = gameObject().getComponent<rt::AnimationController>();
    rt::Scene& scene = gameObject().scene();
    player = scene.findObjectOfType<PlayerController_Mobile>();
    levelManager = scene.findObjectOfType<LevelManager_Mobile>();
    body_ = rt::require(gameObject().getComponent<rt::Body>(), "Body");
}

void Enemy::update() {
    const rt::Vec3 at = gameObject().position();
    const rt::Vec3 target = player->gameObject().position();

    const bool inBand = at.y - TopRange < target.y && target.y < at.y + TopRange;
    StDamage = !levelManager->OnDamage && inBand ? 0.0f : kUnnoticed;
    AttackInRange = enemies::probe(at, AttackRange - StDamage, playerLayer);
    playerInRange = enemies::probe(at, playerRange - StDamage, playerLayer);

    hittinWall = enemies::probe(wallCheck, wallCheckRadius, whatIsWall);
    notAtEdge = enemies::probe(edgeCheck, wallCheckRadius, whatIsWall);

    if (playerInRange) {
        chase(at.x, target.x);
    } else {
        patrol();
    }
}

void Enemy::chase(float enemyX, float playerX) {
    rt::GameObject& self = gameObject();
    if (playerX < enemyX) self.setLocalScale(enemies::kFaceLeft);
    if (playerX > enemyX) self.setLocalScale(enemies::kFaceRight);

    if (AttackInRange) {
        // One delayed call in every such step and none cancelled: the queued calls, not a
        // timer, give the wind-up and lunge rhythm.
        if (!Attack) {
            Speed = 0.0f;
            anim->setTrigger("Idle");
            invoke("AttackGo", kWindUpDelay);
        } else {
            Speed = kLungeSpeed;
            anim->setTrigger("Attack");
            invoke("AttackStop", kLungeLength);
        }
    } else if (!hittinWall && notAtEdge) {
        anim->setTrigger("Run");
        Speed = RangeSpeed;
    } else {
        // A wall or a drop ahead: wait there, still facing the character.
        Speed = 0.0f;
        anim->setTrigger("Idle");
    }

    const float vertical = body_->velocity().y;
    if (playerX < enemyX) body_->setVelocity({-Speed, vertical});
    if (playerX > enemyX) body_->setVelocity({Speed, vertical});
}

void Enemy::patrol() {
    // Only an enemy standing on the ground turns; one in the air keeps its course.
    if ((hittinWall || !notAtEdge) && CheckGround) moveRight = !moveRight;
    anim->setTrigger("Walk");
    enemies::travel(gameObject(), *body_, moveRight, Speed);
    // The velocity used the speed left by the previous step (0 right after a chase stop).
    Speed = MoveSpeed;
    anim->setEnabled(true);
}

void Enemy::onContactEnter(rt::GameObject& other) {
    if (other.compareTag("Ground")) CheckGround = true;
}

void Enemy::onContactExit(rt::GameObject& other) {
    if (other.compareTag("Ground")) CheckGround = false;
}

void Enemy::reflect(rt::Reflect<Enemy>& r) {
    using E = Enemy;
    r.field("moveVelocity", &E::moveVelocity).field("moveRight", &E::moveRight).field("wallCheck", &E::wallCheck)
     .field("wallCheckRadius", &E::wallCheckRadius).field("whatIsWall", &E::whatIsWall)
     .field("hittinWall", &E::hittinWall).field("notAtEdge", &E::notAtEdge).field("edgeCheck", &E::edgeCheck)
     .field("playerLayer", &E::playerLayer).field("player", &E::player).field("anim", &E::anim)
     .field("AttackInRange", &E::AttackInRange).field("playerInRange", &E::playerInRange)
     .field("facingRight", &E::facingRight).field("playerRange", &E::playerRange)
     .field("AttackRange", &E::AttackRange).field("Speed", &E::Speed).field("levelManager", &E::levelManager)
     .field("RangeSpeed", &E::RangeSpeed).field("MoveSpeed", &E::MoveSpeed).field("StDamage", &E::StDamage)
     .field("Attack", &E::Attack).field("CheckGround", &E::CheckGround).field("TopRange", &E::TopRange)
     .op("AttackGo", &E::AttackGo).op("AttackStop", &E::AttackStop);
}

} // namespace Quillmoor
