#include "enemies/Arrow_Mobile.hpp"

#include "enemies/EnemyHits.hpp"
#include "enemies/EnemySenses.hpp"
#include "enemies/TikiEnemy_Mobile.hpp"
#include "level/Shake_Mobile.hpp"
#include "player/PlayerController_Mobile.hpp"
#include "rt/core/Scene.hpp"

namespace Quillmoor {

void Arrow_Mobile::awake() {
    rt::Scene& scene = gameObject().scene();
    shakeController = scene.findObjectOfType<Shake_Mobile>();
    rb = rt::require(gameObject().getComponent<rt::Body>(), "Body");
    target = scene.findObjectOfType<PlayerController_Mobile>();
    // Looked up last: a level without a watcher then costs only the mirrored spin.
    if (Enemy == 1) facingRight = rt::require(scene.findObjectOfType<TikiEnemy_Mobile>(), "TikiEnemy_Mobile")->facingRight;
}

void Arrow_Mobile::start() {
    if (facingRight == 1) rotationSpeed = -rotationSpeed;
    // Aimed once: the arrow keeps flying at where the character was when it started.
    const rt::Vec3 toTarget = enemies::bodyCentre(target->gameObject()) - gameObject().position();
    moveDirection = rt::normalize(rt::Vec2(toTarget)) * speed;
}

void Arrow_Mobile::update() {
    // Set in every step so that neither gravity nor a glancing contact bends the flight.
    rb->setVelocity(moveDirection);
    rb->setAngularVelocity(rotationSpeed);
}

void Arrow_Mobile::onContactEnter(rt::GameObject& other) {
    const rt::Template none;
    enemies::projectileContact(gameObject(), other, *target, *shakeController,
                               {damageToGive, knockBackSfx, knockBackSfxVolume, bloodEffect, TR == 1 ? impactEffect : none});
}

void Arrow_Mobile::reflect(rt::Reflect<Arrow_Mobile>& r) {
    using A = Arrow_Mobile;
    r.field("speed", &A::speed).field("rotationSpeed", &A::rotationSpeed).field("damageToGive", &A::damageToGive)
     .field("knockBackSfx", &A::knockBackSfx).field("knockBackSfxVolume", &A::knockBackSfxVolume)
     .field("shakeController", &A::shakeController).field("bloodEffect", &A::bloodEffect)
     .field("TikiEnemy", &A::TikiEnemy).field("facingRight", &A::facingRight)
     .field("TRfacingRight", &A::TRfacingRight).field("Enemy", &A::Enemy).field("TR", &A::TR)
     .field("impactEffect", &A::impactEffect).field("rb", &A::rb).field("moveDirection", &A::moveDirection)
     .field("target", &A::target);
}

} // namespace Quillmoor
