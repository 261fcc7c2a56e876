#pragma once
// Collider geometry without Box2D: where an object's axes lie in the world or in a body's frame,
// and the circles, boxes and chains a collider is made of in such a frame. The world turns the
// pieces into fixtures; Collider::bounds measures them in world space.
#include "rt/physics/Physics.hpp"

#include <string>
#include <vector>

namespace rt::detail {

/// A 2D affine map: p -> linear * p + translation.
struct Placement {
    glm::mat2 linear{1.0f};
    Vec2 translation{0.0f};
    Vec2 apply(Vec2 p) const { return linear * p + translation; }
    bool nearlyEquals(const Placement& other) const;
};

/// An object's local axes in the world, as seen in the xy plane (scale and mirroring included).
Placement worldPlacement(const GameObject& object);
/// The angle in radians of a body whose object this is: the direction of its local x axis.
float bodyAngle(const GameObject& object);
/// An object's local axes in the frame of a body at (position, angle).
Placement placementInBody(const GameObject& object, Vec2 bodyPosition, float bodyAngle);

struct ShapePiece {
    enum class Kind : uint8_t { Circle, Box, Chain, Loop };
    Kind kind = Kind::Circle;
    Vec2 center{0.0f};      ///< circle and box
    float radius = 0.0f;    ///< circle
    Vec2 halfExtents{0.0f}; ///< box
    float angle = 0.0f;     ///< box, radians
    std::vector<Vec2> points; ///< chain and loop, consecutive points at least 5 mm apart
};

/// The pieces of a collider placed by placement. Returns what made a piece unusable (too small,
/// too few points), or an empty string.
std::string describeShape(const Collider& collider, const Placement& placement, std::vector<ShapePiece>& out);

/// The world-space box around pieces built with worldPlacement.
Bounds boundsOf(const std::vector<ShapePiece>& pieces);

} // namespace rt::detail
