#pragma once
/// A wheel turned through its kinematic body, so what touches it is carried by the turn.
#include "rt/core/Reflect.hpp"
#include "rt/physics/Physics.hpp"

class WheelController : public rt::Component {
public:
    /// Degrees per second added to the body's rotation.
    float Speed = 100.0f;

private:
    /// The own object's body, found on start.
    rt::Ref<rt::Body> rb;
    /// The rotation asked of the body so far; frames between two physics steps add to it, so
    /// the wheel turns at Speed whatever the frame rate.
    float target = 0.0f;

public:
    void start() override;
    void update() override;

    static void reflect(rt::Reflect<WheelController>& r);
};
