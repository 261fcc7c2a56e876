#pragma once
/// The thrower's bullet: launched once by the thrower, then it flies under its body's gravity.
/// Hitting the character hurts it; "Ground" or "Rocks" end it; anything else it flies on past.
#include "rt/audio/Audio.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/core/Template.hpp"

namespace Quillmoor {

class PlayerController_Mobile;
class Shake_Mobile;

class ShotEnemuBullet : public rt::Component {
public:
    /// Health taken from the character.
    int damageToGive = 1;
    /// Played at the main camera when the character is hit.
    rt::SoundClip knockBackSfx;
    float knockBackSfxVolume = 1.0f;

private:
    rt::Ref<Shake_Mobile> shakeController;

public:
    /// Spawned where the bullet hits the character.
    rt::Template bloodEffect;
    /// Kept for the level data; never spawned.
    rt::Template impactEffect;

private:
    /// Kept for the level data; never read.
    rt::Vec2 moveDirection{0.0f};

public:
    void awake() override;
    void onContactEnter(rt::GameObject& other) override;

    static void reflect(rt::Reflect<ShotEnemuBullet>& r);

private:
    rt::Ref<PlayerController_Mobile> player_;
};

} // namespace Quillmoor
