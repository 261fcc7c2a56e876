#pragma once
/// The engine: owns the active scene and runs one frame in the fixed order every component relies
/// on.
///
///  1. poll input            2. start what has not started     3. physics steps of 0.02 s
///     (fixedUpdate, then the physics service's step and callbacks)
///  4. update                5. routines and delayed calls     6. lateUpdate
///  7. onGUI and rendering   8. destruction, endFrame and persist (the store commits), pending
///                              scene change
///
/// Services (input, physics, rendering, the settings store, ads) plug in through the Service
/// interface, chosen and added by the application: the engine knows none of them by name and
/// needs neither SDL nor Box2D nor SQLite.
#include "rt/core/Scene.hpp"
#include "rt/core/Time.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class Scheduler;
class TemplateLibrary;

class Service {
public:
    virtual ~Service() = default;
    /// Step 1, before any service polls: the frame's input state starts afresh.
    virtual void beginFrame() {}
    /// Step 1: read devices into the input state.
    virtual void pollInput() {}
    /// Step 1, after every service has polled.
    virtual void inputPolled() {}
    /// Step 3: one physics step of dt seconds, after every fixedUpdate.
    virtual void physicsStep(float dt) {}
    /// After the frame's physics steps: how far between the last two steps the frame lies.
    virtual void physicsInterpolate(float alpha) {}
    /// Step 7: draw the scene, then the GUI commands recorded by onGUI.
    virtual void render(Scene& scene) {}
    /// A new scene became active / the active scene is about to go.
    virtual void sceneLoaded(Scene& scene) {}
    virtual void sceneUnloading(Scene& scene) {}
    /// Step 8, after destruction.
    virtual void endFrame() {}
    /// Makes what must survive a crash durable: at the end of every frame (after endFrame),
    /// before a scene change and when the application goes to the background.
    virtual void persist() {}
    /// Engine::reset: back to the state at program start (Run services are removed right after).
    virtual void reset() {}
};

/// How long a service stays with the engine: Run services (window, renderer, physics, scripted
/// input) go at reset(); Program services (the input state, the settings store, ads) stay for the
/// program's run and are told of each reset.
enum class ServiceLifetime { Run, Program };

struct EngineOptions {
    std::string contentDir; ///< empty: the built-in content folder
    bool headless = false;
    float fixedDeltaTime = Time::kFixedDeltaTime; ///< physics step, 0.001..0.1 s
};

class Engine {
public:
    static Engine& instance();
    Engine();
    ~Engine();

    /// Reads the project settings and the build list; returns the faults found.
    std::vector<std::string> boot(const EngineOptions& options);
    const EngineOptions& options() const { return options_; }
    const std::string& contentDir() const { return options_.contentDir; }
    /// The content folder when none is given: $QUILLMOOR_CONTENT_DIR, else an installed game's
    /// share/quillmoor/content, else the source tree's.
    static std::string defaultContentDir();
    /// Folder of the generated art and sound: $QUILLMOOR_ASSET_DIR, else an installed game's
    /// share/quillmoor/assets, else the build's own.
    static std::string assetDir();
    /// content/project.json: layers, sorting layers, physics settings.
    const Json& project() const { return project_; }

    /// Services run in the order they were added; add Program services first.
    void addService(std::shared_ptr<Service> service, ServiceLifetime lifetime = ServiceLifetime::Run);
    /// Removes the Run services.
    void removeServices();
    /// Asks every service to make its state durable now (Service::persist).
    void persist();

    /// Makes a scene active at once (startup, tests): the old scene goes, the new one wakes.
    void setScene(std::unique_ptr<Scene> scene);
    /// Loads a build entry, or a scene file (relative to the content folder, or absolute), and
    /// makes it active at once; false (logged) on failure.
    bool startScene(int buildIndex);
    bool startSceneFile(const std::string& file);
    Scene& scene();
    bool hasScene() const { return scene_ != nullptr; }

    /// Runs one frame of realDeltaSeconds (clamped to 0.1 s).
    void frame(float realDeltaSeconds);

    /// Called by SceneManager: replace the active scene with the one make builds, at the end of
    /// the first frame in which ready (when given) returns true. A later request replaces an
    /// earlier one still waiting.
    void requestScene(std::function<std::unique_ptr<Scene>()> make, std::function<bool()> ready = {});

    /// Physics steps taken since boot (tests).
    uint64_t physicsSteps() const { return physicsSteps_; }

    /// The run's routines and delayed calls, and its template prototypes (read from the content
    /// folder of the last boot).
    Scheduler& scheduler();
    TemplateLibrary& templates();

    /// Back to a clean state (tests, a new run) as a whole: no scene, a fresh context (no routines,
    /// delayed calls, templates or remembered faults), time reset, every service reset (the input
    /// state, ads and UI state with them), then no Run services.
    void reset();

private:
    struct Context;

    bool startLoaded(const std::string& file, int buildIndex);
    void applyPendingScene();

    EngineOptions options_;
    Json project_ = Json::object();
    std::unique_ptr<Scene> scene_;
    struct Entry {
        std::shared_ptr<Service> service;
        ServiceLifetime lifetime;
    };
    std::vector<Entry> services_;
    std::function<std::unique_ptr<Scene>()> pendingScene_;
    std::function<bool()> pendingReady_;
    float physicsAccumulator_ = 0.0f;
    uint64_t physicsSteps_ = 0;
    std::unique_ptr<Context> context_;
};

} // namespace rt
