#pragma once
/// Water: a splash when the character falls in, another sound when it enters any other way.
#include "rt/audio/Audio.hpp"
#include "rt/core/Reflect.hpp"

namespace Quillmoor {

class PlayerController_Mobile;

class Water_Mobile : public rt::Component {
public:
    rt::SoundClip waterInSfx;
    float waterInSfxVolume = 1.0f;
    rt::SoundClip waterOutSfx;
    float waterOutSfxVolume = 1.0f;

private:
    rt::Ref<PlayerController_Mobile> player;

public:
    /// Designer data; nothing reads it.
    rt::Ref<rt::GameObject> waterParticles;

    void start() override;
    void onZoneEnter(rt::Collider& other) override;

    static void reflect(rt::Reflect<Water_Mobile>& r);
};

} // namespace Quillmoor
