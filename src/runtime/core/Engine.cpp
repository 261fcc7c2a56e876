/*
 * Runs the game: boot() reads the project settings and build list, a start call loads a scene, and
 * frame() then drives input, physics, scripts, drawing and saving in a fixed order. Services are
 * told of each step and of scenes coming and going through setScene(). A scene change asked for
 * during play waits until the end of a frame, so the current scene stays in place while its
 * components run. The scheduler and the prototypes live in a context that reset() replaces as a
 * whole.
 */
#include "rt/core/Engine.hpp"

#include "Scheduler.hpp"
#include "rt/core/CallGuard.hpp"
#include "rt/core/Cloner.hpp"
#include "rt/core/LayerMask.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/RenderPlacement.hpp"
#include "rt/core/SceneLoader.hpp"
#include "rt/core/SceneManager.hpp"
#include "rt/core/Time.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace rt {
namespace {
// Keeps rounding from dropping a step (five 0.02 s steps in 0.1 s).
constexpr float kStepTolerance = 1e-5f;
// A shorter step would spend a frame on thousands of them.
constexpr float kShortestStep = 0.001f;

// A folder of an installed game, share/quillmoor/<name> beside the executable's bin folder;
// empty when the game runs from its build tree.
std::string installedFolder(const char* name) {
    std::error_code ec;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    // Two steps up from the executable: /usr/bin/game leads to /usr, so "content" is sought in
    // /usr/share/quillmoor/content.
    const std::filesystem::path folder = executable.parent_path().parent_path() / "share" / "quillmoor" / name;
    return std::filesystem::is_directory(folder, ec) ? folder.string() : std::string();
}

// $variable, else the installed folder, else the build's own.
std::string chosenFolder(const char* variable, const char* installedName, const char* built) {
    const char* fromEnvironment = std::getenv(variable);
    // A variable that is set but empty counts as unset.
    if (fromEnvironment && *fromEnvironment) return fromEnvironment;
    std::string installed = installedFolder(installedName);
    return installed.empty() ? built : installed;
}
}

// Kept together so that reset() can swap both at once. Members are destroyed in reverse order, so
// the templates go before the scheduler they may still reach.
struct Engine::Context {
    Scheduler scheduler;
    TemplateLibrary templates;
};

Engine& Engine::instance() {
    static Engine engine;
    return engine;
}

Engine::Engine() : context_(std::make_unique<Context>()) {}

Engine::~Engine() {
    // The scene's components stop their routines on the way out: it goes while they still can.
    scene_.reset();
    // Cleared by hand while context_ still stands, since prototypes may ask the engine for its
    // scheduler as they go.
    context_->templates.clear();
}

Scheduler& Engine::scheduler() { return context_->scheduler; }
TemplateLibrary& Engine::templates() { return context_->templates; }

// Bad settings don't stop the boot: each is replaced by a default or left out, and the returned
// lines tell what was wrong.
std::vector<std::string> Engine::boot(const EngineOptions& options) {
    options_ = options;
    LoadReport report;
    // Written as a negated range test so that NaN, which fails both comparisons, is replaced as
    // well.
    if (!(options_.fixedDeltaTime >= kShortestStep && options_.fixedDeltaTime <= Time::kMaximumDeltaTime)) {
        report.addLine("engine: a physics step of " + std::to_string(options_.fixedDeltaTime) +
                       " s is outside 0.001..0.1 s; stepping every " + std::to_string(Time::kFixedDeltaTime) + " s");
        options_.fixedDeltaTime = Time::kFixedDeltaTime;
    }
    if (options_.contentDir.empty()) options_.contentDir = defaultContentDir();
    project_ = SceneLoader::readJson(options_.contentDir + "/project.json", "project.json", report);
    // An unreadable file or a top level that isn't an object becomes {}, so the lookups below need
    // no further checks.
    if (!project_.is_object()) {
        project_ = Json::object();
    }
    // Starts with 32 empty names, so a short list leaves the rest unnamed. A null entry leaves its
    // layer unnamed without a report.
    std::vector<std::string> layerNames(32);
    if (project_.contains("layers")) {
        const Json& layers = project_["layers"];
        if (layers.is_array() && layers.size() <= 32) {
            for (size_t i = 0; i < layers.size(); ++i) {
                if (layers[i].is_string()) layerNames[i] = layers[i].get<std::string>();
                else if (!layers[i].is_null()) report.addLine("project.json: layers[" + std::to_string(i) + "]: expected a name");
            }
        } else {
            report.addLine("project.json: field 'layers': expected a list of up to 32 layer names");
        }
    }
    Layers::setNames(std::move(layerNames));
    // Prototypes are built from the content folder: a boot, perhaps with another one, reads them anew.
    context_->templates.clear();
    for (auto& line : SceneManager::loadBuildList(options_.contentDir)) report.addLine(std::move(line));
    return report.lines();
}

std::string Engine::defaultContentDir() {
    return chosenFolder("QUILLMOOR_CONTENT_DIR", "content", QUILLMOOR_CONTENT_DIR);
}

std::string Engine::assetDir() { return chosenFolder("QUILLMOOR_ASSET_DIR", "assets", QUILLMOOR_ASSET_DIR); }

void Engine::addService(std::shared_ptr<Service> service, ServiceLifetime lifetime) {
    services_.push_back({std::move(service), lifetime});
    // A service that joins late has missed setScene()'s call, so it is told of the current scene
    // here.
    if (scene_) services_.back().service->sceneLoaded(*scene_);
}

void Engine::removeServices() {
    std::erase_if(services_, [](const Entry& e) { return e.lifetime == ServiceLifetime::Run; });
}

