#pragma once
/// 2D physics: rigid bodies, colliders, shared physics materials, layer collisions and overlap
/// queries, run by the physics service. Units are metres and seconds; angles are degrees.
///
/// A Body makes its object one rigid body, together with every collider on that object or below
/// it that has no nearer Body. A collider with no Body on its object or an ancestor is static.
/// Bodies and colliders join the world when enabled on an active object and leave it when
/// disabled, deactivated or destroyed. Changes made by code (moving an object or its parent,
/// setting a velocity, resizing a collider) reach the world at the next physics step; after each
/// step, bodies write their world position and rotation back to their objects.
///
/// Callbacks run after the step, never inside it, counted per pair of colliders:
///  - solid contacts: onContactEnter / onContactStay / onContactExit(GameObject& other), where
///    other is the other collider's Body object, or the collider's own object when it is static;
///  - trigger overlaps (either collider a trigger): onZoneEnter / onZoneStay / onZoneExit(Collider&).
/// A pair enters when its first fixture pair touches, stays on every later step while any still
/// touches, and exits when the last one stops (or when either collider leaves the world: then at
/// once). Within a step all enters come first, then stays, then exits. Calls go to the enabled
/// components of the collider's object and, when its Body sits on an ancestor, of that object too;
/// a side that never heard the enter hears no exit. Pairs need a dynamic body on one side:
/// kinematic and static colliders never report each other.
#include "rt/core/Engine.hpp"
#include "rt/core/LayerMask.hpp"
#include "rt/core/Reflect.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class Body;
class Collider;
namespace detail {
struct BodyRecord;
struct ColliderRecord;
class PhysicsWorld;
}

enum class BodyType : uint8_t { Dynamic, Kinematic, Static };
template <>
struct EnumNames<BodyType> {
    static constexpr const char* names[] = {"dynamic", "kinematic", "static"};
};

/// Whether a body is drawn between its last two physics states (smooth at any frame rate) or
/// where the last step left it.
enum class Interpolation : uint8_t { None, Interpolate };
template <>
struct EnumNames<Interpolation> {
    static constexpr const char* names[] = {"none", "interpolate"};
};

enum class CapsuleDirection : uint8_t { Vertical, Horizontal };
template <>
struct EnumNames<CapsuleDirection> {
    static constexpr const char* names[] = {"vertical", "horizontal"};
};

/// Degrees of freedom a body keeps still under physics (code may still move it). Written as a
/// list of names, e.g. ["freezeX", "freezeRotation"]; "freezePosition" (X and Y) and
/// "freezeAll" are accepted as shorthands.
struct BodyConstraints {
    bool freezeX = false;
    bool freezeY = false;
    bool freezeRotation = false;
    bool operator==(const BodyConstraints&) const = default;
};

template <>
struct FieldCodec<BodyConstraints> {
    static std::string read(const Json& j, BodyConstraints& out, LoadContext&);
    static Json write(const BodyConstraints& v);
    static void copy(BodyConstraints& dst, const BodyConstraints& src, LoadContext&) { dst = src; }
};

/// How a surface slides and bounces. Colliders hold materials by reference, so changing a shared
/// material at run time changes every collider using it (from the next physics step). Contacts
/// mix friction as the geometric mean and bounciness as the larger of the two. A collider without
/// a material has friction 0.4 and bounciness 0.
struct PhysicsMaterial {
    float friction = 0.4f;
    float bounciness = 0.0f;
    /// The asset name (content/materials/<name>.json); empty for a material defined inline.
    std::string name;
};

/// Written as a material name ("ice", loaded once from content/materials/ice.json and shared),
/// an inline object {"friction": 0.1, "bounciness": 0} or null for the default.
template <>
struct FieldCodec<std::shared_ptr<PhysicsMaterial>> {
    static std::string read(const Json& j, std::shared_ptr<PhysicsMaterial>& out, LoadContext& ctx);
    static Json write(const std::shared_ptr<PhysicsMaterial>& v);
    static void copy(std::shared_ptr<PhysicsMaterial>& dst, const std::shared_ptr<PhysicsMaterial>& src,
                     LoadContext&) {
        dst = src;
    }
};

