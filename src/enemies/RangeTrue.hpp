#pragma once
/// Raises one of two designer events in every frame step: OnEnter while the character is within
/// its range, OnExit while it is beyond.
#include "rt/core/DesignerEvent.hpp"
#include "rt/core/LayerMask.hpp"
#include "rt/core/Reflect.hpp"

namespace Quillmoor {

class PlayerController_Mobile;

class RangeTrue : public rt::Component {
private:
    /// Found on creation; kept for the level data.
    rt::Ref<PlayerController_Mobile> player;

public:
    /// Layers on which the character is found.
    rt::LayerMask playerLayer;

private:
    bool playerInRange = false;
    float playerRange = 40.0f;

public:
    /// Raised in every frame step with the character within range.
    rt::DesignerEvent OnEnter;
    /// Raised in every frame step with the character beyond it.
    rt::DesignerEvent OnExit;

    void awake() override;
    void update() override;

    static void reflect(rt::Reflect<RangeTrue>& r);
};

} // namespace Quillmoor
