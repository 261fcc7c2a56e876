#pragma once
/// Where an object is drawn, as against where it is: physics moves interpolating bodies' drawn
/// place between steps, and the renderer draws every object at its position plus this offset.
#include "rt/core/Math.hpp"

#include <cstdint>

namespace rt {

class GameObject;

namespace RenderPlacement {
void setOffset(const GameObject* object, const Vec3& offset);
/// Sum of the offsets of the object and its ancestors.
Vec3 offset(const GameObject& object);
/// Moves on whenever an offset is set to another value, dropped or cleared, so what was worked
/// out from the offsets can be kept while it stands.
uint64_t version();
void clear();
}

} // namespace rt
