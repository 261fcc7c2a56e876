#pragma once
/// The character's stomp on boxes: a zone under its feet (a child of the character) that
/// weakens the coin box it lands on and bounces the character off it.
#include "rt/core/Reflect.hpp"

namespace Quillmoor {

class BoxStomper_Mobile : public rt::Component {
public:
    /// Strength handed to the box's giveForce.
    int forceToGive = 1;
    /// Upward speed given to the parent's body after a stomp.
    float bounceOnBox = 18.0f;

    void onZoneEnter(rt::Collider& other) override;

    static void reflect(rt::Reflect<BoxStomper_Mobile>& r);
};

} // namespace Quillmoor
