#include "player/EnergyAnim_Mobile.hpp"

#include "rt/core/GameObject.hpp"

namespace Corvane::Ledgeworks {

void EnergyAnim_Mobile::awake() {
    anim = gameObject().getComponent<rt::AnimationController>();
}

void EnergyAnim_Mobile::update() {
    anim->setBool("LowHealth", healtDown);
}

void EnergyAnim_Mobile::reflect(rt::Reflect<EnergyAnim_Mobile>& r) {
    r.field("healtDown", &EnergyAnim_Mobile::healtDown).field("anim", &EnergyAnim_Mobile::anim);
}

} // namespace Corvane::Ledgeworks
