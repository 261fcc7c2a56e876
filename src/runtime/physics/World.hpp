#pragma once
// The Box2D world behind the physics service.
//
// Bodies and colliders join as records when they are enabled; their Box2D bodies and fixtures are
// made at the next step (code usually sets fields right after adding a component). Each step:
// bodies moved by code are teleported, waiting records are built, field changes are applied, then
// Box2D steps, bodies write their placement back (parents before children) and the contact and
// zone callbacks queued by the listener are delivered. Game code never runs while the world is
// locked: the listener and filter only count pairs, so every world change made from a callback
// happens outside Step.
#include "Shapes.hpp"
#include "rt/physics/Physics.hpp"

#include <box2d/box2d.h>

#include <array>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace rt::detail {

/// What the world runs with: from project.json and the scene, changed by rt::Physics calls.
struct PhysicsSettings {
    Vec2 gravity{0.0f, -9.81f};
    bool queriesHitTriggers = true;
    uint32_t ignored[32] = {}; ///< bit b of ignored[a]: layers a and b pass through each other
    bool ignores(int a, int b) const { return (ignored[a & 31] >> (b & 31)) & 1u; }
};
/// The settings in force now.
PhysicsSettings& physicsSettings();
/// Reads the "physics" block of project.json; faults are added as log lines.
PhysicsSettings readProjectSettings(const Json& project, std::vector<std::string>& faults);

class PhysicsWorld;
struct ColliderRecord;

struct BodyRecord {
    PhysicsWorld* world = nullptr;
    Body* component = nullptr;  ///< null for the static body of colliders without a Body
    GameObject* object = nullptr;
    b2Body* body = nullptr;     ///< made at the next step after the Body joins
    std::vector<ColliderRecord*> colliders;
    uint64_t serial = 0;
    int depth = 0;              ///< ancestors of the object, so parents write back before children
    uint32_t syncedVersion = 0; ///< the object placement version the body matches
    b2Vec2 writtenPosition{0.0f, 0.0f};
    float writtenAngle = 0.0f;
    b2Joint* freezeJoint = nullptr;
    b2Vec2 frozenPosition{0.0f, 0.0f};
    bool massDirty = false;
    bool moving = false;   ///< travelling to a kinematic move target this step
    bool rotating = false; ///< turning to a kinematic rotation target this step
    b2Vec2 velocityBeforeMove{0.0f, 0.0f};
    float angularVelocityBeforeMove = 0.0f;
    b2Vec2 previousPosition{0.0f, 0.0f}; ///< before the last step, for interpolation
    bool hasRenderOffset = false;
};

struct ColliderRecord {
    PhysicsWorld* world = nullptr;
    Collider* collider = nullptr;
    uint64_t serial = 0;        ///< order of joining: orders pairs and query results
    BodyRecord* body = nullptr; ///< null while waiting to attach or while its Body is out of the world
    std::vector<b2Fixture*> fixtures;
    Placement placement;        ///< the collider object's axes in the body's frame, as built
    uint32_t seenVersion = 0;
    uint32_t builtShapeVersion = 0;
    int layer = 0;
    float friction = 0.0f;
    float bounciness = 0.0f;
    bool waiting = false;       ///< in the list of colliders to attach at the next step
};

class PhysicsWorld : private b2ContactListener, private b2ContactFilter {
public:
    PhysicsWorld() = default;
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The world of the physics service in use, or nullptr.
    static PhysicsWorld* active();
    static void setActive(PhysicsWorld* world);

    /// Starts an empty world for scene with these settings (the scene's "gravity" wins).
    void open(Scene& scene, const PhysicsSettings& settings);
    /// Drops everything, without callbacks.
    void close();
    bool serves(const GameObject& object) const { return world_ && &object.scene() == scene_; }

    void addBody(Body& body);
    /// notify: deliver the exits of contacts that end (false from destructors).
    void removeBody(Body& body, bool notify);
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider, bool notify);

    void step(float dt);
    void interpolate(float alpha);

    void gravityChanged();
    void layerCollisionChanged(int layerA, int layerB);
    void overlapCircle(Vec2 point, float radius, LayerMask mask, std::vector<Collider*>& out);
    /// The earliest joined of the colliders overlapCircle would give, or nullptr.
    Collider* firstOverlap(Vec2 point, float radius, LayerMask mask);

