#pragma once
/// Registration of the mechanisms subsystem's components.
#include "rt/core/Reflect.hpp"

namespace Quillmoor {

/// Registers the platforms, switches, gates and crumbling blocks with their class-wide values.
void registerMechanisms(rt::Registry& registry);

} // namespace Quillmoor
