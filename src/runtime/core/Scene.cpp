/*
 * Runs the life of a scene's objects: creation, waking, starting, per-frame steps and destruction.
 * Awake and onEnable run when an active object comes alive, and onEnable puts the component on
 * pendingStarts_; runPendingStarts() then calls start, and step() passes over components that have
 * not started. destroy() only marks and queues, and flushDestroyed() later makes the last
 * callbacks and frees the memory. A dormant scene makes none of the waking calls, and a batch
 * holds back the waking of new objects until endBatch().
 */
#include "rt/core/Scene.hpp"

#include "rt/core/CallGuard.hpp"
#include "Scheduler.hpp"
#include "rt/core/Engine.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/Time.hpp"

#include <algorithm>

namespace rt {

struct ComponentAccess {
    static bool& awoken(Component& c) { return c.awoken_; }
    static bool& started(Component& c) { return c.started_; }
    static bool& destroying(Component& c) { return c.destroying_; }
};

namespace {
using Access = ComponentAccess;

// Lifecycle callbacks of this scene go through here. Points that the component does not override
// are skipped before the guard is entered, and points without a case do nothing.
void call(Component& c, CallPoint point) {
    if (!c.overrides(point)) return;
    detail::guarded(&c, callPointName(point), [&] {
        switch (point) {
        case CallPoint::Awake: c.awake(); break;
        case CallPoint::Start: c.start(); break;
        case CallPoint::Update: c.update(); break;
        case CallPoint::FixedUpdate: c.fixedUpdate(); break;
        case CallPoint::LateUpdate: c.lateUpdate(); break;
        case CallPoint::OnGUI: c.onGUI(); break;
        case CallPoint::OnEnable: c.onEnable(); break;
        case CallPoint::OnDisable: c.onDisable(); break;
        case CallPoint::OnDestroy: c.onDestroy(); break;
        case CallPoint::OnBecameInvisible: c.onBecameInvisible(); break;
        default: break;
        }
    });
}
}

Scene::Scene(std::string name, int buildIndex, bool dormant)
    : name_(std::move(name)), buildIndex_(buildIndex), dormant_(dormant) {}

Scene::~Scene() {
    // Tear down like a destruction of every root: onDisable and onDestroy where they are due.
    std::vector<GameObject*> all;
    for (GameObject* root : std::vector<GameObject*>(roots_)) collectDestruction(root, all);
    for (GameObject* o : all) {
        for (auto& c : o->components_) {
            // A component that was never awoken gets neither onDisable nor onDestroy, so the
            // callbacks stay paired.
            if (!o->awoken_ || !Access::awoken(*c)) continue;
            if (o->activeInHierarchy_ && c->enabled()) call(*c, CallPoint::OnDisable);
            call(*c, CallPoint::OnDestroy);
            detail::forgetFaults(c.get());
        }
    }
    roots_.clear();
    objects_.clear();
}

GameObject* Scene::createObject(std::string name, GameObject* parent) {
    // A parent from another scene is ignored and the object becomes a root of this one.
    if (parent && &parent->scene() != this) parent = nullptr;
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = object.get();
    objects_.push_back(std::move(object));
    raw->parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(raw);
    raw->activeInHierarchy_ = !dormant_ && (!parent || parent->activeInHierarchy_);
    // The new object wakes while it still has no components. Those added afterwards are woken one
    // by one in componentAdded(), which relies on awoken_ being set here.
    if (awake_ && batchDepth_ == 0 && raw->activeInHierarchy_) objectActivated(*raw);
    return raw;
}

int Scene::stepListIndex(CallPoint point) {
    switch (point) {
    case CallPoint::Update: return 0;
    case CallPoint::FixedUpdate: return 1;
    case CallPoint::LateUpdate: return 2;
    case CallPoint::OnGUI: return 3;
    default: return -1;
    }
}

// Puts the component on the list of each step it overrides, whether or not it is active or awake
// yet; step() does that filtering on each pass. On an object that is already alive it also catches
// up on awake and onEnable.
void Scene::componentAdded(Component& component) {
    if (dormant_) return;
    for (CallPoint point : {CallPoint::Update, CallPoint::FixedUpdate, CallPoint::LateUpdate, CallPoint::OnGUI}) {
        if (component.overrides(point)) stepLists_[stepListIndex(point)].push_back(&component);
    }
    GameObject& owner = component.gameObject();
    if (awake_ && batchDepth_ == 0 && owner.awoken_ && owner.activeInHierarchy_) {
        // Added to a live object: wake it at once.
        Access::awoken(component) = true;
        call(component, CallPoint::Awake);
        // awake may have disabled or destroyed the component, so both are tested again before
        // onEnable.
        if (component.enabled() && !Access::destroying(component)) {
            call(component, CallPoint::OnEnable);
            pendingStarts_.emplace_back(&component);
        }
    }
}

// Called after activeInHierarchy_ has changed, and handles both directions for this one object;
// children are not visited here. awake runs once per component whether or not it is enabled, while
// onEnable and the queued start need it enabled.
void Scene::objectActivated(GameObject& object) {
    if (!awake_ || dormant_ || object.destroying_) return;
    if (batchDepth_ > 0 && !object.awoken_) return; // wakes when the batch closes
    if (object.activeInHierarchy_) {
        object.awoken_ = true;
        for (size_t i = 0; i < object.components_.size(); ++i) {
            Component& c = *object.components_[i];
            if (!object.activeInHierarchy_) break; // a callback deactivated it again
            if (!Access::awoken(c)) {
                Access::awoken(c) = true;
                call(c, CallPoint::Awake);
            }
            if (c.enabled() && object.activeInHierarchy_) {
                call(c, CallPoint::OnEnable);
                // A component that has started before gets onEnable again on reactivation, but no
                // second start.
                if (!c.started()) pendingStarts_.emplace_back(&c);
            }
        }
    } else if (object.awoken_) {
        for (auto& c : object.components_) {
            if (Access::awoken(*c) && c->enabled()) call(*c, CallPoint::OnDisable);
        }
        Scheduler::instance().stopObject(object);
    }
}

// Expects the enabled flag to hold its new value already, since that value chooses between
// onEnable and onDisable. While the owner is asleep or inactive nothing is called;
// objectActivated() reads the flag when the owner comes alive.
void Scene::componentEnabled(Component& component) {
    GameObject& owner = component.gameObject();
    if (!awake_ || dormant_ || !owner.awoken_ || !owner.activeInHierarchy_) return;
    if (!Access::awoken(component)) {
        Access::awoken(component) = true;
        call(component, CallPoint::Awake);
    }
    if (component.enabled()) {
        call(component, CallPoint::OnEnable);
        if (!component.started()) pendingStarts_.emplace_back(&component);
    } else {
        call(component, CallPoint::OnDisable);
    }
}

void Scene::wake() {
    if (awake_ || dormant_) return;
    // Set before the loop because objectActivated() returns at once while the scene is not awake.
    awake_ = true;
    // Creation order is depth-first document order; every loaded object wakes before any start.
    const size_t count = objects_.size();
    // Objects created by an awake callback lie beyond count. They were woken by createObject(), as
    // awake_ is already true.
    for (size_t i = 0; i < count; ++i) {
        GameObject& o = *objects_[i];
        if (o.activeInHierarchy_ && !o.awoken_ && !o.destroying_) objectActivated(o);
    }
}

// Batches nest. Only the outermost one records where the new objects begin, and only its end wakes
// them.
void Scene::beginBatch() {
    if (batchDepth_++ == 0) batchFirstObject_ = objects_.size();
}

void Scene::endBatch() {
    // A scene that is not awake yet leaves its new objects to wake().
    if (batchDepth_ == 0 || --batchDepth_ > 0 || !awake_) return;
    const size_t count = objects_.size();
    // With batchFirstObject_ 10 and 13 objects, indices 10 to 12 are visited. The min covers a
    // list that has become shorter than the recorded index during the batch.
    for (size_t i = std::min(batchFirstObject_, count); i < count; ++i) {
        GameObject& o = *objects_[i];
        if (o.activeInHierarchy_ && !o.awoken_ && !o.destroying_) objectActivated(o);
    }
}

void Scene::runPendingStarts() {
    if (pendingStarts_.empty()) return;
    // A start may spawn objects whose components join the list; they start in this pass too.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i].get();
        // An entry that is disabled or inactive now is dropped, not kept: the next onEnable queues
        // it again, because it has still not started. The started test also absorbs a component
        // that was queued twice by being switched off and on.
        if (!c || c->started() || !c->isActiveAndEnabled() || Access::destroying(*c)) continue;
        // Set before the call, so a start that disables and re-enables its own component does not
        // queue itself again.
        Access::started(*c) = true;
        call(*c, CallPoint::Start);
    }
    pendingStarts_.clear();
}

