#pragma once
/// Bought weapon 4: fires one projectile with smoke per press of "Fire1" or F, as long as it has
/// ammunition. Owned while it has ammunition, selected with "SWR" or by a pickup; while it is
/// selected the character's basic shot is off.
#include "rt/audio/Audio.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/core/Template.hpp"
#include "rt/render/Particles.hpp"

namespace Quillmoor {

class PlayerController_Mobile;
class Shake_Mobile;
class Weapon1_Mobile;
class Weapon2_Mobile;
class Weapon3_Mobile;

class Weapon4_Mobile : public rt::Component {
public:
    rt::Template muzzleFlashRight;
    rt::Template muzzleFlashLeft;
    /// Where projectiles and flashes appear, with its rotation.
    rt::Ref<rt::GameObject> weapon4FirePoint;
    /// Projectile when the character faces left.
    rt::Template wp4FireBall;
    /// Projectile when the character faces right.
    rt::Template wp4FireBallRight;
    float wp4ShotDelay = 0.0f;

private:
    /// A shot starts an interval only while this is 0 or less; nothing lowers it again.
    float wp4ShotDelayCounter = 0.0f;

public:
    /// Minimum seconds between two shots, once an interval has started.
    float timeBetweenShots = 0.1f;

private:
    float timestamp = 0.0f;

public:
    rt::SoundClip wp4ShotSfx;
    float wp4ShotSfxVolume = 1.0f;
    int weapon4AmmoAmount = 0;
    rt::Ref<rt::GameObject> wp4AmmoBar;
    rt::Ref<rt::GameObject> weapon4Gui;
    bool gotWeapon4 = false;
    bool wp4Selected = false;

private:
    rt::Ref<PlayerController_Mobile> player;
    rt::Ref<Weapon1_Mobile> wp1;
    rt::Ref<Weapon2_Mobile> wp2;
    rt::Ref<Weapon3_Mobile> wp3;

public:
    bool shootShake = false;

private:
    rt::Ref<Shake_Mobile> ShakeController;

public:
    /// A shot was fired and "Fire1" has not been released since.
    bool triggerInUse = false;
    /// Played on every shot.
    rt::Ref<rt::ParticleEffect> shootSmoke;

private:
    rt::Ref<Weapon1_Mobile> weapon;
    rt::Ref<Weapon2_Mobile> weapon2;
    rt::Ref<Weapon3_Mobile> weapon3;
    rt::Ref<Weapon4_Mobile> weapon4;

public:
    /// Smoke, muzzle flash and projectile for the character's facing.
    void Shoot();

    void awake() override;
    void start() override;
    void update() override;

    static void reflect(rt::Reflect<Weapon4_Mobile>& r);
};

} // namespace Quillmoor
