#include "enemies/RandomFlight_Mobile.hpp"

#include "rt/core/GameObject.hpp"
#include "rt/core/Time.hpp"

#include <algorithm>

namespace Corvane::Ledgeworks {
namespace {
constexpr float kBand = 0.5f;
constexpr float kLegSpeed = 0.5f;
}

void RandomFlight_Mobile::update() {
    rt::GameObject& self = gameObject();
    if (!movingUp && self.localPosition().y <= -kBand) {
        moveDirection = {0.0f, kLegSpeed, 0.0f};
        movingUp = true;
    }
    if (movingUp && self.localPosition().y >= kBand) {
        moveDirection = {0.0f, -kLegSpeed, 0.0f};
        movingUp = false;
    }
    rt::Vec3 next = self.localPosition() + self.localRotation() * (moveDirection * (float(moveSpeed) * rt::Time::deltaTime()));
    // A long frame would carry the bob past the turning height; it turns there instead.
    if (movingUp) next.y = std::min(next.y, kBand);
    else if (self.localPosition().y >= -kBand) next.y = std::max(next.y, -kBand);
    self.setLocalPosition(next);
}

void RandomFlight_Mobile::reflect(rt::Reflect<RandomFlight_Mobile>& r) {
    using R = RandomFlight_Mobile;
    r.field("moveSpeed", &R::moveSpeed).field("moveDirection", &R::moveDirection).field("movingUp", &R::movingUp);
}

} // namespace Corvane::Ledgeworks
