#include "rt/render/Animation.hpp"

#include "rt/core/DesignerEvent.hpp"
#include "rt/core/FieldCodecs.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/Time.hpp"
#include "rt/render/SpriteRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <set>

namespace rt {
namespace {

/// Content faults found while playing (unknown parameters, states, event targets) are logged once
/// per asset and name: many objects share one asset and set parameters every frame.
void logOnce(const std::string& key, const std::string& line) {
    // The set lives as long as the process, so a message stays silenced even after a restart or an
    // asset swap.
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(key).second) log(line);
}

const char* parameterTypeName(AnimationParameterType type) {
    switch (type) {
    case AnimationParameterType::Bool: return "bool";
    case AnimationParameterType::Int: return "int";
    case AnimationParameterType::Float: return "float";
    case AnimationParameterType::Trigger: return "trigger";
    }
    return "?";
}

// A state machine can loop many times in one long step; beyond this many loops the events
// of the skipped loops are dropped rather than stalling the frame.
constexpr int kMaxEventLoopsPerStep = 8;
// Frame times accumulate rounding; this keeps 0.1 s at 10 frames per second on frame 1, not 0.
constexpr float kFrameEpsilon = 1e-4f;

} // namespace

// Restarts even when the same asset is passed again, and writes the output at once so the first
// frame shows without waiting for update().
void AnimationController::setController(AnimationControllerAssetPtr asset) {
    controller = std::move(asset);
    restart();
    applyOutput();
}

// Drops all playback state and rebuilds it from the assigned asset. Parameters return to their
// defaults, and events look up their targets afresh, including those already reported as faulty.
// Without an asset the state stays -1, which the readers below treat as nothing playing.
void AnimationController::restart() {
    active_ = controller;
    values_.clear();
    eventTargets_.clear();
    state_ = -1;
    stateTime_ = 0.0f;
    if (!active_) return;
    // Index i here is index i in the asset's parameters, and conditions rely on that to read
    // values without a name lookup.
    values_.resize(active_->parameters.size());
    for (size_t i = 0; i < values_.size(); ++i) {
        const AnimationParameter& p = active_->parameters[i];
        // The slots are bool, int and float; the parameter's type decides which one is used, and a
        // trigger shares the bool slot.
        values_[i] = {p.boolDefault, p.intDefault, p.floatDefault};
    }
    eventTargets_.resize(static_cast<size_t>(active_->eventCount));
    enter(active_->defaultState);
}

// Entering the state that is already playing rewinds it and still counts as a change. The serial
// rises on each entry, so fireEvents() notices a re-entry that the state index alone would not
// show.
void AnimationController::enter(int state) {
    state_ = state;
    stateTime_ = 0.0f;
    ++stateSerial_;
}

// Lookup shared by the getters and setters. A name that exists with another type counts as
// missing, so setFloat on an int parameter is logged and ignored. Failure gives null, which the
// getters turn into false or 0. This overload reads active_ as it is, so getters see a newly
// assigned controller only after something restarts playback.
const AnimationController::ParameterValue* AnimationController::parameter(std::string_view name, AnimationParameterType type,
                                                                          const char* use) const {
    if (!active_) {
        logOnce("no asset/" + gameObject().path(), "AnimationController on '" + gameObject().path() +
                                                       "' has no controller asset; " + use + " '" + std::string(name) + "' ignored");
        return nullptr;
    }
    const int index = active_->parameterIndex(name);
    if (index < 0 || active_->parameters[index].type != type) {
        logOnce(active_->name + "/" + std::string(name) + "/" + parameterTypeName(type),
                "animation controller '" + active_->name + "' has no " + parameterTypeName(type) + " parameter '" +
                    std::string(name) + "'");
        return nullptr;
    }
    return &values_[index];
}

AnimationController::ParameterValue* AnimationController::parameter(std::string_view name, AnimationParameterType type,
                                                                    const char* use) {
    // Restart before writing; otherwise the next update() would find the new asset, restart and
    // put the value just set back to its default.
    if (controller != active_) restart();
    // as_const selects the const overload; without it this function would call itself. Casting the
    // result back is valid because this object is not const here.
    return const_cast<ParameterValue*>(std::as_const(*this).parameter(name, type, use));
}

