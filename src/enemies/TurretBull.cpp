#include "enemies/TurretBull.hpp"

#include "enemies/EnemyHits.hpp"
#include "level/Shake_Mobile.hpp"
#include "player/PlayerController_Mobile.hpp"
#include "rt/core/Scene.hpp"

namespace Quillmoor {

void TurretBull::awake() {
    rt::Scene& scene = gameObject().scene();
    shakeController = scene.findObjectOfType<Shake_Mobile>();
    body_ = gameObject().getComponent<rt::Body>();
    player_ = scene.findObjectOfType<PlayerController_Mobile>();
}

void TurretBull::update() {
    rt::Body& body = *body_;
    body.setVelocity({Left ? speed : -speed, body.velocity().y});
    body.setAngularVelocity(rotationSpeed);
}

void TurretBull::onContactEnter(rt::GameObject& other) {
    enemies::projectileContact(gameObject(), other, *player_, *shakeController,
                               {damageToGive, knockBackSfx, knockBackSfxVolume, bloodEffect, impactEffect});
}

void TurretBull::reflect(rt::Reflect<TurretBull>& r) {
    using T = TurretBull;
    r.field("speed", &T::speed).field("rotationSpeed", &T::rotationSpeed).field("damageToGive", &T::damageToGive)
     .field("knockBackSfx", &T::knockBackSfx).field("knockBackSfxVolume", &T::knockBackSfxVolume)
     .field("shakeController", &T::shakeController).field("bloodEffect", &T::bloodEffect)
     .field("impactEffect", &T::impactEffect).field("Left", &T::Left);
}

} // namespace Quillmoor
