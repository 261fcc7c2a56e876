#include "weapons/Weapon2_Mobile.hpp"

namespace Quillmoor {

void Weapon2_Mobile::reflect(rt::Reflect<Weapon2_Mobile>& r) {
    r.field("gotWeapon2", &Weapon2_Mobile::gotWeapon2)
     .field("wp2Selected", &Weapon2_Mobile::wp2Selected);
}

} // namespace Quillmoor
