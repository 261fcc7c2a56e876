#pragma once
/// Registration of the player subsystem's components and class-wide values.
#include "rt/core/Reflect.hpp"

namespace Quillmoor {

/// Registers the character, its health and the hazards and pickups that act on it, under their
/// namespaced names, and the class-wide health for dumps.
void registerPlayer(rt::Registry& registry);

} // namespace Quillmoor