void AnimationController::setBool(std::string_view name, bool value) {
    if (auto* p = parameter(name, AnimationParameterType::Bool, "setBool")) p->b = value;
}
bool AnimationController::getBool(std::string_view name) const {
    const auto* p = parameter(name, AnimationParameterType::Bool, "getBool");
    return p && p->b;
}
void AnimationController::setInteger(std::string_view name, int value) {
    if (auto* p = parameter(name, AnimationParameterType::Int, "setInteger")) p->i = value;
}
int AnimationController::getInteger(std::string_view name) const {
    const auto* p = parameter(name, AnimationParameterType::Int, "getInteger");
    return p ? p->i : 0;
}
void AnimationController::setFloat(std::string_view name, float value) {
    if (auto* p = parameter(name, AnimationParameterType::Float, "setFloat")) p->f = value;
}
float AnimationController::getFloat(std::string_view name) const {
    const auto* p = parameter(name, AnimationParameterType::Float, "getFloat");
    return p ? p->f : 0.0f;
}
// The flag stays set until a transition that tests it is taken, resetTrigger() clears it, playback
// restarts, or update() clears it for an asset with resetUnusedTriggers.
void AnimationController::setTrigger(std::string_view name) {
    if (auto* p = parameter(name, AnimationParameterType::Trigger, "setTrigger")) p->b = true;
}
void AnimationController::resetTrigger(std::string_view name) {
    if (auto* p = parameter(name, AnimationParameterType::Trigger, "resetTrigger")) p->b = false;
}
bool AnimationController::getTrigger(std::string_view name) const {
    const auto* p = parameter(name, AnimationParameterType::Trigger, "getTrigger");
    return p && p->b;
}

// Jumps to a state without looking at transitions or conditions, and rewinds it if it is already
// current. Parameters and pending triggers keep their values unless a changed asset forces a
// restart first. An unknown name does not change the state.
void AnimationController::play(std::string_view stateName) {
    if (controller != active_) restart();
    if (!active_) {
        logOnce("no asset/" + gameObject().path(), "AnimationController on '" + gameObject().path() +
                                                       "' has no controller asset; play '" + std::string(stateName) + "' ignored");
        return;
    }
    const int index = active_->stateIndex(stateName);
    if (index < 0) {
        logOnce(active_->name + "/state/" + std::string(stateName),
                "animation controller '" + active_->name + "' has no state '" + std::string(stateName) + "'");
        return;
    }
    enter(index);
    applyOutput();
}

const std::string& AnimationController::currentState() const {
    static const std::string none;
    return active_ && state_ >= 0 ? active_->states[state_].name : none;
}

// The time is not wrapped, so the whole part counts finished loops: 3 s into a 2 s clip gives 1.5.
// An exit time above 1 therefore waits for a later loop.
float AnimationController::normalizedTime() const {
    if (!active_ || state_ < 0) return 0.0f;
    const float length = active_->states[state_].length;
    // A state without length has nothing left to play.
    return length > 0.0f ? stateTime_ / length : 1.0f;
}

// With 4 frames at 10 per second, 0.95 s gives floor(9.5001) = 9: a looping state shows frame 9 %
// 4 = 1, any other holds the last frame, 3. The result is -1 when there is no frame to show.
int AnimationController::frameIndex() const {
    if (!active_ || state_ < 0) return -1;
    const AnimationState& state = active_->states[state_];
    const int count = static_cast<int>(state.frames.size());
    if (count == 0) return -1;
    const int frame = static_cast<int>(std::floor(stateTime_ * state.fps + kFrameEpsilon));
    return state.loop ? frame % count : std::min(frame, count - 1);
}

Sprite AnimationController::currentSprite() const {
    const int frame = frameIndex();
    return frame < 0 ? Sprite() : active_->states[state_].frames[frame];
}

void AnimationController::awake() {
    if (controller != active_) restart();
    applyOutput();
}

