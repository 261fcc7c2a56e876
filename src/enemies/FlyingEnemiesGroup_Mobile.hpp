#pragma once
/// A swarm that turns towards the character (unless BobmRes holds it) and closes in on it while
/// it is in range.
#include "rt/core/GameObject.hpp"
#include "rt/core/LayerMask.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/render/Animation.hpp"

namespace Quillmoor {

class PlayerController_Mobile;

class FlyingEnemiesGroup_Mobile : public rt::Component {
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

private:
    /// Taken on creation; kept for the level data.
    rt::Ref<rt::AnimationController> myAnim;

public:
    /// The swarm keeps its facing.
    bool BobmRes = false;

    void awake() override;
    void update() override;

    static void reflect(rt::Reflect<FlyingEnemiesGroup_Mobile>& r);
};

} // namespace Quillmoor
