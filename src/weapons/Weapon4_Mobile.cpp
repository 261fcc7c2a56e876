#include "weapons/Weapon4_Mobile.hpp"

namespace Quillmoor {

void Weapon4_Mobile::reflect(rt::Reflect<Weapon4_Mobile>& r) {
    r.field("gotWeapon4", &Weapon4_Mobile::gotWeapon4)
     .field("wp4Selected", &Weapon4_Mobile::wp4Selected);
}

} // namespace Quillmoor
