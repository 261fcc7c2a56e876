// Scene documents, templates, the build list and content checks.
#include "support/TestSupport.hpp"

#include "rt/core/SceneLoader.hpp"
#include "rt/core/SceneManager.hpp"

using test::Probe;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class SceneLoad : public ::testing::Test {
protected:
    void SetUp() override {
        test::freshScene();
        rt::EngineOptions options;
        options.contentDir = QUILLMOOR_TEST_DATA "/content";
        options.headless = true;
        rt::Engine::instance().boot(options);
    }

    std::unique_ptr<rt::Scene> load(const std::string& text, rt::LoadReport& report) {
        rt::Json doc = rt::Json::parse(text, nullptr, false);
        EXPECT_FALSE(doc.is_discarded()) << text;
        return rt::SceneLoader::loadDocument(doc, "inline.json", 5, report);
    }
};

TEST_F(SceneLoad, DocumentBuildsObjectsFieldsReferencesAndEvents) {
    ASSERT_TRUE(rt::Engine::instance().startScene(0));
    rt::Scene& scene = rt::activeScene();
    EXPECT_EQ(scene.name(), "First");
    EXPECT_EQ(rt::SceneManager::activeBuildIndex(), 0);
    EXPECT_EQ(scene.settings().value("music", ""), "menu");

    rt::GameObject* hub = scene.find("Hub");
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->tag(), "Respawn");
    EXPECT_EQ(hub->layer(), 8);
    EXPECT_EQ(hub->position(), rt::Vec3(1, 2, 0));
    Probe* probe = hub->getComponent<Probe>();
    EXPECT_EQ(probe->counter, 3);
    EXPECT_EQ(probe->label, "hub");
    EXPECT_FLOAT_EQ(probe->speed, 1.5f) << "fields not in the document keep their defaults";
    EXPECT_EQ(probe->target.get(), scene.find("Walker/Feet")) << "a reference to an object later in the document";
    EXPECT_EQ(probe->partner.get(), scene.find("Walker")->getComponent<Probe>());

    test::journal().clear();
    probe->onHit.raise();
    EXPECT_EQ(test::journal(), (std::vector<std::string>{"Walker.Add5", "Hub.Bump"}));
}

TEST_F(SceneLoad, TemplateInstanceTakesOverridesOnRootAndChild) {
    ASSERT_TRUE(rt::Engine::instance().startScene(0));
    rt::GameObject* coin = rt::find("Coin7");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->tag(), "Token");
    EXPECT_EQ(coin->position(), rt::Vec3(10, 1, 0));
    Probe* probe = coin->getComponent<Probe>();
    EXPECT_EQ(probe->counter, 7);
    EXPECT_EQ(coin->findChild("Sparkle")->getComponent<test::Counter>()->updates, 2);
    EXPECT_FALSE(coin->findChild("Sparkle")->getComponent<test::Counter>()->enabled()) << "an override can switch a component off";
    EXPECT_EQ(probe->target.get(), coin->findChild("Sparkle")) << "references inside a template point into the copy";
    EXPECT_EQ(probe->partner.get(), probe);
}

TEST_F(SceneLoad, SpawnedCopiesMapInnerReferencesAndKeepOuterOnes) {
    ASSERT_TRUE(rt::Engine::instance().startScene(0));
    Probe* hub = rt::find("Hub")->getComponent<Probe>();
    rt::GameObject* a = rt::instantiate(hub->spawn, rt::Vec3(1, 1, 0), rt::Quat(1, 0, 0, 0));
    rt::GameObject* b = rt::instantiate(hub->spawn, rt::Vec3(2, 1, 0), rt::Quat(1, 0, 0, 0));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->getComponent<Probe>()->target.get(), a->findChild("Sparkle"));
    EXPECT_EQ(b->getComponent<Probe>()->target.get(), b->findChild("Sparkle"));

    // Copying a live object: a reference to something outside the copy stays.
    rt::GameObject* hubCopy = rt::instantiate(*rt::find("Hub"), rt::Vec3(0), rt::Quat(1, 0, 0, 0));
    Probe* copied = hubCopy->getComponent<Probe>();
    EXPECT_EQ(copied->target.get(), rt::find("Walker/Feet"));
    EXPECT_EQ(copied->onHit.bindings().size(), 2u);
    EXPECT_EQ(copied->onHit.bindings()[1].target.get(), hubCopy) << "an event bound to the original's own object follows the copy";
}

TEST_F(SceneLoad, SceneChangeHappensAtTheEndOfTheFrameAndKeepsNothingElse) {
    ASSERT_TRUE(rt::Engine::instance().startScene(0));
    rt::Ref<rt::GameObject> hub(rt::find("Hub"));
    EXPECT_TRUE(rt::SceneManager::loadScene("Second"));
    EXPECT_EQ(rt::activeScene().name(), "First");
    rt::Engine::instance().frame(kFrame);
    EXPECT_EQ(rt::activeScene().name(), "Second");
    EXPECT_EQ(rt::SceneManager::activeBuildIndex(), 1);
    EXPECT_FALSE(hub);

    EXPECT_FALSE(rt::SceneManager::loadScene("Nowhere"));
    EXPECT_FALSE(rt::SceneManager::loadScene(42));
    const auto lines = rt::takeLogLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "load scene: 'Nowhere' is not in the build list"), lines.end());
}

