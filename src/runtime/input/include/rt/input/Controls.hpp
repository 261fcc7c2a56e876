#pragma once
/// The control map: which keys and pad buttons the player presses for the keys and pad buttons
/// the game reads.
///
/// The game and the bindings name keys as they were first laid out ("Space" jumps, "J" holds the
/// virtual Jump button); these are game keys. Every key a keyboard or an input script presses is a
/// pressed key, and a game key is held while any of its pressed keys is. By default each game key
/// is pressed by itself, so nothing changes until the player remaps. Pad buttons work the same
/// way between the pad's buttons and the buttons the bindings name. A change applies at once:
/// what is held is worked out again from what the devices and scripts hold.
///
///     rt::Controls::setKeySources(rt::Key::Space, {rt::Key::X}); // X jumps, Space no longer does
#include "rt/input/Input.hpp"

#include <array>
#include <span>
#include <vector>

namespace rt::Controls {

/// The keys that press a game key (empty: nothing does).
void setKeySources(Key gameKey, std::vector<Key> keys);
std::span<const Key> keySources(Key gameKey);
/// The pad buttons that press a pad button the bindings name.
void setPadSources(GamepadButton gameButton, std::vector<GamepadButton> buttons);
std::span<const GamepadButton> padSources(GamepadButton gameButton);
/// Every game key and pad button pressed by itself again.
void resetAll();

/// Whether a game pad button is held, given which of a pad's own buttons are.
bool padHeld(GamepadButton gameButton, const std::array<bool, static_cast<size_t>(GamepadButton::Count)>& pad);

} // namespace rt::Controls
