#pragma once
/// Registration of the mechanisms subsystem's components.
#include "rt/core/Reflect.hpp"

namespace Quillmoor {

/// Registers the crumbling block and its class-wide switch.
void registerMechanisms(rt::Registry& registry);

} // namespace Quillmoor
