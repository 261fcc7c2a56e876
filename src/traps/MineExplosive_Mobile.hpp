#pragma once
/// A mine that explodes when something solid touches it (the character, rocks, ground, boxes,
/// an action button) or, with Bomb set, when a shot enters it. It explodes once: the effect and
/// the sound come, the mine hides, stops colliding and goes after secondsToDestroy.
#include "rt/audio/Audio.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/core/Template.hpp"

namespace Corvane::Ledgeworks {

class MineExplosive_Mobile : public rt::Component {
public:
    /// Delay before the exploded mine's object is destroyed.
    float secondsToDestroy = 0.0f;
    /// Spawned at the mine.
    rt::Template explosionEffect;
    rt::SoundClip explosionSfx;
    float explosionSfxVolume = 1.0f;
    /// The mine also explodes when shot.
    bool Bomb = false;

private:
    bool exploded = false;

public:
    void onContactEnter(rt::GameObject& other) override;
    void onZoneEnter(rt::Collider& other) override;

    static void reflect(rt::Reflect<MineExplosive_Mobile>& r);

private:
    void explode();
};

} // namespace Corvane::Ledgeworks
