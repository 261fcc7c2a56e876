#pragma once
/// Bought weapon 3: whether the player owns it in this level and has it selected. The character
/// turns its basic shot off while a bought weapon is owned and selected.
#include "rt/Reflect.hpp"

namespace Quillmoor {

class Weapon3_Mobile : public rt::Component {
public:
    bool gotWeapon3 = false;
    bool wp3Selected = false;

    static void reflect(rt::Reflect<Weapon3_Mobile>& r);
};

} // namespace Quillmoor
