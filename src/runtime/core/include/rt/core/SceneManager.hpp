#pragma once
/// Scene loading by build index or name, from the build list content/build.json.
///
/// Scenes are only ever loaded from the build list, never from a path taken from level data.
/// A load replaces the active scene at the end of the frame. A background load parses on a
/// worker thread and is applied on the main thread once done; in a headless run it completes on
/// the next frame so runs repeat.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Scene;

/// A background scene load: poll isDone, or co_await rt::waitLoad(load) in a routine.
class AsyncLoad {
public:
    bool isDone() const { return done_; }
    /// 0..1; reaches 1 when done.
    float progress() const { return done_ ? 1.0f : progress_; }
    /// When false, the loaded scene waits until this is set true (then replaces the active one).
    bool allowSceneActivation = true;

private:
    friend class SceneManagerImpl;
    bool done_ = false;
    float progress_ = 0.0f;
};

struct BuildEntry {
    int index = -1;
    std::string name;
    std::string file; ///< relative to the content folder
};

namespace SceneManager {

/// Loads the build list; returns the faults found (empty when good).
std::vector<std::string> loadBuildList(const std::string& contentDir);
const std::vector<BuildEntry>& buildList();
const BuildEntry* entry(int buildIndex);
const BuildEntry* entry(std::string_view name);

/// Requests a scene change at the end of this frame. Unknown indices and names log one line and
/// change nothing; returns whether the request was accepted.
bool loadScene(int buildIndex);
bool loadScene(std::string_view name);
/// Background load; the returned handle reports completion (null when refused).
std::shared_ptr<AsyncLoad> loadSceneAsync(int buildIndex);
std::shared_ptr<AsyncLoad> loadSceneAsync(std::string_view name);
/// The latest background load while someone holds it (null before the first or once dropped).
std::shared_ptr<AsyncLoad> latestBackgroundLoad();

/// The active scene's build index (-1 for a scene outside the build list).
int activeBuildIndex();
/// Number of entries of the build list (the highest index + 1).
int sceneCountInBuild();

} // namespace SceneManager
} // namespace rt
