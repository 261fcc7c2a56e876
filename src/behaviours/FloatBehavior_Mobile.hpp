#pragma once
/// Bobs its object up and down around the height it started at: one sine wave over the game
/// clock, floatStrength units either way, one bob every 2 pi seconds.
#include "rt/core/Reflect.hpp"

namespace Corvane::Ledgeworks {

class FloatBehavior_Mobile : public rt::Component {
private:
    float originalY = 0.0f;

public:
    float floatStrength = 1.0f;

    void start() override;
    void update() override;

    static void reflect(rt::Reflect<FloatBehavior_Mobile>& r);
};

} // namespace Corvane::Ledgeworks