TEST_F(SceneLoad, BackgroundLoadInAHeadlessRunCompletesOnTheNextFrame) {
    ASSERT_TRUE(rt::Engine::instance().startScene(0));
    auto load = rt::SceneManager::loadSceneAsync(1);
    ASSERT_TRUE(load);
    EXPECT_FALSE(load->isDone());
    rt::Engine::instance().frame(kFrame);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(rt::activeScene().name(), "Second");
}

struct BadDocument {
    const char* name;
    const char* document;
    const char* expected; // a piece of the one fault line
};

void PrintTo(const BadDocument& d, std::ostream* out) { *out << d.name; }

class BadDocuments : public SceneLoad, public ::testing::WithParamInterface<BadDocument> {};

TEST_P(BadDocuments, GiveOneClearLineAndNoCrash) {
    rt::LoadReport report;
    auto scene = load(GetParam().document, report);
    ASSERT_EQ(report.faults.size(), 1u) << ::testing::PrintToString(report.faults);
    EXPECT_NE(report.faults[0].find(GetParam().expected), std::string::npos) << report.faults[0];
    EXPECT_EQ(report.faults[0].rfind("inline.json: ", 0), 0u) << "names the file";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BadDocuments,
    ::testing::Values(
        BadDocument{"UnknownType", R"({"objects":[{"name":"A","components":[{"type":"Nope"}]}]})",
                    "object 'A' field 'Nope': expected a registered component type"},
        BadDocument{"UnknownField", R"({"objects":[{"name":"A","components":[{"type":"Probe","fields":{"cuonter":1}}]}]})",
                    "object 'A' field 'Probe.cuonter': expected a field of Test::Probe"},
        BadDocument{"WrongValueType", R"({"objects":[{"name":"A","components":[{"type":"Probe","fields":{"counter":"three"}}]}]})",
                    "field 'Probe.counter': expected a whole number"},
        BadDocument{"BrokenReference", R"({"objects":[{"name":"A","children":[{"name":"B","components":[{"type":"Probe","fields":{"target":{"ref":"A/C"}}}]}]}]})",
                    "object 'A/B' field 'Probe.target': expected an object at path 'A/C'"},
        BadDocument{"MissingTemplate", R"({"objects":[{"template":"templates/none.json","name":"X"}]})",
                    "object 'X' field 'template': expected an existing template file, 'templates/none.json' is missing"},
        BadDocument{"TemplateOutsideContent", R"({"objects":[{"name":"A","components":[{"type":"Probe","fields":{"spawn":{"template":"../../etc/passwd"}}}]}]})",
                    "expected a file inside the content folder"},
        BadDocument{"UnknownOperation", R"({"objects":[{"name":"A","components":[{"type":"Probe","fields":{"onHit":[{"target":"A","component":"Probe","operation":"Fly"}]}}]}]})",
                    "an operation of Probe, got 'Fly'"},
        BadDocument{"WrongArgument", R"({"objects":[{"name":"A","components":[{"type":"Probe","fields":{"onHit":[{"target":"A","component":"Probe","operation":"Add","arg":"x"}]}}]}]})",
                    "\"arg\" to be a whole number"},
        BadDocument{"UnknownObjectKey", R"({"objects":[{"name":"A","colour":[1,0,0]}]})",
                    "object 'A' field 'colour'"},
        BadDocument{"BadOverride", R"({"objects":[{"template":"templates/coin.json","overrides":{"Probe.nothing":1}}]})",
                    "object 'Coin' field 'Probe.nothing'"},
        BadDocument{"BadVector", R"({"objects":[{"name":"A","position":[1]}]})",
                    "object 'A' field 'position': expected a list of 2 to 3 numbers"},
        BadDocument{"NameNotAString", R"({"objects":[{"name":[0,0,45]}]})", "field 'name': expected a string"},
        BadDocument{"NotAnObjectList", R"({"objects":{"name":"A"}})", "field 'objects': expected a list"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneLoad, TemplateCyclesAreRefusedButSelfSpawningIsFine) {
    rt::LoadReport report;
    auto scene = load(R"({"objects":[{"template":"templates/loop_a.json"}]})", report);
    ASSERT_FALSE(report.faults.empty());
    EXPECT_NE(report.faults[0].find("expected no template cycle"), std::string::npos) << report.faults[0];

    rt::LoadReport selfReport;
    auto spawner = load(R"({"objects":[{"template":"templates/self_spawner.json"}]})", selfReport);
    EXPECT_TRUE(selfReport.ok()) << ::testing::PrintToString(selfReport.faults);
}

TEST_F(SceneLoad, MalformedJsonFileIsOneLine) {
    const std::string path = test::writeTempFile("broken.json", "{\"objects\": [ {\"name\": ");
    rt::LoadReport report;
    EXPECT_EQ(rt::SceneLoader::loadFile(path, -1, report), nullptr);
    ASSERT_EQ(report.faults.size(), 1u);
    EXPECT_NE(report.faults[0].find("not valid JSON at byte"), std::string::npos) << report.faults[0];
}

TEST_F(SceneLoad, ContentCheckReportsEveryFaultOnce) {
    const auto faults = rt::SceneLoader::checkContent({});
    // The test content holds exactly one deliberate fault: the template cycle.
    ASSERT_FALSE(faults.empty());
    for (const auto& line : faults) EXPECT_NE(line.find("template cycle"), std::string::npos) << line;
}

} // namespace
