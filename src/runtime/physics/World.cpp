#include "World.hpp"

#include "rt/core/Log.hpp"
#include "rt/core/RenderPlacement.hpp"
#include "rt/core/Scene.hpp"

#include <algorithm>
#include <cmath>

namespace rt::detail {
namespace {
PhysicsWorld* activeWorld = nullptr;

// Passed to b2World::Step; more iterations make stacks and joints firmer but cost time on every
// step.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kDefaultFriction = 0.4f;

b2Vec2 toB2(Vec2 v) { return b2Vec2(v.x, v.y); }
Vec2 fromB2(const b2Vec2& v) { return Vec2(v.x, v.y); }

b2BodyType toB2(BodyType type) {
    switch (type) {
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: return b2_staticBody;
    case BodyType::Dynamic: break;
    }
    return b2_dynamicBody;
}

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Gives the shortest equivalent turn, between -pi and pi: going from 170 to -170 degrees is -340,
// which wraps to 20.
float wrapRadians(float a) { return std::remainder(a, 2.0f * kPi); }

// A root has depth 0. writeBack sorts by this so that an ancestor is written before its
// descendants.
int depthOf(const GameObject& object) {
    int depth = 0;
    for (const GameObject* p = object.parent(); p; p = p->parent()) ++depth;
    return depth;
}

/// Wakes the bodies this one touches or may touch once the next step pairs it anew: a static or
/// kinematic collider that appears or jumps onto a sleeping body must still begin its contact,
/// and Box2D only updates contacts with an awake side.
void wakeTouching(b2Body* body) {
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) edge->other->SetAwake(true);
    struct Waker : b2QueryCallback {
        b2Body* self = nullptr;
        bool ReportFixture(b2Fixture* fixture) override {
            b2Body* other = fixture->GetBody();
            if (other != self && other->GetType() == b2_dynamicBody) other->SetAwake(true);
            return true;
        }
    } waker;
    waker.self = body;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) body->GetWorld()->QueryAABB(&waker, f->GetAABB(child));
    }
}

void reportPlacement(const GameObject& object) {
    log("physics: '" + object.path() + "' has a position that is not finite; its body stays where it was");
}
} // namespace

PhysicsWorld* PhysicsWorld::active() { return activeWorld; }
void PhysicsWorld::setActive(PhysicsWorld* world) { activeWorld = world; }

PhysicsWorld::~PhysicsWorld() { close(); }

void PhysicsWorld::open(Scene& scene, const PhysicsSettings& settings) {
    close();
    PhysicsSettings& now = physicsSettings();
    now = settings;
    if (scene.settings().contains("gravity")) {
        float g[2] = {now.gravity.x, now.gravity.y};
        const std::string error = detail::readFloats(scene.settings()["gravity"], g, 2, 2);
        if (error.empty()) now.gravity = Vec2(g[0], g[1]);
        else log(scene.name() + ": setting 'gravity': expected " + error);
    }
    scene_ = &scene;
    world_ = std::make_unique<b2World>(toB2(now.gravity));
    world_->SetContactListener(this);
    world_->SetContactFilter(this);
    b2BodyDef anchor;
    anchor_ = world_->CreateBody(&anchor);
    reservePairs();
    // A service added to a running scene finds its bodies and colliders already enabled.
    if (scene.awake()) joinAll(scene);
}

// Component order does not matter here: both kinds only go into waiting lists, and buildWaiting
// later handles bodies before colliders.
void PhysicsWorld::joinAll(Scene& scene) {
    for (const auto& object : scene.objects()) {
        if (!object->activeInHierarchy() || object->destroying()) continue;
        for (const auto& c : object->components()) {
            if (!c->enabled()) continue;
            if (auto* body = dynamic_cast<Body*>(c.get())) addBody(*body);
            else if (auto* collider = dynamic_cast<Collider*>(c.get())) addCollider(*collider);
        }
    }
}

