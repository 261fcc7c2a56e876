#pragma once
/// The level camera's follow: smooths toward the character on each axis separately and keeps
/// the camera inside an optional box. Vertically it can follow the ground the character last
/// stood on rather than every jump, so the view does not bob with each hop. In a long fall the
/// smoothing would trail ever further behind the speeding character; fallLag bounds that.
#include "rt/core/Reflect.hpp"

namespace Quillmoor {

class CameraController_Mobile : public rt::Component {
public:
    /// Clamp the camera position into [minCamPos, maxCamPos], also while not following.
    bool bounds = false;
    rt::Vec3 minCamPos{0.0f};
    rt::Vec3 maxCamPos{0.0f};
    /// The followed character.
    rt::Ref<rt::GameObject> player;
    /// Follow the character; the respawn turns it off while the character is gone.
    bool isFollowing = false;
    float XOffset = 0.0f;
    float YOffset = 0.0f;
    /// How far an airborne character may rise above the ground it left before the camera
    /// rises with it; 0 follows the character's height in the air as on the ground.
    float airRise = 0.0f;
    /// How far the view may trail above the height it follows while the character drops away
    /// below it; 0 leaves the vertical smoothing unbounded.
    float fallLag = 0.0f;

private:
    /// Smoothing velocity of each axis, carried from frame to frame.
    rt::Vec2 velocity{0.0f};
    /// The height the camera follows vertically: the character's on the ground, held in the air.
    float anchorY_ = 0.0f;

    float followedHeight(float characterY);

public:
    float smoothTimeY = 0.0f;
    float smoothTimeX = 0.0f;

    void start() override;
    void update() override;

    static void reflect(rt::Reflect<CameraController_Mobile>& r);
};

} // namespace Quillmoor
