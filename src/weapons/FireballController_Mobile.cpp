#include "weapons/FireballController_Mobile.hpp"

#include "player/PlayerController_Mobile.hpp"
#include "rt/core/Scene.hpp"
#include "weapons/EnemyHealthManager_Mobile.hpp"

namespace Quillmoor {

void FireballController_Mobile::start() {
    player = gameObject().scene().findObjectOfType<PlayerController_Mobile>();
    body_ = rt::require(gameObject().getComponent<rt::Body>(), "Body");
    if (!player->facingRight) {
        speed = -speed;
        rotationSpeed = -rotationSpeed;
    }
}

void FireballController_Mobile::update() {
    body_->setVelocity({speed, body_->velocity().y});
    body_->setAngularVelocity(rotationSpeed);
}

void FireballController_Mobile::onZoneEnter(rt::Collider& other) {
    rt::GameObject& shot = gameObject();
    // Several colliders can be entered in one physics step; the object is only marked for
    // destruction then, so without this a single shot would hit and burst more than once.
    if (shot.destroying()) return;
    rt::GameObject& target = other.gameObject();
    if (target.compareTag("Enemy") || target.compareTag("EnemyDangers")) {
        // An enemy without a health component takes no damage; the shot still bursts.
        if (auto* health = target.getComponent<EnemyHealthManager_Mobile>()) health->giveDamage(damageToGive);
    }
    rt::instantiate(impactEffect, shot.position(), shot.rotation());
    shot.scene().destroy(&shot);
}

void FireballController_Mobile::reflect(rt::Reflect<FireballController_Mobile>& r) {
    using F = FireballController_Mobile;
    r.field("speed", &F::speed).field("player", &F::player).field("enemyDeathEffect", &F::enemyDeathEffect)
     .field("impactEffect", &F::impactEffect).field("pointsForKill", &F::pointsForKill)
     .field("rotationSpeed", &F::rotationSpeed).field("damageToGive", &F::damageToGive);
}

} // namespace Quillmoor
