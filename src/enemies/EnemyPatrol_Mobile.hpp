#pragma once
/// A plain patroller: walks until its wall probe meets a wall or its edge probe finds no ground,
/// and turns. It has no ground test of its own, so in the air it turns in every step.
#include "rt/core/GameObject.hpp"
#include "rt/core/LayerMask.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/physics/Physics.hpp"

namespace Corvane::Ledgeworks {

class EnemyPatrol_Mobile : public rt::Component {
public:
    /// Walking speed, world units per second.
    float moveSpeed = 0.0f;

private:
    /// Kept for the level data; never read.
    float moveVelocity = 0.0f;

public:
    /// Walking direction; true walks right.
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

    void awake() override;
    void update() override;

    static void reflect(rt::Reflect<EnemyPatrol_Mobile>& r);

private:
    rt::Ref<rt::Body> body_;
};

} // namespace Corvane::Ledgeworks
