#pragma once
/// The player's projectile: flies straight in the direction the character faced when it was
/// spawned, spins, damages the first enemy it touches and bursts on any trigger contact.
#include "rt/core/Reflect.hpp"
#include "rt/core/Template.hpp"
#include "rt/physics/Physics.hpp"

namespace Quillmoor {

class PlayerController_Mobile;

class FireballController_Mobile : public rt::Component {
public:
    /// Horizontal speed, world units per second; negated on start when the character faces left.
    float speed = 30.0f;

private:
    rt::Ref<PlayerController_Mobile> player;

public:
    /// Carried for the level data; the projectile itself never spawns it.
    rt::Template enemyDeathEffect;
    /// Spawned where the projectile bursts.
    rt::Template impactEffect;
    /// Carried for the level data; the enemy's own health component awards the points.
    int pointsForKill = 250;
    /// Angular velocity, degrees per second; negated with speed.
    float rotationSpeed = 0.0f;
    /// Damage handed to the enemy's health.
    int damageToGive = 1;

    void start() override;
    void update() override;
    void onZoneEnter(rt::Collider& other) override;

    static void reflect(rt::Reflect<FireballController_Mobile>& r);

private:
    rt::Ref<rt::Body> body_;
};

} // namespace Quillmoor
