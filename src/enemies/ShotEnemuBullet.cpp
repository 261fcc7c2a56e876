#include "enemies/ShotEnemuBullet.hpp"

#include "enemies/EnemyHits.hpp"
#include "level/Shake_Mobile.hpp"
#include "player/PlayerController_Mobile.hpp"
#include "rt/core/Scene.hpp"

namespace Quillmoor {

void ShotEnemuBullet::awake() {
    rt::Scene& scene = gameObject().scene();
    shakeController = scene.findObjectOfType<Shake_Mobile>();
    player_ = scene.findObjectOfType<PlayerController_Mobile>();
}

void ShotEnemuBullet::onContactEnter(rt::GameObject& other) {
    // Its impactEffect is never spawned: on the ground it just goes.
    const rt::Template none;
    enemies::projectileContact(gameObject(), other, *player_, *shakeController,
                               {damageToGive, knockBackSfx, knockBackSfxVolume, bloodEffect, none});
}

void ShotEnemuBullet::reflect(rt::Reflect<ShotEnemuBullet>& r) {
    using S = ShotEnemuBullet;
    r.field("damageToGive", &S::damageToGive).field("knockBackSfx", &S::knockBackSfx)
     .field("knockBackSfxVolume", &S::knockBackSfxVolume).field("shakeController", &S::shakeController)
     .field("bloodEffect", &S::bloodEffect).field("impactEffect", &S::impactEffect)
     .field("moveDirection", &S::moveDirection);
}

} // namespace Quillmoor
