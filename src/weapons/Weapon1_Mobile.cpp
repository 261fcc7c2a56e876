#include "weapons/Weapon1_Mobile.hpp"

namespace Quillmoor {

void Weapon1_Mobile::reflect(rt::Reflect<Weapon1_Mobile>& r) {
    r.field("gotWeapon1", &Weapon1_Mobile::gotWeapon1)
     .field("wp1Selected", &Weapon1_Mobile::wp1Selected);
}

} // namespace Quillmoor