void PhysicsWorld::close() {
    for (auto& c : colliders_) c->collider->record_ = nullptr;
    for (auto& b : bodies_) {
        if (b->component) b->component->record_ = nullptr;
        if (b->hasRenderOffset) RenderPlacement::setOffset(b->object, Vec3(0.0f));
    }
    colliders_.clear();
    ++fixtureChanges_;
    bodies_.clear();
    order_.clear();
    staticBodies_.clear();
    waitingBodies_.clear();
    waitingColliders_.clear();
    pairs_.clear();
    enters_.clear();
    stays_.clear();
    exits_.clear();
    world_.reset();
    anchor_ = nullptr;
    scene_ = nullptr;
}

// Adding twice is harmless because record_ marks a registered Body. The record lives on the heap,
// so its address stays valid in waiting lists and Box2D user data while bodies_ grows.
void PhysicsWorld::addBody(Body& body) {
    if (body.record_) return;
    auto record = std::make_unique<BodyRecord>();
    record->world = this;
    record->component = &body;
    record->object = &body.gameObject();
    record->serial = nextSerial_++;
    body.record_ = record.get();
    waitingBodies_.push_back(record.get());
    bodies_.push_back(std::move(record));
}

void PhysicsWorld::removeBody(Body& body, bool notify) {
    BodyRecord* record = body.record_;
    if (!record) return;
    body.record_ = nullptr;
    std::erase(waitingBodies_, record);
    std::erase(order_, record);
    if (record->hasRenderOffset) RenderPlacement::setOffset(record->object, Vec3(0.0f));
    std::vector<Event> exits;
    if (record->body) {
        // Destroying the body ends its contacts (and its freeze joint); the exits are taken while
        // its colliders still name it, so they read as they did on entry.
        world_->DestroyBody(record->body);
        record->body = nullptr;
        for (ColliderRecord* c : record->colliders) c->fixtures.clear();
        ++fixtureChanges_;
        takeEndedPairs(exits, nullptr);
    }
    // Its colliders wait for the Body to return, or for a nearer or farther one to take them.
    for (ColliderRecord* c : record->colliders) {
        c->body = nullptr;
        wait(*c);
    }
    std::erase_if(bodies_, [record](const auto& b) { return b.get() == record; });
    if (notify) deliver(exits);
}

void PhysicsWorld::addCollider(Collider& collider) {
    if (collider.record_) return;
    auto record = std::make_unique<ColliderRecord>();
    record->world = this;
    record->collider = &collider;
    record->serial = nextSerial_++;
    collider.record_ = record.get();
    wait(*record);
    colliders_.push_back(std::move(record));
}

void PhysicsWorld::removeCollider(Collider& collider, bool notify) {
    ColliderRecord* record = collider.record_;
    if (!record) return;
    collider.record_ = nullptr;
    destroyFixtures(*record);
    ++fixtureChanges_;
    std::vector<Event> exits;
    takeEndedPairs(exits, record);
    unlink(*record);
    if (record->waiting) std::erase(waitingColliders_, record);
    std::erase_if(colliders_, [record](const auto& c) { return c.get() == record; });
    if (notify) deliver(exits);
}

// The flag keeps a collider from being listed twice, for instance when both addCollider and
// createBody ask for it before the next step.
void PhysicsWorld::wait(ColliderRecord& record) {
    if (record.waiting) return;
    record.waiting = true;
    waitingColliders_.push_back(&record);
}

