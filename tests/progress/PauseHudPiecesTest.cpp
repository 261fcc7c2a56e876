// Small pieces of the level interface: the level label and the panel activator.
#include "support/GameFixture.hpp"

#include "progress/NoADS.hpp"
#include "progress/ProgressKeys.hpp"
#include "rt/core/Engine.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/SceneLoader.hpp"
#include "rt/ui/Text.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Tries two small interface pieces on scenes of their own: a label template loaded through a scene
// document, and a component that switches a panel on. Their effect is read from the objects they
// change, after a frame where the change needs one and straight after the call where it does not.
class LevelInterface : public test::GameFixture {};

class LevelLabel : public LevelInterface, public ::testing::WithParamInterface<int> {};

TEST_P(LevelLabel, ShowsTheBuildIndexOfItsLevel) {
    const rt::Json doc = rt::Json::parse(R"({
      "name": "Level",
      "objects": [{"name": "HUD", "components": [{"type": "Canvas"}],
                   "children": [{"template": "templates/menus/level_label.json"}]}]})");
    // The parameter becomes the scene's build index: with 12 the label must read "УРОВЕНЬ 12",
    // then "LEVEL 12" after the switch.
    loadDocument(doc, "x.json", GetParam());
    frames(1);
    // The result panel finds the label by this name.
    rt::GameObject* label = scene().find("LevelNumber");
    ASSERT_NE(label, nullptr);
    // A fresh store speaks Russian; the label follows a change of language in the next frame.
    EXPECT_EQ(label->getComponent<rt::Text>()->text, "УРОВЕНЬ " + std::to_string(GetParam()));
    Quillmoor::ProgressKeys::Lang.write(1);
    frames(1);
    EXPECT_EQ(label->getComponent<rt::Text>()->text, "LEVEL " + std::to_string(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(BuildIndices, LevelLabel, ::testing::Values(12, 60),
                         [](const auto& info) { return "BuildIndex" + std::to_string(info.param); });

TEST_F(LevelInterface, NoAdsShowsItsPanelWheneverEnabled) {
    auto built = std::make_unique<rt::Scene>("t", -1);
    rt::GameObject* panel = built->createObject("NoAdsPanel");
    // Off at first, so finding it on after the frame is the trigger's doing.
    panel->setActive(false);
    rt::GameObject* trigger = built->createObject("Trigger");
    trigger->addComponent<NoADS>()->NoAdsPanel = panel;
    rt::Engine::instance().setScene(std::move(built));
    frames(1);
    EXPECT_TRUE(panel->activeSelf());

    panel->setActive(false);
    trigger->setActive(false);
    // No frame follows, so the panel has to come on within the activation call.
    trigger->setActive(true);
    EXPECT_TRUE(panel->activeSelf());

    panel->setActive(false);
    // Called directly, this operation switches the panel on as well.
    trigger->getComponent<NoADS>()->OffEnable();
    EXPECT_TRUE(panel->activeSelf());
}

} // namespace
