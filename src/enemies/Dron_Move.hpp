#pragma once
/// A drone that flies a loop of waypoints. Once it sights the character (in range and below its
/// top limit) it stops, one step later, aims its gun, faces the character and fires its
/// projectile at a fixed interval; out of sight it flies on, facing by the waypoint index.
#include "rt/core/GameObject.hpp"
#include "rt/core/LayerMask.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/core/Template.hpp"
#include "rt/physics/Physics.hpp"
#include "rt/render/Animation.hpp"
#include "rt/render/SpriteRenderer.hpp"

#include <vector>

namespace Quillmoor {

class PlayerController_Mobile;

class Dron_Move : public rt::Component {
public:
    /// Flight speed between waypoints, world units per second.
    float SpeedPlatform = 3.0f;

private:
    /// Speed used this step: SpeedPlatform, or 0 while the character is sighted.
    float moveSpeed = 0.0f;

public:
    /// The waypoint flown to.
    rt::Ref<rt::GameObject> currentPoint;
    /// The waypoint loop.
    std::vector<rt::Ref<rt::GameObject>> points;
    /// Index of currentPoint in points; its designer value picks the first target.
    int pointSelection = 0;
    /// The drone's own body, found on creation.
    rt::Ref<rt::Body> rb;
    /// The drone flies in the next step.
    bool MoveStart = false;

private:
    /// Kept for the level data; never read.
    rt::Vec3 targetScale{0.0f};
    rt::Ref<rt::AnimationController> anim;

public:
    /// Kept for the level data; never read.
    int facingRight = 0;
    /// Sight radius.
    float playerRange = 10.0f;
    /// Layers on which the character is found.
    rt::LayerMask playerLayer;
    /// The character is in range this step.
    bool playerInRange = false;

private:
    rt::Ref<PlayerController_Mobile> player;

public:
    /// The view sprite, tinted by sight.
    rt::Ref<rt::SpriteRenderer> DronViev;
    /// The gun, turned towards the character.
    rt::Ref<rt::GameObject> DronGun;
    /// Where projectiles spawn, with its rotation.
    rt::Ref<rt::GameObject> firePoint;
    /// Seconds between two shots.
    float timeBetweenShots = 1.0f;

private:
    /// Time since start from which the next shot is allowed.
    float timestamp = 0.0f;

public:
    /// The projectile.
    rt::Template arrow;
    /// The character is a target only below the drone's height plus this.
    float TopRange = 0.0f;

private:
    /// The character is below that limit this step.
    bool EnadleTop = false;

public:
    void awake() override;
    void start() override;
    void update() override;

    static void reflect(rt::Reflect<Dron_Move>& r);

private:
    void flyTowardsCurrentPoint();
    void aimAt(const rt::Vec3& target, float droneX);
};

} // namespace Quillmoor
