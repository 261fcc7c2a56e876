#pragma once
// Where the window's SDL events go besides the window itself: the input devices install a handler
// here. Private to the runtime.
#include <SDL.h>

#include <functional>

namespace rt::detail {

/// Receives every SDL event the window polls, in order, during the engine's input step (and
/// while the app waits in the background). An empty function removes the handler.
void setEventHandler(std::function<void(const SDL_Event&)> handler);

} // namespace rt::detail
