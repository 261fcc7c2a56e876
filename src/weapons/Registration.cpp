#include "weapons/Registration.hpp"

#include "weapons/Weapon1_Mobile.hpp"
#include "weapons/Weapon2_Mobile.hpp"
#include "weapons/Weapon3_Mobile.hpp"
#include "weapons/Weapon4_Mobile.hpp"

namespace Quillmoor {

void registerWeapons(rt::Registry& registry) {
    registry.add<Weapon1_Mobile>("Quillmoor::Weapon1_Mobile");
    registry.add<Weapon2_Mobile>("Quillmoor::Weapon2_Mobile");
    registry.add<Weapon3_Mobile>("Quillmoor::Weapon3_Mobile");
    registry.add<Weapon4_Mobile>("Quillmoor::Weapon4_Mobile");
}

} // namespace Quillmoor
