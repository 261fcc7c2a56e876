#pragma once
// The player's window as they left it: its size outside fullscreen and whether it was fullscreen,
// kept in the settings store and used when the game next opens.
#include "rt/render/Window.hpp"

namespace app {

/// Sets the starting size and fullscreen from the store when it holds a usable size.
void applyRememberedWindow(rt::WindowOptions& window);
void rememberWindow(rt::WindowSize windowed, bool fullscreen);

} // namespace app