/// An axis-aligned box in world units.
struct Bounds {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

/// A rigid body. Setters take effect at the next physics step; getters report what was set since
/// or what the last step left.
class Body : public Component {
public:
    static void reflect(Reflect<Body>& r);
    ~Body() override;
    void onEnable() override;
    void onDisable() override;

    BodyType type() const { return type_; }
    void setType(BodyType type);
    Vec2 velocity() const { return velocity_; }
    /// Speeds are capped at 100 m/s (2 m per step).
    void setVelocity(Vec2 velocity);
    /// Degrees per second, counter-clockwise.
    float angularVelocity() const { return angularVelocity_; }
    void setAngularVelocity(float degreesPerSecond);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    /// Kilograms; colliders give the distribution, this the total.
    float mass() const { return mass_; }
    void setMass(float mass);
    BodyConstraints constraints() const { return constraints_; }
    /// Freezing X holds the x position the body has now (or is next moved to by code) and zeroes
    /// its x velocity; likewise Y and rotation.
    void setConstraints(BodyConstraints constraints);
    Interpolation interpolation() const { return interpolation_; }
    void setInterpolation(Interpolation interpolation);
    /// Continuous collision against other moving bodies, for fast projectiles (static ground is
    /// always swept; triggers never are, so a fast body can skip a thin one).
    bool continuous() const { return continuous_; }
    void setContinuous(bool continuous);

    /// World position and rotation of the object (degrees about z).
    Vec2 position() const;
    float rotation() const;
    /// Turns the object about z to this world angle at once.
    void setRotation(float degrees);

    /// A force in newtons applied through the next physics step (call every fixedUpdate for a
    /// continuous push).
    void addForce(Vec2 force);
    /// A change of momentum applied at the next physics step.
    void addImpulse(Vec2 impulse);
    /// Moves the body to a world position during the next physics step. A kinematic body travels
    /// there (pushing what is in its way and carrying what rides it); moves longer than 2 m per
    /// step, and moves of other bodies, are teleports.
    void movePosition(Vec2 position);
    /// Turns the body to a world angle during the next physics step, like movePosition.
    void moveRotation(float degrees);

private:
    friend class detail::PhysicsWorld;
    enum Change : uint32_t {
        TypeChanged = 1, VelocityChanged = 2, AngularVelocityChanged = 4, GravityScaleChanged = 8,
        MassChanged = 16, ConstraintsChanged = 32, ContinuousChanged = 64
    };
    void markChanged(Change change) { changes_ |= change; }

    BodyType type_ = BodyType::Dynamic;
    Vec2 velocity_{0.0f};
    float angularVelocity_ = 0.0f;
    float gravityScale_ = 1.0f;
    float mass_ = 1.0f;
    BodyConstraints constraints_;
    Interpolation interpolation_ = Interpolation::None;
    bool continuous_ = false;

    uint32_t changes_ = 0;
    Vec2 pendingForce_{0.0f};
    Vec2 pendingImpulse_{0.0f};
    bool hasMoveTarget_ = false;
    Vec2 moveTarget_{0.0f};
    bool hasRotationTarget_ = false;
    float rotationTarget_ = 0.0f;
    detail::BodyRecord* record_ = nullptr;
};

enum class ColliderShape : uint8_t { Box, Circle, Capsule, Edge };

/// What every collider has: placement offset, trigger flag, material and the body it moves with.
/// A collider's layer is its object's layer.
class Collider : public Component {
public:
    ~Collider() override;
    void onEnable() override;
    void onDisable() override;

