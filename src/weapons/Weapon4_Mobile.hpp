#pragma once
/// Bought weapon 4: whether the player owns it in this level and has it selected. The character
/// turns its basic shot off while a bought weapon is owned and selected.
#include "rt/Reflect.hpp"

namespace Quillmoor {

class Weapon4_Mobile : public rt::Component {
public:
    bool gotWeapon4 = false;
    bool wp4Selected = false;

    static void reflect(rt::Reflect<Weapon4_Mobile>& r);
};

} // namespace Quillmoor
