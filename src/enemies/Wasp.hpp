#pragma once
/// A wasp: it hangs still until the character comes in range, then dives once in a straight line
/// at the spot where it saw the character, hurting the character on touch and bursting on ground,
/// rocks and boxes; one player projectile kills it. In its rock form it wobbles with its rock
/// when the character comes near and then drops under gravity; projectiles cannot hurt it then.
#include "rt/audio/Audio.hpp"
#include "rt/core/GameObject.hpp"
#include "rt/core/LayerMask.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/core/Routine.hpp"
#include "rt/core/Template.hpp"
#include "rt/physics/Physics.hpp"
#include "rt/render/Animation.hpp"

namespace Quillmoor {

class PlayerController_Mobile;
class Shake_Mobile;

class Wasp : public rt::Component {
public:
    /// Dive speed, world units per second.
    float Speed = 3.0f;

private:
    rt::Ref<rt::AnimationController> anim;

public:
    /// The own body, taken on creation.
    rt::Ref<rt::Body> rb;
    /// Sight radius.
    float playerRange = 10.0f;
    /// Layers on which the character is found.
    rt::LayerMask playerLayer;
    /// The character is in sight this step.
    bool playerInRange = false;

private:
    rt::Ref<PlayerController_Mobile> player;

public:
    /// Score for shooting the wasp.
    int pointsOnDeath = 100;
    /// Health taken from the character on touch.
    int damageToGive = 1;
    /// Played at the main camera when the character is hit.
    rt::SoundClip knockBackSfx;
    float knockBackSfxVolume = 1.0f;

private:
    rt::Ref<Shake_Mobile> shakeController;

public:
    /// Spawned wherever the wasp dies.
    rt::Template bloodEffect;
    /// Kept for the level data; never read.
    rt::Template impactEffect;
    /// The dive has been triggered; it triggers only once.
    bool OffRange = false;
    /// Diving.
    bool Attack = false;

private:
    /// The dive velocity, fixed when the dive starts.
    rt::Vec2 moveDirection{0.0f};

public:
    /// The rock that wobbles with a wasp in rock form.
    rt::Ref<rt::GameObject> Rock_2;
    /// Rock form.
    bool Rock = false;

private:
    /// The rock form's fall has started.
    bool Play = false;

public:
    /// Wobbles the wasp and its rock four times, half a second apart, then lets the wasp fall.
    rt::Routine GoFall();
    /// Removes the wasp (scheduled as a delayed call by name).
    void DestroyOdg();

    void awake() override;
    void update() override;
    void onContactEnter(rt::GameObject& other) override;
    void onZoneEnter(rt::Collider& other) override;

    static void reflect(rt::Reflect<Wasp>& r);
};

} // namespace Quillmoor
