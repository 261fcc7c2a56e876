#pragma once
// The quillmoor command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    enum class Mode { Play, Headless, Screenshot, Check, ExportTiledTypes } mode = Mode::Play;
    std::optional<int> level;          ///< --level N
    std::string scene;                 ///< --scene NAME|FILE
    std::string saveFile;              ///< --save FILE
    uint64_t frames = 0;               ///< --frames N
    float dt = 1.0f / 60.0f;           ///< --dt S
    uint64_t seed = 0;                 ///< --seed N
    std::string inputFile;             ///< --input FILE
    std::string dumpFile;              ///< --dump FILE
    std::vector<uint64_t> dumpAt;      ///< --dump-at F1,F2,...
    std::string recordFile;            ///< --record FILE
    std::string screenshotFile;        ///< --screenshot FILE
    std::vector<std::string> checkPaths; ///< --check [PATH...]
    std::string tiledProjectFile;      ///< --export-tiled-types FILE
    bool help = false;
};

/// Parses argv; on a fault returns nullopt and sets error to one line.
std::optional<Options> parseCommandLine(const std::vector<std::string>& args, std::string& error);

const char* usage();

/// Whether the run is a player's own game (played, maybe recorded), the only kind of run that
/// opens the default settings store; screenshot, scripted, headless and check runs keep their
/// store in memory unless --save names a file.
bool playersOwnGame(const Options& options);

} // namespace app
