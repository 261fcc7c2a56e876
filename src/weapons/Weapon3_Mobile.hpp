#pragma once
/// Bought weapon 3, the charged shot: a trigger pull freezes the character's controls and holds
/// the game in slow motion (applied by the pause menu from slowMo) while it charges for 0.05 s of
/// scaled time, then fires one projectile with a recoil that pushes the character backwards.
/// Ownership, selection, ammunition and HUD work as for the other weapons.
#include "rt/audio/Audio.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/core/Routine.hpp"
#include "rt/core/Template.hpp"
#include "rt/render/Particles.hpp"

namespace Quillmoor {

class PlayerController_Mobile;
class Shake_Mobile;
class Weapon1_Mobile;
class Weapon2_Mobile;
class Weapon4_Mobile;

class Weapon3_Mobile : public rt::Component {
public:
    rt::Template muzzleFlashRight;
    rt::Template muzzleFlashLeft;
    /// Where the projectile and the flash appear, with its rotation.
    rt::Ref<rt::GameObject> weapon3FirePoint;
    /// Projectile when the character faces right.
    rt::Template wp3FireBall;
    /// Projectile when the character faces left.
    rt::Template wp3FireBallRight;
    float wp3ShotDelay = 0.0f;

private:
    /// A shot starts an interval only while this is 0 or less; nothing lowers it again.
    float wp3ShotDelayCounter = 0.0f;

public:
    float timeBetweenShots = 0.2f;

private:
    float timestamp = 0.0f;

public:
    rt::SoundClip wp3ShotSfx;
    float wp3ShotSfxVolume = 1.0f;
    /// Played when the charge begins.
    rt::SoundClip wp3ChargeSfx;
    float wp3ChargeSfxVolume = 1.0f;
    int weapon3AmmoAmount = 0;
    rt::Ref<rt::GameObject> wp3AmmoBar;
    rt::Ref<rt::GameObject> weapon3Gui;
    bool gotWeapon3 = false;
    bool wp3Selected = false;

private:
    rt::Ref<PlayerController_Mobile> player;
    rt::Ref<Weapon1_Mobile> wp1;
    rt::Ref<Weapon2_Mobile> wp2;
    rt::Ref<Weapon4_Mobile> wp4;

public:
    bool shootShake = false;

private:
    rt::Ref<Shake_Mobile> ShakeController;

public:
    /// The charge is running; the pause menu holds the time scale at 0.1 meanwhile.
    bool slowMo = false;
    /// A charge was started with "Fire1" and the button has not been released since.
    bool triggerInUse = false;
    /// Plays from the trigger pull until the shot.
    rt::Ref<rt::ParticleEffect> distorsionParticles;
    /// Played at the shot.
    rt::Ref<rt::ParticleEffect> sparksParticles;

private:
    rt::Ref<Weapon3_Mobile> weapon3;

public:
    /// One charged shot; started and stopped by this name.
    rt::Routine SlowMoShoot();

    void awake() override;
    void start() override;
    void update() override;
    /// A charge cut short (the character died and is hidden until its respawn) ends its slow
    /// motion and hands control back, as the end of the charge would have; nothing is fired.
    void onDisable() override;

    static void reflect(rt::Reflect<Weapon3_Mobile>& r);
};

} // namespace Quillmoor
