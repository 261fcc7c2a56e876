#pragma once
/// A stationary watcher: turns towards the character while it is in sight, tints its view sprite
/// brighter then, and raises one of two designer events in every frame step, OnEnter with the
/// character in sight and OnExit without. Out of sight its animation turns it with FaceLeft and
/// FaceRight.
#include "rt/core/DesignerEvent.hpp"
#include "rt/core/LayerMask.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/render/Animation.hpp"
#include "rt/render/SpriteRenderer.hpp"

namespace Quillmoor {

class PlayerController_Mobile;

class TikiEnemy_Mobile : public rt::Component {
public:
    /// Copied into targetScale while the character is in sight.
    float maxScale = 1.0f;
    /// Kept for the level data; never read.
    float minScale = 0.0f;
    /// Kept for the level data; never read.
    float scaleSpeed = 20.0f;

private:
    rt::Vec3 targetScale{0.0f};
    rt::Ref<rt::AnimationController> anim;

public:
    /// Never written here; the enemy arrow copies it to mirror its spin.
    int facingRight = 0;
    /// Sight radius.
    float playerRange = 10.0f;
    /// Layers on which the character is found.
    rt::LayerMask playerLayer;
    /// The character is in sight this step.
    bool playerInRange = false;

private:
    rt::Ref<PlayerController_Mobile> player;

public:
    /// Raised in every frame step with the character in sight.
    rt::DesignerEvent OnEnter;
    /// Raised in every frame step without it.
    rt::DesignerEvent OnExit;

private:
    /// Kept for the level data; never read.
    bool Detekt = false;

public:
    /// The view sprite, tinted by sight.
    rt::Ref<rt::SpriteRenderer> DronViev;

    /// Shows the art facing left, unless the character is in sight (an animation event).
    void FaceLeft();
    /// Mirrors the art to face right, unless the character is in sight (an animation event).
    void FaceRight();

    void awake() override;
    void start() override;
    void update() override;

    static void reflect(rt::Reflect<TikiEnemy_Mobile>& r);
};

} // namespace Quillmoor
