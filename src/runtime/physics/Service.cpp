// The physics service, the project's physics settings and the rt::Physics calls.
#include "World.hpp"
#include "rt/core/Dump.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/FieldCodecs.hpp"

namespace rt {
namespace detail {

PhysicsSettings& physicsSettings() {
    static PhysicsSettings settings;
    return settings;
}

namespace {
/// A layer given by name or number, or -1 with a fault.
int readLayer(const Json& j, const std::string& where, std::vector<std::string>& faults) {
    if (j.is_string() && Layers::byName(j.get<std::string>()) >= 0) return Layers::byName(j.get<std::string>());
    // Read whole before it is narrowed: 4294967296 is no layer 0.
    if (const auto index = j.is_number_integer() ? detail::wholeNumber(j) : std::nullopt; index && *index >= 0 && *index < 32) {
        return int(*index);
    }
    faults.push_back("project.json: field '" + where + "': expected a layer name from \"layers\" or a number 0..31, got " + describe(j));
    return -1;
}

void readLayerCollisions(const Json& j, PhysicsSettings& out, std::vector<std::string>& faults) {
    const std::string where = "physics.layerCollisions";
    if (!j.is_object()) {
        faults.push_back("project.json: field '" + where + "': expected {\"ignore\": [[layer, layer], ...]}, got " + describe(j));
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() != "ignore") faults.push_back("project.json: field '" + where + "': expected only \"ignore\", found '" + it.key() + "'");
    }
    if (!j.contains("ignore")) return;
    const Json& pairs = j["ignore"];
    if (!pairs.is_array()) {
        faults.push_back("project.json: field '" + where + ".ignore': expected a list of [layer, layer] pairs, got " + describe(pairs));
        return;
    }
    for (size_t i = 0; i < pairs.size(); ++i) {
        const std::string entry = where + ".ignore[" + std::to_string(i) + "]";
        if (!pairs[i].is_array() || pairs[i].size() != 2) {
            faults.push_back("project.json: field '" + entry + "': expected [layer, layer], got " + describe(pairs[i]));
            continue;
        }
        const int a = readLayer(pairs[i][0], entry, faults);
        const int b = readLayer(pairs[i][1], entry, faults);
        if (a < 0 || b < 0) continue;
        out.ignored[a] |= 1u << b;
        out.ignored[b] |= 1u << a;
    }
}
} // namespace

PhysicsSettings readProjectSettings(const Json& project, std::vector<std::string>& faults) {
    PhysicsSettings settings;
    if (!project.is_object() || !project.contains("physics")) return settings;
    const Json& physics = project["physics"];
    if (!physics.is_object()) {
        faults.push_back("project.json: field 'physics': expected an object, got " + describe(physics));
        return settings;
    }
    for (auto it = physics.begin(); it != physics.end(); ++it) {
        const std::string& key = it.key();
        if (key == "gravity") {
            float g[2] = {settings.gravity.x, settings.gravity.y};
            const std::string error = readFloats(it.value(), g, 2, 2);
            if (error.empty()) settings.gravity = Vec2(g[0], g[1]);
            else faults.push_back("project.json: field 'physics.gravity': expected " + error);
        } else if (key == "queriesHitTriggers") {
            if (it.value().is_boolean()) settings.queriesHitTriggers = it.value().get<bool>();
            else faults.push_back("project.json: field 'physics.queriesHitTriggers': expected true or false, got " + describe(it.value()));
        } else if (key == "layerCollisions") {
            readLayerCollisions(it.value(), settings, faults);
        } else {
            faults.push_back("project.json: field 'physics': expected gravity, queriesHitTriggers or layerCollisions, found '" + key + "'");
        }
    }
    return settings;
}

namespace {
Json bodyBlock(const GameObject& object) {
    const Body* body = object.getComponent<Body>();
    if (!body) return nullptr;
    return {{"type", FieldCodec<BodyType>::write(body->type())},
            {"velocity", FieldCodec<Vec2>::write(body->velocity())},
            {"constraints", FieldCodec<BodyConstraints>::write(body->constraints())}};
}

class PhysicsService final : public Service {
public:
    PhysicsService() {
        std::vector<std::string> faults;
        project_ = readProjectSettings(Engine::instance().project(), faults);
        for (const auto& line : faults) log(line);
        physicsSettings() = project_;
        PhysicsWorld::setActive(&world_);
        Dump::setBodySource(bodyBlock);
    }
    ~PhysicsService() override {
        world_.close();
        if (PhysicsWorld::active() == &world_) {
            PhysicsWorld::setActive(nullptr);
            Dump::setBodySource({});
        }
    }

    void physicsStep(float dt) override { world_.step(dt); }
    void physicsInterpolate(float alpha) override { world_.interpolate(alpha); }
    void sceneLoaded(Scene& scene) override { world_.open(scene, project_); }
    void sceneUnloading(Scene&) override { world_.close(); }

private:
    PhysicsSettings project_;
    PhysicsWorld world_;
};
} // namespace
} // namespace detail

namespace Physics {
using detail::PhysicsWorld;
using detail::physicsSettings;

namespace {
bool validLayer(int layer, const char* call) {
    if (layer >= 0 && layer < 32) return true;
    log(std::string("Physics::") + call + ": layer " + std::to_string(layer) + " is not in 0..31");
    return false;
}
}

Vec2 gravity() { return physicsSettings().gravity; }

void setGravity(Vec2 gravity) {
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y)) {
        log("Physics::setGravity: gravity must be finite");
        return;
    }
    physicsSettings().gravity = gravity;
    if (PhysicsWorld* world = PhysicsWorld::active()) world->gravityChanged();
}

void ignoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!validLayer(layerA, "ignoreLayerCollision") || !validLayer(layerB, "ignoreLayerCollision")) return;
    auto& settings = physicsSettings();
    if (settings.ignores(layerA, layerB) == ignore) return;
    if (ignore) {
        settings.ignored[layerA] |= 1u << layerB;
        settings.ignored[layerB] |= 1u << layerA;
    } else {
        settings.ignored[layerA] &= ~(1u << layerB);
        settings.ignored[layerB] &= ~(1u << layerA);
    }
    if (PhysicsWorld* world = PhysicsWorld::active()) world->layerCollisionChanged(layerA, layerB);
}

bool layerCollisionIgnored(int layerA, int layerB) {
    return layerA >= 0 && layerA < 32 && layerB >= 0 && layerB < 32 && physicsSettings().ignores(layerA, layerB);
}

bool queriesHitTriggers() { return physicsSettings().queriesHitTriggers; }
void setQueriesHitTriggers(bool hit) { physicsSettings().queriesHitTriggers = hit; }

size_t overlapCircleAll(Vec2 point, float radius, LayerMask mask, std::vector<Collider*>& out) {
    out.clear();
    if (PhysicsWorld* world = PhysicsWorld::active()) world->overlapCircle(point, radius, mask, out);
    return out.size();
}

std::vector<Collider*> overlapCircleAll(Vec2 point, float radius, LayerMask mask) {
    std::vector<Collider*> out;
    overlapCircleAll(point, radius, mask, out);
    return out;
}

Collider* overlapCircle(Vec2 point, float radius, LayerMask mask) {
    PhysicsWorld* world = PhysicsWorld::active();
    return world ? world->firstOverlap(point, radius, mask) : nullptr;
}
} // namespace Physics

std::shared_ptr<Service> makePhysicsService() { return std::make_shared<detail::PhysicsService>(); }

} // namespace rt
