#include "rt/core/Engine.hpp"

#include "Scheduler.hpp"
#include "rt/core/LayerMask.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/SceneLoader.hpp"
#include "rt/core/SceneManager.hpp"
#include "rt/core/Time.hpp"

#include <cstdlib>
#include <filesystem>

namespace rt {

Engine& Engine::instance() {
    static Engine engine;
    return engine;
}

std::vector<std::string> Engine::boot(const EngineOptions& options) {
    options_ = options;
    if (options_.contentDir.empty()) {
        const char* fromEnvironment = std::getenv("QUILLMOOR_CONTENT_DIR");
        options_.contentDir = fromEnvironment && *fromEnvironment ? fromEnvironment : QUILLMOOR_CONTENT_DIR;
    }
    LoadReport report;
    project_ = SceneLoader::readJson(options_.contentDir + "/project.json", "project.json", report);
    if (!project_.is_object()) {
        project_ = Json::object();
    }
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
    for (auto& line : SceneManager::loadBuildList(options_.contentDir)) report.addLine(std::move(line));
    return report.lines();
}

std::string Engine::assetDir() {
    const char* fromEnvironment = std::getenv("QUILLMOOR_ASSET_DIR");
    return fromEnvironment && *fromEnvironment ? fromEnvironment : QUILLMOOR_ASSET_DIR;
}

void Engine::addService(std::shared_ptr<Service> service, ServiceLifetime lifetime) {
    services_.push_back({std::move(service), lifetime});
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
        scene_->wake();
    }
    return *scene_;
}

void Engine::setScene(std::unique_ptr<Scene> scene) {
    persist();
    if (scene_) {
        for (auto& e : services_) e.service->sceneUnloading(*scene_);
        scene_.reset();
    }
    scene_ = std::move(scene);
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
    LoadReport report;
    auto scene = SceneLoader::loadFile(entry->file, entry->index, report);
    for (const auto& line : report.lines()) log(line);
    if (!scene) return false;
    setScene(std::move(scene));
    return true;
}

bool Engine::startSceneFile(const std::string& file) {
    if (const BuildEntry* entry = SceneManager::entry(file)) return startScene(entry->index);
    LoadReport report;
    int index = -1;
    for (const auto& e : SceneManager::buildList()) {
        if (e.file == file) index = e.index;
    }
    auto scene = SceneLoader::loadFile(file, index, report);
    for (const auto& line : report.lines()) log(line);
    if (!scene) return false;
    setScene(std::move(scene));
    return true;
}

void Engine::requestScene(std::function<std::unique_ptr<Scene>()> make, std::function<bool()> ready) {
    pendingScene_ = std::move(make);
    pendingReady_ = std::move(ready);
}

void Engine::applyPendingScene() {
    if (!pendingScene_) return;
    if (pendingReady_ && !pendingReady_()) return;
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
    Scene& current = scene();

    current.runPendingStarts();

    const float step = options_.fixedDeltaTime;
    physicsAccumulator_ += Time::deltaTime();
    // A small tolerance keeps rounding from dropping a step (five 0.02 s steps in 0.1 s).
    while (physicsAccumulator_ >= step - 1e-5f) {
        physicsAccumulator_ -= step;
        physicsTime_ += step;
        Time::beginFixedStep(physicsTime_);
        current.runPendingStarts();
        current.step(CallPoint::FixedUpdate);
        for (auto& e : services_) e.service->physicsStep(step);
        Time::endFixedStep();
        ++physicsSteps_;
    }
    const float alpha = step > 0.0f ? std::max(0.0f, physicsAccumulator_) / step : 0.0f;
    for (auto& e : services_) e.service->physicsInterpolate(alpha);

    current.runPendingStarts();
    current.step(CallPoint::Update);
    Scheduler::instance().run();
    current.step(CallPoint::LateUpdate);

    current.step(CallPoint::OnGUI);
    for (auto& e : services_) e.service->render(current);

    current.flushDestroyed();
    for (auto& e : services_) e.service->endFrame();
    persist();
    applyPendingScene();
}

void Engine::reset() {
    pendingScene_ = {};
    pendingReady_ = {};
    setScene(nullptr);
    Scheduler::instance().clear();
    removeServices();
    physicsAccumulator_ = 0.0f;
    physicsTime_ = 0.0f;
    physicsSteps_ = 0;
    Time::reset();
    for (auto& e : services_) e.service->reset();
}

} // namespace rt
