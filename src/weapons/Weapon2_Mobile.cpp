/*
 * Drives weapon 2 through the shared weapon helpers, with this component as the owner of the
 * lasting state. Each update settles ownership and selection, tests the held trigger, fires if
 * allowed and refreshes the HUD. The references are collected in two stages: awake finds the
 * weapon2 reference that start needs for loading ammunition, and start finds the player, the shake
 * controller and the other weapons that update works with.
 */
#include "weapons/Weapon2_Mobile.hpp"

#include "level/LevelControlScript.hpp"
#include "level/Shake_Mobile.hpp"
#include "player/PlayerController_Mobile.hpp"
#include "rt/core/Scene.hpp"
#include "weapons/Weapon1_Mobile.hpp"
#include "weapons/Weapon3_Mobile.hpp"
#include "weapons/Weapon4_Mobile.hpp"
#include "weapons/WeaponCore.hpp"
#include "weapons/WeaponItems.hpp"

namespace Quillmoor {
namespace {
// Ties the shared helpers to weapon 2's own progress key, name and ammunition values. A wrong
// entry here would mix its ammunition with that of another weapon.
const weapons::WeaponTable kTable{ProgressKeys::Wp2Ammo, "Weapon_02", LevelControlScript::wp2Ammo,
                                  Weapon2Item_Mobile::wp2Ammo};
}

void Weapon2_Mobile::awake() {
    rt::Scene& scene = gameObject().scene();
    weapon = scene.findObjectOfType<Weapon1_Mobile>();
    weapon2 = scene.findObjectOfType<Weapon2_Mobile>();
    weapon3 = scene.findObjectOfType<Weapon3_Mobile>();
    weapon4 = scene.findObjectOfType<Weapon4_Mobile>();
}

void Weapon2_Mobile::start() {
    rt::Scene& scene = gameObject().scene();
    player = scene.findObjectOfType<PlayerController_Mobile>();
    wp1 = scene.findObjectOfType<Weapon1_Mobile>();
    wp3 = scene.findObjectOfType<Weapon3_Mobile>();
    wp4 = scene.findObjectOfType<Weapon4_Mobile>();
    ShakeController = scene.findObjectOfType<Shake_Mobile>();
    weapons::loadAmmunition(kTable, {weapon2->gotWeapon2, wp2Selected, weapon2AmmoAmount, wp2AmmoBar, weapon2Gui});
}

void Weapon2_Mobile::update() {
    // One bundle serves the ownership step, the trigger test and the HUD, so all three work on the
    // same set of fields.
    const weapons::Ownership own{gotWeapon2, wp2Selected, weapon2AmmoAmount, wp2AmmoBar, weapon2Gui};
    weapons::stepOwnership(gameObject(), kTable, own, *player,
                           {&wp1->wp1Selected, &wp3->wp3Selected, &wp4->wp4Selected});
    // Tested after the ownership step, so a change of ownership or selection made there counts for
    // this frame's shot. With the default interval of 0.2, a shot at 3.0 s allows the next one
    // from 3.2 s.
    if (weapons::heldTrigger(*player, timestamp, own)) {
        const weapons::ShotKit kit{gameObject(), muzzleFlashRight, muzzleFlashLeft, weapon2FirePoint,
                                   wp2ShotSfx, wp2ShotSfxVolume, shootShake, ShakeController};
        weapons::RepeatingShot{kit, wp2FireBall, wp2FireBallRight, wp2ShotDelay, wp2ShotDelayCounter,
                               timeBetweenShots, timestamp, weapon2AmmoAmount}
            .fire(player->facingRight);
    }
    // Stands outside the trigger branch, so the HUD is handled on frames without a shot too, and
    // after the shot on frames with one.
    weapons::showHud(own);
}

void Weapon2_Mobile::reflect(rt::Reflect<Weapon2_Mobile>& r) {
    using W = Weapon2_Mobile;
    // Private members can be listed because reflect is itself a member of the class. Running state
    // such as timestamp is exposed along with the designer settings.
    r.field("muzzleFlashRight", &W::muzzleFlashRight).field("muzzleFlashLeft", &W::muzzleFlashLeft)
     .field("weapon2FirePoint", &W::weapon2FirePoint).field("wp2FireBall", &W::wp2FireBall)
     .field("wp2FireBallRight", &W::wp2FireBallRight).field("wp2ShotDelay", &W::wp2ShotDelay)
     .field("wp2ShotDelayCounter", &W::wp2ShotDelayCounter).field("timeBetweenShots", &W::timeBetweenShots)
     .field("timestamp", &W::timestamp).field("wp2ShotSfx", &W::wp2ShotSfx)
     .field("wp2ShotSfxVolume", &W::wp2ShotSfxVolume).field("weapon2AmmoAmount", &W::weapon2AmmoAmount)
     .field("wp2AmmoBar", &W::wp2AmmoBar).field("weapon2Gui", &W::weapon2Gui)
     .field("gotWeapon2", &W::gotWeapon2).field("wp2Selected", &W::wp2Selected)
     .field("player", &W::player).field("wp1", &W::wp1).field("wp3", &W::wp3).field("wp4", &W::wp4)
     .field("shootShake", &W::shootShake).field("ShakeController", &W::ShakeController)
     .field("weapon", &W::weapon).field("weapon2", &W::weapon2).field("weapon3", &W::weapon3)
     .field("weapon4", &W::weapon4);
}

} // namespace Quillmoor