void PhysicsWorld::createBody(BodyRecord& record) {
    Body& b = *record.component;
    GameObject& object = *record.object;
    Vec2 position(object.position());
    // Box2D asserts on positions that are not finite, so such a body starts at the origin instead.
    if (!finite(position)) {
        reportPlacement(object);
        position = Vec2(0.0f);
    }
    if (!(b.mass_ > 0.0f) || !std::isfinite(b.mass_)) {
        log("Body on '" + object.path() + "': mass must be above 0; using 1");
        // The corrected value is stored in the component because applyMass reads mass_ from there.
        b.mass_ = 1.0f;
    }
    b2BodyDef def;
    def.type = toB2(b.type_);
    def.position = toB2(position);
    def.angle = bodyAngle(object);
    def.linearVelocity = finite(b.velocity_) ? toB2(b.velocity_) : b2Vec2(0.0f, 0.0f);
    def.angularVelocity = std::isfinite(b.angularVelocity_) && !b.constraints_.freezeRotation ? b.angularVelocity_ * kDegToRad : 0.0f;
    def.gravityScale = std::isfinite(b.gravityScale_) ? b.gravityScale_ : 1.0f;
    def.bullet = b.continuous_;
    def.fixedRotation = b.constraints_.freezeRotation;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&record);
    record.body = world_->CreateBody(&def);
    record.depth = depthOf(object);
    // The definition came from the object's present placement, so recording version and pose now
    // keeps the next step from taking the object for moved and writeBack from rewriting it for
    // nothing.
    record.syncedVersion = object.placementVersion();
    record.writtenPosition = def.position;
    record.writtenAngle = def.angle;
    record.previousPosition = def.position;
    record.frozenPosition = def.position;
    record.massDirty = true;
    // The definition already carries the type, velocities, gravity scale and flags, so edits made
    // before the build need no second pass.
    b.changes_ = 0;
    resetFreezeJoint(record);
    order_.push_back(&record);
    orderDirty_ = true;

    // Colliders below that were static, parked or on a farther Body now belong here.
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (const auto& c : o->components()) {
            if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && collider->record_) wait(*collider->record_);
        }
        // The walk goes on below nested Bodies as well. A collider that belongs to one of those is
        // only queued; attach finds its target unchanged and leaves it alone.
        stack.insert(stack.end(), o->children().begin(), o->children().end());
    }
}

// Colliders on the same object share one record. Its component stays null, which is how unlink and
// applyMass recognise it, and it stays out of order_ because the solver never moves it.
BodyRecord* PhysicsWorld::staticBodyFor(GameObject& object) {
    if (auto it = staticBodies_.find(&object); it != staticBodies_.end()) return it->second;
    Vec2 position(object.position());
    if (!finite(position)) {
        reportPlacement(object);
        position = Vec2(0.0f);
    }
    auto record = std::make_unique<BodyRecord>();
    record->world = this;
    record->object = &object;
    record->serial = nextSerial_++;
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = toB2(position);
    def.angle = bodyAngle(object);
    def.userData.pointer = reinterpret_cast<uintptr_t>(record.get());
    record->body = world_->CreateBody(&def);
    record->syncedVersion = object.placementVersion();
    record->writtenPosition = def.position;
    record->writtenAngle = def.angle;
    BodyRecord* raw = record.get();
    staticBodies_[&object] = raw;
    bodies_.push_back(std::move(record));
    return raw;
}

// Returns null for a parked collider. For one without a Body this may create the static body, and
// a second call then finds the same one in the map.
BodyRecord* PhysicsWorld::targetFor(const Collider& collider) {
    if (Body* body = collider.attachedBody()) {
        // A Body out of the world (disabled, or not built yet) parks its colliders.
        return body->record_ && body->record_->body ? body->record_ : nullptr;
    }
    return staticBodyFor(collider.gameObject());
}

void PhysicsWorld::attach(ColliderRecord& record) {
    BodyRecord* target = targetFor(*record.collider);
    // Queuing a collider whose target has not changed costs nothing: its fixtures and contacts
    // stay as they are.
    if (target == record.body) return;
    // Fixtures go first because destroyFixtures reaches them through record.body, which unlink
    // sets to null.
    destroyFixtures(record);
    unlink(record);
    if (!target) return;
    record.body = target;
    target->colliders.push_back(&record);
    rebuild(record);
}

void PhysicsWorld::destroyFixtures(ColliderRecord& record) {
    if (!record.body || record.fixtures.empty()) return;
    for (b2Fixture* f : record.fixtures) record.body->body->DestroyFixture(f);
    record.fixtures.clear();
    ++fixtureChanges_;
    record.body->massDirty = true;
}

void PhysicsWorld::unlink(ColliderRecord& record) {
    BodyRecord* body = record.body;
    if (!body) return;
    record.body = nullptr;
    std::erase(body->colliders, &record);
    // A static body exists only for its colliders, so the last one to leave takes it along. Its
    // record is freed here, and body must not be used afterwards.
    if (!body->component && body->colliders.empty()) eraseBody(*body);
}

