#include "rt/core/Time.hpp"

#include <algorithm>

namespace rt::Time {
namespace {
float frameDelta = 0.0f;
float frameTime = 0.0f;
float realDelta = 0.0f;
float realTime = 0.0f;
float scale = 1.0f;
uint64_t frames = 0;
bool inFixedStep = false;
float fixedTime = 0.0f;
}

float deltaTime() { return inFixedStep ? kFixedDeltaTime : frameDelta; }
float time() { return inFixedStep ? fixedTime : frameTime; }
float unscaledDeltaTime() { return realDelta; }
float unscaledTime() { return realTime; }
uint64_t frameCount() { return frames; }
float timeScale() { return scale; }
void setTimeScale(float value) { scale = value > 0.0f ? value : 0.0f; }

void beginFrame(float realDeltaSeconds) {
    realDelta = std::clamp(realDeltaSeconds, 0.0f, kMaximumDeltaTime);
    realTime += realDelta;
    frameDelta = realDelta * scale;
    frameTime += frameDelta;
    ++frames;
}

void beginFixedStep(float stepTime) {
    inFixedStep = true;
    fixedTime = stepTime;
}

void endFixedStep() { inFixedStep = false; }

void reset() {
    frameDelta = frameTime = realDelta = realTime = fixedTime = 0.0f;
    scale = 1.0f;
    frames = 0;
    inFixedStep = false;
}

} // namespace rt::Time
