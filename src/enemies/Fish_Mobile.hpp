#pragma once
/// A swimmer that goes back and forth, turning whenever its wall probe meets a wall, also in
/// open water; it never looks for edges.
#include "rt/core/GameObject.hpp"
#include "rt/core/LayerMask.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/physics/Physics.hpp"

namespace Corvane::Ledgeworks {

class Fish_Mobile : public rt::Component {
public:
    /// Swimming speed, world units per second.
    float moveSpeed = 0.0f;

private:
    /// Kept for the level data; never read.
    float moveVelocity = 0.0f;

public:
    /// Swimming direction; true swims right.
    bool moveRight = false;
    /// Centre of the wall probe.
    rt::Ref<rt::GameObject> wallCheck;
    /// Radius of the wall probe.
    float wallCheckRadius = 0.1f;
    /// Layers the wall probe tests.
    rt::LayerMask whatIsWall;

private:
    bool hittinWall = false;

public:
    void awake() override;
    void fixedUpdate() override;

    static void reflect(rt::Reflect<Fish_Mobile>& r);

private:
    rt::Ref<rt::Body> body_;
};

} // namespace Corvane::Ledgeworks