void PhysicsWorld::eraseBody(BodyRecord& record) {
    world_->DestroyBody(record.body);
    staticBodies_.erase(record.object);
    // The record is owned by bodies_, so this frees it; it comes last because the lines above
    // still read from it.
    std::erase_if(bodies_, [&record](const auto& b) { return b.get() == &record; });
}

void PhysicsWorld::rebuild(ColliderRecord& record) {
    destroyFixtures(record);
    ++fixtureChanges_;
    Collider& collider = *record.collider;
    GameObject& object = collider.gameObject();
    BodyRecord& body = *record.body;
    record.placement = placementInBody(object, fromB2(body.body->GetPosition()), body.body->GetAngle());
    record.seenVersion = object.placementVersion();
    record.builtShapeVersion = collider.shapeVersion_;
    record.layer = object.layer();
    const PhysicsMaterial* material = collider.material_.get();
    record.friction = material ? std::max(0.0f, material->friction) : kDefaultFriction;
    record.bounciness = material ? std::max(0.0f, material->bounciness) : 0.0f;

    const std::string fault = describeShape(collider, record.placement, pieces_);
    if (!fault.empty()) {
        log(std::string(collider.typeName()) + " on '" + object.path() + "': " + fault + "; it does not collide");
        return;
    }
    b2FixtureDef def;
    def.density = 1.0f;
    def.friction = record.friction;
    def.restitution = record.bounciness;
    def.isSensor = collider.isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&record);
    auto add = [&](const b2Shape& shape) {
        def.shape = &shape;
        record.fixtures.push_back(body.body->CreateFixture(&def));
    };
    for (const ShapePiece& piece : pieces_) {
        switch (piece.kind) {
        case ShapePiece::Kind::Circle: {
            b2CircleShape circle;
            circle.m_p = toB2(piece.center);
            circle.m_radius = piece.radius;
            add(circle);
            break;
        }
        case ShapePiece::Kind::Box: {
            b2PolygonShape box;
            box.SetAsBox(piece.halfExtents.x, piece.halfExtents.y, toB2(piece.center), piece.angle);
            add(box);
            break;
        }
        case ShapePiece::Kind::Loop: {
            chainPoints_.clear();
            for (Vec2 p : piece.points) chainPoints_.push_back(toB2(p));
            b2ChainShape loop;
            loop.CreateLoop(chainPoints_.data(), static_cast<int32>(chainPoints_.size()));
            add(loop);
            break;
        }
        case ShapePiece::Kind::Chain: {
            // Box2D chains collide on one side only; an open line is two chains, one each way,
            // each with ghost ends that continue it straight so its ends are smooth too.
            for (int direction = 0; direction < 2; ++direction) {
                chainPoints_.clear();
                for (Vec2 p : piece.points) chainPoints_.push_back(toB2(p));
                if (direction == 1) std::reverse(chainPoints_.begin(), chainPoints_.end());
                const size_t n = chainPoints_.size();
                const b2Vec2 before = 2.0f * chainPoints_[0] - chainPoints_[1];
                const b2Vec2 after = 2.0f * chainPoints_[n - 1] - chainPoints_[n - 2];
                b2ChainShape chain;
                chain.CreateChain(chainPoints_.data(), static_cast<int32>(n), before, after);
                add(chain);
            }
            break;
        }
        }
    }
    body.massDirty = true;
    if (body.body->GetType() != b2_staticBody) body.body->SetAwake(true);
    else wakeTouching(body.body);
}

