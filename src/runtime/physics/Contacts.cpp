// Contact bookkeeping, callback delivery, layer filtering and overlap queries of the physics world.
#include "rt/core/CallGuard.hpp"
#include "World.hpp"

#include <algorithm>

namespace rt::detail {
namespace {
ColliderRecord* recordOf(b2Fixture* fixture) {
    return reinterpret_cast<ColliderRecord*>(fixture->GetUserData().pointer);
}
} // namespace

bool PhysicsWorld::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    // b2Filter has 16 category bits; layers are 32, so the matrix is decided here.
    return !physicsSettings().ignores(recordOf(fixtureA)->layer, recordOf(fixtureB)->layer);
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    ColliderRecord* a = recordOf(fa);
    ColliderRecord* b = recordOf(fb);
    if (a->serial > b->serial) std::swap(a, b);
    const PairKind kind = fa->IsSensor() || fb->IsSensor() ? PairKind::Zone : PairKind::Contact;
    const PairKey key{a->serial, b->serial, kind};
    auto it = pairs_.find(key);
    if (it == pairs_.end()) {
        it = addPair(key);
        it->second.low = a;
        it->second.high = b;
    }
    ++it->second.touching;
}

std::map<PhysicsWorld::PairKey, PhysicsWorld::Pair>::iterator PhysicsWorld::addPair(const PairKey& key) {
    if (sparePairs_.empty()) return pairs_.try_emplace(key).first;
    auto node = std::move(sparePairs_.back());
    sparePairs_.pop_back();
    node.key() = key;
    node.mapped() = Pair{};
    return pairs_.insert(std::move(node)).position;
}

void PhysicsWorld::reservePairs() {
    // More pairs than a level has touching at once, so its contacts coming and going, enemies
    // walking onto new ground, allocate nothing while it plays.
    constexpr uint64_t kReserved = 128;
    sparePairs_.reserve(kReserved);
    for (auto* events : {&enters_, &stays_, &exits_}) events->reserve(kReserved);
    for (uint64_t i = sparePairs_.size(); i < kReserved; ++i) {
        sparePairs_.push_back(pairs_.extract(pairs_.try_emplace(PairKey{0, i, PairKind::Contact}).first));
    }
}

std::map<PhysicsWorld::PairKey, PhysicsWorld::Pair>::iterator PhysicsWorld::endPair(std::map<PairKey, Pair>::iterator it) {
    const auto next = std::next(it);
    sparePairs_.push_back(pairs_.extract(it));
    return next;
}

void PhysicsWorld::EndContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    uint64_t a = recordOf(fa)->serial;
    uint64_t b = recordOf(fb)->serial;
    if (a > b) std::swap(a, b);
    const PairKind kind = fa->IsSensor() || fb->IsSensor() ? PairKind::Zone : PairKind::Contact;
    if (auto it = pairs_.find(PairKey{a, b, kind}); it != pairs_.end() && it->second.touching > 0) {
        --it->second.touching;
    }
}

PhysicsWorld::Side PhysicsWorld::sideOf(const ColliderRecord& record) const {
    Side side;
    side.collider = record.collider;
    side.serial = record.serial;
    GameObject* own = &record.collider->gameObject();
    GameObject* bodyObject = record.body && record.body->component ? record.body->object : nullptr;
    side.bodyObject = bodyObject != own ? bodyObject : nullptr;
    side.contactObject = bodyObject ? bodyObject : own;
    return side;
}

PhysicsWorld::Event PhysicsWorld::eventOf(Phase phase, const PairKey& key, const Pair& pair) const {
    Event event{phase, key, sideOf(*pair.low), sideOf(*pair.high)};
    if (phase == Phase::Exit) {
        event.tellA = pair.toldLow;
        event.tellB = pair.toldHigh;
    }
    return event;
}

void PhysicsWorld::dispatch() {
    // Counting happened inside the step; the pairs are read only now. A pair whose fixtures were
    // rebuilt before the step and touch again after it simply stays.
    enters_.clear();
    stays_.clear();
    exits_.clear();
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        Pair& pair = it->second;
        if (pair.touching > 0) {
            (pair.reported ? stays_ : enters_).push_back(eventOf(pair.reported ? Phase::Stay : Phase::Enter, it->first, pair));
            pair.reported = true;
            ++it;
        } else {
            if (pair.toldLow || pair.toldHigh) exits_.push_back(eventOf(Phase::Exit, it->first, pair));
            it = endPair(it);
        }
    }
    // All enters, then stays, then exits. Callbacks may end or start other pairs; those are
    // delivered from their own lists, so these are never changed while they are walked.
    deliver(enters_);
    deliver(stays_);
    deliver(exits_);
}

