/*
 * Looks up the controller once on awake and writes the flag to it on every update, so a changed
 * flag takes effect at the next update.
 */
#include "weapons/AmmoAnim_Mobile.hpp"

#include "rt/core/GameObject.hpp"

namespace Corvane::Ledgeworks {

void AmmoAnim_Mobile::awake() { anim = gameObject().getComponent<rt::AnimationController>(); }

void AmmoAnim_Mobile::update() { anim->setBool("OutAmmo", outAmmo); }

void AmmoAnim_Mobile::reflect(rt::Reflect<AmmoAnim_Mobile>& r) {
    r.field("outAmmo", &AmmoAnim_Mobile::outAmmo).field("anim", &AmmoAnim_Mobile::anim);
}

} // namespace Corvane::Ledgeworks
