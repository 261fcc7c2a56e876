// Small pieces of the level interface: the level label and the panel activator.
#include "Registration.hpp"
#include "progress/NoADS.hpp"
#include "rt/core/Engine.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/SceneLoader.hpp"
#include "rt/ui/Text.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class LevelInterface : public ::testing::Test {
protected:
    void SetUp() override {
        app::registerAll(rt::Registry::global());
        rt::setLogEcho(false);
        rt::Engine& engine = rt::Engine::instance();
        engine.reset();
        rt::EngineOptions options;
        options.headless = true;
        options.contentDir = QUILLMOOR_TEST_DATA "/../../content";
        engine.boot(options);
    }
    void TearDown() override {
        rt::Engine::instance().reset();
        rt::takeLogLines();
        rt::setLogEcho(true);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) rt::Engine::instance().frame(1.0f / 60.0f);
    }
};

class LevelLabel : public LevelInterface, public ::testing::WithParamInterface<int> {};

TEST_P(LevelLabel, ShowsTheBuildIndexOfItsLevel) {
    const rt::Json doc = rt::Json::parse(R"({
      "name": "Level",
      "objects": [{"name": "HUD", "components": [{"type": "Canvas"}],
                   "children": [{"template": "templates/menus/level_label.json"}]}]})");
    rt::LoadReport report;
    auto scene = rt::SceneLoader::loadDocument(doc, "x.json", GetParam(), report);
    ASSERT_TRUE(scene);
    for (const auto& fault : report.faults) ADD_FAILURE() << fault;
    rt::Engine::instance().setScene(std::move(scene));
    frames(1);
    // The result panel finds the label by this name.
    rt::GameObject* label = rt::Engine::instance().scene().find("LevelNumber");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getComponent<rt::Text>()->text, "LEVEL " + std::to_string(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(BuildIndices, LevelLabel, ::testing::Values(12, 60),
                         [](const auto& info) { return "BuildIndex" + std::to_string(info.param); });

TEST_F(LevelInterface, NoAdsShowsItsPanelWheneverEnabled) {
    auto scene = std::make_unique<rt::Scene>("t", -1);
    rt::GameObject* panel = scene->createObject("NoAdsPanel");
    panel->setActive(false);
    rt::GameObject* trigger = scene->createObject("Trigger");
    trigger->addComponent<NoADS>()->NoAdsPanel = panel;
    rt::Engine::instance().setScene(std::move(scene));
    frames(1);
    EXPECT_TRUE(panel->activeSelf());

    panel->setActive(false);
    trigger->setActive(false);
    trigger->setActive(true);
    EXPECT_TRUE(panel->activeSelf());

    panel->setActive(false);
    trigger->getComponent<NoADS>()->OffEnable();
    EXPECT_TRUE(panel->activeSelf());
}

} // namespace
