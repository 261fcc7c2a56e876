#pragma once
/// A coin: the character's touch adds coins and score, plays the effect and sound, and removes it.
#include "rt/audio/Audio.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/core/Template.hpp"

namespace Quillmoor {

class CoinPickup_Mobile : public rt::Component {
public:
    /// Score per coin.
    int pointToAdd = 50;
    rt::SoundClip coinSfx;
    float coinSfxVolume = 1.0f;
    /// Pickup effect.
    rt::Template starsParticle;
    /// Coins per pickup.
    int numberOfCoins = 1;

    void onZoneEnter(rt::Collider& other) override;

    static void reflect(rt::Reflect<CoinPickup_Mobile>& r);
};

} // namespace Quillmoor