void PhysicsWorld::takeEndedPairs(std::vector<Event>& out, const ColliderRecord* leaving) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        Pair& pair = it->second;
        if (pair.touching > 0 && pair.low != leaving && pair.high != leaving) {
            ++it;
            continue;
        }
        if (pair.toldLow || pair.toldHigh) out.push_back(eventOf(Phase::Exit, it->first, pair));
        it = endPair(it);
    }
}

void PhysicsWorld::deliver(const std::vector<Event>& events) {
    for (const Event& event : events) deliver(event);
}

void PhysicsWorld::deliver(const Event& event) {
    static constexpr CallPoint zonePoints[] = {CallPoint::OnZoneEnter, CallPoint::OnZoneStay, CallPoint::OnZoneExit};
    static constexpr CallPoint contactPoints[] = {CallPoint::OnContactEnter, CallPoint::OnContactStay,
                                                  CallPoint::OnContactExit};
    const bool zone = event.key.kind == PairKind::Zone;
    const CallPoint point = (zone ? zonePoints : contactPoints)[static_cast<int>(event.phase)];
    auto current = [](const Side& side) {
        return side.collider->record_ && side.collider->record_->serial == side.serial;
    };
    // An enter or stay is void once either collider has left (its exit was delivered then).
    auto stillTouching = [&] { return current(event.a) && current(event.b); };
    auto tell = [&](const Side& self, const Side& other) {
        for (GameObject* receiver : {&self.collider->gameObject(), self.bodyObject}) {
            if (!receiver || !receiver->activeInHierarchy() || receiver->destroying()) continue;
            // Index loop: a callback may add components to the object.
            for (size_t i = 0; i < receiver->components().size(); ++i) {
                Component* c = receiver->components()[i].get();
                if (!c->overrides(point) || !c->isActiveAndEnabled()) continue;
                guarded(c, callPointName(point), [&] {
                    switch (point) {
                    case CallPoint::OnZoneEnter: c->onZoneEnter(*other.collider); break;
                    case CallPoint::OnZoneStay: c->onZoneStay(*other.collider); break;
                    case CallPoint::OnZoneExit: c->onZoneExit(*other.collider); break;
                    case CallPoint::OnContactEnter: c->onContactEnter(*other.contactObject); break;
                    case CallPoint::OnContactStay: c->onContactStay(*other.contactObject); break;
                    case CallPoint::OnContactExit: c->onContactExit(*other.contactObject); break;
                    default: break;
                    }
                });
            }
        }
    };
    if (event.phase == Phase::Exit) {
        if (event.tellA) tell(event.a, event.b);
        if (event.tellB) tell(event.b, event.a);
        return;
    }
    // Each side is marked before it is told, so a callback that ends the pair from inside its
    // own enter still hears the exit, and a side whose enter never came hears none.
    auto told = [&](bool low) {
        if (event.phase != Phase::Enter) return;
        if (auto it = pairs_.find(event.key); it != pairs_.end()) (low ? it->second.toldLow : it->second.toldHigh) = true;
    };
    if (!stillTouching()) return;
    told(true);
    tell(event.a, event.b);
    if (!stillTouching()) return;
    told(false);
    tell(event.b, event.a);
}

void PhysicsWorld::layerCollisionChanged(int layerA, int layerB) {
    if (!world_) return;
    // Refiltering flags the contacts for the filter at the next step (ending those now refused)
    // and touches the proxies so that newly allowed pairs are found; sleeping bodies would miss
    // both.
    for (auto& record : colliders_) {
        if (!record->body || (record->layer != layerA && record->layer != layerB)) continue;
        for (b2Fixture* f : record->fixtures) f->Refilter();
        b2Body* body = record->body->body;
        if (body->GetType() != b2_staticBody) body->SetAwake(true);
    }
}

namespace {

// Calls hit(record) for every collider on a layer in mask whose fixture overlaps the circle
// (triggers only when queries see them), skipping fixtures whose record skip(record) refuses
// before their shape is tested. The broad phase names each child of a chain separately, so a
// long line is tested only where it comes near the circle.
/// The circle of a query as Box2D tests it, with its bounding box.
struct CircleProbe {
    b2CircleShape circle;
    b2Transform identity;
    b2AABB box;

