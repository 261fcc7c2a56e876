#pragma once
/// A walking enemy: patrols its ledge, turning at walls and edges while it stands on the ground;
/// notices the character inside a horizontal band (never while the character is hurt), runs at
/// it up to a wall or an edge, and attacks at close range with a lunge that delayed calls switch
/// on and off.
#include "rt/core/GameObject.hpp"
#include "rt/core/LayerMask.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/physics/Physics.hpp"
#include "rt/render/Animation.hpp"

namespace Quillmoor {

class PlayerController_Mobile;
class LevelManager_Mobile;

class Enemy : public rt::Component {
private:
    /// Kept for the level data; never read.
    float moveVelocity = 0.0f;

public:
    /// Patrol direction; true walks right.
    bool moveRight = false;
    /// Centre of the wall probe.
    rt::Ref<rt::GameObject> wallCheck;
    /// Radius of the wall probe and of the edge probe.
    float wallCheckRadius = 0.1f;
    /// Layers the wall and edge probes test.
    rt::LayerMask whatIsWall;

private:
    bool hittinWall = false;
    /// True while there is ground under the edge probe.
    bool notAtEdge = false;

public:
    /// Centre of the edge probe, ahead of the feet.
    rt::Ref<rt::GameObject> edgeCheck;
    /// Layers on which the character is found.
    rt::LayerMask playerLayer;

private:
    rt::Ref<PlayerController_Mobile> player;
    rt::Ref<rt::AnimationController> anim;

public:
    /// The character is inside the attack circle this step.
    bool AttackInRange = false;
    /// The character is inside the sight circle this step.
    bool playerInRange = false;
    /// Kept for the level data; never read.
    int facingRight = 0;
    /// Sight radius.
    float playerRange = 10.0f;
    /// Attack radius.
    float AttackRange = 1.0f;
    /// Current horizontal speed.
    float Speed = 0.0f;

private:
    rt::Ref<LevelManager_Mobile> levelManager;

public:
    /// Speed when running at the character.
    float RangeSpeed = 0.0f;
    /// Patrol speed.
    float MoveSpeed = 0.0f;

private:
    /// Taken off both detection radii this step: 0, or 30 while the character is out of the band
    /// or hurt, which leaves no circle at the usual radii.
    float StDamage = 0.0f;

public:
    /// The lunge is on.
    bool Attack = false;
    /// The enemy stands on an object tagged "Ground".
    bool CheckGround = false;
    /// Half height of the band in which the character is noticed.
    float TopRange = 0.0f;

    /// Starts the lunge (scheduled as a delayed call by name).
    void AttackGo();
    /// Ends the lunge (scheduled as a delayed call by name).
    void AttackStop();

    void awake() override;
    void update() override;
    void onContactEnter(rt::GameObject& other) override;
    void onContactExit(rt::GameObject& other) override;

    static void reflect(rt::Reflect<Enemy>& r);

private:
    void chase(float enemyX, float playerX);
    void patrol();

    rt::Ref<rt::Body> body_;
};

} // namespace Quillmoor
