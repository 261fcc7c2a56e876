#pragma once
/// Registration of the boss subsystem's components.
#include "rt/core/Reflect.hpp"

namespace Quillmoor {

/// Registers the boss, its fight controller and its thorns with the controller's class-wide flags.
void registerBoss(rt::Registry& registry);

} // namespace Quillmoor
