/*
 * Enters the subsystem in the registry in two groups: the component types, each under a string
 * name, and then the static ammunition values, each under a string key with its address. Both
 * lists are kept by hand, so a new component needs its header included here as well as a line of
 * its own.
 */
#include "weapons/Registration.hpp"

#include "weapons/AmmoAnim_Mobile.hpp"
#include "weapons/EnemyHealthManager_Mobile.hpp"
#include "weapons/FireballController_Mobile.hpp"
#include "weapons/HotDogWeapon_Mobile.hpp"
#include "weapons/HurtEnemy_Mobile.hpp"
#include "weapons/Weapon1_Mobile.hpp"
#include "weapons/Weapon2_Mobile.hpp"
#include "weapons/Weapon3_Mobile.hpp"
#include "weapons/Weapon4_Mobile.hpp"
#include "weapons/WeaponAmmoBars.hpp"
#include "weapons/WeaponItems.hpp"
#include "weapons/WeaponScalers.hpp"

namespace Quillmoor {

void registerWeapons(rt::Registry& registry) {
    // The type comes from the template argument and the name from the string. Nothing ties the two
    // together, so renaming a class leaves its registered name as it was until the string is
    // edited too.
    registry.add<FireballController_Mobile>("Quillmoor::FireballController_Mobile");
    registry.add<EnemyHealthManager_Mobile>("Quillmoor::EnemyHealthManager_Mobile");
    registry.add<HurtEnemy_Mobile>("Quillmoor::HurtEnemy_Mobile");
    registry.add<Weapon1_Mobile>("Quillmoor::Weapon1_Mobile");
    registry.add<Weapon2_Mobile>("Quillmoor::Weapon2_Mobile");
    registry.add<Weapon3_Mobile>("Quillmoor::Weapon3_Mobile");
    registry.add<Weapon4_Mobile>("Quillmoor::Weapon4_Mobile");
    registry.add<Weapon1Item_Mobile>("Quillmoor::Weapon1Item_Mobile");
    registry.add<Weapon2Item_Mobile>("Quillmoor::Weapon2Item_Mobile");
    registry.add<Weapon3Item_Mobile>("Quillmoor::Weapon3Item_Mobile");
    registry.add<Weapon4Item_Mobile>("Quillmoor::Weapon4Item_Mobile");
    registry.add<Weapon1AmmoBar_Mobile>("Quillmoor::Weapon1AmmoBar_Mobile");
    registry.add<Weapon2AmmoBar_Mobile>("Quillmoor::Weapon2AmmoBar_Mobile");
    registry.add<Weapon3AmmoBar_Mobile>("Quillmoor::Weapon3AmmoBar_Mobile");
    registry.add<Weapon4AmmoBar_Mobile>("Quillmoor::Weapon4AmmoBar_Mobile");
    registry.add<Weapon1Scaler_Mobile>("Quillmoor::Weapon1Scaler_Mobile");
    registry.add<Weapon2Scaler_Mobile>("Quillmoor::Weapon2Scaler_Mobile");
    registry.add<Weapon3Scaler_Mobile>("Quillmoor::Weapon3Scaler_Mobile");
    registry.add<Weapon4Scaler_Mobile>("Quillmoor::Weapon4Scaler_Mobile");
    registry.add<HotDogWeapon_Mobile>("Quillmoor::HotDogWeapon_Mobile");
    // This class lives in another namespace, so both the type and its name are written with the
    // full path.
    registry.add<Corvane::Ledgeworks::AmmoAnim_Mobile>("Corvane::Ledgeworks::AmmoAnim_Mobile");

    // Static members belong to the class and not to one object, so their address is an ordinary
    // pointer, unlike the member pointers that the reflect functions pass to field. These keys use
    // the form Class.member and leave out the namespace that the type names above carry.
    registry.addStatic("Weapon1Item_Mobile.wp1Ammo", &Weapon1Item_Mobile::wp1Ammo);
    registry.addStatic("Weapon2Item_Mobile.wp2Ammo", &Weapon2Item_Mobile::wp2Ammo);
    registry.addStatic("Weapon3Item_Mobile.wp3Ammo", &Weapon3Item_Mobile::wp3Ammo);
    registry.addStatic("Weapon4Item_Mobile.wp4Ammo", &Weapon4Item_Mobile::wp4Ammo);
    registry.addStatic("Weapon1AmmoBar_Mobile.currentAmmo", &Weapon1AmmoBar_Mobile::currentAmmo);
    registry.addStatic("Weapon2AmmoBar_Mobile.currentAmmo", &Weapon2AmmoBar_Mobile::currentAmmo);
    registry.addStatic("Weapon3AmmoBar_Mobile.currentAmmo", &Weapon3AmmoBar_Mobile::currentAmmo);
    registry.addStatic("Weapon4AmmoBar_Mobile.currentAmmo", &Weapon4AmmoBar_Mobile::currentAmmo);
}

} // namespace Quillmoor
