#include "level/Shake_Mobile.hpp"

#include "options/Options.hpp"

#include "rt/core/GameObject.hpp"
#include "rt/core/Random.hpp"
#include "rt/core/Time.hpp"

namespace Quillmoor {

void Shake_Mobile::update() {
    // ">= 0" rather than "> 0": a request with a zero timer still jolts once.
    if (shakeTimer >= 0.0f) {
        // The comfort option scales the jolt, never the draw: random numbers stay in step.
        const rt::Vec2 jolt = rt::Random::insideUnitCircle() * (shakeAmount * Options::shakeScale());
        rt::Vec3 position = gameObject().position();
        position.x += jolt.x;
        position.y += jolt.y;
        gameObject().setPosition(position);
        shakeTimer -= rt::Time::deltaTime();
    }
}

void Shake_Mobile::ShakeCamera(float shakePwr, float shakeDur) {
    shakeTimer = shakeDur;
    shakeAmount = shakePwr;
}

void Shake_Mobile::reflect(rt::Reflect<Shake_Mobile>& r) {
    r.field("shakeTimer", &Shake_Mobile::shakeTimer).field("shakeAmount", &Shake_Mobile::shakeAmount);
}

} // namespace Quillmoor
