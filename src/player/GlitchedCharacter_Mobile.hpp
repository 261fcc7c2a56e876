#pragma once
/// A decorative figure that grows out of the opening vortex together with the character.
#include "rt/core/Math.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/core/Routine.hpp"

namespace Quillmoor {

class LevelManager_Mobile;

class GlitchedCharacter_Mobile : public rt::Component {
public:
    float maxScale = 1.0f;
    /// Designer data; nothing reads it.
    float minScale = 0.0f;
    float scaleSpeed = 1.5f;

private:
    rt::Vec3 targetScale{0.0f};
    rt::Ref<LevelManager_Mobile> vortex;

public:
    /// Grows toward maxScale after 0.5 s and snaps to full size 1 s later.
    rt::Routine GlitchedPlayer();

    void awake() override;
    void update() override;

    static void reflect(rt::Reflect<GlitchedCharacter_Mobile>& r);
};

} // namespace Quillmoor
