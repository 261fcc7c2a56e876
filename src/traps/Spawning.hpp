#pragma once
/// What the traps and breakable objects share: spawning a copy where an object stands.
#include "rt/core/GameObject.hpp"
#include "rt/core/Template.hpp"

namespace Quillmoor {

/// Spawns a copy of a template at the object's position and rotation.
inline rt::GameObject* spawnAt(const rt::Template& what, const rt::GameObject& where) {
    return rt::instantiate(what, where.position(), where.rotation());
}

} // namespace Quillmoor
