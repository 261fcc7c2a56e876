// What the engine holds for a run: templates read from the content folder of the last boot,
// scene starts by file, activation that survives callbacks reshaping the hierarchy, and scene
// loads in the background.
#include "support/TestSupport.hpp"

#include "rt/core/SceneManager.hpp"
#include "rt/input/Input.hpp"
#include "rt/platform/Ads.hpp"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

using test::Probe;

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;

/// A copy of the test content folder whose coin template starts with this counter.
std::string contentWithCoinCounter(const std::string& name, int counter) {
    const fs::path dir = fs::path(test::tempDir()) / name;
    fs::remove_all(dir);
    fs::copy(QUILLMOOR_TEST_DATA "/content", dir, fs::copy_options::recursive);
    std::ofstream(dir / "templates" / "coin.json")
        << R"({"name": "Coin", "components": [{"type": "Probe", "fields": {"counter": )" << counter << "}}]}";
    return dir.string();
}

std::vector<std::string> bootIn(const std::string& contentDir, bool headless = true) {
    rt::EngineOptions options;
    options.contentDir = contentDir;
    options.headless = headless;
    return rt::Engine::instance().boot(options);
}

int coinCounter() {
    rt::GameObject* coin = rt::instantiate(rt::Template("templates/coin.json"));
    if (!coin) return -1;
    return coin->getComponent<Probe>()->counter;
}

TEST(EngineContext, ABootWithAnotherContentFolderReadsItsTemplates) {
    test::freshScene();
    ASSERT_EQ(bootIn(contentWithCoinCounter("first", 11)), std::vector<std::string>{});
    EXPECT_EQ(coinCounter(), 11);
    ASSERT_EQ(bootIn(contentWithCoinCounter("second", 22)), std::vector<std::string>{});
    EXPECT_EQ(coinCounter(), 22) << "a template cached from the first folder outlived the reboot";
}

// A reset leaves nothing of the run behind in the modules' services: the advertising simulation
// and the input state start as at program start.
TEST(EngineContext, ResetReturnsEveryModuleToProgramStart) {
    test::freshScene();
    rt::AdConfig changed;
    changed.rewardAmount = 40.0;
    rt::AdService::instance().setConfig(changed);
    rt::InputFeed::setKey(rt::Key::Space, true);
    rt::Engine::instance().frame(kFrame);
    ASSERT_TRUE(rt::Input::getKey(rt::Key::Space));

    rt::Engine::instance().reset();

    EXPECT_EQ(rt::AdService::instance().config(), rt::AdConfig{});
    rt::Engine::instance().frame(kFrame);
    EXPECT_FALSE(rt::Input::getKey(rt::Key::Space));
}

struct StartCase {
    const char* name;
    std::string file;
    bool starts;
    int buildIndex;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class StartSceneFile : public ::testing::TestWithParam<StartCase> {};

// A file is a file: a build entry's file keeps its index, another file none, and a scene's name
// is not a file.
TEST_P(StartSceneFile, StartsFilesNotNames) {
    test::freshScene();
    ASSERT_EQ(bootIn(QUILLMOOR_TEST_DATA "/content"), std::vector<std::string>{});
    rt::Engine& engine = rt::Engine::instance();
    EXPECT_EQ(engine.startSceneFile(GetParam().file), GetParam().starts);
    rt::takeLogLines();
    if (!GetParam().starts) return;
    EXPECT_EQ(rt::SceneManager::activeBuildIndex(), GetParam().buildIndex);
}

INSTANTIATE_TEST_SUITE_P(Files, StartSceneFile,
                         ::testing::Values(StartCase{"ListedFile", "scenes/second.json", true, 1},
                                           StartCase{"UnlistedFile", "scenes/wander.json", true, -1},
                                           StartCase{"SceneNameIsNoFile", "Second", false, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

/// On enable, moves its previous sibling to the root (the siblings after it shift down) and adds
/// children to its parent (enough to move the parent's child list).
class Crowder : public rt::Component {
public:
    void onEnable() override {
        rt::GameObject& self = gameObject();
        rt::GameObject* parent = self.parent();
        const auto& siblings = parent->children();
        const auto at = std::find(siblings.begin(), siblings.end(), &self);
        if (at != siblings.begin()) (*(at - 1))->setParent(nullptr);
        for (int i = 0; i < 32; ++i) self.scene().createObject("Added", parent);
    }
};

TEST(Activation, CallbacksMayAddAndMoveChildrenOfTheObjectBeingActivated) {
    static const bool registered = (rt::Registry::global().add<Crowder>("Test::Crowder"), true);
    (void)registered;
    rt::Scene& scene = test::freshScene();
    rt::GameObject* parent = scene.createObject("Parent");
    parent->setActive(false);
    rt::GameObject* movedAway = scene.createObject("MovedAway", parent);
    scene.createObject("Crowder", parent)->addComponent<Crowder>();
    rt::GameObject* next = scene.createObject("Next", parent);
    next->addComponent<Probe>();
    scene.createObject("Last", parent)->addComponent<Probe>();

    parent->setActive(true);

    EXPECT_EQ(movedAway->parent(), nullptr);
    EXPECT_TRUE(movedAway->activeInHierarchy());
    EXPECT_EQ(std::count_if(parent->children().begin(), parent->children().end(),
                            [](const rt::GameObject* o) { return o->name() == "Added"; }),
              32);
    for (rt::GameObject* child : parent->children()) EXPECT_TRUE(child->activeInHierarchy()) << child->name();
    for (const char* name : {"Next", "Last"}) {
        EXPECT_EQ(test::journalFor(name), (std::vector<std::string>{"awake", "onEnable"})) << name;
    }
}

// A background load off the main thread: the document is parsed on a worker, the scene waits
// for allowSceneActivation and then replaces the active one.
TEST(BackgroundLoad, ThreadedLoadWaitsForActivationThenReplacesTheScene) {
    test::freshScene();
    ASSERT_EQ(bootIn(QUILLMOOR_TEST_DATA "/content", false), std::vector<std::string>{});
    rt::Engine& engine = rt::Engine::instance();
    ASSERT_TRUE(engine.startScene(0));
    auto load = rt::SceneManager::loadSceneAsync("Second");
    ASSERT_NE(load, nullptr);
    load->allowSceneActivation = false;
    // Rebooting meanwhile must not disturb the worker, which has its file's path already.
    ASSERT_EQ(bootIn(QUILLMOOR_TEST_DATA "/content", false), std::vector<std::string>{});
    for (int frame = 0; frame < 600 && load->progress() < 0.9f; ++frame) {
        engine.frame(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FLOAT_EQ(load->progress(), 0.9f) << "the parse finished and waits for activation";
    EXPECT_EQ(rt::SceneManager::activeBuildIndex(), 0);
    load->allowSceneActivation = true;
    engine.frame(kFrame);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(rt::SceneManager::activeBuildIndex(), 1);
    EXPECT_EQ(engine.scene().name(), "Second");
}

} // namespace
