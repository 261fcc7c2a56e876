#pragma once
// Every component type the game knows, registered once at startup.
#include "rt/core/Reflect.hpp"

namespace app {

/// Registers runtime and game components and the class-wide values shown in dumps.
void registerAll(rt::Registry& registry);

} // namespace app
