#include "options/TimeAttack.hpp"

#include "level/LevelControlScript.hpp"
#include "options/OptionKeys.hpp"
#include "options/RunGhost.hpp"

#include "rt/core/GameObject.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/Scene.hpp"
#include "rt/core/Template.hpp"
#include "rt/core/Time.hpp"
#include "rt/platform/AtomicFile.hpp"
#include "rt/platform/SettingsStore.hpp"
#include "rt/render/Animation.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace Quillmoor::TimeAttack {

namespace {

constexpr const char* kTimerObject = "LevelTimer";
constexpr const char* kGhostObject = "RunGhost";
constexpr const char* kTimerTemplate = "templates/options/level_timer.json";
constexpr const char* kGhostTemplate = "templates/options/run_ghost.json";
/// Far more than half an hour of poses takes: anything longer is not a path this game wrote.
constexpr std::uintmax_t kLargestPathFile = 16u << 20;

struct Run {
    bool active = false;
    bool won = false;
    bool slowed = false;
    int level = 0;
    float time = 0.0f;
    RunPath path;
    /// The character's picture, whose placement and animation the path records.
    rt::Ref<rt::GameObject> graphics;
};

/// The best run's path of the level being run, read from its file once per run.
struct Ghost {
    bool read = false;
    std::optional<RunPath> path;
};

Run run;
Ghost ghost;

rt::GameObject* characterGraphics(rt::Scene& scene) {
    rt::GameObject* player = scene.find("Player");
    return player ? player->findChild("PlayerGraphics") : nullptr;
}

int milliseconds(float seconds) { return static_cast<int>(std::lround(seconds * 1000.0f)); }

std::optional<RunPath> readPath(int level) {
    const std::optional<int> best = OptionKeys::BestTime.read(level);
    const std::string file = pathFile(level);
    std::error_code ec;
    if (!best || file.empty() || !std::filesystem::exists(file, ec)) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    std::string error;
    std::optional<RunPath> path;
    if (ec || size > kLargestPathFile) {
        error = "it is not a run path";
    } else {
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        path = RunPath::parse(text, error);
        if (path && (path->level != level || path->milliseconds != *best)) {
            error = "it is not the best run of level " + std::to_string(level);
            path.reset();
        }
    }
    if (!path) rt::log("time attack: " + file + " is ignored, " + error);
    return path;
}

void begin(rt::Scene& scene) {
    run = Run{};
    ghost = Ghost{};
    rt::GameObject* graphics = characterGraphics(scene);
    const int level = scene.buildIndex();
    if (!graphics || !scene.findObjectOfType<LevelControlScript>() || level < OptionKeys::kFirstLevel ||
        level > OptionKeys::kLastLevel) {
        return;
    }
    run.active = true;
    run.level = level;
    run.path = RunPath::forRecording();
    run.graphics = graphics;
    showTimer(scene, OptionKeys::LevelTimer.read() == 1);
    showGhost(scene, OptionKeys::Ghost.read() == 1);
}

void end() {
    run = Run{};
    ghost = Ghost{};
}

void keepBestPath(int ms) {
    run.path.level = run.level;
    run.path.milliseconds = ms;
    const std::string file = pathFile(run.level);
    if (file.empty()) return;
    const std::string error = rt::writeFileAtomically(file, run.path.serialize());
    if (!error.empty()) {
        rt::log("time attack: the best run's path of level " + std::to_string(run.level) + " is not kept: " + error);
    }
}

class TimeAttackService : public rt::Service {
public:
    /// The clock moves at the start of the frame, so everything in it sees the run's time at the
    /// frame's end, as the pose recorded after it has.
    void inputPolled() override {
        if (!running()) return;
        const float dt = rt::Time::deltaTime();
        if (dt <= 0.0f) return;
        run.time += dt;
        if (rt::Time::speedFactor() < 1.0f) run.slowed = true;
        moved_ = true;
    }
    void endFrame() override {
        if (!running() || !moved_) return;
        moved_ = false;
        const rt::GameObject* graphics = run.graphics.get();
        if (!graphics) return;
        const rt::AnimationController* animation = graphics->getComponent<rt::AnimationController>();
        const rt::Vec3 at = graphics->position();
        const rt::Vec3 scale = graphics->lossyScale();
        RunPose pose;
        pose.time = run.time;
        pose.position = {at.x, at.y};
        pose.facingLeft = scale.x < 0.0f;
        pose.size = std::abs(scale.y);
        pose.frame = animation ? std::max(0, animation->frameIndex()) : 0;
        run.path.record(pose, animation ? std::string_view(animation->currentState()) : std::string_view());
    }
    void sceneLoaded(rt::Scene& scene) override { begin(scene); }
    void sceneUnloading(rt::Scene&) override { end(); }
    void reset() override { end(); }

private:
    bool moved_ = false;
};

} // namespace

float runTime() { return run.time; }
bool running() { return run.active && !run.won; }
bool slowed() { return run.slowed; }
int level() { return run.level; }

void levelWon() {
    if (!running()) return;
    run.won = true;
    if (run.slowed) return;
    const int ms = std::max(1, milliseconds(run.time));
    const std::optional<int> best = OptionKeys::BestTime.read(run.level);
    if (best && *best <= ms) return;
    if (OptionKeys::BestTime.write(run.level, ms)) keepBestPath(ms);
}

std::string pathFile(int level) {
    const rt::SettingsStore& store = rt::settings();
    if (!store.persistent() || store.path().empty()) return {};
    const std::filesystem::path folder = std::filesystem::path(store.path()).parent_path();
    return (folder / ("best-run-level" + std::to_string(level) + ".path")).string();
}

const RunPath* ghostPath() {
    if (!run.active) return nullptr;
    if (!ghost.read) {
        ghost.read = true;
        ghost.path = readPath(run.level);
    }
    return ghost.path ? &*ghost.path : nullptr;
}

void showTimer(rt::Scene& scene, bool shown) {
    rt::GameObject* hud = scene.find("HUD");
    if (!hud) return;
    rt::GameObject* timer = hud->findChild(kTimerObject);
    if (shown && !timer && run.active) {
        rt::instantiate(rt::Template(kTimerTemplate), hud->position(), hud->rotation(), hud);
    } else if (!shown && timer && !timer->destroying()) {
        scene.destroy(timer);
    }
}

void showGhost(rt::Scene& scene, bool shown) {
    rt::GameObject* existing = scene.find(kGhostObject);
    if (shown && !existing && run.active) {
        const RunPath* path = ghostPath();
        rt::GameObject* graphics = run.graphics.get();
        if (!path || !graphics) return;
        const RunPose first = path->poses.empty() ? RunPose{} : path->poses.front();
        rt::GameObject* spawned =
            rt::instantiate(rt::Template(kGhostTemplate), rt::Vec3(first.position, 0.0f), graphics->rotation());
        RunGhost* ghostLook = spawned ? spawned->getComponent<RunGhost>() : nullptr;
        if (ghostLook) ghostLook->source = graphics->getComponent<rt::AnimationController>();
    } else if (!shown && existing && !existing->destroying()) {
        scene.destroy(existing);
    }
}

std::string formatTime(int ms) {
    const int centis = std::max(0, ms) / 10;
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d.%02d", centis / 6000, centis / 100 % 60, centis % 100);
    return text;
}

std::shared_ptr<rt::Service> makeService() { return std::make_shared<TimeAttackService>(); }

} // namespace Quillmoor::TimeAttack
