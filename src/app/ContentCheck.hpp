#pragma once
// What --check looks at beyond the loaders' own faults: the configuration files the game reads at
// start, and the values of each level that load cleanly but break play (no lives, star scores out
// of order, a next level the build list does not have, a camera box turned inside out).
#include <string>
#include <vector>

namespace app {

/// Every fault of the content folder in use (or of the given paths only): the loaders' lines,
/// then, for the whole folder, those of content/config/ and of the levels' values.
std::vector<std::string> checkContent(const std::vector<std::string>& paths);

} // namespace app
