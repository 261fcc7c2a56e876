/*
 * Turns faults into log lines and limits how often a repeated one appears.
 * describeCurrentException gives the text of the exception being handled, and reportFault logs a
 * text unless the same component and call point logged less than a second of unscaled time ago.
 * The forget functions drop those times.
 */
#include "rt/core/CallGuard.hpp"

#include "rt/core/GameObject.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/Ref.hpp"
#include "rt/core/Time.hpp"

#include <map>
#include <string>

namespace rt {

MissingReference::MissingReference(const char* field)
    : std::runtime_error(field ? std::string("reference '") + field + "' is missing"
                               : std::string("a reference is missing")),
      field_(field) {}

namespace detail {
namespace {
// Last time (unscaled) each component and call point logged a fault.
std::map<std::pair<const Component*, std::string>, float, std::less<>> lastReport;
constexpr float kReportInterval = 1.0f;
}

void reportFault(const Component* component, std::string_view where, std::string_view what) {
    const float now = Time::unscaledTime();
    auto key = std::make_pair(component, std::string(where));
    auto it = lastReport.find(key);
    // A dropped fault does not move the time: of faults at 10.0, 10.5 and 11.0, the first and last
    // are logged.
    if (it != lastReport.end() && now - it->second < kReportInterval) return;
    lastReport[key] = now;
    std::string line;
    if (component) {
        line = std::string(component->typeName()) + " on '" + component->gameObject().path() + "'";
    } else {
        line = "(destroyed component)";
    }
    line += ": " + std::string(where) + " stopped: " + std::string(what);
    log(line);
}

std::string describeCurrentException() {
    try {
        // Rethrowing needs an exception in flight; called outside a catch handler, this ends the
        // program.
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

// Keys hold plain addresses, so a leftover entry could silence a new component at the same
// address.
void forgetFaults(const Component* component) {
    for (auto it = lastReport.begin(); it != lastReport.end();) {
        it = it->first.first == component ? lastReport.erase(it) : std::next(it);
    }
}

void forgetAllFaults() { lastReport.clear(); }

} // namespace detail
} // namespace rt
