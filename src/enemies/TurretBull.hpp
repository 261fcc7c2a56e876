#pragma once
/// The turret's bullet: flies level to one side at a fixed speed, keeping whatever vertical
/// speed its body has, and spins. Hitting the character hurts it; "Ground" or "Rocks" burst it
/// with an impact; anything else it flies on past.
#include "rt/audio/Audio.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/core/Template.hpp"
#include "rt/physics/Physics.hpp"

namespace Quillmoor {

class PlayerController_Mobile;
class Shake_Mobile;

class TurretBull : public rt::Component {
public:
    /// Horizontal speed, world units per second.
    float speed = 30.0f;
    /// Angular velocity, degrees per second.
    float rotationSpeed = 0.0f;
    /// Health taken from the character.
    int damageToGive = 1;
    /// Played at the main camera when the character is hit.
    rt::SoundClip knockBackSfx;
    float knockBackSfxVolume = 1.0f;

private:
    rt::Ref<Shake_Mobile> shakeController;

public:
    /// Spawned where the bullet hits the character.
    rt::Template bloodEffect;
    /// Spawned where the bullet bursts on "Ground" or "Rocks".
    rt::Template impactEffect;
    /// true flies right (+speed); false flies left.
    bool Left = false;

    void awake() override;
    void update() override;
    void onContactEnter(rt::GameObject& other) override;

    static void reflect(rt::Reflect<TurretBull>& r);

private:
    rt::Ref<rt::Body> body_;
    rt::Ref<PlayerController_Mobile> player_;
};

} // namespace Quillmoor
