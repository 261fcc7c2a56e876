#pragma once
/// An ambient sound that swells while the character is near and dies away when it leaves: the
/// own sound source's volume eases toward maxVolume inside playerRange and toward minVolume
/// outside it. The ease closes a small part of the gap every frame, so a fade takes seconds.
#include "rt/core/LayerMask.hpp"
#include "rt/core/Reflect.hpp"

namespace rt {
class SoundSource;
}

namespace Corvane::Ledgeworks {

class SoundFadeDistance_Mobile : public rt::Component {
public:
    /// Radius around the object in which the character counts as near.
    float playerRange = 20.0f;
    /// The layers the character's colliders are on.
    rt::LayerMask playerLayer;
    /// Whether the last frame's test found the character near; read on the next frame.
    bool playerInRange = false;

private:
    rt::Ref<rt::SoundSource> audios;

public:
    /// Rate of the ease, per second.
    float smoothSpeed = 2.0f;
    float maxVolume = 0.3f;
    float minVolume = 0.0f;

    void start() override;
    void update() override;

    static void reflect(rt::Reflect<SoundFadeDistance_Mobile>& r);
};

} // namespace Corvane::Ledgeworks