namespace {
// Hook that runs before each component's onGUI, not once per pass.
void (*beforeEachGui)() = nullptr;
}

void Scene::setBeforeEachGui(void (*hook)()) { beforeEachGui = hook; }

// Call points without a step list are ignored. destroy() leaves list entries in place until
// flushDestroyed(), so a component destroyed earlier in the pass is still there to be tested and
// skipped.
void Scene::step(CallPoint point) {
    const int index = stepListIndex(point);
    if (index < 0) return;
    auto& list = stepLists_[index];
    // Components added during the pass wait for the next one.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c || !c->started() || !c->isActiveAndEnabled() || Access::destroying(*c)) continue;
        if (point == CallPoint::OnGUI && beforeEachGui) beforeEachGui();
        call(*c, point);
    }
}

// Finds inactive objects too, unlike find(). For "/A/B/C" the root name is "A" and "B/C" goes to
// findChild(). When several roots share a name, the next one is tried if the first lacks the
// child.
GameObject* Scene::findPath(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (GameObject* root : roots_) {
        if (root->name() != rootName || root->destroying_) continue;
        if (slash == std::string_view::npos) return root;
        if (GameObject* found = root->findChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// A slash anywhere makes the text a path; otherwise the first active object in creation order with
// that name is returned.
GameObject* Scene::find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        GameObject* o = findPath(nameOrPath);
        return o && o->activeInHierarchy_ ? o : nullptr;
    }
    for (const auto& o : objects_) {
        if (o->activeInHierarchy_ && !o->destroying_ && o->name() == nameOrPath) return o.get();
    }
    return nullptr;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    for (const auto& o : objects_) {
        if (o->activeInHierarchy_ && !o->destroying_ && o->tag() == tag) return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (o->activeInHierarchy_ && !o->destroying_ && o->tag() == tag) out.push_back(o.get());
    }
    return out;
}

void Scene::destroy(GameObject* object, float delaySeconds) {
    if (!object || &object->scene() != this || object->destroying_) return;
    if (delaySeconds > 0.0f) {
        // Nothing is marked yet: until the due time the object goes on running and can still be
        // found.
        delayedDestroys_.push_back({object, nullptr, Time::frameTime() + delaySeconds});
        return;
    }
    std::vector<GameObject*> subtree;
    collectDestruction(object, subtree);
    // The whole subtree is marked at once, so steps and lookups skip it from now on, though its
    // memory stays until the flush.
    for (GameObject* o : subtree) {
        o->destroying_ = true;
        for (auto& c : o->components_) Access::destroying(*c) = true;
    }
    // A child destroyed before its parent is queued as well as reached through the parent;
    // finalized_ in destroyNow() keeps it from being handled twice.
    destroyQueue_.push_back(object);
}

void Scene::destroy(Component* component) {
    if (!component || Access::destroying(*component) || &component->gameObject().scene() != this) return;
    Access::destroying(*component) = true;
    componentDestroyQueue_.push_back(component);
}

// Lists a parent before its children, so callbacks made in this order reach the parent first.
void Scene::collectDestruction(GameObject* object, std::vector<GameObject*>& out) {
    out.push_back(object);
    for (GameObject* child : object->children_) collectDestruction(child, out);
}

void Scene::flushDestroyed() {
    if (!delayedDestroys_.empty()) {
        const float now = Time::frameTime();
        std::vector<DelayedDestroy> due;
        // An entry whose target has already gone is dropped. With a frame time of 10 and a delay
        // of 2, the entry is taken by the first flush at 12 or later.
        std::erase_if(delayedDestroys_, [&](DelayedDestroy& d) {
            if (!d.object && !d.component) return true;
            if (d.dueTime > now) return false;
            due.push_back(std::move(d));
            return true;
        });
        for (auto& d : due) {
            if (GameObject* o = d.object.get()) destroy(o);
            if (Component* c = d.component.get()) destroy(c);
        }
    }
    if (destroyQueue_.empty() && componentDestroyQueue_.empty()) return;

    // onDisable/onDestroy may destroy more; keep going until nothing is queued.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // The queue is emptied into a local before the callbacks run, so what they destroy lands
        // in a fresh queue for the next round instead of changing the one being walked.
        auto components = std::exchange(componentDestroyQueue_, {});
        for (Component* c : components) {
            GameObject& owner = c->gameObject();
            if (owner.destroying_) continue; // goes with its object
            if (Access::awoken(*c)) {
                if (owner.activeInHierarchy_ && c->enabled()) call(*c, CallPoint::OnDisable);
                call(*c, CallPoint::OnDestroy);
            }
            Scheduler::instance().stopAll(*c);
            detail::forgetFaults(c);
            for (auto& list : stepLists_) std::erase(list, c);
            std::erase(pendingStarts_, Ref<Component>(c));
            // Must come last, as it frees the component; the lists above hold pointers to it and
            // have to let go first.
            std::erase_if(owner.components_, [c](const auto& p) { return p.get() == c; });
        }
        auto objects = std::exchange(destroyQueue_, {});
        destroyNow(objects);
    }
}