void PhysicsWorld::applyMaterial(ColliderRecord& record) {
    const PhysicsMaterial* material = record.collider->material_.get();
    const float friction = material ? std::max(0.0f, material->friction) : kDefaultFriction;
    const float bounciness = material ? std::max(0.0f, material->bounciness) : 0.0f;
    // syncColliders calls this on each step, so the usual case of an unchanged material must stay
    // cheap.
    if (friction == record.friction && bounciness == record.bounciness) return;
    record.friction = friction;
    record.bounciness = bounciness;
    for (b2Fixture* f : record.fixtures) {
        f->SetFriction(friction);
        f->SetRestitution(bounciness);
    }
    // Contacts mix their coefficients when they begin; touching ones mix again now.
    const uintptr_t tag = reinterpret_cast<uintptr_t>(&record);
    // The contact list covers the whole body, so the tag picks out the contacts that involve this
    // collider's fixtures.
    for (b2ContactEdge* edge = record.body->body->GetContactList(); edge; edge = edge->next) {
        b2Contact* contact = edge->contact;
        if (contact->GetFixtureA()->GetUserData().pointer == tag || contact->GetFixtureB()->GetUserData().pointer == tag) {
            contact->ResetFriction();
            contact->ResetRestitution();
        }
    }
}

// Scales inertia by the ratio of wanted to computed mass. A 2 by 1 box at unit density has mass 2
// and inertia 0.83 about its centre; with a Body mass of 6 the inertia becomes 2.5.
void PhysicsWorld::applyMass(BodyRecord& record) {
    b2Body* body = record.body;
    if (!record.component || body->GetType() != b2_dynamicBody) return;
    // Colliders give the shape of the mass (from unit density); the Body gives the total.
    body->ResetMassData();
    b2MassData data;
    body->GetMassData(&data);
    const float mass = record.component->mass_;
    const float offCentre = b2Dot(data.center, data.center);
    // Box2D reports inertia about the body's origin; the offset part is taken out so that only the
    // inertia about the centre of mass is scaled.
    const float centralInertia = (data.I - data.mass * offCentre) * (mass / data.mass);
    data.mass = mass;
    // SetMassData asserts that inertia stays positive once the offset part is removed. A value
    // that is only rounding noise, or NaN, becomes 0, which means the body does not turn from
    // torque.
    data.I = centralInertia > 1e-6f * (1.0f + mass * offCentre) ? centralInertia + mass * offCentre : 0.0f;
    body->SetMassData(&data);
}

// Also run after a teleport or type change, since the joint holds the place where it was made and
// only dynamic bodies get one.
void PhysicsWorld::resetFreezeJoint(BodyRecord& record) {
    if (record.freezeJoint) {
        world_->DestroyJoint(record.freezeJoint);
        record.freezeJoint = nullptr;
    }
    const BodyConstraints& frozen = record.component->constraints_;
    if (record.body->GetType() != b2_dynamicBody || (!frozen.freezeX && !frozen.freezeY)) return;
    // A joint to a static anchor makes a pushed body as stiff as a wall along the frozen axis;
    // writeBack then removes what drift the solver leaves.
    const b2Vec2 at = record.body->GetPosition();
    // With both axes frozen the body is pinned at a point but may still turn; rotation is frozen
    // separately through the fixed-rotation flag.
    if (frozen.freezeX && frozen.freezeY) {
        b2RevoluteJointDef def;
        def.Initialize(anchor_, record.body, at);
        record.freezeJoint = world_->CreateJoint(&def);
    } else {
        b2WheelJointDef def;
        // A wheel joint's axis is the direction left free, so freezing x passes the y axis.
        def.Initialize(anchor_, record.body, at, frozen.freezeX ? b2Vec2(0.0f, 1.0f) : b2Vec2(1.0f, 0.0f));
        record.freezeJoint = world_->CreateJoint(&def);
    }
}

void PhysicsWorld::teleport(BodyRecord& record, b2Vec2 position, float angle) {
    b2Body* body = record.body;
    // Recorded even if the body is already there, so writeBack compares with the latest pose and a
    // frozen axis holds at the new place.
    record.writtenPosition = position;
    record.writtenAngle = angle;
    record.frozenPosition = position;
    if (body->GetPosition() == position && body->GetAngle() == angle) return;
    body->SetTransform(position, angle);
    if (record.freezeJoint) resetFreezeJoint(record);
    if (body->GetType() != b2_staticBody) body->SetAwake(true);
    // The contact list still holds the contacts of the old place until the next world step, so
    // this reaches the bodies that have just lost their support.
    wakeTouching(body);
}

