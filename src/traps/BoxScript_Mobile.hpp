#pragma once
/// A coin box: stomps use up its strength and it breaks on the frame step after the strength
/// is gone, or at once when shot; breaking leaves its effect and coins behind and scores.
#include "rt/audio/Audio.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/core/Template.hpp"

namespace Quillmoor {

class BoxScript_Mobile : public rt::Component {
public:
    /// Spawned when the box breaks, unless post is set.
    rt::Template coinBox;
    /// Spawned on every stomp when More is set.
    rt::Template coinBoxMore;
    /// Stomp strength left; the box breaks at 0 or less.
    int boxStrength = 0;
    /// The break effect.
    rt::Template crateEffects;
    /// Score for breaking the box.
    int pointsOnBreak = 30;
    rt::SoundClip crateSfx;
    float crateSfxVolume = 1.0f;
    /// No coinBox when the box breaks.
    bool post = false;
    /// Every stomp spawns a coinBoxMore.
    bool More = false;

    void update() override;
    void onZoneEnter(rt::Collider& other) override;

    /// A stomp of this strength.
    void giveForce(int force);

    static void reflect(rt::Reflect<BoxScript_Mobile>& r);
};

} // namespace Quillmoor
