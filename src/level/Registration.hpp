#pragma once
/// Registration of the level-play components and their class-wide values.
#include "rt/core/Reflect.hpp"

namespace Quillmoor {

/// Registers every level-play component under its namespaced name, and the class-wide values
/// the dumps show.
void registerLevel(rt::Registry& registry);

} // namespace Quillmoor
