#include "FuzzSupport.hpp"

#include "Registration.hpp"
#include "rt/core/Engine.hpp"
#include "rt/core/Log.hpp"
#include "rt/physics/Physics.hpp"
#include "rt/tiled/Map.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace fuzz {
namespace {
std::string folder;

void removeFolder() {
    std::error_code ec;
    if (!folder.empty()) fs::remove_all(fs::path(folder).parent_path(), ec);
}
} // namespace

const std::string& content(const char* sourceFolder) {
    if (!folder.empty()) return folder;
    rt::setLogEcho(false);
    std::string pattern = (fs::temp_directory_path() / "quillmoor-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    folder = pattern + "/content";
    fs::copy(sourceFolder, folder, fs::copy_options::recursive);
    std::atexit(removeFolder);
    app::registerAll(rt::Registry::global());
    reboot();
    return folder;
}

std::vector<std::string> reboot() {
    rt::EngineOptions options;
    options.headless = true;
    options.contentDir = folder;
    return rt::Engine::instance().boot(options);
}

void writeContent(const std::string& relative, const uint8_t* data, size_t size) {
    const fs::path path = fs::path(folder) / relative;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::string_view text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

void play(std::unique_ptr<rt::Scene> scene) {
    rt::Engine& engine = rt::Engine::instance();
    if (scene) {
        engine.addService(rt::makePhysicsService());
        engine.setScene(std::move(scene));
        for (int i = 0; i < 3; ++i) engine.frame(1.0f / 60.0f);
    }
    engine.reset();
    rt::takeLogLines();
}

void playMapUsing(const char* mapText, const std::string& mapName, const std::string& inputFile, const uint8_t* data,
                  size_t size) {
    const rt::Json map = rt::Json::parse(mapText);
    writeContent(inputFile, data, size);
    rt::LoadReport report;
    play(rt::TiledMap::load(map, folder + "/levels/" + mapName + ".tmj", 1, report));
}

} // namespace fuzz
