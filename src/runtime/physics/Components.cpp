// Body and collider components, their field codecs and physics material assets.
#include "World.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/SceneLoader.hpp"

#include <fstream>
#include <map>
#include <sstream>

namespace rt {
namespace {
using detail::PhysicsWorld;

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

/// Rejects a value code passed in, with one log line; true when it is usable.
bool accept(const Component& c, bool ok, const char* what) {
    if (!ok) log(std::string(c.typeName()) + " on '" + c.gameObject().path() + "': " + what + " must be finite");
    return ok;
}

PhysicsWorld* worldFor(const Component& c) {
    PhysicsWorld* world = PhysicsWorld::active();
    return world && world->serves(c.gameObject()) ? world : nullptr;
}

std::string readMaterialFields(const Json& j, PhysicsMaterial& out) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        float* target = it.key() == "friction" ? &out.friction : it.key() == "bounciness" ? &out.bounciness : nullptr;
        if (!target) return "only \"friction\" and \"bounciness\" in a material, found '" + it.key() + "'";
        const auto value = detail::finiteFloat(it.value());
        if (!value || *value < 0.0f) {
            return "'" + it.key() + "' to be a number from 0 to 3.4e38, got " + detail::describe(it.value());
        }
        *target = *value;
    }
    return {};
}

bool validMaterialName(const std::string& name) {
    if (name.empty()) return false;
    for (char ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_' && ch != '-') return false;
    }
    return true;
}

/// Material assets live for the program's run: every collider naming one shares it.
std::shared_ptr<PhysicsMaterial> loadMaterial(const std::string& name, LoadContext& ctx, std::string& error) {
    static std::map<std::string, std::shared_ptr<PhysicsMaterial>> loaded;
    const std::string shown = "materials/" + name + ".json";
    const std::string path = ctx.contentPath(shown);
    if (auto it = loaded.find(path); !path.empty() && it != loaded.end()) return it->second;
    std::ifstream in(path, std::ios::binary);
    if (path.empty() || !in) {
        error = "a material file content/" + shown + " (not found)";
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string parseError;
    const Json document = SceneLoader::parseJson(text.str(), parseError);
    if (!document.is_object()) {
        error = "content/" + shown + " to hold a JSON object {\"friction\", \"bounciness\"}";
        return nullptr;
    }
    auto material = std::make_shared<PhysicsMaterial>();
    if (std::string fault = readMaterialFields(document, *material); !fault.empty()) {
        error = "content/" + shown + ": " + fault;
        return nullptr;
    }
    material->name = name;
    loaded[path] = material;
    return material;
}
} // namespace

std::string FieldCodec<BodyConstraints>::read(const Json& j, BodyConstraints& out, LoadContext&) {
    const std::string expected = "a list of freezeX, freezeY, freezeRotation, freezePosition or freezeAll, got ";
    if (!j.is_array()) return expected + detail::describe(j);
    BodyConstraints value;
    for (const Json& entry : j) {
        const std::string name = entry.is_string() ? entry.get<std::string>() : std::string();
        if (name == "freezeX") value.freezeX = true;
        else if (name == "freezeY") value.freezeY = true;
        else if (name == "freezeRotation") value.freezeRotation = true;
        else if (name == "freezePosition") value.freezeX = value.freezeY = true;
        else if (name == "freezeAll") value.freezeX = value.freezeY = value.freezeRotation = true;
        else return expected + detail::describe(entry);
    }
    out = value;
    return {};
}

Json FieldCodec<BodyConstraints>::write(const BodyConstraints& v) {
    Json list = Json::array();
    if (v.freezeX) list.push_back("freezeX");
    if (v.freezeY) list.push_back("freezeY");
    if (v.freezeRotation) list.push_back("freezeRotation");
    return list;
}

std::string FieldCodec<std::shared_ptr<PhysicsMaterial>>::read(const Json& j, std::shared_ptr<PhysicsMaterial>& out,
                                                              LoadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return {};
    }
    if (j.is_string()) {
        const auto name = j.get<std::string>();
        if (!validMaterialName(name)) return "a material name of letters, digits, '_' and '-', got '" + name + "'";
        std::string error;
        auto material = loadMaterial(name, ctx, error);
        if (!material) return error;
        out = std::move(material);
        return {};
    }
    if (j.is_object()) {
        auto material = std::make_shared<PhysicsMaterial>();
        if (std::string error = readMaterialFields(j, *material); !error.empty()) return error;
        out = std::move(material);
        return {};
    }
    return "a material name or {\"friction\": f, \"bounciness\": b}, got " + detail::describe(j);
}

Json FieldCodec<std::shared_ptr<PhysicsMaterial>>::write(const std::shared_ptr<PhysicsMaterial>& v) {
    if (!v) return nullptr;
    if (!v->name.empty()) return v->name;
    return {{"friction", v->friction}, {"bounciness", v->bounciness}};
}

// ---- Body

void Body::reflect(Reflect<Body>& r) {
    r.field("type", &Body::type_)
     .field("velocity", &Body::velocity_)
     .field("angularVelocity", &Body::angularVelocity_)
     .field("gravityScale", &Body::gravityScale_)
     .field("mass", &Body::mass_)
     .field("constraints", &Body::constraints_)
     .field("interpolation", &Body::interpolation_)
     .field("continuous", &Body::continuous_);
}

Body::~Body() {
    if (record_) record_->world->removeBody(*this, false);
}

void Body::onEnable() {
    if (PhysicsWorld* world = worldFor(*this)) world->addBody(*this);
}

void Body::onDisable() {
    if (record_) record_->world->removeBody(*this, true);
}

void Body::setType(BodyType type) {
    if (type == type_) return;
    type_ = type;
    markChanged(TypeChanged);
}

