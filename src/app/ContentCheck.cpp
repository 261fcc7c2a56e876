#include "ContentCheck.hpp"

#include "progress/StarControlBoard.hpp"
#include "rt/core/Engine.hpp"
#include "rt/core/FieldCodecs.hpp"
#include "rt/core/SceneLoader.hpp"
#include "rt/core/SceneManager.hpp"
#include "rt/input/Input.hpp"
#include "rt/platform/Ads.hpp"

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;

namespace app {
namespace {

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void checkConfig(const std::string& content, std::vector<std::string>& faults) {
    const std::string input = content + "/config/input.json";
    std::error_code ec;
    if (fs::is_regular_file(input, ec)) {
        rt::InputBindings bindings;
        std::string error;
        if (!rt::InputBindings::parse(readText(input), "config/input.json", bindings, error)) faults.push_back(error);
    }
    const std::string ads = content + "/config/ads.json";
    if (fs::is_regular_file(ads, ec)) {
        rt::AdConfig config;
        if (std::string error = rt::AdService::readConfig(ads, "config/ads.json", config); !error.empty()) {
            faults.push_back(std::move(error));
        }
    }
}

// A level's map properties by name, each as the value the frame receives (a text holding a list
// is that list).
std::map<std::string, rt::Json> mapProperties(const rt::Json& map) {
    std::map<std::string, rt::Json> out;
    auto list = map.find("properties");
    if (list == map.end() || !list->is_array()) return out;
    for (const rt::Json& p : *list) {
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value")) continue;
        rt::Json value = p["value"];
        if (value.is_string() && !value.get<std::string>().empty() && value.get<std::string>()[0] == '[') {
            std::string error;
            rt::Json list = rt::SceneLoader::parseJson(value.get<std::string>(), error);
            if (!list.is_discarded()) value = std::move(list);
        }
        out[p["name"].get<std::string>()] = std::move(value);
    }
    return out;
}

void checkLevel(const rt::BuildEntry& entry, const std::string& content, std::vector<std::string>& faults) {
    rt::LoadReport report;
    const rt::Json map = rt::SceneLoader::readJson(content + "/" + entry.file, entry.file, report);
    if (!map.is_object()) return; // the loader's own lines say why
    const auto properties = mapProperties(map);
    auto fault = [&](const std::string& property, const std::string& what) {
        faults.push_back(entry.file + ": map property '" + property + "': " + what);
    };
    auto whole = [&](const char* name) -> std::optional<int64_t> {
        auto it = properties.find(name);
        return it == properties.end() ? std::nullopt : rt::detail::wholeNumber(it->second);
    };
    for (const char* name : {"lives", "fullHealth"}) {
        // Without a life or any health the level ends, or respawns, at once and for ever.
        if (const auto value = whole(name); value && *value <= 0) fault(name, "expected 1 or more, got " + std::to_string(*value));
    }
    const auto one = whole("score1"), two = whole("score2"), three = whole("score3");
    auto shown = [](const std::optional<int64_t>& v) { return v ? std::to_string(*v) : std::string("-"); };
    if ((one && two && *one > *two) || (two && three && *two > *three) || (one && three && *one > *three)) {
        fault("score1", "the star scores score1, score2, score3 must not fall, got " + shown(one) + ", " + shown(two) +
                            ", " + shown(three));
    }
    // The world's star board rates a level by its own fixed scores; a result panel asking others
    // shows a run a different number of stars than the board does afterwards.
    const auto board = starboard::starScoresOfLevel(entry.index);
    if (board && (one || two || three) && (one != board->first || two != board->second || three != board->third)) {
        fault("score1", "the world's star board rates level " + std::to_string(entry.index) + " at " +
                            std::to_string(board->first) + ", " + std::to_string(board->second) + ", " +
                            std::to_string(board->third) + "; score1, score2, score3 must be the same, got " +
                            shown(one) + ", " + shown(two) + ", " + shown(three));
    }
    if (auto next = properties.find("nextLevel"); next != properties.end()) {
        if (!next->second.is_string() || !rt::SceneManager::entry(next->second.get<std::string>())) {
            fault("nextLevel", "expected the name of a scene in build.json, got " + rt::detail::describe(next->second));
        }
    }
    auto low = properties.find("cameraMin"), high = properties.find("cameraMax");
    if (low != properties.end() && high != properties.end()) {
        float a[3] = {0, 0, 0}, b[3] = {0, 0, 0};
        if (rt::detail::readFloats(low->second, a, 2, 3).empty() && rt::detail::readFloats(high->second, b, 2, 3).empty() &&
            (a[0] > b[0] || a[1] > b[1])) {
            fault("cameraMin", "lies above or right of cameraMax, got " + rt::detail::describe(low->second) + " and " +
                                   rt::detail::describe(high->second));
        }
    }
}

} // namespace

std::vector<std::string> checkContent(const std::vector<std::string>& paths) {
    std::vector<std::string> faults = rt::SceneLoader::checkContent(paths);
    if (!paths.empty()) return faults;
    const std::string content = rt::SceneLoader::contentFolder();
    checkConfig(content, faults);
    for (const rt::BuildEntry& entry : rt::SceneManager::buildList()) {
        if (fs::path(entry.file).extension() == ".tmj") checkLevel(entry, content, faults);
    }
    return faults;
}

} // namespace app
