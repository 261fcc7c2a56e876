#pragma once
/// Lightning that flashes on a timer for as long as its object lives; what it does to the
/// character comes from the hurting component level data puts on the lightning.
#include "rt/core/Reflect.hpp"

class Lightning_Danger : public rt::Component {
public:
    /// Shown while the lightning strikes.
    rt::Ref<rt::GameObject> lightning;
    /// Seconds the lightning is shown; also the pause between flashes unless Diffe is set.
    float Time = 1.0f;
    /// Pause between flashes when Diffe is set.
    float Time_False = 1.0f;
    /// The first flash comes at once (else after Time).
    bool Delay = false;
    /// Pause for Time_False instead of Time.
    bool Diffe = false;

    void start() override;

    /// Shows the lightning and schedules Light_FALS.
    void Light_TRU();
    /// Hides the lightning and schedules the next Light_TRU.
    void Light_FALS();

    static void reflect(rt::Reflect<Lightning_Danger>& r);
};
