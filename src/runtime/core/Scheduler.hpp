#pragma once
// Running timed routines and pending delayed calls, resumed once per frame (frame step 5).
#include "rt/core/Component.hpp"
#include "rt/core/Reflect.hpp"

#include <string>
#include <vector>

namespace rt {

/// One per engine context (Engine::scheduler); instance() is the active engine's.
class Scheduler {
public:
    static Scheduler& instance();
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    void start(Component& owner, Routine routine, std::string_view name);
    void stop(const Component& owner, std::string_view name);
    void stopAll(const Component& owner);
    /// Stops the routines of every component on this object (it was deactivated).
    void stopObject(const GameObject& object);
    void invoke(Component& owner, const OpInfo& op, float delaySeconds);
    void cancelInvoke(const Component& owner, std::string_view opName);

    /// Resumes routines whose wait has ended and runs delayed calls that are due.
    void run();
    /// Drops everything (scene teardown in tests, program end).
    void clear();

private:
    struct Running {
        Ref<Component> owner;
        std::string name;
        Routine::Handle handle;
        float waitStart = 0.0f;
        uint64_t waitFrame = 0;
        bool stopped = false;
    };
    struct Delayed {
        Ref<Component> owner;
        const OpInfo* op;
        float due;
        uint64_t frame;
        bool cancelled = false;
    };

    /// Runs a routine up to its next wait; false when it has finished (or failed).
    bool resume(Running& running);
    bool waitOver(const Running& running) const;
    void release(Running& running);
    template <class Match> void stopWhere(Match match);

    std::vector<Running> running_;
    std::vector<Delayed> delayed_;
    Running* resuming_ = nullptr; ///< the routine being resumed by run(), outside running_
};

} // namespace rt
