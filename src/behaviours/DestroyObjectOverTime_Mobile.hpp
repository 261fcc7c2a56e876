#pragma once
/// Counts its lifetime down by the frame time and removes its object once it has run out; a
/// countdown the level data can read and change while it runs.
#include "rt/core/Reflect.hpp"

namespace Corvane::Ledgeworks {

class DestroyObjectOverTime_Mobile : public rt::Component {
public:
    /// Scaled seconds left; the object goes in the frame it drops below 0.
    float lifetime = 0.0f;

    void update() override;

    static void reflect(rt::Reflect<DestroyObjectOverTime_Mobile>& r);
};

} // namespace Corvane::Ledgeworks
