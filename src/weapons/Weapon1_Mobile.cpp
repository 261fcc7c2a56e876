/*
 * Runs weapon 1 frame by frame: first the ownership and selection step, then a shot if the trigger
 * is held, then the HUD. The work is done by helpers in the weapons namespace, while this class
 * keeps the state and hands it to them in bundles. awake has to run before start, which loads the
 * ammunition through the weapon reference, and start before update, which uses the player and the
 * other three weapons.
 */
#include "weapons/Weapon1_Mobile.hpp"

#include "level/LevelControlScript.hpp"
#include "level/Shake_Mobile.hpp"
#include "player/PlayerController_Mobile.hpp"
#include "rt/core/Scene.hpp"
#include "weapons/Weapon2_Mobile.hpp"
#include "weapons/Weapon3_Mobile.hpp"
#include "weapons/Weapon4_Mobile.hpp"
#include "weapons/WeaponCore.hpp"
#include "weapons/WeaponItems.hpp"

namespace Quillmoor {
namespace {
// The data that sets this weapon apart for the shared helpers. The unnamed namespace keeps it
// local, so the other weapons can have a kTable of their own.
const weapons::WeaponTable kTable{ProgressKeys::Wp1Ammo, "Weapon_01", LevelControlScript::wp1Ammo,
                                  Weapon1Item_Mobile::wp1Ammo};
}

void Weapon1_Mobile::awake() {
    rt::Scene& scene = gameObject().scene();
    weapon = scene.findObjectOfType<Weapon1_Mobile>();
    weapon2 = scene.findObjectOfType<Weapon2_Mobile>();
    weapon3 = scene.findObjectOfType<Weapon3_Mobile>();
    weapon4 = scene.findObjectOfType<Weapon4_Mobile>();
}

void Weapon1_Mobile::start() {
    rt::Scene& scene = gameObject().scene();
    player = scene.findObjectOfType<PlayerController_Mobile>();
    wp2 = scene.findObjectOfType<Weapon2_Mobile>();
    wp3 = scene.findObjectOfType<Weapon3_Mobile>();
    wp4 = scene.findObjectOfType<Weapon4_Mobile>();
    ShakeController = scene.findObjectOfType<Shake_Mobile>();
    // weapon comes from a scene search. With a single Weapon1_Mobile in the scene it is this
    // component, so the ownership flag used here is the same one that update reads.
    weapons::loadAmmunition(kTable, {weapon->gotWeapon1, wp1Selected, weapon1AmmoAmount, wp1AmmoBar, weapon1Gui});
}

void Weapon1_Mobile::update() {
    const weapons::Ownership own{gotWeapon1, wp1Selected, weapon1AmmoAmount, wp1AmmoBar, weapon1Gui};
    // Receives the addresses of the other weapons' selection flags, not their values, so the step
    // can reach the flags themselves. All three weapons must have been found by start.
    weapons::stepOwnership(gameObject(), kTable, own, *player,
                           {&wp2->wp2Selected, &wp3->wp3Selected, &wp4->wp4Selected});
    if (weapons::heldTrigger(*player, timestamp, own)) {
        const weapons::ShotKit kit{gameObject(), muzzleFlashRight, muzzleFlashLeft, weapon1FirePoint,
                                   wp1ShotSfx, wp1ShotSfxVolume, shootShake, ShakeController};
        // This object lives for one statement, so whatever must last until the next shot, such as
        // timestamp and the ammunition count, is held in the component's fields.
        weapons::RepeatingShot{kit, wp1FireBall, wp1FireBallRight, wp1ShotDelay, wp1ShotDelayCounter,
                               timeBetweenShots, timestamp, weapon1AmmoAmount}
            .fire(player->facingRight);
    }
    weapons::showHud(own);
}

void Weapon1_Mobile::reflect(rt::Reflect<Weapon1_Mobile>& r) {
    using W = Weapon1_Mobile;
    r.field("muzzleFlashRight", &W::muzzleFlashRight).field("muzzleFlashLeft", &W::muzzleFlashLeft)
     .field("weapon1FirePoint", &W::weapon1FirePoint).field("wp1FireBall", &W::wp1FireBall)
     .field("wp1FireBallRight", &W::wp1FireBallRight).field("wp1ShotDelay", &W::wp1ShotDelay)
     .field("wp1ShotDelayCounter", &W::wp1ShotDelayCounter).field("timeBetweenShots", &W::timeBetweenShots)
     .field("timestamp", &W::timestamp).field("wp1ShotSfx", &W::wp1ShotSfx)
     .field("wp1ShotSfxVolume", &W::wp1ShotSfxVolume).field("weapon1AmmoAmount", &W::weapon1AmmoAmount)
     .field("wp1AmmoBar", &W::wp1AmmoBar).field("weapon1Gui", &W::weapon1Gui)
     .field("gotWeapon1", &W::gotWeapon1).field("wp1Selected", &W::wp1Selected)
     .field("player", &W::player).field("wp2", &W::wp2).field("wp3", &W::wp3).field("wp4", &W::wp4)
     .field("shootShake", &W::shootShake).field("ShakeController", &W::ShakeController)
     .field("weapon", &W::weapon).field("weapon2", &W::weapon2).field("weapon3", &W::weapon3)
     .field("weapon4", &W::weapon4);
}

} // namespace Quillmoor
