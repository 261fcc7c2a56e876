#pragma once
/// Registration of the traps subsystem's components: traps and hazards, pushable and breakable
/// objects, bouncers.
#include "rt/core/Reflect.hpp"

namespace Quillmoor {

void registerTraps(rt::Registry& registry);

} // namespace Quillmoor
