/*
 * Passes each line to stderr, to an optional observer and to a list that takeLogLines() hands over
 * and empties; the state is shared without a lock.
 */
#include "rt/core/Log.hpp"

#include <cstdio>

namespace rt {
namespace {
std::vector<std::string> pendingLines;
bool echoToStderr = true;
void (*lineObserver)(std::string_view) = nullptr;
constexpr size_t kMaxPendingLines = 10000; // a runaway logger must not grow memory without bound
}

void log(std::string_view line) {
    if (echoToStderr) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
    if (lineObserver) lineObserver(line);
    // Once the list is full, new lines are still echoed and observed but no longer kept.
    if (pendingLines.size() < kMaxPendingLines) {
        pendingLines.emplace_back(line);
    }
}

std::vector<std::string> takeLogLines() {
    std::vector<std::string> lines;
    lines.swap(pendingLines);
    return lines;
}

void setLogEcho(bool echo) { echoToStderr = echo; }

void setLogObserver(void (*observer)(std::string_view line)) { lineObserver = observer; }

} // namespace rt
