#pragma once
/// A thrower that sits above the character's path. While the character is in range it turns to
/// face it; when the character passes well below it (more than 3 units, inside its band) it plays
/// its attack and, 0.7 s later, throws a bullet that its launch speed carries onto where the
/// character is at the moment of the throw.
#include "rt/core/GameObject.hpp"
#include "rt/core/LayerMask.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/core/Template.hpp"
#include "rt/physics/Physics.hpp"
#include "rt/render/Animation.hpp"

namespace Quillmoor {

class PlayerController_Mobile;

class ShotEnemu : public rt::Component {
public:
    /// Sight radius.
    float playerRange = 10.0f;
    /// Layers on which the character is found.
    rt::LayerMask playerLayer;
    /// The character is in sight this step.
    bool playerInRange = false;
    /// Seconds between attacks.
    float timeBetweenShots = 1.0f;

private:
    /// Time since start from which the next attack is allowed.
    float timestamp = 0.0f;

public:
    /// Kept for the level data; never read.
    bool TurretStand = false;
    /// The visual body, mirrored to face the character.
    rt::Ref<rt::GameObject> Body;
    /// The object whose animation controller plays the attack.
    rt::Ref<rt::GameObject> Anim;

private:
    rt::Ref<PlayerController_Mobile> player;

public:
    /// Where the bullet spawns; it is turned to the launch direction.
    rt::Ref<rt::GameObject> SpawnTransform;
    /// The aim point; set on creation to the character.
    rt::Ref<rt::GameObject> TargetTransform;
    /// Launch angle above the horizontal, degrees.
    float AngleInDegrees = 0.0f;

private:
    /// Vertical gravity, read when the thrower is made (negative).
    float g = rt::Physics::gravity().y;

public:
    /// The projectile, a template with a body.
    rt::Template Bullet;

private:
    rt::Ref<rt::AnimationController> anim;

public:
    /// The character must be below the thrower's y + this.
    float TopRange = 0.0f;
    /// The character must be above the thrower's y - this.
    float BottRange = 0.0f;

    /// Throws one bullet at the aim point (scheduled as a delayed call by name).
    void Shot();

    void awake() override;
    void update() override;

    static void reflect(rt::Reflect<ShotEnemu>& r);
};

} // namespace Quillmoor