// Moves the object to the body's pose. World z is kept, since the body knows nothing about it.
void PhysicsWorld::writeObject(BodyRecord& record, b2Vec2 position, float angle) {
    GameObject& object = *record.object;
    const Vec3 world = object.position();
    if (world.x != position.x || world.y != position.y) object.setPosition(Vec3(position.x, position.y, world.z));
    const float turn = wrapRadians(angle - bodyAngle(object));
    // Only the difference is applied, as a turn about world z on top of the present rotation, so a
    // tilt about other axes survives. The body's angle can pass a full turn, hence the wrap.
    if (std::abs(turn) > 1e-6f) object.setRotation(glm::angleAxis(turn, Vec3(0.0f, 0.0f, 1.0f)) * object.rotation());
    record.writtenPosition = position;
    record.writtenAngle = angle;
    // Read after both writes; an earlier reading would make the next step take this write for a
    // move by code.
    record.syncedVersion = object.placementVersion();
    // Writing the body moved its colliders' objects along; that is no code move.
    for (ColliderRecord* c : record.colliders) c->seenVersion = c->collider->gameObject().placementVersion();
}

// Order matters. Moves by code come first so new fixtures are built against current poses, mass is
// settled after the last fixture change, and dispatch runs once objects hold their new placement.
// dt must be above zero, because kinematic moves divide by it.
void PhysicsWorld::step(float dt) {
    if (!world_) return;
    teleportMovedBodies();
    buildWaiting();
    for (BodyRecord* record : order_) applyBodyChanges(*record, dt);
    syncColliders();
    for (auto& record : bodies_) {
        if (record->massDirty) {
            record->massDirty = false;
            applyMass(*record);
        }
    }
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    writeBack();
    dispatch();
}

void PhysicsWorld::teleportMovedBodies() {
    for (auto& ptr : bodies_) {
        BodyRecord& record = *ptr;
        GameObject& object = *record.object;
        if (!record.body || object.placementVersion() == record.syncedVersion) continue;
        // Recorded before the finite check, so a bad position is logged once per change and not on
        // every step.
        record.syncedVersion = object.placementVersion();
        if (record.component) {
            const int depth = depthOf(object);
            if (depth != record.depth) {
                record.depth = depth;
                // Re-parenting can change the depth, which writeBack's parent-first order depends
                // on.
                orderDirty_ = true;
            }
        }
        const Vec2 position(object.position());
        if (!finite(position)) {
            reportPlacement(object);
            continue;
        }
        teleport(record, toB2(position), bodyAngle(object));
    }
}

void PhysicsWorld::buildWaiting() {
    // Bodies first, so colliders joining with them attach to them rather than to a static body.
    for (size_t i = 0; i < waitingBodies_.size(); ++i) createBody(*waitingBodies_[i]);
    waitingBodies_.clear();
    for (size_t i = 0; i < waitingColliders_.size(); ++i) {
        ColliderRecord* record = waitingColliders_[i];
        record->waiting = false;
        attach(*record);
    }
    waitingColliders_.clear();
}

