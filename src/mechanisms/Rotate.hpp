#pragma once
/// An object that spins without end about its own view axis, optionally from a delay after
/// start.
#include "rt/core/Reflect.hpp"

class Rotate : public rt::Component {
public:
    /// Degrees per second.
    float SpeedRotate = 0.0f;
    /// While set the object does not turn; OfDelay clears it.
    bool Delay = false;
    /// Seconds after start at which OfDelay runs, when Delay is set on start.
    float DelayTime = 0.0f;
    /// Set: turns clockwise; clear: counter-clockwise.
    bool RotateRight = false;

    void start() override;
    void update() override;

    void OfDelay();

    static void reflect(rt::Reflect<Rotate>& r);
};
