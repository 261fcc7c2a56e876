#pragma once
/// Bought weapon 1: whether the player owns it in this level and has it selected. The character
/// turns its basic shot off while a bought weapon is owned and selected.
#include "rt/Reflect.hpp"

namespace Quillmoor {

class Weapon1_Mobile : public rt::Component {
public:
    bool gotWeapon1 = false;
    bool wp1Selected = false;

    static void reflect(rt::Reflect<Weapon1_Mobile>& r);
};

} // namespace Quillmoor
