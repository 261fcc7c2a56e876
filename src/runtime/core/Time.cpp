#include "rt/core/Time.hpp"

#include <algorithm>

namespace rt::Time {
namespace {
float frameDelta = 0.0f;
float frameClock = 0.0f;
float realDelta = 0.0f;
float realTime = 0.0f;
float scale = 1.0f;
float speed = 1.0f;
uint64_t frames = 0;
bool inFixedStep = false;
float stepDelta = kFixedDeltaTime;
float stepBehind = 0.0f;
}

float deltaTime() { return inFixedStep ? stepDelta : frameDelta; }
float time() { return inFixedStep ? frameClock - stepBehind : frameClock; }
float frameTime() { return frameClock; }
float unscaledDeltaTime() { return realDelta; }
float unscaledTime() { return realTime; }
uint64_t frameCount() { return frames; }
float timeScale() { return scale; }
void setTimeScale(float value) { scale = value > 0.0f ? value : 0.0f; }
float speedFactor() { return speed; }
void setSpeedFactor(float factor) {
    // NaN fails both comparisons and lands on 1.
    speed = factor >= kSlowestSpeed && factor <= 1.0f ? factor : (factor < kSlowestSpeed ? kSlowestSpeed : 1.0f);
}

void beginFrame(float realDeltaSeconds) {
    realDelta = std::clamp(realDeltaSeconds, 0.0f, kMaximumDeltaTime);
    realTime += realDelta;
    frameDelta = realDelta * scale * speed;
    frameClock += frameDelta;
    ++frames;
}

void beginFixedStep(float stepSeconds, float behindFrame) {
    inFixedStep = true;
    stepDelta = stepSeconds;
    // Never negative, so a step's time cannot pass the frame clock.
    stepBehind = std::max(0.0f, behindFrame);
}

void endFixedStep() { inFixedStep = false; }

void reset() {
    frameDelta = frameClock = realDelta = realTime = stepBehind = 0.0f;
    stepDelta = kFixedDeltaTime;
    scale = speed = 1.0f;
    frames = 0;
    inFixedStep = false;
}

} // namespace rt::Time
