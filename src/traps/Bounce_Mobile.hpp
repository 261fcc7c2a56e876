#pragma once
/// A spring pad: the character touching it leaves upward at exactly jumpHeight, keeping its
/// horizontal speed.
#include "rt/audio/Audio.hpp"
#include "rt/core/Reflect.hpp"

namespace rt {
class AnimationController;
}

namespace Quillmoor {

class PlayerController_Mobile;

class Bounce_Mobile : public rt::Component {
private:
    rt::Ref<PlayerController_Mobile> player;

public:
    /// Upward speed given to the character.
    float jumpHeight = 30.0f;
    rt::SoundClip bounceSfx;
    float bounceSfxVolume = 1.0f;

private:
    rt::Ref<rt::AnimationController> myAnim;

public:
    void awake() override;
    void onContactEnter(rt::GameObject& other) override;

    static void reflect(rt::Reflect<Bounce_Mobile>& r);
};

} // namespace Quillmoor
