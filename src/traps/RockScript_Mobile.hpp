#pragma once
/// A rock that breaks when shot, or on the frame step after its strength is used up, and
/// leaves a gem and its effect behind. Only the break by strength scores.
#include "rt/audio/Audio.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/core/Template.hpp"

namespace Quillmoor {

class RockScript_Mobile : public rt::Component {
public:
    /// Spawned when the rock breaks.
    rt::Template gemRock;
    /// Strength left; the rock breaks at 0 or less.
    int rockStrength = 0;
    /// The break effect.
    rt::Template rockEffects;
    /// Score for breaking the rock by strength.
    int pointsOnRockBreak = 30;
    rt::SoundClip rockSfx;
    float rockSfxVolume = 1.0f;

    void update() override;
    void onZoneEnter(rt::Collider& other) override;

    /// Uses up this much strength (for level wiring).
    void giveForce(int force);

    static void reflect(rt::Reflect<RockScript_Mobile>& r);
};

} // namespace Quillmoor
