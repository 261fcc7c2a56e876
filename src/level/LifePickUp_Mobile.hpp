/*
 * Declares a one-time pickup that adds a life through the level's life manager, with its own
 * effect and sound.
 */
#pragma once
/// An extra-life pickup.
#include "rt/audio/Audio.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/core/Template.hpp"

namespace Quillmoor {

class LifeManager_Mobile;

class LifePickUp_Mobile : public rt::Component {
public:
    int pointToAdd = 100;

private:
    // Found in start(), so it has to be set before the first contact.
    rt::Ref<LifeManager_Mobile> lifeSystem;

public:
    /// Pickup effect.
    rt::Template lifeParticle;
    rt::SoundClip lifeSfx;
    float lifeSfxVolume = 1.0f;

    void start() override;
    void onZoneEnter(rt::Collider& other) override;

    static void reflect(rt::Reflect<LifePickUp_Mobile>& r);
};

} // namespace Quillmoor
