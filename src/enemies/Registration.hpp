#pragma once
/// Registration of the enemies subsystem's components.
#include "rt/core/Reflect.hpp"

namespace Quillmoor {

/// Registers the walking enemy, the patroller, the watcher and its remains, the drone and the
/// enemy arrow under their namespaced names.
void registerEnemies(rt::Registry& registry);

} // namespace Quillmoor
