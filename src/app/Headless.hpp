#pragma once
// Headless runs: no window, no audio device, fixed frame time, seeded randomness, scripted
// input, state dumps. Two runs with the same arguments give identical dumps.
#include "CommandLine.hpp"

#include "rt/Engine.hpp"
#include "rt/InputScript.hpp"

#include <memory>

namespace app {

/// Input from a script, applied at the start of every frame (headless runs and screenshots).
std::shared_ptr<rt::Service> makeScriptedInput(rt::InputScript script);

/// Boots the engine for a run outside a window; returns false (after one log line) on a fault.
bool bootGame(const Options& options, bool headless);
/// Makes the scene the options ask for (or build index 0) active; false when it cannot load.
bool startFirstScene(const Options& options);

/// Runs options.frames frames; returns the process exit code.
int runHeadless(const Options& options);

} // namespace app