// Events run before transitions, so a parameter set by an event can cause a transition in the same
// step. Output comes after both and so shows the state just entered.
void AnimationController::update() {
    if (controller != active_) restart();
    if (!active_ || state_ < 0) return;
    const AnimationControllerAssetPtr keepAlive = active_; // an event may swap the asset
    const float step = Time::deltaTime() * speed * active_->states[state_].speed;
    if (step > 0.0f) {
        const float from = stateTime_;
        stateTime_ += step;
        fireEvents(from, stateTime_);
        // If an event swapped the asset, the rest of this step belongs to the old one; stop before
        // transitions and trigger clearing touch the new values.
        if (active_ != keepAlive || state_ < 0) return;
    } else if (step < 0.0f) {
        // Playing backwards fires no events and stops at the start of the clip, even in a looping
        // state.
        stateTime_ = std::max(0.0f, stateTime_ + step);
    }
    takeTransitions();
    applyOutput();
    // Clearing has to follow takeTransitions(), so that a trigger gets one chance to be used
    // before it expires.
    if (active_->resetUnusedTriggers) {
        for (size_t i = 0; i < values_.size(); ++i) {
            if (active_->parameters[i].type == AnimationParameterType::Trigger) values_[i].b = false;
        }
    }
}

// The half-open range gives an event on the border of two steps to the later one alone: with steps
// 0 to 0.5 and 0.5 to 1, an event at 0.5 fires in the second.
void AnimationController::fireEvents(float from, float to) {
    const AnimationState& state = active_->states[state_];
    if (state.events.empty()) return;
    // An event may call play(). The remaining events belong to the state that was left, so a
    // changed serial ends the loop.
    const uint32_t serial = stateSerial_;
    // Events fire when the clip time passes them: at from <= time < to, once per loop.
    if (!state.loop || state.length <= 0.0f) {
        for (const AnimationEvent& event : state.events) {
            if (event.time >= from && event.time < to) {
                fireEvent(event);
                if (stateSerial_ != serial) return;
            }
        }
        return;
    }
    // Take length 1, a step from 0.9 to 1.2 and an event at 0.1. The first pass starts at 0 and
    // tests 0.1, which is before the step; the second starts at 1 and tests 1.1, which fires.
    float loopStart = std::floor(from / state.length) * state.length;
    for (int loops = 0; loopStart < to && loops < kMaxEventLoopsPerStep; ++loops, loopStart += state.length) {
        for (const AnimationEvent& event : state.events) {
            const float at = loopStart + event.time;
            if (at >= from && at < to) {
                fireEvent(event);
                if (stateSerial_ != serial) return;
            }
        }
    }
}

void AnimationController::fireEvent(const AnimationEvent& event) {
    EventTarget& target = eventTargets_[event.index];
    if (target.reported) return;
    Component* component = target.component.get();
    if (!component || !target.op) {
        target.op = nullptr;
        for (const auto& c : gameObject().components()) {
            const TypeInfo* type = c->type();
            if (!type || (!event.component.empty() && type->name != event.component && type->shortName != event.component)) {
                continue;
            }
            if (const OpInfo* op = type->op(event.operation)) {
                component = c.get();
                target.op = op;
                break;
            }
        }
        const std::string where = "AnimationController on '" + gameObject().path() + "': animation event '" +
                                  event.operation + "' in state '" + active_->states[state_].name + "'";
        if (!target.op) {
            target.reported = true;
            log(where + " finds no component" + (event.component.empty() ? "" : " '" + event.component + "'") +
                " with that operation");
            return;
        }
        const Json& a = event.arg;
        bool fits = true;
        switch (target.op->arg) {
        case ArgKind::None: fits = a.is_null(); target.arg = Value{}; break;
        case ArgKind::Int: {
            const auto whole = a.is_number_integer() ? detail::wholeNumber(a) : std::nullopt;
            fits = whole && *whole >= INT32_MIN && *whole <= INT32_MAX;
            if (fits) target.arg = Value::ofInt(int(*whole));
            break;
        }
        case ArgKind::Float: {
            const auto number = detail::finiteFloat(a);
            fits = number.has_value();
            if (fits) target.arg = Value::ofFloat(*number);
            break;
        }
        case ArgKind::Bool: fits = a.is_boolean(); if (fits) target.arg = Value::ofBool(a.get<bool>()); break;
        case ArgKind::String: fits = a.is_string(); if (fits) target.arg = Value::ofString(a.get<std::string>()); break;
        case ArgKind::Object: fits = false; break;
        }
        if (!fits) {
            target.reported = true;
            log(where + ": the operation needs " + argKindName(target.op->arg) + " as \"arg\"");
            return;
        }
        target.component = component;
    }
    callOperation(*component, *target.op, target.arg);
}

