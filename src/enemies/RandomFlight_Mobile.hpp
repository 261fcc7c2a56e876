#pragma once
/// A bob up and down between local heights -0.5 and 0.5, for any flyer: put it on the flyer's art
/// (a child), so the bob is about the flyer. The first descent, from wherever the object starts,
/// runs twice as fast as the legs after it.
#include "rt/core/Math.hpp"
#include "rt/core/Reflect.hpp"

namespace Corvane::Ledgeworks {

class RandomFlight_Mobile : public rt::Component {
public:
    /// Speed factor of the bob.
    int moveSpeed = 2;

private:
    /// The current leg, in the object's own axes.
    rt::Vec3 moveDirection{0.0f, -1.0f, 0.0f};

public:
    /// The bob is on its way up.
    bool movingUp = false;

    void update() override;

    static void reflect(rt::Reflect<RandomFlight_Mobile>& r);
};

} // namespace Corvane::Ledgeworks
