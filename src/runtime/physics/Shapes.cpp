#include "Shapes.hpp"

#include <box2d/b2_common.h>

#include <algorithm>
#include <cmath>

namespace rt::detail {
namespace {
// Smaller pieces would have no area for Box2D's mass computation, which asserts on it.
constexpr float kMinimumExtent = 0.001f;
// Mass and inertia square a shape's extent and its distance from the body; past this bound they
// are no longer sound floats.
constexpr float kMaximumReach = 100000.0f;

bool withinReach(Vec2 center, float extent) {
    return extent <= kMaximumReach && std::abs(center.x) <= kMaximumReach && std::abs(center.y) <= kMaximumReach;
}

// glm takes columns, so (c, s) is where the x axis lands and (-s, c) where y lands: at 90 degrees
// (1, 0) becomes (0, 1).
glm::mat2 rotation(float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return glm::mat2(c, s, -s, c);
}

// The tolerance is absolute up to magnitude 1 and relative beyond it: 0.00001 near zero, 0.01 for
// values around 1000. NaN equals nothing here.
bool near(float a, float b) { return std::abs(a - b) <= 1e-5f * std::max(1.0f, std::max(std::abs(a), std::abs(b))); }

/// Drops points that Box2D would reject as duplicates (5 mm or closer to the previous one).
void addPoint(std::vector<Vec2>& points, Vec2 p) {
    if (!points.empty()) {
        const Vec2 d = p - points.back();
        // The distance is to the last kept point, not the last given one, so tiny steps add up:
        // with points at 0, 3 and 6 mm, the second is dropped and the third stays.
        if (d.x * d.x + d.y * d.y <= b2_linearSlop * b2_linearSlop) return;
    }
    points.push_back(p);
}

std::string describeEdge(const EdgeCollider& edge, const Placement& placement, std::vector<ShapePiece>& out) {
    ShapePiece piece;
    piece.kind = edge.loop() ? ShapePiece::Kind::Loop : ShapePiece::Kind::Chain;
    for (const Vec2& p : edge.points()) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return "points must be finite";
        // Placed before the spacing test, because Box2D sees the scaled points: 4 mm apart on an
        // object scaled by 2 is 8 mm, and both stay.
        addPoint(piece.points, placement.apply(p + edge.offset()));
    }
    if (edge.loop()) {
        // A loop closes from last to first by itself, so trailing points that sit on the first one
        // must go; addPoint compares neighbours only and cannot catch them.
        while (piece.points.size() > 1) {
            const Vec2 d = piece.points.front() - piece.points.back();
            if (d.x * d.x + d.y * d.y > b2_linearSlop * b2_linearSlop) break;
            piece.points.pop_back();
        }
        if (piece.points.size() < 3) return "a loop needs at least 3 points more than 5 mm apart";
        // A mirrored object would turn the solid side inside out.
        if (glm::determinant(placement.linear) < 0.0f) std::reverse(piece.points.begin(), piece.points.end());
    } else if (piece.points.size() < 2) {
        return "a line needs at least 2 points more than 5 mm apart";
    }
    out.push_back(std::move(piece));
    return {};
}
} // namespace

bool Placement::nearlyEquals(const Placement& other) const {
    for (int c = 0; c < 2; ++c) {
        for (int r = 0; r < 2; ++r) {
            if (!near(linear[c][r], other.linear[c][r])) return false;
        }
    }
    return near(translation.x, other.translation.x) && near(translation.y, other.translation.y);
}

Placement worldPlacement(const GameObject& object) {
    const glm::mat4 m = object.localToWorld();
    Placement p;
    // The z row is dropped, so an object tilted out of the plane is foreshortened: turned 60
    // degrees about y, its x axis has length 0.5.
    p.linear = glm::mat2(m[0][0], m[0][1], m[1][0], m[1][1]);
    p.translation = Vec2(m[3][0], m[3][1]);
    return p;
}

float bodyAngle(const GameObject& object) {
    const Vec3 right = object.rotation() * Vec3(1.0f, 0.0f, 0.0f);
    // Box2D stops on an angle that is not finite; such a turn counts as none.
    if (!(right.x * right.x + right.y * right.y >= 1e-12f)) return 0.0f;
    return std::atan2(right.y, right.x);
}

Placement placementInBody(const GameObject& object, Vec2 bodyPosition, float angle) {
    const Placement world = worldPlacement(object);
    // Undoes the body's transform: subtract its position, then turn by the negative angle. With a
    // body at (2, 0) turned 90 degrees, an object at (2, 3) lands at (3, 0).
    const glm::mat2 toBody = rotation(-angle);
    Placement p;
    p.linear = toBody * world.linear;
    p.translation = toBody * (world.translation - bodyPosition);
    return p;
}

