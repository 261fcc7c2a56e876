#pragma once
/// Registration of the UI text effects.
#include "rt/core/Reflect.hpp"

namespace Quillmoor {

/// Registers the shadow base and the eight-copy, grid and ring outlines.
void registerUIEffects(rt::Registry& registry);

} // namespace Quillmoor
