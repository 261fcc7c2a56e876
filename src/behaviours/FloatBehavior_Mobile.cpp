#include "behaviours/FloatBehavior_Mobile.hpp"

#include "rt/core/GameObject.hpp"
#include "rt/core/Time.hpp"

#include <cmath>

namespace Corvane::Ledgeworks {

void FloatBehavior_Mobile::start() { originalY = gameObject().position().y; }

void FloatBehavior_Mobile::update() {
    rt::GameObject& object = gameObject();
    const rt::Vec3 at = object.position();
    object.setPosition({at.x, originalY + std::sin(rt::Time::time()) * floatStrength, at.z});
}

void FloatBehavior_Mobile::reflect(rt::Reflect<FloatBehavior_Mobile>& r) {
    r.field("originalY", &FloatBehavior_Mobile::originalY).field("floatStrength", &FloatBehavior_Mobile::floatStrength);
}

} // namespace Corvane::Ledgeworks