std::string describeShape(const Collider& collider, const Placement& placement, std::vector<ShapePiece>& out) {
    out.clear();
    const Vec2 axisX = placement.linear[0];
    const float scaleX = length(axisX);
    const float scaleY = length(placement.linear[1]);
    if (!std::isfinite(scaleX) || !std::isfinite(scaleY) || !std::isfinite(placement.translation.x) ||
        !std::isfinite(placement.translation.y)) {
        return "the object's placement is not finite";
    }
    // Boxes and capsules keep right angles: the object's x axis sets the turn, y is square to it.
    const float angle = scaleX > 0.0f ? std::atan2(axisX.y, axisX.x) : 0.0f;
    const Vec2 along = scaleX > 0.0f ? axisX / scaleX : Vec2(1.0f, 0.0f);
    const Vec2 across(-along.y, along.x);
    const Vec2 center = placement.apply(collider.offset());

    switch (collider.shape()) {
    case ColliderShape::Box: {
        const Vec2 size = static_cast<const BoxCollider&>(collider).size();
        const Vec2 half(std::abs(size.x) * scaleX * 0.5f, std::abs(size.y) * scaleY * 0.5f);
        if (!(half.x >= kMinimumExtent && half.y >= kMinimumExtent)) return "size is too small to collide";
        if (!withinReach(center, std::max(half.x, half.y))) return "size or offset is too large to collide";
        ShapePiece piece;
        piece.kind = ShapePiece::Kind::Box;
        piece.center = center;
        piece.halfExtents = half;
        piece.angle = angle;
        out.push_back(std::move(piece));
        return {};
    }
    case ColliderShape::Circle: {
        const float radius = std::abs(static_cast<const CircleCollider&>(collider).radius()) * std::max(scaleX, scaleY);
        if (!(radius >= kMinimumExtent)) return "radius is too small to collide";
        if (!withinReach(center, radius)) return "radius or offset is too large to collide";
        ShapePiece piece;
        piece.kind = ShapePiece::Kind::Circle;
        piece.center = center;
        piece.radius = radius;
        out.push_back(std::move(piece));
        return {};
    }
    case ColliderShape::Capsule: {
        const auto& capsule = static_cast<const CapsuleCollider&>(collider);
        const Vec2 size(std::abs(capsule.size().x) * scaleX, std::abs(capsule.size().y) * scaleY);
        const bool vertical = capsule.direction() == CapsuleDirection::Vertical;
        const float radius = (vertical ? size.x : size.y) * 0.5f;
        const float reach = std::max(0.0f, (vertical ? size.y : size.x) * 0.5f - radius);
        if (!(radius >= kMinimumExtent)) return "size is too small to collide";
        if (!withinReach(center, radius + reach)) return "size or offset is too large to collide";
        const Vec2 axis = vertical ? across : along;
        ShapePiece end;
        end.kind = ShapePiece::Kind::Circle;
        end.radius = radius;
        if (reach < kMinimumExtent) {
            end.center = center;
            out.push_back(end);
            return {};
        }
        end.center = center + axis * reach;
        out.push_back(end);
        end.center = center - axis * reach;
        out.push_back(end);
        // The box's polygon skin would stand out past the round ends; shrinking its sides by the
        // skin puts its surface exactly on the circles' tangents, so the sides have no step.
        const float side = std::max(kMinimumExtent, radius - b2_polygonRadius);
        ShapePiece middle;
        middle.kind = ShapePiece::Kind::Box;
        middle.center = center;
        middle.halfExtents = vertical ? Vec2(side, reach) : Vec2(reach, side);
        middle.angle = angle;
        out.push_back(std::move(middle));
        return {};
    }
    case ColliderShape::Edge:
        return describeEdge(static_cast<const EdgeCollider&>(collider), placement, out);
    }
    return {};
}

Bounds boundsOf(const std::vector<ShapePiece>& pieces) {
    Bounds b;
    // Without this flag the default Bounds would be merged in as if it were a piece. An empty list
    // returns that default.
    bool first = true;
    auto include = [&](Vec2 lo, Vec2 hi) {
        b.min = first ? lo : glm::min(b.min, lo);
        b.max = first ? hi : glm::max(b.max, hi);
        first = false;
    };
    for (const ShapePiece& piece : pieces) {
        switch (piece.kind) {
        case ShapePiece::Kind::Circle:
            include(piece.center - Vec2(piece.radius), piece.center + Vec2(piece.radius));
            break;
        case ShapePiece::Kind::Box: {
            const glm::mat2 turn = rotation(piece.angle);
            // Each turned axis adds its absolute share to the half size: half extents (2, 1) at 90
            // degrees give (1, 2).
            const Vec2 reach = glm::abs(turn[0]) * piece.halfExtents.x + glm::abs(turn[1]) * piece.halfExtents.y;
            include(piece.center - reach, piece.center + reach);
            break;
        }
        case ShapePiece::Kind::Chain:
        case ShapePiece::Kind::Loop:
            for (const Vec2& p : piece.points) include(p, p);
            break;
        }
    }
    return b;
}

} // namespace rt::detail
