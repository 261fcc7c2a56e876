#include "level/CameraController_Mobile.hpp"

#include "rt/core/GameObject.hpp"
#include "rt/core/Time.hpp"

namespace Quillmoor {

void CameraController_Mobile::start() { isFollowing = true; }

void CameraController_Mobile::update() {
    rt::Vec3 position = gameObject().position();
    if (isFollowing) {
        const rt::Vec3 target = player->position();
        const float dt = rt::Time::deltaTime();
        position.x = rt::smoothDamp(position.x, target.x + XOffset, velocity.x, smoothTimeX, dt);
        position.y = rt::smoothDamp(position.y, target.y + YOffset, velocity.y, smoothTimeY, dt);
    }
    if (bounds) {
        for (int axis = 0; axis < 3; ++axis) {
            position[axis] = rt::clamp(position[axis], minCamPos[axis], maxCamPos[axis]);
        }
    }
    gameObject().setPosition(position);
}

void CameraController_Mobile::reflect(rt::Reflect<CameraController_Mobile>& r) {
    r.field("bounds", &CameraController_Mobile::bounds)
        .field("minCamPos", &CameraController_Mobile::minCamPos)
        .field("maxCamPos", &CameraController_Mobile::maxCamPos)
        .field("player", &CameraController_Mobile::player)
        .field("isFollowing", &CameraController_Mobile::isFollowing)
        .field("XOffset", &CameraController_Mobile::XOffset)
        .field("YOffset", &CameraController_Mobile::YOffset)
        .field("velocity", &CameraController_Mobile::velocity)
        .field("smoothTimeY", &CameraController_Mobile::smoothTimeY)
        .field("smoothTimeX", &CameraController_Mobile::smoothTimeX);
}

} // namespace Quillmoor