// All conditions must hold, so a transition without conditions passes here and waits only for its
// exit time, if it has one.
bool AnimationController::conditionsHold(const AnimationTransition& transition) const {
    using Mode = AnimationCondition::Mode;
    for (const AnimationCondition& c : transition.conditions) {
        const ParameterValue& v = values_[c.parameter];
        const bool isInt = active_->parameters[c.parameter].type == AnimationParameterType::Int;
        // Greater and Less compare an int parameter as float. Equals and NotEqual cut the
        // threshold to an int instead, so a threshold of 2.9 equals the value 2.
        const float number = isInt ? static_cast<float>(v.i) : v.f;
        bool holds = false;
        switch (c.mode) {
        case Mode::True:
        case Mode::Trigger: holds = v.b; break;
        case Mode::False: holds = !v.b; break;
        case Mode::Greater: holds = number > c.threshold; break;
        case Mode::Less: holds = number < c.threshold; break;
        case Mode::Equals: holds = isInt ? v.i == static_cast<int>(c.threshold) : number == c.threshold; break;
        case Mode::NotEqual: holds = isInt ? v.i != static_cast<int>(c.threshold) : number != c.threshold; break;
        }
        if (!holds) return false;
    }
    return true;
}

void AnimationController::takeTransitions() {
    // Document order is the priority, so data decides which of two transitions wins.
    for (const AnimationTransition& t : active_->transitions) {
        // A fromAny transition into the current state needs canTransitionToSelf; without that
        // rule, one whose conditions stay true would rewind the state on every update.
        const bool leaves = t.fromAny ? (t.to != state_ || t.canTransitionToSelf)
                                      : std::find(t.from.begin(), t.from.end(), state_) != t.from.end();
        if (!leaves) continue;
        if (t.hasExitTime && normalizedTime() < t.exitTime) continue;
        if (!conditionsHold(t)) continue;
        // Triggers are used up only once the transition is certain; clearing them during the test
        // would lose one when a later condition fails.
        for (const AnimationCondition& c : t.conditions) {
            if (c.mode == AnimationCondition::Mode::Trigger) values_[c.parameter].b = false;
        }
        enter(t.to);
        return;
    }
}

SpriteRenderer* AnimationController::renderer() {
    // A failed lookup is repeated on the next call, so a sprite renderer added later is still
    // found.
    if (!renderer_) renderer_ = gameObject().getComponent<SpriteRenderer>();
    return renderer_.get();
}

void AnimationController::applyOutput() {
    if (!active_ || state_ < 0) return;
    const AnimationState& state = active_->states[state_];
    // Frames missing from the catalogue (a run without art) leave the designer's sprite alone.
    if (const Sprite frame = currentSprite(); !frame.empty()) {
        if (SpriteRenderer* r = renderer()) r->sprite = frame;
    }
    GameObject& object = gameObject();
    // Tracks of a looping state are sampled within one loop: 3.5 s into a 2 s clip samples at 1.5
    // s.
    const float clipTime = state.loop && state.length > 0.0f ? std::fmod(stateTime_, state.length) : stateTime_;
    for (const AnimationTrack& track : state.tracks) {
        const glm::vec4 value = track.sample(clipTime);
        switch (track.property) {
        case AnimationTrack::Property::Scale: {
            // Starting from the current scale keeps the components the track does not drive, such
            // as z for a track with two. Position below works the same way.
            Vec3 scale = object.localScale();
            for (int i = 0; i < track.components; ++i) scale[i] = value[i];
            object.setLocalScale(scale);
            break;
        }
        case AnimationTrack::Property::Position: {
            Vec3 position = object.localPosition();
            for (int i = 0; i < track.components; ++i) position[i] = value[i];
            object.setLocalPosition(position);
            break;
        }
        case AnimationTrack::Property::Color:
            // Color replaces all four channels, alpha included, whatever the track's component
            // count.
            if (SpriteRenderer* r = renderer()) r->color = value;
            break;
        }
    }
}

void AnimationController::reflect(Reflect<AnimationController>& r) {
    r.field("controller", &AnimationController::controller)
        .field("speed", &AnimationController::speed)
        .op("play", &AnimationController::playOp)
        .op("setTrigger", &AnimationController::setTriggerOp)
        .op("resetTrigger", &AnimationController::resetTriggerOp);
}

void registerAnimation(Registry& registry) { registry.add<AnimationController>("rt::AnimationController"); }

} // namespace rt
