#pragma once
/// An archer: while the character is in range it turns its bow towards it and looses an aimed
/// arrow at a fixed interval.
#include "rt/core/GameObject.hpp"
#include "rt/core/LayerMask.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/core/Template.hpp"

namespace Quillmoor {

class PlayerController_Mobile;

class TikiTurret_Mobile : public rt::Component {
public:
    /// Sight radius.
    float playerRange = 10.0f;
    /// Layers on which the character is found.
    rt::LayerMask playerLayer;
    /// The character is in sight this step.
    bool playerInRange = false;
    /// Where arrows spawn, with its rotation.
    rt::Ref<rt::GameObject> firePoint;
    /// Kept for the level data; never read.
    float shotDelay = 0.0f;
    /// Seconds between shots.
    float timeBetweenShots = 1.0f;

private:
    /// Time since start from which the next shot is allowed.
    float timestamp = 0.0f;

public:
    /// The arrow.
    rt::Template arrow;
    /// Kept for the level data; never read.
    bool B3 = false;
    /// Kept for the level data; never read.
    bool TurretStand = false;
    /// The bow (or gun) that turns towards the character; none leaves the aim to the fire point.
    rt::Ref<rt::GameObject> Turret;

private:
    rt::Ref<PlayerController_Mobile> player;

public:
    void awake() override;
    void update() override;

    static void reflect(rt::Reflect<TikiTurret_Mobile>& r);
};

} // namespace Quillmoor
