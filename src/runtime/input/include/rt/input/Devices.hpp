#pragma once
/// Keyboard, mouse, touch and game controllers: SDL events into the input state, through the
/// active InputBindings. The application installs them beside a window. SDL_Event is only named
/// here, so callers need no SDL headers.

union SDL_Event;

namespace rt::InputDevices {

/// Translates one SDL event: keys by scancode (any keyboard layout), the first mouse button
/// (mouse events synthesised from touch are dropped), fingers, and game controllers, which are
/// opened when plugged in and closed when pulled out. Call it while the frame's input is being
/// polled (Service::pollInput), so its edges count in that frame.
void handleSdlEvent(const SDL_Event& event);

/// Starts the game controller subsystem (its plug-in events then arrive for pads already
/// connected) and routes the window's events to handleSdlEvent.
void install();

/// Derives the bound controls again from what the devices hold (after the control map changed).
void refresh();

/// Closes every open controller and forgets device state (end of a run, tests).
void close();

} // namespace rt::InputDevices
