/*
 * Links a component to the scene around it. Changes of the enabled flag go to the scene, while
 * routines and delayed calls are looked up by name in the component's type record and then handed
 * to the shared Scheduler. A name that isn't found, or whose operation can't run without an
 * argument, is logged and dropped.
 */
#include "rt/core/Component.hpp"

#include "Scheduler.hpp"
#include "rt/core/GameObject.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/core/Scene.hpp"

namespace rt {

// The enum's value is the index, so the table must keep the enumerators' order; a value past its
// 16 names gives "?".
const char* callPointName(CallPoint point) {
    static const char* const names[] = {
        "awake", "start", "update", "fixedUpdate", "lateUpdate", "onGUI", "onEnable", "onDisable",
        "onDestroy", "onBecameInvisible", "onContactEnter", "onContactStay", "onContactExit",
        "onZoneEnter", "onZoneStay", "onZoneExit"};
    const auto i = static_cast<size_t>(point);
    return i < std::size(names) ? names[i] : "?";
}

std::string_view Component::typeName() const {
    return type_ ? std::string_view(type_->name) : std::string_view("component");
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

// The scene hears of real changes only. The flag is stored first, so isActiveAndEnabled() already
// gives the new answer while the scene reacts.
void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (owner_) owner_->scene().componentEnabled(*this);
}

namespace {
const OpInfo* findOp(const Component& c, std::string_view operation, const char* use) {
    const OpInfo* op = c.type() ? c.type()->op(operation) : nullptr;
    if (!op) {
        log(std::string(c.typeName()) + " on '" + c.gameObject().path() + "': " + use + " '" +
            std::string(operation) + "' is not an operation of this component");
    }
    return op;
}
}

void Component::startRoutine(std::string_view operation) {
    const OpInfo* op = findOp(*this, operation, "routine");
    if (!op) return;
    // makeRoutine() gets an empty Value below, so an operation that takes an argument is turned
    // away here.
    if (!op->routine || op->arg != ArgKind::None) {
        log(std::string(typeName()) + ": '" + op->name + "' is not a routine without arguments");
        return;
    }
    Scheduler::instance().start(*this, op->makeRoutine(*this, Value{}), op->name);
}

void Component::invoke(std::string_view operation, float delaySeconds) {
    const OpInfo* op = findOp(*this, operation, "delayed call");
    if (!op) return;
    if (op->arg != ArgKind::None) {
        log(std::string(typeName()) + ": delayed call '" + op->name + "' needs an argument");
        return;
    }
    Scheduler::instance().invoke(*this, *op, delaySeconds);
}

void Component::cancelInvoke(std::string_view operation) {
    Scheduler::instance().cancelInvoke(*this, operation);
}

} // namespace rt
