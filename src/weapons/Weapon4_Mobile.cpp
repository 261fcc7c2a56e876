/*
 * Drives one weapon from loading its ammunition to firing it, while the shared rules live in the
 * weapons functions, which change this object's fields through structs of references. awake() has
 * to come before start(), because start() reaches the owned flag through the weapon4 reference
 * found there. Each update() settles ownership first, then tests the trigger, then refreshes the
 * HUD.
 */
#include "weapons/Weapon4_Mobile.hpp"

#include "level/LevelControlScript.hpp"
#include "level/Shake_Mobile.hpp"
#include "player/PlayerController_Mobile.hpp"
#include "rt/core/Scene.hpp"
#include "rt/core/Time.hpp"
#include "weapons/Weapon1_Mobile.hpp"
#include "weapons/Weapon2_Mobile.hpp"
#include "weapons/Weapon3_Mobile.hpp"
#include "weapons/WeaponCore.hpp"
#include "weapons/WeaponItems.hpp"

namespace Quillmoor {
namespace {
// The members are references, so stepOwnership() can write the count into both class-wide integers
// although the table is const. The key is read later, in start().
const weapons::WeaponTable kTable{ProgressKeys::Wp4Ammo, "Weapon_04", LevelControlScript::wp4Ammo,
                                  Weapon4Item_Mobile::wp4Ammo};
}

void Weapon4_Mobile::awake() {
    rt::Scene& scene = gameObject().scene();
    weapon = scene.findObjectOfType<Weapon1_Mobile>();
    weapon2 = scene.findObjectOfType<Weapon2_Mobile>();
    weapon3 = scene.findObjectOfType<Weapon3_Mobile>();
    weapon4 = scene.findObjectOfType<Weapon4_Mobile>();
}

void Weapon4_Mobile::start() {
    rt::Scene& scene = gameObject().scene();
    player = scene.findObjectOfType<PlayerController_Mobile>();
    wp1 = scene.findObjectOfType<Weapon1_Mobile>();
    wp2 = scene.findObjectOfType<Weapon2_Mobile>();
    wp3 = scene.findObjectOfType<Weapon3_Mobile>();
    ShakeController = scene.findObjectOfType<Shake_Mobile>();
    weapons::loadAmmunition(kTable, {weapon4->gotWeapon4, wp4Selected, weapon4AmmoAmount, wp4AmmoBar, weapon4Gui});
}

void Weapon4_Mobile::update() {
    const weapons::Ownership own{gotWeapon4, wp4Selected, weapon4AmmoAmount, wp4AmmoBar, weapon4Gui};
    // Has to run before the trigger test: at a count of 0 it clears gotWeapon4 and wp4Selected,
    // which own refers to, so pressTrigger() refuses and the decrement below starts from at least
    // 1.
    weapons::stepOwnership(gameObject(), kTable, own, *player,
                           {&wp1->wp1Selected, &wp2->wp2Selected, &wp3->wp3Selected});
    if (weapons::pressTrigger(*player, timestamp, own, triggerInUse)) {
        Shoot();
        triggerInUse = true;
        --weapon4AmmoAmount;
        weapons::soundAndShake({gameObject(), muzzleFlashRight, muzzleFlashLeft, weapon4FirePoint, wp4ShotSfx,
                                wp4ShotSfxVolume, shootShake, ShakeController});
        if (wp4ShotDelayCounter <= 0.0f) {
            wp4ShotDelayCounter = wp4ShotDelay;
            // This is an absolute time: a shot at 12.0 s with 0.1 s between shots blocks the
            // trigger until 12.1 s.
            timestamp = rt::Time::time() + timeBetweenShots;
        }
    }
    // A shot that takes the count from 1 to 0 leaves the bar and panel visible for this frame,
    // since only the next stepOwnership() drops the weapon.
    weapons::showHud(own);
}

// Changes neither the count, the trigger flag nor the interval; update() does that around the
// call, so Shoot() on its own costs no cartridge.
void Weapon4_Mobile::Shoot() {
    const weapons::ShotKit kit{gameObject(), muzzleFlashRight, muzzleFlashLeft, weapon4FirePoint, wp4ShotSfx,
                               wp4ShotSfxVolume, shootShake, ShakeController};
    const bool facingRight = player->facingRight;
    shootSmoke->play();
    weapons::spawnMuzzleFlash(kit, facingRight);
    weapons::spawnAtFirePoint(facingRight ? wp4FireBallRight : wp4FireBall, kit);
}

void Weapon4_Mobile::reflect(rt::Reflect<Weapon4_Mobile>& r) {
    using W = Weapon4_Mobile;
    r.field("muzzleFlashRight", &W::muzzleFlashRight).field("muzzleFlashLeft", &W::muzzleFlashLeft)
     .field("weapon4FirePoint", &W::weapon4FirePoint).field("wp4FireBall", &W::wp4FireBall)
     .field("wp4FireBallRight", &W::wp4FireBallRight).field("wp4ShotDelay", &W::wp4ShotDelay)
     .field("wp4ShotDelayCounter", &W::wp4ShotDelayCounter).field("timeBetweenShots", &W::timeBetweenShots)
     .field("timestamp", &W::timestamp).field("wp4ShotSfx", &W::wp4ShotSfx)
     .field("wp4ShotSfxVolume", &W::wp4ShotSfxVolume).field("weapon4AmmoAmount", &W::weapon4AmmoAmount)
     .field("wp4AmmoBar", &W::wp4AmmoBar).field("weapon4Gui", &W::weapon4Gui)
     .field("gotWeapon4", &W::gotWeapon4).field("wp4Selected", &W::wp4Selected)
     .field("player", &W::player).field("wp1", &W::wp1).field("wp2", &W::wp2).field("wp3", &W::wp3)
     .field("shootShake", &W::shootShake).field("ShakeController", &W::ShakeController)
     .field("triggerInUse", &W::triggerInUse).field("shootSmoke", &W::shootSmoke)
     .field("weapon", &W::weapon).field("weapon2", &W::weapon2).field("weapon3", &W::weapon3)
     .field("weapon4", &W::weapon4)
     .op("Shoot", &W::Shoot);
}

} // namespace Quillmoor
