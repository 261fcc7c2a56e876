#include "player/HealthPickUp_Mobile.hpp"

#include "level/PickupEffects.hpp"
#include "player/HealthManager_Mobile.hpp"
#include "player/PlayerController_Mobile.hpp"
#include "rt/core/Scene.hpp"
#include "rt/physics/Physics.hpp"

namespace Quillmoor {

void HealthPickUp_Mobile::onZoneEnter(rt::Collider& other) {
    // A pickup already taken this frame stays until the frame ends; it must not heal twice.
    if (gameObject().destroying()) return;
    if (!other.gameObject().getComponent<PlayerController_Mobile>()) return;
    HealthManager_Mobile::currentHealth += healthToAdd;
    playAtMainCamera(healthSfx, healthSfxVolume);
    rt::destroy(&gameObject());
}

void HealthPickUp_Mobile::reflect(rt::Reflect<HealthPickUp_Mobile>& r) {
    using H = HealthPickUp_Mobile;
    r.field("pointToAdd", &H::pointToAdd).field("healthSfx", &H::healthSfx)
     .field("healthSfxVolume", &H::healthSfxVolume).field("healthToAdd", &H::healthToAdd);
}

} // namespace Quillmoor
