#pragma once
/// Removes its object a fixed number of seconds after it starts: for effects and debris that
/// should not outlive their moment.
#include "rt/core/Reflect.hpp"

namespace Corvane::Ledgeworks {

class DestroyAfterSeconds_Mobile : public rt::Component {
public:
    /// Scaled seconds from start to removal.
    float lifetime = 0.0f;

    void start() override;

    static void reflect(rt::Reflect<DestroyAfterSeconds_Mobile>& r);
};

} // namespace Corvane::Ledgeworks
