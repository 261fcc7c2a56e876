#pragma once
/// Timed routines: C++20 coroutines that wait on the game clock.
///
///     rt::Routine Door::closeLater() {
///         co_await rt::waitSeconds(0.5f);   // scaled seconds
///         co_await rt::nextFrame();
///         close();
///     }
///     startRoutine(closeLater(), "closeLater");
///
/// A routine belongs to the component that started it and ends with it, and with its object's
/// deactivation. Every wait ends no earlier than the next frame, a 0 s wait included.
#include <coroutine>
#include <cstddef>
#include <exception>
#include <memory>
#include <utility>

namespace rt {

class AsyncLoad;

namespace detail {
/// Coroutine frames come from per-size free lists that keep what finished routines gave back,
/// so starting a routine every frame costs no heap allocation once the lists hold enough.
void* allocateRoutineFrame(std::size_t size);
void freeRoutineFrame(void* frame, std::size_t size) noexcept;
}

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, Seconds, Frame, Load } kind = Kind::None;
    float seconds = 0.0f;
    std::shared_ptr<AsyncLoad> load;
};

class Routine {
public:
    struct promise_type {
        // A user-declared constructor keeps C++20 from aggregate-initialising the promise
        // from the coroutine's own arguments.
        promise_type() {}
        static void* operator new(std::size_t size) { return detail::allocateRoutineFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { detail::freeRoutineFrame(frame, size); }
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        RoutineWait wait;
        std::exception_ptr error;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    bool valid() const { return static_cast<bool>(handle_); }
    /// Hands the coroutine frame to the caller (the scheduler owns it from then on).
    Handle release() { return std::exchange(handle_, {}); }

private:
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) noexcept { handle.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}

/// Waits this many scaled seconds (at time scale 0 a positive wait never ends).
inline detail::WaitAwaiter waitSeconds(float seconds) {
    return {{RoutineWait::Kind::Seconds, seconds, nullptr}};
}
/// Waits until the next frame.
inline detail::WaitAwaiter nextFrame() { return {{RoutineWait::Kind::Frame, 0.0f, nullptr}}; }
/// Waits until a background scene load is done.
inline detail::WaitAwaiter waitLoad(std::shared_ptr<AsyncLoad> load) {
    return {{RoutineWait::Kind::Load, 0.0f, std::move(load)}};
}

} // namespace rt
