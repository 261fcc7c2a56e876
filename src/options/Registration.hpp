#pragma once
/// Registration of the options subsystem's components.
#include "rt/core/Reflect.hpp"

namespace Quillmoor {

/// Registers the options screen's components.
void registerOptions(rt::Registry& registry);

} // namespace Quillmoor
