#pragma once
/// Camera shake: jolts its own object (the level camera) at random while a shake lasts.
#include "rt/core/Reflect.hpp"

namespace Quillmoor {

class Shake_Mobile : public rt::Component {
public:
    /// Seconds of shaking left; a timer of exactly 0 still gives one jolt. Written directly by
    /// the character's basic shot, some enemy bullets and the pause menu, hence public.
    float shakeTimer = 0.0f;
    /// Radius of each jolt in world units.
    float shakeAmount = 0.0f;

    void update() override;

    /// Starts a shake, replacing any shake still running.
    void ShakeCamera(float shakePwr, float shakeDur);

    static void reflect(rt::Reflect<Shake_Mobile>& r);
};

} // namespace Quillmoor
