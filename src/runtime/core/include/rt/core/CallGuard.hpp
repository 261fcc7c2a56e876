#pragma once
// The guard every call point, routine step, delayed call and designer event runs inside.
#include "rt/core/Component.hpp"

#include <exception>
#include <string_view>

namespace rt::detail {

/// Logs a failed call: one line per component and call point per second.
void reportFault(const Component* component, std::string_view where, std::string_view what);
/// Explains the exception in flight.
std::string describeCurrentException();
/// Forgets a component's rate-limit entries (it is going away).
void forgetFaults(const Component* component);
/// Forgets every entry (the engine resets: components and the clock start anew).
void forgetAllFaults();

template <class Fn>
void guarded(const Component* component, std::string_view where, Fn&& fn) {
    try {
        fn();
    } catch (...) {
        reportFault(component, where, describeCurrentException());
    }
}

} // namespace rt::detail
