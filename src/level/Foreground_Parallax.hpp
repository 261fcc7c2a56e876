#pragma once
/// Moves a foreground object against the camera's motion to give depth.
#include "rt/core/Reflect.hpp"
#include "rt/render/Camera.hpp"

namespace Corvane::Ledgeworks {

class Foreground_Parallax : public rt::Component {
private:
    rt::Ref<rt::GameObject> parallaxObject;

public:
    rt::Ref<rt::GameObject> player;

private:
    rt::Ref<rt::Camera> mainCam;
    /// The camera position seen in the previous late frame step.
    rt::Vec3 startCamPos{0.0f};

public:
    bool xParallax = false;
    bool yParallax = false;
    /// Divisor of the camera's motion.
    float parallaxSpeed = 0.1f;
    /// Per-second smoothing rate.
    float smoothVel = 1.5f;

    void awake() override;
    void lateUpdate() override;

    static void reflect(rt::Reflect<Foreground_Parallax>& r);
};

} // namespace Corvane::Ledgeworks
