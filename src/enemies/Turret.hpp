#pragma once
/// A turret that fires straight bullets to one side only: at a character in range, level with it
/// (inside its band) and on that side, one bullet per interval.
#include "rt/core/GameObject.hpp"
#include "rt/core/LayerMask.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/core/Template.hpp"

namespace Quillmoor {

class PlayerController_Mobile;

class Turret : public rt::Component {
public:
    /// Sight radius.
    float playerRange = 10.0f;
    /// Layers on which the character is found.
    rt::LayerMask playerLayer;
    /// The character is in sight this step.
    bool playerInRange = false;
    /// Where bullets spawn, with its rotation.
    rt::Ref<rt::GameObject> firePoint;
    /// Kept for the level data; never read.
    float shotDelay = 0.0f;
    /// Seconds between shots.
    float timeBetweenShots = 1.0f;

private:
    /// Time since start from which the next shot is allowed.
    float timestamp = 0.0f;

public:
    /// The bullet, a template carrying TurretBull.
    rt::Template arrow;

private:
    rt::Ref<PlayerController_Mobile> player;

public:
    /// false: shoots only at a character on its left, bullets fly left; true: on its right.
    bool Left = false;
    /// Half height of the band in which the character is shot.
    float TopRange = 0.0f;
    /// Kept for the level data; never read.
    bool ok = false;

    void awake() override;
    void update() override;

    static void reflect(rt::Reflect<Turret>& r);

private:
    void shoot(bool flyRight);
};

} // namespace Quillmoor
