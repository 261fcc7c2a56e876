#pragma once
/// Registration of the small behaviours the level designer puts on effects, pickups, hazards and
/// decoration.
#include "rt/core/Reflect.hpp"

namespace Quillmoor {

/// Registers the timed and particle-driven removals, the contact sound, the passable collider,
/// the float, the distance-faded sound, the animation speed and the frame-rate counter.
void registerBehaviours(rt::Registry& registry);

} // namespace Quillmoor
