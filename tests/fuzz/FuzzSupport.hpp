#pragma once
// What the fuzz targets share: the engine booted headless on a scratch copy of a test content
// folder (targets write their input into it as the file a loader reads), and a short headless run
// of whatever scene a loader made, with physics, so values that pass a loader also meet the
// systems they feed.
#include "rt/core/Scene.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace fuzz {

/// Copies the content folder once into a fresh temporary folder (removed at exit), registers
/// every game type and boots the engine headless on the copy; returns the copy's path.
const std::string& content(const char* sourceFolder);
/// Boots the engine again on the copy (after a target rewrote build.json or project.json);
/// returns the boot's fault lines.
std::vector<std::string> reboot();
/// Writes the input as a file of the copy (a content-relative path).
void writeContent(const std::string& relative, const uint8_t* data, size_t size);
/// The input as text.
std::string_view text(const uint8_t* data, size_t size);
/// Makes scene the engine's, adds physics, runs a few frames and resets the engine.
void play(std::unique_ptr<rt::Scene> scene);
/// Writes the input as `inputFile` (content-relative), then loads and plays the Tiled map given as
/// text, as the level levels/<mapName>.tmj, whose map names that file.
void playMapUsing(const char* mapText, const std::string& mapName, const std::string& inputFile, const uint8_t* data,
                  size_t size);

} // namespace fuzz
