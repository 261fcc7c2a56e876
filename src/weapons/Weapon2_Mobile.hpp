#pragma once
/// Bought weapon 2: whether the player owns it in this level and has it selected. The character
/// turns its basic shot off while a bought weapon is owned and selected.
#include "rt/Reflect.hpp"

namespace Quillmoor {

class Weapon2_Mobile : public rt::Component {
public:
    bool gotWeapon2 = false;
    bool wp2Selected = false;

    static void reflect(rt::Reflect<Weapon2_Mobile>& r);
};

} // namespace Quillmoor
