#pragma once
/// A hazard that hurts the character on contact: takes health, shakes the camera, knocks the
/// character back (sideways only for a "Stop" obstacle) and, for a deadly obstacle, starts the
/// respawn at once. While the character is in its hurt state the hazard layers pass through it.
#include "rt/audio/Audio.hpp"
#include "rt/core/Reflect.hpp"

namespace Quillmoor {

class Shake_Mobile;
class LevelManager_Mobile;

class HurtPlayerOnContact_Mobile : public rt::Component {
public:
    int damageToGive = 1;
    rt::SoundClip knockBackSfx;
    float knockBackSfxVolume = 1.0f;

private:
    rt::Ref<Shake_Mobile> shakeController;

public:
    /// Knocks back by the vertical side only (an obstacle that stops the character).
    bool Stop = false;
    /// Touching it also starts the respawn.
    bool DeadObstacle = false;

private:
    rt::Ref<LevelManager_Mobile> levelManager;

public:
    void start() override;
    void update() override;
    void onContactEnter(rt::GameObject& other) override;

    static void reflect(rt::Reflect<HurtPlayerOnContact_Mobile>& r);
};

} // namespace Quillmoor
