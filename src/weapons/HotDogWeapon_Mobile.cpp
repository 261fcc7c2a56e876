/*
 * Finds the weapon and the player once on start, then rebuilds one flag from their current state
 * on every update, keeping no history.
 */
#include "weapons/HotDogWeapon_Mobile.hpp"

#include "player/PlayerController_Mobile.hpp"
#include "rt/core/Scene.hpp"
#include "weapons/Weapon1_Mobile.hpp"

namespace Quillmoor {

void HotDogWeapon_Mobile::start() {
    rt::Scene& scene = gameObject().scene();
    weapon = scene.findObjectOfType<Weapon1_Mobile>();
    player = scene.findObjectOfType<PlayerController_Mobile>();
}

void HotDogWeapon_Mobile::update() {
    // Owning weapon 1 is not enough: with another weapon selected, or in mid-air, the result is
    // false.
    hotDogIdle = player->isGrounded && weapon->gotWeapon1 && weapon->wp1Selected;
}

void HotDogWeapon_Mobile::reflect(rt::Reflect<HotDogWeapon_Mobile>& r) {
    r.field("weapon", &HotDogWeapon_Mobile::weapon).field("player", &HotDogWeapon_Mobile::player)
     .field("hotDogIdle", &HotDogWeapon_Mobile::hotDogIdle);
}

} // namespace Quillmoor
