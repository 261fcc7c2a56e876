#pragma once
/// Where the window's SDL events go besides the window itself: the input devices install a
/// handler here. SDL_Event is only named, so including this needs no SDL headers.
#include <functional>

union SDL_Event;

namespace rt::Window {

/// Receives every SDL event the window polls, in order, during the engine's input step (and
/// while the app waits in the background). An empty function removes the handler.
void setEventHandler(std::function<void(const SDL_Event&)> handler);

} // namespace rt::Window