void PhysicsWorld::applyBodyChanges(BodyRecord& record, float dt) {
    Body& b = *record.component;
    b2Body* body = record.body;
    // The bits are taken and cleared in one go, so each edit is applied once.
    if (uint32_t changes = std::exchange(b.changes_, 0)) {
        if (changes & Body::TypeChanged) {
            body->SetType(toB2(b.type_));
            record.massDirty = true;
            // The freeze joint depends on the type, so a new type has to make or drop it as well.
            changes |= Body::ConstraintsChanged;
        }
        if (changes & Body::ConstraintsChanged) {
            body->SetFixedRotation(b.constraints_.freezeRotation);
            record.frozenPosition = body->GetPosition();
            resetFreezeJoint(record);
            // SetFixedRotation recomputes mass from the unit-density fixtures, which discards the
            // Body's own total.
            record.massDirty = true;
        }
        // Velocities are set after the type, because Box2D ignores them on a static body and
        // zeroes them when a body becomes static.
        if (changes & Body::VelocityChanged) body->SetLinearVelocity(toB2(b.velocity_));
        if (changes & Body::AngularVelocityChanged) body->SetAngularVelocity(b.angularVelocity_ * kDegToRad);
        if (changes & Body::GravityScaleChanged) {
            body->SetGravityScale(b.gravityScale_);
            body->SetAwake(true);
        }
        if (changes & Body::MassChanged) record.massDirty = true;
        if (changes & Body::ContinuousChanged) body->SetBullet(b.continuous_);
    }
    // Whatever has gathered since the last step is applied and cleared, so a force acts for one
    // step unless it is added again.
    if (b.pendingForce_ != Vec2(0.0f)) {
        body->ApplyForceToCenter(toB2(b.pendingForce_), true);
        b.pendingForce_ = Vec2(0.0f);
    }
    if (b.pendingImpulse_ != Vec2(0.0f)) {
        body->ApplyLinearImpulseToCenter(toB2(b.pendingImpulse_), true);
        b.pendingImpulse_ = Vec2(0.0f);
    }
    // Kinematic moves travel by velocity for one step (so contacts see the motion); moves
    // beyond what one step allows are teleports.
    if (b.hasMoveTarget_) {
        b.hasMoveTarget_ = false;
        const b2Vec2 delta = toB2(b.moveTarget_) - body->GetPosition();
        // Box2D caps how far a body travels in one step; staying 2 percent under the squared cap
        // keeps rounding from cutting the move short.
        if (body->GetType() == b2_kinematicBody && delta.LengthSquared() < b2_maxTranslationSquared * 0.98f) {
            if (!record.moving) record.velocityBeforeMove = body->GetLinearVelocity();
            record.moving = true;
            // A move of 0.5 in a step of 0.02 s needs a speed of 25. writeBack puts the earlier
            // velocity back, so the move does not become lasting motion.
            body->SetLinearVelocity((1.0f / dt) * delta);
        } else {
            teleport(record, toB2(b.moveTarget_), body->GetAngle());
            // The object is moved right away too; otherwise it would still show the old place, and
            // writeBack would see no difference from the pose teleport recorded.
            writeObject(record, body->GetPosition(), body->GetAngle());
        }
    }
    if (b.hasRotationTarget_) {
        b.hasRotationTarget_ = false;
        // Taking the shortest turn means a target of 350 degrees from 0 turns back by 10.
        const float turn = wrapRadians(b.rotationTarget_ * kDegToRad - body->GetAngle());
        if (body->GetType() == b2_kinematicBody && std::abs(turn) < b2_maxRotation * 0.98f) {
            if (!record.rotating) record.angularVelocityBeforeMove = body->GetAngularVelocity();
            record.rotating = true;
            body->SetAngularVelocity(turn / dt);
        } else {
            teleport(record, body->GetPosition(), body->GetAngle() + turn);
            writeObject(record, body->GetPosition(), body->GetAngle());
        }
    }
    const BodyConstraints& frozen = b.constraints_;
    // This comes after the move targets, so a kinematic move by velocity is stopped along a frozen
    // axis, where no joint would hold it.
    if ((frozen.freezeX || frozen.freezeY) && body->GetType() != b2_staticBody) {
        b2Vec2 v = body->GetLinearVelocity();
        if (frozen.freezeX) v.x = 0.0f;
        if (frozen.freezeY) v.y = 0.0f;
        body->SetLinearVelocity(v);
    }
    // A fixed-rotation body still turns at whatever angular velocity it was given.
    if (frozen.freezeRotation) body->SetAngularVelocity(0.0f);
    // Taken after any teleport, so interpolate does not draw a slide across the jump.
    record.previousPosition = body->GetPosition();
}

