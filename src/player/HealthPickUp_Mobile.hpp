#pragma once
/// A health pickup: the character touching it gains health (capped by the health manager), a
/// sound plays and the pickup goes.
#include "rt/audio/Audio.hpp"
#include "rt/core/Reflect.hpp"

namespace Quillmoor {

class HealthPickUp_Mobile : public rt::Component {
public:
    /// Designer data; nothing reads it.
    int pointToAdd = 100;
    rt::SoundClip healthSfx;
    float healthSfxVolume = 1.0f;
    int healthToAdd = 1;

    void onZoneEnter(rt::Collider& other) override;

    static void reflect(rt::Reflect<HealthPickUp_Mobile>& r);
};

} // namespace Quillmoor
