#include "Scheduler.hpp"

#include "rt/core/CallGuard.hpp"
#include "rt/core/Engine.hpp"
#include "rt/core/GameObject.hpp"
#include "rt/core/SceneManager.hpp"
#include "rt/core/Time.hpp"

#include <algorithm>

namespace rt {

Scheduler& Scheduler::instance() { return Engine::instance().scheduler(); }

Scheduler::~Scheduler() { clear(); }

void Scheduler::start(Component& owner, Routine routine, std::string_view name) {
    if (!routine.valid()) return;
    Running running{&owner, std::string(name), routine.release()};
    if (resume(running)) {
        running_.push_back(std::move(running));
    } else {
        release(running);
    }
}

bool Scheduler::resume(Running& running) {
    auto& promise = running.handle.promise();
    promise.wait = {};
    running.handle.resume();
    if (promise.error) {
        const auto error = std::exchange(promise.error, nullptr);
        try {
            std::rethrow_exception(error);
        } catch (...) {
            Component* owner = running.owner.get();
            detail::reportFault(owner, "routine " + (running.name.empty() ? std::string("(unnamed)") : running.name),
                                detail::describeCurrentException());
        }
        return false;
    }
    if (running.handle.done()) return false;
    running.waitStart = Time::frameTime();
    running.waitFrame = Time::frameCount();
    return true;
}

bool Scheduler::waitOver(const Running& running) const {
    // Every wait ends no earlier than the frame after the one it began in.
    if (Time::frameCount() <= running.waitFrame) return false;
    const RoutineWait& wait = running.handle.promise().wait;
    switch (wait.kind) {
    case RoutineWait::Kind::Seconds: return Time::frameTime() - running.waitStart >= wait.seconds;
    case RoutineWait::Kind::Load: return !wait.load || wait.load->isDone();
    case RoutineWait::Kind::Frame:
    case RoutineWait::Kind::None: return true;
    }
    return true;
}

void Scheduler::release(Running& running) {
    if (running.handle) running.handle.destroy();
    running.handle = {};
}

template <class Match>
void Scheduler::stopWhere(Match match) {
    for (auto& r : running_) {
        if (match(r)) r.stopped = true;
    }
    // A routine may stop itself while it runs; it is finished when it next suspends.
    if (resuming_ && match(*resuming_)) resuming_->stopped = true;
}

void Scheduler::stop(const Component& owner, std::string_view name) {
    stopWhere([&](const Running& r) { return r.owner.get() == &owner && r.name == name; });
}

void Scheduler::stopAll(const Component& owner) {
    stopWhere([&](const Running& r) { return r.owner.get() == &owner; });
}

void Scheduler::stopObject(const GameObject& object) {
    stopWhere([&](const Running& r) {
        const Component* owner = r.owner.get();
        return owner && &owner->gameObject() == &object;
    });
}

void Scheduler::invoke(Component& owner, const OpInfo& op, float delaySeconds) {
    const float due = Time::frameTime() + std::max(0.0f, delaySeconds);
    Delayed call{&owner, &op, due, Time::frameCount()};
    // Keep the list ordered by due time; equal times run in the order they were scheduled.
    auto at = std::upper_bound(delayed_.begin(), delayed_.end(), due,
                               [](float t, const Delayed& d) { return t < d.due; });
    delayed_.insert(at, std::move(call));
}

void Scheduler::cancelInvoke(const Component& owner, std::string_view opName) {
    for (auto& d : delayed_) {
        if (d.owner.get() == &owner && (opName.empty() || d.op->name == opName)) d.cancelled = true;
    }
}

void Scheduler::run() {
    const size_t count = running_.size();
    for (size_t i = 0; i < count; ++i) {
        // Index access: a resumed routine may start others, which appends to running_.
        if (running_[i].stopped || !running_[i].owner) continue;
        if (!waitOver(running_[i])) continue;
        // Resume a copy: the routine may start others, and push_back may move running_.
        Running current = running_[i];
        running_[i].handle = {};
        running_[i].stopped = true;
        resuming_ = &current;
        const bool alive = resume(current);
        resuming_ = nullptr;
        if (alive && !current.stopped) {
            running_[i] = std::move(current);
        } else {
            release(current);
        }
    }
    std::erase_if(running_, [this](Running& r) {
        if (r.stopped || !r.owner) {
            release(r);
            return true;
        }
        return false;
    });

    const float now = Time::frameTime();
    const uint64_t frame = Time::frameCount();
    // A call is due once its time has come, and never in the frame that scheduled it. Calls
    // scheduled while these run land in delayed_ and wait for a later frame.
    auto isDue = [&](const Delayed& d) { return d.due <= now && d.frame < frame; };
    std::vector<Delayed> due;
    if (std::any_of(delayed_.begin(), delayed_.end(), isDue)) {
        std::copy_if(delayed_.begin(), delayed_.end(), std::back_inserter(due), isDue);
        std::erase_if(delayed_, isDue);
    }
    for (auto& call : due) {
        if (call.cancelled) continue;
        if (Component* owner = call.owner.get()) {
            detail::guarded(owner, "delayed call " + call.op->name,
                            [&] { call.op->call(*owner, Value{}); });
        }
    }
    std::erase_if(delayed_, [](const Delayed& d) { return d.cancelled || !d.owner; });
}

void Scheduler::clear() {
    for (auto& r : running_) release(r);
    resuming_ = nullptr;
    running_.clear();
    delayed_.clear();
}

// Component's routine and delayed-call operations, here beside the scheduler they use.

void Component::startRoutine(Routine routine, std::string_view name) {
    Scheduler::instance().start(*this, std::move(routine), name);
}

void Component::stopRoutines(std::string_view name) { Scheduler::instance().stop(*this, name); }

void Component::stopAllRoutines() { Scheduler::instance().stopAll(*this); }

} // namespace rt
