#include "behaviours/DamageSounds_Mobile.hpp"

#include "rt/core/GameObject.hpp"

namespace Corvane::Ledgeworks {

void DamageSounds_Mobile::onContactEnter(rt::GameObject& other) {
    if (!other.compareTag("Player")) return;
    rt::require(gameObject().getComponent<rt::SoundSource>(), "SoundSource")->playOneShot(damageSfx, damageSfxVolume);
}

void DamageSounds_Mobile::reflect(rt::Reflect<DamageSounds_Mobile>& r) {
    r.field("damageSfx", &DamageSounds_Mobile::damageSfx).field("damageSfxVolume", &DamageSounds_Mobile::damageSfxVolume);
}

} // namespace Corvane::Ledgeworks
