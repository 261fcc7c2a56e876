#pragma once
/// A bridge piece that gives way under the character. The piece is a dynamic body held in
/// place by freezing its position and rotation (a pin at its centre); the character's touch
/// lets go of the hold, and the piece falls freely from then on.
#include "rt/core/Reflect.hpp"

namespace Corvane::Ledgeworks {

class BridgeTrap_Mobile : public rt::Component {
public:
    void onContactEnter(rt::GameObject& other) override;

    static void reflect(rt::Reflect<BridgeTrap_Mobile>& r);
};

} // namespace Corvane::Ledgeworks
