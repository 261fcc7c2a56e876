#include "level/Foreground_Parallax.hpp"

#include "rt/core/Scene.hpp"
#include "rt/core/Time.hpp"

namespace Corvane::Ledgeworks {

void Foreground_Parallax::awake() {
    // By tag rather than Camera::main(): at awake the camera may not have been enabled yet.
    rt::Ref<rt::GameObject> cameraObject = gameObject().scene().findWithTag("MainCamera");
    mainCam = cameraObject->getComponent<rt::Camera>();
    parallaxObject = &gameObject();
}

void Foreground_Parallax::lateUpdate() {
    const float k = rt::clamp01(rt::Time::deltaTime() * smoothVel);
    if (xParallax) {
        const rt::Vec3 camera = mainCam->gameObject().position();
        rt::Vec3 position = parallaxObject->position();
        position.x += k * (startCamPos.x - camera.x) / parallaxSpeed;
        parallaxObject->setPosition(position);
        startCamPos = camera;
    }
    // With both flags set the horizontal step has already moved startCamPos onto the camera,
    // so the vertical step sees no motion: only x moves.
    if (yParallax) {
        const rt::Vec3 camera = mainCam->gameObject().position();
        rt::Vec3 position = parallaxObject->position();
        position.y += k * (startCamPos.y - camera.y) / parallaxSpeed;
        parallaxObject->setPosition(position);
        startCamPos = camera;
    }
}

void Foreground_Parallax::reflect(rt::Reflect<Foreground_Parallax>& r) {
    r.field("parallaxObject", &Foreground_Parallax::parallaxObject)
        .field("player", &Foreground_Parallax::player)
        .field("mainCam", &Foreground_Parallax::mainCam)
        .field("startCamPos", &Foreground_Parallax::startCamPos)
        .field("xParallax", &Foreground_Parallax::xParallax)
        .field("yParallax", &Foreground_Parallax::yParallax)
        .field("parallaxSpeed", &Foreground_Parallax::parallaxSpeed)
        .field("smoothVel", &Foreground_Parallax::smoothVel);
}

} // namespace Corvane::Ledgeworks
