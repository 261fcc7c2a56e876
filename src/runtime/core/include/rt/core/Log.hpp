#pragma once
/// The debug log: plain text lines written to stderr and collected for state dumps.
#include <string>
#include <string_view>
#include <vector>

namespace rt {

/// Writes one line to the debug log.
void log(std::string_view line);

/// Lines logged since the previous call (used by the state dump).
std::vector<std::string> takeLogLines();

/// Whether lines also go to stderr (tests switch it off to keep output short).
void setLogEcho(bool echo);

/// Called with every line as it is logged, before anyone takes it (tests watch for faults with
/// it); nullptr removes it.
void setLogObserver(void (*observer)(std::string_view line));

} // namespace rt
