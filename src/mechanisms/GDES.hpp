#pragma once
/// A crumbling block: a box stomper entering its zone crumbles it; it comes back, with every
/// other crumbled block, when the character respawns.
#include "rt/audio/Audio.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/core/Template.hpp"

namespace rt {
class AnimationController;
class SpriteRenderer;
class BoxCollider;
}

class GDES : public rt::Component {
private:
    rt::Ref<rt::AnimationController> anim;
    rt::Ref<rt::SpriteRenderer> Sprite;
    rt::Ref<rt::BoxCollider> Box;

public:
    /// Class-wide: 1 brings every crumbled block back (set on respawn); the next crumble sets 0.
    static int Active;
    /// Spawned where the block crumbles.
    rt::Template deathEffect;
    /// Seconds from the crumble animation to the block's removal.
    float Destrou_Time = 1.0f;
    rt::SoundClip knockBackSfx;
    float knockBackSfxVolume = 1.0f;

    void awake() override;
    void update() override;
    void onZoneEnter(rt::Collider& other) override;

    /// Plays the crumble animation and schedules Destrou.
    void Des();
    /// Removes the block: effect, sound, hidden sprite, collider off.
    void Destrou();

    static void reflect(rt::Reflect<GDES>& r);
};