void PhysicsWorld::syncColliders() {
    for (auto& ptr : colliders_) {
        ColliderRecord& record = *ptr;
        if (!record.body) continue;
        Collider& collider = *record.collider;
        GameObject& object = collider.gameObject();
        bool rebuildNeeded = collider.shapeVersion_ != record.builtShapeVersion;
        if (object.placementVersion() != record.seenVersion) {
            // Moved by code: maybe re-parented onto another body, maybe scaled or shifted on this one.
            record.seenVersion = object.placementVersion();
            if (targetFor(collider) != record.body) {
                attach(record);
                continue;
            }
            const b2Body* body = record.body->body;
            if (!placementInBody(object, fromB2(body->GetPosition()), body->GetAngle()).nearlyEquals(record.placement)) {
                rebuildNeeded = true;
            }
        }
        if (rebuildNeeded) {
            rebuild(record);
            continue;
        }
        if (object.layer() != record.layer) {
            record.layer = object.layer();
            ++fixtureChanges_;
            for (b2Fixture* f : record.fixtures) f->Refilter();
            if (record.body->body->GetType() != b2_staticBody) record.body->body->SetAwake(true);
            wakeTouching(record.body->body);
        }
        applyMaterial(record);
    }
}

void PhysicsWorld::writeBack() {
    if (orderDirty_) {
        std::stable_sort(order_.begin(), order_.end(), [](const BodyRecord* a, const BodyRecord* b) {
            // Parents come first because writing one moves its children's objects; each child is
            // then put back from its own body. Equal depths go by creation order, which keeps
            // results repeatable.
            return a->depth != b->depth ? a->depth < b->depth : a->serial < b->serial;
        });
        orderDirty_ = false;
    }
    for (BodyRecord* record : order_) {
        b2Body* body = record->body;
        if (body->GetType() == b2_staticBody) {
            record->component->velocity_ = Vec2(0.0f);
            record->component->angularVelocity_ = 0.0f;
            // A static body has no motion to write, and its component reads as standing still
            // whatever velocity was set on it.
            continue;
        }
        if (record->moving) {
            // Restored before the velocity is copied to the component below, so code reads the
            // body's own speed and not the one that carried the move.
            body->SetLinearVelocity(record->velocityBeforeMove);
            record->moving = false;
        }
        if (record->rotating) {
            body->SetAngularVelocity(record->angularVelocityBeforeMove);
            record->rotating = false;
        }
        const BodyConstraints& frozen = record->component->constraints_;
        if (frozen.freezeX || frozen.freezeY) {
            b2Vec2 p = body->GetPosition();
            b2Vec2 v = body->GetLinearVelocity();
            if (frozen.freezeX) {
                // Puts the frozen coordinate back exactly, so small solver errors cannot add up
                // over many steps.
                p.x = record->frozenPosition.x;
                v.x = 0.0f;
            }
            if (frozen.freezeY) {
                p.y = record->frozenPosition.y;
                v.y = 0.0f;
            }
            body->SetLinearVelocity(v);
            if (!(p == body->GetPosition())) body->SetTransform(p, body->GetAngle());
        }
        const b2Vec2 position = body->GetPosition();
        const float angle = body->GetAngle();
        // A mismatched version here means an ancestor was just written back: the object moved
        // with it, but its own body did not.
        if (!(position == record->writtenPosition) || angle != record->writtenAngle ||
            record->object->placementVersion() != record->syncedVersion) {
            writeObject(*record, position, angle);
        }
        record->component->velocity_ = fromB2(body->GetLinearVelocity());
        record->component->angularVelocity_ = body->GetAngularVelocity() * kRadToDeg;
    }
}

void PhysicsWorld::interpolate(float alpha) {
    for (BodyRecord* record : order_) {
        const bool smooth = record->component->interpolation_ == Interpolation::Interpolate &&
                            record->body->GetType() != b2_staticBody;
        if (smooth) {
            // Drawn between the states before and after the last step, one step behind.
            const b2Vec2 behind = (1.0f - clamp01(alpha)) * (record->previousPosition - record->body->GetPosition());
            RenderPlacement::setOffset(record->object, Vec3(behind.x, behind.y, 0.0f));
            record->hasRenderOffset = true;
        } else if (record->hasRenderOffset) {
            RenderPlacement::setOffset(record->object, Vec3(0.0f));
            record->hasRenderOffset = false;
        }
    }
}

void PhysicsWorld::gravityChanged() {
    if (!world_) return;
    world_->SetGravity(toB2(physicsSettings().gravity));
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        // Sleeping bodies are not integrated, so without this they would ignore the new gravity
        // until something touched them.
        if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
    }
}

} // namespace rt::detail
