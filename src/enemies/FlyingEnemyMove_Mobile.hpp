#pragma once
/// A hovering enemy that closes in on the character in range. With followOnLookAway it waits
/// while the character looks at it and closes in, attacking, only while the character looks
/// away; then it also turns to face the character.
#include "rt/core/GameObject.hpp"
#include "rt/core/LayerMask.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/render/Animation.hpp"

namespace Quillmoor {

class PlayerController_Mobile;

class FlyingEnemyMove_Mobile : public rt::Component {
private:
    rt::Ref<PlayerController_Mobile> player;

public:
    /// Approach speed, world units per second.
    float moveSpeed = 6.0f;
    /// Sight radius.
    float playerRange = 10.0f;
    /// Layers on which the character is found.
    rt::LayerMask playerLayer;
    /// The character is in sight this step.
    bool playerInRange = false;
    /// The character looks away from the enemy this step.
    bool facingAway = false;
    /// Approach only while the character looks away.
    bool followOnLookAway = false;

private:
    rt::Ref<rt::AnimationController> myAnim;

public:
    void awake() override;
    void update() override;

    static void reflect(rt::Reflect<FlyingEnemyMove_Mobile>& r);

private:
    /// The character's art, whose horizontal scale is the way it looks.
    rt::Ref<rt::GameObject> playerGraphics_;
};

} // namespace Quillmoor
