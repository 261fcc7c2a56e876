#pragma once
/// What the enemies share: their facing scales (enemy art faces left), the probe test against a
/// layer mask, travel along the facing, and the tint of their view sprites.
#include "rt/core/GameObject.hpp"
#include "rt/core/LayerMask.hpp"
#include "rt/core/Math.hpp"
#include "rt/core/Ref.hpp"
#include "rt/physics/Physics.hpp"

#include <cmath>

namespace Quillmoor::enemies {

/// Local scale that shows enemy art facing left, as drawn.
inline const rt::Vec3 kFaceLeft{1.0f, 1.0f, 1.0f};
/// Local scale that mirrors enemy art to face right.
inline const rt::Vec3 kFaceRight{-1.0f, 1.0f, 1.0f};

/// Whether a circle around a point object overlaps a collider on a layer in mask. A radius of
/// zero or less finds nothing.
inline bool probe(const rt::Ref<rt::GameObject>& point, float radius, rt::LayerMask mask) {
    return rt::Physics::overlapCircle(rt::Vec2(point->position()), radius, mask) != nullptr;
}

/// Whether a circle around a position overlaps a collider on a layer in mask.
inline bool probe(const rt::Vec3& centre, float radius, rt::LayerMask mask) {
    return rt::Physics::overlapCircle(rt::Vec2(centre), radius, mask) != nullptr;
}

/// Faces the way of travel and sets the body's horizontal speed, keeping its vertical one.
inline void travel(rt::GameObject& self, rt::Body& body, bool right, float speed) {
    self.setLocalScale(right ? kFaceRight : kFaceLeft);
    body.setVelocity({right ? speed : -speed, body.velocity().y});
}

/// The middle of the character's body, where aimed shots go: its position is at its feet, so a
/// shot aimed there along flat ground would meet the ground first.
inline rt::Vec3 bodyCentre(const rt::GameObject& character) {
    const auto* collider = character.getComponent<rt::Collider>();
    return collider ? character.position() + rt::Vec3(collider->offset(), 0.0f) : character.position();
}

/// Turns object about z so that its right-hand axis points at target in the plane.
inline void aimRightAxisAt(rt::GameObject& object, const rt::Vec3& target) {
    const rt::Vec3 towards = target - object.position();
    object.setRotation(rt::fromEuler({0.0f, 0.0f, std::atan2(towards.y, towards.x) * rt::kRadToDeg}));
}

/// Tint of a view sprite: its own colours at full brightness (the renderer clamps the colour
/// channels, so 225 reads as full) and faint, brighter while the character is in sight.
inline rt::Color viewTint(bool inSight) {
    return {225.0f, 225.0f, 225.0f, inSight ? 0.3f : 0.1f};
}

} // namespace Quillmoor::enemies
