#pragma once
/// A crate that breaks at the first solid touch of a destroyer or an action button.
#include "rt/audio/Audio.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/core/Template.hpp"

namespace Corvane::Ledgeworks {

class Destroyer : public rt::Component {
public:
    /// Spawned where the crate breaks.
    rt::Template crateEffects;
    rt::SoundClip crateSfx;
    float crateSfxVolume = 1.0f;

    void onContactEnter(rt::GameObject& other) override;

    static void reflect(rt::Reflect<Destroyer>& r);
};

} // namespace Corvane::Ledgeworks
