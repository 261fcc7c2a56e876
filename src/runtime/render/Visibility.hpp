#pragma once
// What sprite renderers and particle effects share for onBecameInvisible.
#include "rt/core/GameObject.hpp"

namespace rt {

/// Calls onBecameInvisible on every enabled component of the object that has one (none on an
/// object being destroyed).
void notifyBecameInvisible(GameObject& object);

} // namespace rt
