#pragma once
/// What the player's options do, read from OptionKeys at the moment they matter, so a change
/// applies at once. Options that live outside the game code (game speed, vsync, holding frames
/// while the window has no focus, the frame-rate counter) are pushed into the runtime by apply(),
/// which the options service calls on every scene load and the options screen after each change.
#include "rt/core/Engine.hpp"

#include <memory>

namespace Quillmoor::Options {

/// Factor on the camera shake's jolts: 1 full, reduced less, 0 off.
float shakeScale();
/// Factor on flash brightness (muzzle flashes, the blink of a hit enemy): 1 full, reduced less.
float flashScale();
/// The game speed option as a factor on the time scale (1 at 100 %).
float speedFactor();

/// Pushes game speed, vsync, focus hold and the frame-rate counter of the active scene into
/// the runtime, and shows or hides the level timer and the ghost of the best run.
void apply();

/// Calls apply() whenever a scene becomes active (a reset puts the runtime's values back to theirs).
std::shared_ptr<rt::Service> makeService();

} // namespace Quillmoor::Options