    ColliderShape shape() const { return shape_; }
    /// A trigger reports overlaps (onZone*) and never pushes.
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    /// Centre of the shape in the object's own axes.
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    const std::shared_ptr<PhysicsMaterial>& material() const { return material_; }
    void setMaterial(std::shared_ptr<PhysicsMaterial> material);
    /// The nearest Body on this object or an ancestor; nullptr for a static collider.
    Body* attachedBody() const;
    /// Where the shape lies in the world now (from the object's current placement).
    Bounds bounds() const;

protected:
    explicit Collider(ColliderShape shape) : shape_(shape) {}
    /// Shape fields changed: the fixtures are rebuilt at the next step.
    void shapeChanged() { ++shapeVersion_; }
    template <class T>
    static void reflectCommon(Reflect<T>& r) {
        r.field("offset", &Collider::offset_)
         .field("isTrigger", &Collider::isTrigger_)
         .field("material", &Collider::material_);
    }

private:
    friend class detail::PhysicsWorld;
    ColliderShape shape_;
    Vec2 offset_{0.0f};
    bool isTrigger_ = false;
    std::shared_ptr<PhysicsMaterial> material_;
    uint32_t shapeVersion_ = 0;
    detail::ColliderRecord* record_ = nullptr;
};

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(ColliderShape::Box) {}
    static void reflect(Reflect<BoxCollider>& r);
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);

private:
    Vec2 size_{1.0f, 1.0f};
};

class CircleCollider : public Collider {
public:
    CircleCollider() : Collider(ColliderShape::Circle) {}
    static void reflect(Reflect<CircleCollider>& r);
    float radius() const { return radius_; }
    void setRadius(float radius);

private:
    float radius_ = 0.5f;
};

/// A rectangle with round ends along its direction (a circle when it is no longer than it is
/// wide). One collider in every callback, however many fixtures it is built from.
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(ColliderShape::Capsule) {}
    static void reflect(Reflect<CapsuleCollider>& r);
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);
    CapsuleDirection direction() const { return direction_; }
    void setDirection(CapsuleDirection direction);

private:
    Vec2 size_{0.5f, 1.0f};
    CapsuleDirection direction_ = CapsuleDirection::Vertical;
};

/// A line through points (object axes). Open lines are solid from both sides; a loop is solid
/// from the side its points wind counter-clockwise around (the right of the direction of travel),
/// which is how tile ground outlines are wound. Joints between segments are smooth, so nothing
/// sliding along catches on them. Consecutive points closer than 5 mm are merged.
class EdgeCollider : public Collider {
public:
    EdgeCollider() : Collider(ColliderShape::Edge) {}
    static void reflect(Reflect<EdgeCollider>& r);
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);
    bool loop() const { return loop_; }
    void setLoop(bool loop);

private:
    std::vector<Vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
    bool loop_ = false;
};

/// World settings and queries. Settings come from the "physics" block of content/project.json
/// ({"gravity": [x, y], "queriesHitTriggers": bool, "layerCollisions": {"ignore": [[a, b], ...]}}
/// with layers by name or number) and a scene's own "gravity" setting; changes made at run time
/// last until the scene goes.
namespace Physics {
Vec2 gravity();
void setGravity(Vec2 gravity);
/// Whether colliders on these layers pass through each other. Turning collision off ends
/// contacts in progress (their exits fire after the next step); turning it on lets them begin.
void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool layerCollisionIgnored(int layerA, int layerB);
/// Whether overlap queries report triggers.
bool queriesHitTriggers();
void setQueriesHitTriggers(bool hit);
/// The first collider (in the order colliders joined the world) on a layer in mask that overlaps
/// the circle, or nullptr. Queries see colliders where the last physics step left them (ones
/// enabled since then where they are now); overlapCircle also on the layer it left them. Chains are hollow: a circle inside a loop, clear of
/// its edges, overlaps nothing.
Collider* overlapCircle(Vec2 point, float radius, LayerMask mask = LayerMask::everything());
std::vector<Collider*> overlapCircleAll(Vec2 point, float radius, LayerMask mask = LayerMask::everything());
/// Fills out (cleared first) without allocating once it has room; returns the count.
size_t overlapCircleAll(Vec2 point, float radius, LayerMask mask, std::vector<Collider*>& out);
}

/// The physics service: steps the world of the active scene and installs the dump's "body" block.
std::shared_ptr<Service> makePhysicsService();

/// Registers rt::Body, rt::BoxCollider, rt::CircleCollider, rt::CapsuleCollider, rt::EdgeCollider.
void registerPhysics(Registry& registry);

} // namespace rt