// Works in phases: collect, make the callbacks, unlink, free. Nothing is freed until the last
// callback has returned, so a callback can still reach other objects that are going in the same
// round.
void Scene::destroyNow(const std::vector<GameObject*>& roots) {
    std::vector<GameObject*> doomed;
    for (GameObject* root : roots) {
        std::vector<GameObject*> subtree;
        collectDestruction(root, subtree);
        for (GameObject* o : subtree) {
            if (o->finalized_) continue;
            o->finalized_ = true;
            doomed.push_back(o);
        }
    }
    for (GameObject* o : doomed) {
        // Taken before the callbacks, so one that changes the active state does not alter whether
        // later components get onDisable.
        const bool wasActive = o->activeInHierarchy_;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (!o->awoken_ || !Access::awoken(c)) continue;
            if (wasActive && c.enabled()) call(c, CallPoint::OnDisable);
            call(c, CallPoint::OnDestroy);
        }
        Scheduler::instance().stopObject(*o);
    }
    for (GameObject* o : doomed) {
        // Only a surviving parent needs its child list corrected; a doomed parent goes together
        // with its list.
        if (o->parent_ && !o->parent_->finalized_) std::erase(o->parent_->children_, o);
        if (!o->parent_) std::erase(roots_, o);
        for (auto& c : o->components_) detail::forgetFaults(c.get());
    }
    // These filters look through component pointers to the owner, so they have to run before
    // objects_ releases the memory.
    for (auto& list : stepLists_) {
        std::erase_if(list, [](Component* c) { return c->gameObject().finalized_; });
    }
    std::erase_if(pendingStarts_, [](const Ref<Component>& r) { return !r || r->gameObject().finalized_; });
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->finalized_; });
}

void destroy(GameObject* object, float delaySeconds) {
    if (object) object->scene().destroy(object, delaySeconds);
}

void destroy(Component* component) {
    if (component) component->gameObject().scene().destroy(component);
}

Scene& activeScene() { return Engine::instance().scene(); }

} // namespace rt