private:
    enum class PairKind : uint8_t { Contact, Zone };
    enum class Phase : uint8_t { Enter, Stay, Exit };
    struct PairKey {
        uint64_t low;
        uint64_t high;
        PairKind kind;
        auto operator<=>(const PairKey&) const = default;
    };
    struct Pair {
        ColliderRecord* low = nullptr;
        ColliderRecord* high = nullptr;
        int touching = 0;      ///< fixture pairs touching now
        bool reported = false; ///< enter queued
        bool toldLow = false;  ///< enter delivered to each side: only those sides hear the exit
        bool toldHigh = false;
    };
    /// One side of a callback, copied so it survives its record leaving the world.
    struct Side {
        Collider* collider = nullptr;
        uint64_t serial = 0;
        GameObject* bodyObject = nullptr;    ///< the Body's object when it is an ancestor
        GameObject* contactObject = nullptr; ///< what the other side's onContact* receives
    };
    struct Event {
        Phase phase;
        PairKey key;
        Side a; ///< the lower serial
        Side b;
        bool tellA = true;
        bool tellB = true;
    };
    struct QueryHit {
        uint64_t serial;
        Collider* collider;
    };

    // b2ContactListener / b2ContactFilter: counting only, no game code.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;

    // Records and Box2D objects (World.cpp).
    void joinAll(Scene& scene);
    void createBody(BodyRecord& record);
    BodyRecord* staticBodyFor(GameObject& object);
    BodyRecord* targetFor(const Collider& collider);
    void wait(ColliderRecord& record);
    void attach(ColliderRecord& record);
    void rebuild(ColliderRecord& record);
    void destroyFixtures(ColliderRecord& record);
    void unlink(ColliderRecord& record);
    void eraseBody(BodyRecord& record);
    void applyMaterial(ColliderRecord& record);
    void applyMass(BodyRecord& record);
    void resetFreezeJoint(BodyRecord& record);
    void teleport(BodyRecord& record, b2Vec2 position, float angle);
    void writeObject(BodyRecord& record, b2Vec2 position, float angle);

    // The step (World.cpp).
    void teleportMovedBodies();
    void buildWaiting();
    void applyBodyChanges(BodyRecord& record, float dt);
    void syncColliders();
    void writeBack();

    // Pairs and callbacks (Contacts.cpp).
    void dispatch();
    Side sideOf(const ColliderRecord& record) const;
    Event eventOf(Phase phase, const PairKey& key, const Pair& pair) const;
    /// Takes pairs that stopped touching, or that name leaving, out of the book; their exits go
    /// to out.
    void takeEndedPairs(std::vector<Event>& out, const ColliderRecord* leaving);
    /// Delivers exits (and the enters and stays of dispatch) in list order.
    void deliver(const std::vector<Event>& events);
    void deliver(const Event& event);
    void reservePairs();
    /// Colliders with fixtures by the layer they had at the last step, rebuilt when fixtures or
    /// layers have changed since.
    void refreshLayerIndex();
    std::map<PairKey, Pair>::iterator addPair(const PairKey& key);
    std::map<PairKey, Pair>::iterator endPair(std::map<PairKey, Pair>::iterator it);

    std::unique_ptr<b2World> world_;
    Scene* scene_ = nullptr;
    b2Body* anchor_ = nullptr; ///< static, for the joints that freeze X or Y
    uint64_t nextSerial_ = 1;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::vector<BodyRecord*> order_; ///< records of Body components, parents first
    bool orderDirty_ = false;
    std::unordered_map<GameObject*, BodyRecord*> staticBodies_;
    std::vector<BodyRecord*> waitingBodies_;
    std::vector<ColliderRecord*> waitingColliders_;
    std::map<PairKey, Pair> pairs_;
    /// Nodes of ended pairs, kept for the next pair that begins: contacts starting and ending
    /// every few frames then allocate nothing.
    std::vector<std::map<PairKey, Pair>::node_type> sparePairs_;
    std::vector<Event> enters_; ///< this step's callbacks, kept to reuse their storage
    std::vector<Event> stays_;
    std::vector<Event> exits_;
    std::vector<ShapePiece> pieces_;
    std::vector<b2Vec2> chainPoints_;
    std::vector<QueryHit> queryHits_;
    struct LayerEntry {
        std::vector<ColliderRecord*> records; ///< in joining order
        int shapes = 0;                       ///< fixture children (chain edges count one each)
    };
    std::array<LayerEntry, 32> layerIndex_;
    uint64_t fixtureChanges_ = 1; ///< grows whenever a fixture or a collider's layer changes
    uint64_t indexedChanges_ = 0;
};

} // namespace rt::detail
