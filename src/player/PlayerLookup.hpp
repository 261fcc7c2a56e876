#pragma once
/// Lookups of partners that level data must supply: a missing one raises rt::MissingReference,
/// which ends the call in progress with one log line instead of dereferencing null.
#include "rt/Camera.hpp"
#include "rt/GameObject.hpp"
#include "rt/Ref.hpp"

namespace Quillmoor::lookup {

/// The object or component found, or MissingReference naming what was looked for.
template <class T>
T* require(T* found, const char* what) {
    if (!found) throw rt::MissingReference(what);
    return found;
}

/// Where the main camera stands (sounds of the HUD and of pickups play there).
inline rt::Vec3 mainCameraPosition() {
    return require(rt::Camera::main(), "MainCamera")->gameObject().position();
}

} // namespace Quillmoor::lookup
