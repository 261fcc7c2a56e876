/*
 * Gives one life when the character touches the pickup, then removes the pickup. start() finds the
 * level's life manager, and onZoneEnter() spawns the effect, adds the life through that manager
 * and plays the sound.
 */
#include "level/LifePickUp_Mobile.hpp"

#include "level/LifeManager_Mobile.hpp"
#include "level/PickupEffects.hpp"
#include "rt/core/Scene.hpp"
#include "rt/physics/Physics.hpp"

namespace Quillmoor {

void LifePickUp_Mobile::start() { lifeSystem = gameObject().scene().findObjectOfType<LifeManager_Mobile>(); }

void LifePickUp_Mobile::onZoneEnter(rt::Collider& other) {
    // Matches by object name, not by tag, so renaming the character's object would stop the pickup
    // from working.
    if (other.gameObject().name() != "Player") return;
    rt::GameObject& pickup = gameObject();
    // Two colliders of the character can enter in one step; the pickup pays once.
    if (pickup.destroying()) return;
    rt::instantiate(lifeParticle, pickup.position(), pickup.rotation());
    lifeSystem->GiveLife();
    playAtMainCamera(lifeSfx, lifeSfxVolume);
    // This request is what makes the destroying() test above stop a second collider.
    pickup.scene().destroy(&pickup);
}

void LifePickUp_Mobile::reflect(rt::Reflect<LifePickUp_Mobile>& r) {
    r.field("pointToAdd", &LifePickUp_Mobile::pointToAdd)
        .field("lifeSystem", &LifePickUp_Mobile::lifeSystem)
        .field("lifeParticle", &LifePickUp_Mobile::lifeParticle)
        .field("lifeSfx", &LifePickUp_Mobile::lifeSfx)
        .field("lifeSfxVolume", &LifePickUp_Mobile::lifeSfxVolume);
}

} // namespace Quillmoor
