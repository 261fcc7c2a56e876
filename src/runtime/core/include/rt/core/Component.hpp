#pragma once
/// The base of every component: call points, enable state, routines and delayed calls.
///
/// Call points are virtual functions in lower camel case. The engine calls a point only on
/// components whose class overrides it (see callPointMask), only while the component is enabled
/// and its object active, and always inside a guard: an exception ends that one call, one line goes
/// to the log (at most once per component and call point per second) and the frame goes on.
#include "rt/core/Ref.hpp"
#include "rt/core/Routine.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace rt {

class GameObject;
class Collider;
class Scene;
struct TypeInfo;

/// Call points, also the bits of a component's call-point mask.
enum class CallPoint : uint8_t {
    Awake, Start, Update, FixedUpdate, LateUpdate, OnGUI, OnEnable, OnDisable, OnDestroy,
    OnBecameInvisible, OnContactEnter, OnContactStay, OnContactExit, OnZoneEnter, OnZoneStay,
    OnZoneExit, Count
};
const char* callPointName(CallPoint point);

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    // Call points. Each runs only while the component is enabled on an active object,
    // except onDisable and onDestroy.
    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onGUI() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onBecameInvisible() {}
    virtual void onContactEnter(GameObject& other) {}
    virtual void onContactStay(GameObject& other) {}
    virtual void onContactExit(GameObject& other) {}
    virtual void onZoneEnter(Collider& other) {}
    virtual void onZoneStay(Collider& other) {}
    virtual void onZoneExit(Collider& other) {}

    GameObject& gameObject() const { return *owner_; }
    /// Registered type, or nullptr for a class that was never registered.
    const TypeInfo* type() const { return type_; }
    /// Type name for messages: the registered name, else "component".
    std::string_view typeName() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }

    /// Starts a timed routine; it runs at once up to its first wait.
    /// name lets stopRoutines find it later.
    void startRoutine(Routine routine, std::string_view name = {});
    /// Starts the routine operation with this registered name; each start runs a new copy.
    void startRoutine(std::string_view operation);
    /// Stops every running copy started under this name.
    void stopRoutines(std::string_view name);
    void stopAllRoutines();
    /// Runs the registered operation with this name once, after delay scaled seconds.
    /// Calls are never merged.
    void invoke(std::string_view operation, float delaySeconds);
    /// Cancels pending delayed calls of this operation (all when empty).
    void cancelInvoke(std::string_view operation = {});

    /// Engine bookkeeping.
    uint32_t callPointMask() const { return mask_; }
    bool overrides(CallPoint point) const { return mask_ & (1u << static_cast<int>(point)); }

private:
    friend class GameObject;
    friend class Scene;
    friend struct ComponentAccess;

    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    uint32_t mask_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroying_ = false;
};

namespace detail {
template <class T, class Member>
constexpr bool overridden(Member T::*) { return !std::is_same_v<T, Component>; }
}

/// Which call points class T overrides; only those are stepped.
template <class T>
constexpr uint32_t callPointMask() {
    using detail::overridden;
    uint32_t mask = 0;
    auto bit = [&mask](bool on, CallPoint p) { if (on) mask |= 1u << static_cast<int>(p); };
    bit(overridden(&T::awake), CallPoint::Awake);
    bit(overridden(&T::start), CallPoint::Start);
    bit(overridden(&T::update), CallPoint::Update);
    bit(overridden(&T::fixedUpdate), CallPoint::FixedUpdate);
    bit(overridden(&T::lateUpdate), CallPoint::LateUpdate);
    bit(overridden(&T::onGUI), CallPoint::OnGUI);
    bit(overridden(&T::onEnable), CallPoint::OnEnable);
    bit(overridden(&T::onDisable), CallPoint::OnDisable);
    bit(overridden(&T::onDestroy), CallPoint::OnDestroy);
    bit(overridden(&T::onBecameInvisible), CallPoint::OnBecameInvisible);
    bit(overridden(&T::onContactEnter), CallPoint::OnContactEnter);
    bit(overridden(&T::onContactStay), CallPoint::OnContactStay);
    bit(overridden(&T::onContactExit), CallPoint::OnContactExit);
    bit(overridden(&T::onZoneEnter), CallPoint::OnZoneEnter);
    bit(overridden(&T::onZoneStay), CallPoint::OnZoneStay);
    bit(overridden(&T::onZoneExit), CallPoint::OnZoneExit);
    return mask;
}

} // namespace rt
