#pragma once
/// Bought weapon 2: fires plain projectiles while "Fire1" or F is held, one every
/// timeBetweenShots, as long as it has ammunition. Owned while it has ammunition, selected with
/// "SWR" or by a pickup; while it is selected the character's basic shot is off.
#include "rt/audio/Audio.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/core/Template.hpp"

namespace Quillmoor {

class PlayerController_Mobile;
class Shake_Mobile;
class Weapon1_Mobile;
class Weapon3_Mobile;
class Weapon4_Mobile;

class Weapon2_Mobile : public rt::Component {
public:
    rt::Template muzzleFlashRight;
    rt::Template muzzleFlashLeft;
    /// Where projectiles and flashes appear, with its rotation.
    rt::Ref<rt::GameObject> weapon2FirePoint;
    /// Projectile when the character faces right.
    rt::Template wp2FireBall;
    /// Projectile when the character faces left.
    rt::Template wp2FireBallRight;
    float wp2ShotDelay = 0.0f;

private:
    float wp2ShotDelayCounter = 0.0f;

public:
    /// Minimum seconds between two shots.
    float timeBetweenShots = 0.2f;

private:
    /// Time since start from which the next shot is allowed.
    float timestamp = 0.0f;

public:
    rt::SoundClip wp2ShotSfx;
    float wp2ShotSfxVolume = 1.0f;
    int weapon2AmmoAmount = 0;
    rt::Ref<rt::GameObject> wp2AmmoBar;
    rt::Ref<rt::GameObject> weapon2Gui;
    bool gotWeapon2 = false;
    bool wp2Selected = false;

private:
    rt::Ref<PlayerController_Mobile> player;
    rt::Ref<Weapon1_Mobile> wp1;
    rt::Ref<Weapon3_Mobile> wp3;
    rt::Ref<Weapon4_Mobile> wp4;

public:
    bool shootShake = false;

private:
    rt::Ref<Shake_Mobile> ShakeController;
    rt::Ref<Weapon1_Mobile> weapon;
    rt::Ref<Weapon2_Mobile> weapon2;
    rt::Ref<Weapon3_Mobile> weapon3;
    rt::Ref<Weapon4_Mobile> weapon4;

public:
    void awake() override;
    void start() override;
    void update() override;

    static void reflect(rt::Reflect<Weapon2_Mobile>& r);
};

} // namespace Quillmoor
