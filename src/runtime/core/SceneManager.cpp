#include "rt/core/SceneManager.hpp"

#include "rt/core/Engine.hpp"
#include "rt/core/FieldCodecs.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/SceneLoader.hpp"

#include <filesystem>
#include <future>
#include <thread>

namespace rt {

// Friend of AsyncLoad: marks loads done.
class SceneManagerImpl {
public:
    // Each asynchronous factory calls this first, before it builds the scene, so done means that
    // the request's turn has come and not that a scene resulted.
    static void finish(AsyncLoad& load) {
        load.done_ = true;
        load.progress_ = 1.0f;
    }
    static void progress(AsyncLoad& load, float value) { load.progress_ = value; }
};

namespace SceneManager {
namespace {
// Level numbers and menu indices stay far below this; a larger index is a typing error.
constexpr int64_t kMaxBuildIndex = 100000;

// The latest background load, for loading screens that show its progress.
std::weak_ptr<AsyncLoad> latestLoad;

// Filled only by loadBuildList, in file order. Indices are 0 or more, and no index or name occurs
// twice, so the first match in a lookup is the only one.
std::vector<BuildEntry> entries;

std::unique_ptr<Scene> load(const BuildEntry& entry) {
    LoadReport report;
    auto scene = SceneLoader::loadFile(entry.file, entry.index, report);
    for (const auto& line : report.lines()) log(line);
    return scene;
}

// True means that the load was queued; faults in the scene file show up later, in the log. The
// asked text serves only the message.
bool request(const BuildEntry* entry, std::string_view asked) {
    if (!entry) {
        log("load scene: '" + std::string(asked) + "' is not in the build list");
        return false;
    }
    // The pointer leads into entries, which loadBuildList clears and refills, so the queued lambda
    // needs its own copy.
    const BuildEntry copy = *entry;
    Engine::instance().requestScene([copy] { return load(copy); });
    return true;
}

std::shared_ptr<AsyncLoad> requestAsync(const BuildEntry* entry, std::string_view asked) {
    if (!entry) {
        log("load scene: '" + std::string(asked) + "' is not in the build list");
        return nullptr;
    }
    auto handle = std::make_shared<AsyncLoad>();
    latestLoad = handle;
    const BuildEntry copy = *entry;
    if (Engine::instance().options().headless) {
        // Headless runs repeat exactly: the load completes on the next frame.
        Engine::instance().requestScene([copy, handle]() -> std::unique_ptr<Scene> {
            SceneManagerImpl::finish(*handle);
            return load(copy);
        });
        return handle;
    }
    // Other formats (maps) have their own loaders, which build on the main thread when due.
    if (std::filesystem::path(copy.file).extension() != ".json") {
        Engine::instance().requestScene([copy, handle]() -> std::unique_ptr<Scene> {
            SceneManagerImpl::finish(*handle);
            return load(copy);
        }, [handle] { return handle->allowSceneActivation; });
        return handle;
    }
    // Documents are parsed off the main thread; objects are built on it when the result arrives.
    // The worker gets the file's path and nothing else: the engine may reboot meanwhile.
    auto parsed = std::make_shared<std::future<Json>>(std::async(
        std::launch::async, [path = SceneLoader::resolveContentPath(copy.file), shown = copy.file] {
            // These lines never leave the worker. When reading fails, the main thread loads the
            // file again and logs the faults then.
            LoadReport report;
            return path.empty() ? Json() : SceneLoader::readJson(path, shown, report);
        }));
    auto ready = [parsed, handle] {
        // A zero wait polls without blocking the frame. It relies on std::launch::async: a
        // deferred future would never report ready here.
        if (parsed->wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
        SceneManagerImpl::progress(*handle, 0.9f);
        return handle->allowSceneActivation;
    };
    Engine::instance().requestScene([copy, handle, parsed]() -> std::unique_ptr<Scene> {
        SceneManagerImpl::finish(*handle);
        // get() empties the future, so this lambda can run only once. It also rethrows anything
        // the worker threw.
        const Json document = parsed->get();
        if (document.is_null()) return load(copy);
        LoadReport report;
        auto scene = SceneLoader::loadDocument(document, copy.file, copy.index, report);
        for (const auto& line : report.lines()) log(line);
        return scene;
    }, ready);
    return handle;
}
}

std::vector<std::string> loadBuildList(const std::string& contentDir) {
    entries.clear();
    LoadReport report;
    const std::string file = contentDir + "/build.json";
    const Json document = SceneLoader::readJson(file, "build.json", report);
    if (document.is_null()) return report.lines();
    if (!document.is_object() || !document.contains("scenes") || !document["scenes"].is_array()) {
        report.addLine("build.json: expected {\"scenes\": [{\"index\", \"name\", \"file\"}, ...]}");
        return report.lines();
    }
    for (const Json& e : document["scenes"]) {
        if (!e.is_object() || !e.contains("index") || !e["index"].is_number_integer() || !e.contains("name") ||
            !e["name"].is_string() || !e.contains("file") || !e["file"].is_string()) {
            report.addLine("build.json: entry " + detail::describe(e) + ": expected {\"index\": n, \"name\": text, \"file\": path}");
            continue;
        }
        const auto index = detail::wholeNumber(e["index"]);
        BuildEntry entry{0, e["name"].get<std::string>(), e["file"].get<std::string>()};
        if (!index || *index < 0 || *index > kMaxBuildIndex) {
            report.addLine("build.json: scene '" + entry.name + "': expected an index from 0 to " +
                           std::to_string(kMaxBuildIndex) + ", got " + detail::describe(e["index"]));
            continue;
        }
        entry.index = int(*index);
        std::string error;
        const std::string path = SceneLoader::resolveContentPath(entry.file, &error);
        if (std::filesystem::path(entry.file).lexically_normal().generic_string().rfind("templates/", 0) == 0) {
            report.addLine("build.json: scene '" + entry.name + "': '" + entry.file + "' is a template, not a scene");
            continue;
        }
        if (path.empty()) {
            report.addLine("build.json: scene '" + entry.name + "': expected " + error);
            continue;
        }
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) {
            report.addLine("build.json: scene '" + entry.name + "': file '" + entry.file + "' is missing");
            continue;
        }
        if (SceneManager::entry(entry.index) || SceneManager::entry(entry.name)) {
            report.addLine("build.json: scene '" + entry.name + "': index or name used twice");
            continue;
        }
        entries.push_back(std::move(entry));
    }
    if (!entries.empty() && !SceneManager::entry(0)) report.addLine("build.json: no scene has index 0, the scene the game starts with");
    return report.lines();
}

const std::vector<BuildEntry>& buildList() { return entries; }

const BuildEntry* entry(int buildIndex) {
    for (const auto& e : entries) {
        if (e.index == buildIndex) return &e;
    }
    return nullptr;
}

const BuildEntry* entry(std::string_view name) {
    for (const auto& e : entries) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

bool loadScene(int buildIndex) { return request(entry(buildIndex), std::to_string(buildIndex)); }
bool loadScene(std::string_view name) { return request(entry(name), name); }
std::shared_ptr<AsyncLoad> loadSceneAsync(int buildIndex) {
    return requestAsync(entry(buildIndex), std::to_string(buildIndex));
}
std::shared_ptr<AsyncLoad> loadSceneAsync(std::string_view name) { return requestAsync(entry(name), name); }

// Null before the first request and once nobody holds the handle. The queued lambdas hold it too,
// so a caller may drop its own.
std::shared_ptr<AsyncLoad> latestBackgroundLoad() { return latestLoad.lock(); }

int activeBuildIndex() {
    return Engine::instance().hasScene() ? Engine::instance().scene().buildIndex() : -1;
}

int sceneCountInBuild() {
    // Counts up to the highest index rather than counting entries: indices 0 and 4 give 5, and an
    // empty list gives -1 + 1 = 0. An index below the result may therefore have no entry.
    int highest = -1;
    for (const auto& e : entries) highest = std::max(highest, e.index);
    return highest + 1;
}

} // namespace SceneManager
} // namespace rt
