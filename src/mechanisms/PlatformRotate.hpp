#pragma once
/// A platform that turns half a turn, snaps onto the stop, pauses, turns the second half, snaps
/// onto 0°, pauses, and so on.
#include "rt/core/Reflect.hpp"

class PlatformRotate : public rt::Component {
public:
    /// Turning speed about the view axis, degrees per second.
    float SpeedRotate = 0.0f;
    /// Pause at each stop, seconds.
    float Delay = 0.0f;

private:
    /// Turning; false while paused.
    bool Play = true;
    /// True: the next stop is at 180°; false: at 360°, shown as 0°.
    bool S2 = true;
    /// The last z angle read, 0 <= angle < 360.
    float angle = 0.0f;

public:
    void update() override;

    void PlayOn();

    static void reflect(rt::Reflect<PlatformRotate>& r);

private:
    void stopAt(float degrees);
};
