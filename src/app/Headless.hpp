#pragma once
// Headless runs: no window, no audio device, fixed frame time, seeded randomness, scripted
// input, state dumps. Two runs with the same arguments give identical dumps.
#include "CommandLine.hpp"

#include "rt/core/Engine.hpp"
#include "rt/input/Script.hpp"

#include <memory>

namespace app {

/// Input from a script, applied at the start of every frame (headless runs and screenshots).
std::shared_ptr<rt::Service> makeScriptedInput(rt::InputScript script);

/// Adds the services every run has for the program's run, once: the input state, the ads and the
/// settings store, in that order.
void addProgramServices();

/// Boots the engine and its services (physics, bindings, ads, art, the store on file or in
/// memory); returns false (after one log line) on a fault.
bool bootGame(const Options& options, bool headless);
/// What --scene names, as the scene loader takes it: a file the path reaches from the current
/// folder (or an absolute one) becomes content-relative when it lies in the content folder, so a
/// build entry keeps its index, and absolute otherwise; anything else (a scene name, a
/// content-relative path) stays as given.
std::string sceneArgument(const std::string& given, const std::string& contentDir);

/// Makes the scene the options ask for (or build index 0) active; false when it cannot load.
bool startFirstScene(const Options& options);

/// Runs options.frames frames; returns the process exit code.
int runHeadless(const Options& options);

} // namespace app
