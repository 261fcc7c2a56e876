#include "weapons/Weapon3_Mobile.hpp"

namespace Quillmoor {

void Weapon3_Mobile::reflect(rt::Reflect<Weapon3_Mobile>& r) {
    r.field("gotWeapon3", &Weapon3_Mobile::gotWeapon3)
     .field("wp3Selected", &Weapon3_Mobile::wp3Selected);
}

} // namespace Quillmoor
