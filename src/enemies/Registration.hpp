#pragma once
/// Registration of the enemies subsystem's components.
#include "rt/core/Reflect.hpp"

namespace Quillmoor {

/// Registers the walking enemy, the patroller, the watcher and its remains, the drone, the
/// flyers and the fish, the turrets, archers and throwers with their projectiles, and the small
/// aiming, range and spawning helpers under their namespaced names.
void registerEnemies(rt::Registry& registry);

} // namespace Quillmoor