void Body::setVelocity(Vec2 velocity) {
    if (!accept(*this, finite(velocity), "velocity")) return;
    velocity_ = velocity;
    markChanged(VelocityChanged);
}

void Body::setAngularVelocity(float degreesPerSecond) {
    if (!accept(*this, std::isfinite(degreesPerSecond), "angular velocity")) return;
    angularVelocity_ = degreesPerSecond;
    markChanged(AngularVelocityChanged);
}

void Body::setGravityScale(float scale) {
    if (!accept(*this, std::isfinite(scale), "gravity scale")) return;
    gravityScale_ = scale;
    markChanged(GravityScaleChanged);
}

void Body::setMass(float mass) {
    if (!std::isfinite(mass) || mass <= 0.0f) {
        log("Body on '" + gameObject().path() + "': mass must be above 0");
        return;
    }
    mass_ = mass;
    markChanged(MassChanged);
}

void Body::setConstraints(BodyConstraints constraints) {
    if (constraints == constraints_) return;
    constraints_ = constraints;
    markChanged(ConstraintsChanged);
}

void Body::setInterpolation(Interpolation interpolation) { interpolation_ = interpolation; }

void Body::setContinuous(bool continuous) {
    if (continuous == continuous_) return;
    continuous_ = continuous;
    markChanged(ContinuousChanged);
}

Vec2 Body::position() const { return Vec2(gameObject().position()); }

float Body::rotation() const { return detail::bodyAngle(gameObject()) * kRadToDeg; }

void Body::setRotation(float degrees) {
    if (!accept(*this, std::isfinite(degrees), "rotation")) return;
    const float turn = wrapAngle(degrees - rotation()) * kDegToRad;
    gameObject().setRotation(glm::angleAxis(turn, Vec3(0.0f, 0.0f, 1.0f)) * gameObject().rotation());
}

void Body::addForce(Vec2 force) {
    if (accept(*this, finite(force), "force")) pendingForce_ += force;
}

void Body::addImpulse(Vec2 impulse) {
    if (accept(*this, finite(impulse), "impulse")) pendingImpulse_ += impulse;
}

void Body::movePosition(Vec2 position) {
    if (!accept(*this, finite(position), "move position")) return;
    if (type_ != BodyType::Kinematic || !record_) {
        // Only a kinematic body travels; anything else arrives at once, as a code move.
        gameObject().setPosition(Vec3(position, gameObject().position().z));
        return;
    }
    moveTarget_ = position;
    hasMoveTarget_ = true;
}

void Body::moveRotation(float degrees) {
    if (!accept(*this, std::isfinite(degrees), "move rotation")) return;
    if (type_ != BodyType::Kinematic || !record_) {
        setRotation(degrees);
        return;
    }
    rotationTarget_ = degrees;
    hasRotationTarget_ = true;
}

// ---- Colliders

Collider::~Collider() {
    if (record_) record_->world->removeCollider(*this, false);
}

void Collider::onEnable() {
    if (PhysicsWorld* world = worldFor(*this)) world->addCollider(*this);
}

void Collider::onDisable() {
    if (record_) record_->world->removeCollider(*this, true);
}

void Collider::setTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    shapeChanged();
}

void Collider::setOffset(Vec2 offset) {
    if (!accept(*this, finite(offset), "offset")) return;
    offset_ = offset;
    shapeChanged();
}

void Collider::setMaterial(std::shared_ptr<PhysicsMaterial> material) { material_ = std::move(material); }

Body* Collider::attachedBody() const { return gameObject().getComponentInParent<Body>(); }

Bounds Collider::bounds() const {
    std::vector<detail::ShapePiece> pieces;
    if (!detail::describeShape(*this, detail::worldPlacement(gameObject()), pieces).empty()) {
        const Vec2 at(gameObject().position());
        return Bounds{at, at};
    }
    return detail::boundsOf(pieces);
}

void BoxCollider::reflect(Reflect<BoxCollider>& r) {
    r.field("size", &BoxCollider::size_);
    reflectCommon(r);
}

void BoxCollider::setSize(Vec2 size) {
    if (!accept(*this, finite(size), "size")) return;
    size_ = size;
    shapeChanged();
}

void CircleCollider::reflect(Reflect<CircleCollider>& r) {
    r.field("radius", &CircleCollider::radius_);
    reflectCommon(r);
}

void CircleCollider::setRadius(float radius) {
    if (!accept(*this, std::isfinite(radius), "radius")) return;
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::reflect(Reflect<CapsuleCollider>& r) {
    r.field("size", &CapsuleCollider::size_).field("direction", &CapsuleCollider::direction_);
    reflectCommon(r);
}

void CapsuleCollider::setSize(Vec2 size) {
    if (!accept(*this, finite(size), "size")) return;
    size_ = size;
    shapeChanged();
}

void CapsuleCollider::setDirection(CapsuleDirection direction) {
    direction_ = direction;
    shapeChanged();
}

void EdgeCollider::reflect(Reflect<EdgeCollider>& r) {
    r.field("points", &EdgeCollider::points_).field("loop", &EdgeCollider::loop_);
    reflectCommon(r);
}

void EdgeCollider::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    shapeChanged();
}

void EdgeCollider::setLoop(bool loop) {
    loop_ = loop;
    shapeChanged();
}

void registerPhysics(Registry& registry) {
    registry.add<Body>("rt::Body");
    registry.add<BoxCollider>("rt::BoxCollider");
    registry.add<CircleCollider>("rt::CircleCollider");
    registry.add<CapsuleCollider>("rt::CapsuleCollider");
    registry.add<EdgeCollider>("rt::EdgeCollider");
}

} // namespace rt
