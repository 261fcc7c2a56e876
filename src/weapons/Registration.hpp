#pragma once
/// Registration of the weapons subsystem's components.
#include "rt/Reflect.hpp"

namespace Quillmoor {

/// Registers Weapon1_Mobile .. Weapon4_Mobile under their namespaced names.
void registerWeapons(rt::Registry& registry);

} // namespace Quillmoor