void Engine::persist() {
    for (auto& e : services_) e.service->persist();
}

Scene& Engine::scene() {
    if (!scene_) {
        // Components only run inside a scene; this keeps lookups outside one harmless.
        scene_ = std::make_unique<Scene>("(empty)", -1);
        // The empty scene doesn't pass through setScene(), so services already added get no
        // sceneLoaded() for it.
        scene_->wake();
    }
    return *scene_;
}

// The order matters. Services save and let go while the old objects still exist, and only then is
// the old scene destroyed. The new one is in scene_ before sceneLoaded() and wake(), so code that
// asks for the current scene gets the right one, and services know the scene before its components
// wake. Null just unloads.
void Engine::setScene(std::unique_ptr<Scene> scene) {
    persist();
    if (scene_) {
        for (auto& e : services_) e.service->sceneUnloading(*scene_);
        scene_.reset();
        // Drawn offsets are kept by object address: none may outlive the objects of its scene.
        RenderPlacement::clear();
    }
    scene_ = std::move(scene);
    // Time left over from the old scene must not give the new one an early physics step.
    physicsAccumulator_ = 0.0f;
    if (!scene_) return;
    for (auto& e : services_) e.service->sceneLoaded(*scene_);
    scene_->wake();
}

bool Engine::startScene(int buildIndex) {
    const BuildEntry* entry = SceneManager::entry(buildIndex);
    if (!entry) {
        log("start: build index " + std::to_string(buildIndex) + " is not in the build list");
        return false;
    }
    return startLoaded(entry->file, entry->index);
}

bool Engine::startSceneFile(const std::string& file) {
    const auto& list = SceneManager::buildList();
    const auto listed = std::find_if(list.begin(), list.end(), [&](const BuildEntry& e) { return e.file == file; });
    // A file outside the build list still starts, with build index -1.
    return startLoaded(file, listed != list.end() ? listed->index : -1);
}

bool Engine::startLoaded(const std::string& file, int buildIndex) {
    LoadReport report;
    auto scene = SceneLoader::loadFile(file, buildIndex, report);
    for (const auto& line : report.lines()) log(line);
    // After a failed load the current scene simply goes on.
    if (!scene) return false;
    setScene(std::move(scene));
    return true;
}

// Only one request is kept, so a later one replaces an earlier one that hasn't been applied.
// Without a ready test it is applied at the end of the frame.
void Engine::requestScene(std::function<std::unique_ptr<Scene>()> make, std::function<bool()> ready) {
    pendingScene_ = std::move(make);
    pendingReady_ = std::move(ready);
}

void Engine::applyPendingScene() {
    if (!pendingScene_) return;
    // Not ready yet: the request stays and is asked again next frame.
    if (pendingReady_ && !pendingReady_()) return;
    // Taken out before it runs, so a request made while the new scene is built or wakes is kept
    // for the next frame instead of being wiped.
    auto make = std::exchange(pendingScene_, {});
    pendingReady_ = {};
    auto scene = make();
    if (scene) setScene(std::move(scene));
}

void Engine::frame(float realDeltaSeconds) {
    Time::beginFrame(realDeltaSeconds);
    for (auto& e : services_) e.service->beginFrame();
    for (auto& e : services_) e.service->pollInput();
    for (auto& e : services_) e.service->inputPolled();
    // This reference is used for the whole frame, which is why applyPendingScene() comes last.
    Scene& current = scene();

    current.runPendingStarts();

    const float step = options_.fixedDeltaTime;
    physicsAccumulator_ += Time::deltaTime();
    // Runs as many fixed steps as the elapsed time holds and carries the rest over. With a step of
    // 0.02 s and 0.05 s elapsed, two steps run and 0.01 s stays.
    while (physicsAccumulator_ >= step - kStepTolerance) {
        physicsAccumulator_ -= step;
        Time::beginFixedStep(step, physicsAccumulator_);
        // Repeated in the loop so that components added by one step have started before the next.
        current.runPendingStarts();
        current.step(CallPoint::FixedUpdate);
        for (auto& e : services_) e.service->physicsStep(step);
        Time::endFixedStep();
        ++physicsSteps_;
    }
    // How far the frame lies between two steps: 0.01 s left of 0.02 s gives 0.5. The tolerance can
    // leave the remainder slightly below zero, hence the max.
    const float alpha = std::max(0.0f, physicsAccumulator_) / step;
    for (auto& e : services_) e.service->physicsInterpolate(alpha);

    current.runPendingStarts();
    current.step(CallPoint::Update);
    // Routines and delayed calls run between the two passes, so lateUpdate sees what they changed.
    context_->scheduler.run();
    current.step(CallPoint::LateUpdate);

    current.step(CallPoint::OnGUI);
    for (auto& e : services_) e.service->render(current);

    // Destroyed objects are flushed only after drawing, when this frame's passes no longer walk
    // the scene.
    current.flushDestroyed();
    for (auto& e : services_) e.service->endFrame();
    persist();
    applyPendingScene();
}

void Engine::reset() {
    pendingScene_ = {};
    pendingReady_ = {};
    // Goes first because components stop their routines in the scheduler that is still in
    // context_.
    setScene(nullptr);
    // The old context goes after the new one is in place: its prototypes' teardown may still
    // reach the scheduler.
    auto previous = std::exchange(context_, std::make_unique<Context>());
    previous.reset();
    detail::forgetAllFaults();
    physicsAccumulator_ = 0.0f;
    physicsSteps_ = 0;
    Time::reset();
    // Comes before the removal, so services that last only for the run are reset too.
    for (auto& e : services_) e.service->reset();
    removeServices();
}

} // namespace rt
