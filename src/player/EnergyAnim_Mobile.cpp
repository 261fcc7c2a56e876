/*
 * Each frame passes healtDown to the animation controller as its "LowHealth" flag, first deriving
 * it from the class-wide health when a limit is set.
 */
#include "player/EnergyAnim_Mobile.hpp"

#include "player/HealthManager_Mobile.hpp"
#include "rt/core/GameObject.hpp"

namespace Corvane::Ledgeworks {

void EnergyAnim_Mobile::awake() {
    anim = gameObject().getComponent<rt::AnimationController>();
}

void EnergyAnim_Mobile::update() {
    // With lowHealthAt 2, health 2 sets the flag and 3 clears it.
    if (lowHealthAt > 0) healtDown = Quillmoor::HealthManager_Mobile::currentHealth <= lowHealthAt;
    anim->setBool("LowHealth", healtDown);
}

void EnergyAnim_Mobile::reflect(rt::Reflect<EnergyAnim_Mobile>& r) {
    r.field("healtDown", &EnergyAnim_Mobile::healtDown)
     .field("lowHealthAt", &EnergyAnim_Mobile::lowHealthAt)
     .field("anim", &EnergyAnim_Mobile::anim);
}

} // namespace Corvane::Ledgeworks
