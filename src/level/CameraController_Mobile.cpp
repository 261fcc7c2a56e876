#include "level/CameraController_Mobile.hpp"

#include "player/PlayerController_Mobile.hpp"
#include "rt/core/GameObject.hpp"
#include "rt/core/Time.hpp"
#include "rt/physics/Physics.hpp"

#include <algorithm>

namespace Quillmoor {
namespace {
/// Upward speed above which a body is leaving the ground, as the character's own rising test.
constexpr float kRisingSpeed = 0.1f;
} // namespace

void CameraController_Mobile::start() {
    isFollowing = true;
    anchorY_ = player->position().y;
}

float CameraController_Mobile::followedHeight(float characterY) {
    const auto character = player->getComponent<PlayerController_Mobile>();
    const auto body = player->getComponent<rt::Body>();
    // The ground test runs before the physics step moves the body, so the step that leaves the
    // ground still reads as grounded: a body on its way up counts as airborne.
    const bool rising = body && body->velocity().y > kRisingSpeed;
    const bool airborne = airRise > 0.0f && character && (!character->isGrounded || rising);
    // In the air, falls below the ground left behind are followed at once, rises only past airRise.
    anchorY_ = airborne ? rt::clamp(anchorY_, characterY - airRise, characterY) : characterY;
    return anchorY_;
}

void CameraController_Mobile::update() {
    rt::Vec3 position = gameObject().position();
    if (isFollowing) {
        const rt::Vec3 target = player->position();
        const float dt = rt::Time::deltaTime();
        position.x = rt::smoothDamp(position.x, target.x + XOffset, velocity.x, smoothTimeX, dt);
        const float aimY = followedHeight(target.y) + YOffset;
        position.y = rt::smoothDamp(position.y, aimY, velocity.y, smoothTimeY, dt);
        if (fallLag > 0.0f) position.y = std::min(position.y, aimY + fallLag);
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
        .field("airRise", &CameraController_Mobile::airRise)
        .field("fallLag", &CameraController_Mobile::fallLag)
        .field("velocity", &CameraController_Mobile::velocity)
        .field("smoothTimeY", &CameraController_Mobile::smoothTimeY)
        .field("smoothTimeX", &CameraController_Mobile::smoothTimeX);
}

} // namespace Quillmoor
