#pragma once
/// A slow-down operation for designer events. The pause menu writes the time scale every frame,
/// so the slow-down holds only while no active pause menu runs.
#include "rt/core/Reflect.hpp"

class Pause : public rt::Component {
public:
    /// Sets the time scale to 0.1.
    void TimePause();

    static void reflect(rt::Reflect<Pause>& r);
};