    CircleProbe(Vec2 point, float radius) {
        circle.m_p.Set(point.x, point.y);
        circle.m_radius = radius;
        identity.SetIdentity();
        box.lowerBound.Set(point.x - radius, point.y - radius);
        box.upperBound.Set(point.x + radius, point.y + radius);
    }
    bool overlaps(const b2Fixture& fixture, int32 child) const {
        return b2TestOverlap(box, fixture.GetAABB(child)) &&
               b2TestOverlap(&circle, 0, fixture.GetShape(), child, identity, fixture.GetBody()->GetTransform());
    }
};

template <class Skip, class Hit>
void queryCircle(const b2World& world, Vec2 point, float radius, LayerMask mask, Skip skip, Hit hit) {
    const CircleProbe probe(point, radius);
    struct Query {
        const b2BroadPhase& broadPhase;
        const CircleProbe& probe;
        LayerMask mask;
        bool triggers;
        Skip& skip;
        Hit& hit;
        bool QueryCallback(int32 proxyId) {
            const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase.GetUserData(proxyId));
            b2Fixture* fixture = proxy->fixture;
            const ColliderRecord* record = recordOf(fixture);
            if (skip(*record) || !mask.contains(record->collider->gameObject().layer())) return true;
            if (fixture->IsSensor() && !triggers) return true;
            if (probe.overlaps(*fixture, proxy->childIndex)) hit(*record);
            return true;
        }
    } query{world.GetContactManager().m_broadPhase, probe, mask, physicsSettings().queriesHitTriggers, skip, hit};
    world.GetContactManager().m_broadPhase.Query(&query, probe.box);
}

bool queryable(Vec2 point, float radius) {
    return radius > 0.0f && std::isfinite(radius) && std::isfinite(point.x) && std::isfinite(point.y);
}

}

void PhysicsWorld::overlapCircle(Vec2 point, float radius, LayerMask mask, std::vector<Collider*>& out) {
    out.clear();
    if (!world_ || !queryable(point, radius)) return;
    buildWaiting();
    queryHits_.clear();
    auto seen = [this](const ColliderRecord& record) {
        return std::any_of(queryHits_.begin(), queryHits_.end(), [&](const QueryHit& h) { return h.serial == record.serial; });
    };
    queryCircle(*world_, point, radius, mask, seen,
                [this](const ColliderRecord& record) { queryHits_.push_back({record.serial, record.collider}); });
    std::sort(queryHits_.begin(), queryHits_.end(), [](const QueryHit& a, const QueryHit& b) { return a.serial < b.serial; });
    for (const QueryHit& hit : queryHits_) out.push_back(hit.collider);
}

void PhysicsWorld::refreshLayerIndex() {
    if (indexedChanges_ == fixtureChanges_) return;
    indexedChanges_ = fixtureChanges_;
    for (LayerEntry& entry : layerIndex_) {
        entry.records.clear();
        entry.shapes = 0;
    }
    for (const auto& record : colliders_) {
        if (record->fixtures.empty() || record->layer < 0 || record->layer >= 32) continue;
        LayerEntry& entry = layerIndex_[static_cast<size_t>(record->layer)];
        entry.records.push_back(record.get());
        for (const b2Fixture* f : record->fixtures) entry.shapes += f->GetShape()->GetChildCount();
    }
}

Collider* PhysicsWorld::firstOverlap(Vec2 point, float radius, LayerMask mask) {
    if (!world_ || !queryable(point, radius)) return nullptr;
    buildWaiting();
    // The earliest joined collider wins, so only the best hit so far is kept: nothing is
    // gathered or sorted, and a fixture that could not beat it is not tested.
    QueryHit best{UINT64_MAX, nullptr};
    // A probe for layers with few shapes (an enemy's sight looking for the character) tests
    // those shapes directly: the broad phase would visit everything else near the circle too,
    // and that grows with the level's crowds.
    constexpr int kDirectShapes = 32;
    refreshLayerIndex();
    int shapes = 0;
    for (int layer = 0; layer < 32 && shapes <= kDirectShapes; ++layer) {
        if (mask.contains(layer)) shapes += layerIndex_[static_cast<size_t>(layer)].shapes;
    }
    if (shapes <= kDirectShapes) {
        const CircleProbe probe(point, radius);
        const bool triggers = physicsSettings().queriesHitTriggers;
        for (int layer = 0; layer < 32; ++layer) {
            if (!mask.contains(layer)) continue;
            for (const ColliderRecord* record : layerIndex_[static_cast<size_t>(layer)].records) {
                if (record->serial >= best.serial) break; // in joining order: the rest joined later still
                if (!mask.contains(record->collider->gameObject().layer())) continue;
                bool hit = false;
                for (size_t f = 0; f < record->fixtures.size() && !hit; ++f) {
                    b2Fixture* fixture = record->fixtures[f];
                    if ((fixture->IsSensor() && !triggers) || !fixture->GetBody()->IsEnabled()) continue;
                    for (int32 child = 0; child < fixture->GetShape()->GetChildCount() && !hit; ++child) {
                        hit = probe.overlaps(*fixture, child);
                    }
                }
                if (hit) {
                    best = {record->serial, record->collider};
                    break;
                }
            }
        }
        return best.collider;
    }
    queryCircle(*world_, point, radius, mask, [&best](const ColliderRecord& record) { return record.serial >= best.serial; },
                [&best](const ColliderRecord& record) { best = {record.serial, record.collider}; });
    return best.collider;
}

} // namespace rt::detail
