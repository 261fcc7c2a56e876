#pragma once
/// Plays a sound on its object's sound source whenever the character runs into it.
#include "rt/audio/Audio.hpp"
#include "rt/core/Reflect.hpp"

namespace Corvane::Ledgeworks {

class DamageSounds_Mobile : public rt::Component {
public:
    rt::SoundClip damageSfx;
    float damageSfxVolume = 1.0f;

    void onContactEnter(rt::GameObject& other) override;

    static void reflect(rt::Reflect<DamageSounds_Mobile>& r);
};

} // namespace Corvane::Ledgeworks
