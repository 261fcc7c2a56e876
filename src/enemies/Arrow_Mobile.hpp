#pragma once
/// The enemy arrow: aimed once, when it starts, at where the character's body is then, it flies
/// straight at a fixed velocity and spins. Hitting the character hurts it, shakes the camera and
/// sets the knockback sides; hitting "Ground" or "Rocks" bursts it; anything else it flies on past.
#include "rt/audio/Audio.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/core/Template.hpp"
#include "rt/physics/Physics.hpp"

namespace Quillmoor {

class PlayerController_Mobile;
class Shake_Mobile;
class TikiEnemy_Mobile;

class Arrow_Mobile : public rt::Component {
public:
    /// Flight speed, world units per second.
    float speed = 30.0f;
    /// Angular velocity, degrees per second; negated on start when facingRight is 1.
    float rotationSpeed = 0.0f;
    /// Health taken from the character.
    int damageToGive = 1;
    /// Played at the main camera when the character is hit.
    rt::SoundClip knockBackSfx;
    float knockBackSfxVolume = 1.0f;

private:
    rt::Ref<Shake_Mobile> shakeController;

public:
    /// Spawned where the arrow hits the character.
    rt::Template bloodEffect;

private:
    /// Kept for the level data; never read.
    rt::Ref<TikiEnemy_Mobile> TikiEnemy;
    /// 1 mirrors the spin.
    int facingRight = 0;
    /// Kept for the level data; never read.
    int TRfacingRight = 0;

public:
    /// 1 takes facingRight from the watcher on creation.
    int Enemy = 0;
    /// 1 spawns impactEffect when the arrow bursts on "Ground" or "Rocks".
    int TR = 0;
    rt::Template impactEffect;

private:
    rt::Ref<rt::Body> rb;
    /// The fixed velocity, set on start.
    rt::Vec2 moveDirection{0.0f};
    rt::Ref<PlayerController_Mobile> target;

public:
    void awake() override;
    void start() override;
    void update() override;
    void onContactEnter(rt::GameObject& other) override;

    static void reflect(rt::Reflect<Arrow_Mobile>& r);
};

} // namespace Quillmoor
