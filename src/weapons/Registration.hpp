#pragma once
/// Registration of the weapons subsystem's components and class-wide values.
#include "rt/core/Reflect.hpp"

namespace Quillmoor {

/// Registers the projectile, enemy health, stomp zone, the four weapons with their pickups, ammo
/// bars and icons, and the HUD helpers under their namespaced names.
void registerWeapons(rt::Registry& registry);

} // namespace Quillmoor
