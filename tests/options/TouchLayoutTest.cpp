// The touch layout: the on-screen controls moved, sized and faded by a player's placement, kept
// as shares of the frame; the stored keys and their damaged values; the safe margin; and the
// editor over a paused level, dragged with the mouse and closed by Escape alone.
#include "OptionsFixtures.hpp"

#include "options/TouchLayoutKeys.hpp"
#include "progress/ProgressKeys.hpp"

#include "rt/core/Time.hpp"
#include "rt/input/Input.hpp"
#include "rt/platform/SettingsStore.hpp"
#include "rt/render/Window.hpp"
#include "rt/ui/Graphic.hpp"
#include "rt/ui/OnScreenControls.hpp"
#include "rt/ui/UI.hpp"

#include <gtest/gtest.h>

namespace {

namespace Layout = Quillmoor::TouchLayoutKeys;
using Placement = rt::OnScreenControls::Placement;

TEST(TouchLayout, AControlKeepsTheSafeMarginAndSnapsOntoItWhenNear) {
    struct Case {
        rt::Vec2 centre;
        float radius;
        rt::Vec2 expected;
    };
    const float m = Layout::kSafeMargin;
    const Case cases[] = {
        {{200.0f, 360.0f}, 50.0f, {200.0f, 360.0f}},
        {{60.0f, 360.0f}, 50.0f, {m + 50.0f, 360.0f}},
        {{m + 50.0f + 20.0f, 360.0f}, 50.0f, {m + 50.0f, 360.0f}},
        {{m + 50.0f + 40.0f, 360.0f}, 50.0f, {m + 90.0f, 360.0f}},
        {{1400.0f, -30.0f}, 50.0f, {1280.0f - m - 50.0f, m + 50.0f}},
        {{640.0f, 700.0f}, 400.0f, {640.0f, 360.0f}},
    };
    for (const Case& c : cases) {
        const rt::Vec2 got = Layout::snapped(c.centre, c.radius);
        EXPECT_FLOAT_EQ(got.x, c.expected.x) << c.centre.x << ", " << c.centre.y;
        EXPECT_FLOAT_EQ(got.y, c.expected.y) << c.centre.x << ", " << c.centre.y;
    }
}

class TouchLayoutKeys : public optionstest::StoreTest {
protected:
    const Layout::Control& jump() { return *Layout::find("Jump"); }
};

TEST_F(TouchLayoutKeys, APlacementIsStoredAsSharesAndPercentagesAndReadBack) {
    EXPECT_EQ(Layout::read(jump()), Placement{}) << "nothing stored: where the level frame has it";
    Layout::write(jump(), {rt::Vec2(0.25f, 0.5f), 1.5f, 0.6f});
    EXPECT_EQ(rt::settings().getInt("opt_touch_jump_x"), 250);
    EXPECT_EQ(rt::settings().getInt("opt_touch_jump_y"), 500);
    EXPECT_EQ(rt::settings().getInt("opt_touch_jump_size"), 150);
    EXPECT_EQ(rt::settings().getInt("opt_touch_jump_opacity"), 60);
    const Placement back = Layout::read(jump());
    ASSERT_TRUE(back.share);
    EXPECT_FLOAT_EQ(back.share->x, 0.25f);
    EXPECT_FLOAT_EQ(back.size, 1.5f);
    Layout::write(jump(), {std::nullopt, 9.0f, 0.0f});
    EXPECT_EQ(rt::settings().getInt("opt_touch_jump_size"), 200) << "clamped to what the key holds";
    EXPECT_EQ(rt::settings().getInt("opt_touch_jump_opacity"), 10) << "a control never fades away entirely";
    EXPECT_FALSE(Layout::read(jump()).share);
}

TEST_F(TouchLayoutKeys, DamagedStoredValuesReadAsTheDefaultsWithOneLineEach) {
    rt::settings().setInt("opt_touch_jump_x", 1001);
    rt::settings().setInt("opt_touch_jump_y", 500);
    rt::settings().setInt("opt_touch_jump_size", 20);
    rt::settings().setInt("opt_touch_jump_opacity", 101);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Layout::read(jump()), Placement{});
    EXPECT_EQ(logged().size(), 3u);
}

TEST_F(TouchLayoutKeys, EveryKeyIsCataloguedUnderTheOptionsPrefix) {
    for (const Layout::Control& c : Layout::kControls) {
        for (const auto* key : {&c.x, &c.y, &c.size, &c.opacity}) {
            EXPECT_TRUE(key->text.starts_with(Quillmoor::OptionKeys::kPrefix)) << key->text;
            EXPECT_TRUE(Quillmoor::ProgressKeys::isKnownKey(key->text)) << key->text;
            EXPECT_TRUE(key->allows(key->defaultValue)) << key->text;
        }
        EXPECT_TRUE(rt::OnScreenControls().shown(c.widget)) << c.widget;
    }
}

TEST_F(TouchLayoutKeys, APlacedControlAnswersWhereItNowIsAtAnyWindowSize) {
    rt::OnScreenControls controls;
    const rt::Vec2 before = controls.shown("Jump")->position;
    ASSERT_TRUE(controls.place("Jump", {rt::Vec2(0.25f, 0.5f), 1.5f, 0.5f}));
    EXPECT_FALSE(controls.place("Nothing", {}));
    const auto shown = controls.shown("Jump");
    EXPECT_FLOAT_EQ(shown->radius, rt::OnScreenControls().jump.radius * 1.5f);
    EXPECT_FLOAT_EQ(shown->opacity, controls.opacity * 0.5f);

    EXPECT_FALSE(controls.touchDown(1, before)) << "nothing is left where it was";
    for (const rt::Vec2 window : {rt::Vec2(1280.0f, 720.0f), rt::Vec2(1920.0f, 1080.0f), rt::Vec2(2340.0f, 1080.0f)}) {
        SCOPED_TRACE(window.x);
        // A finger at the same place of the frame, whatever the window around it.
        const rt::Letterbox box = rt::Letterbox::fit(window);
        const rt::Vec2 design = box.toDesign(box.toWindow(rt::Vec2(320.0f, 360.0f)));
        EXPECT_TRUE(controls.touchDown(2, design));
        EXPECT_TRUE(controls.held("Jump"));
        controls.touchUp(2);
    }
}

class TouchLayoutEditor : public optionstest::ScreenTest {
protected:
    void mouse(bool held, rt::Vec2 at) {
        rt::InputFeed::setPointer(held, at);
        frames(1);
    }
    rt::OnScreenControls& levelControls() { return *object("Controls").getComponent<rt::OnScreenControls>(); }
};

TEST_F(TouchLayoutEditor, OverAPausedLevelADraggedControlIsPlacedSnappedAndStored) {
    buildFrame(1);
    play();
    frames(1);
    key(rt::Key::Escape);
    click("PauseMenu/PauseMenuCanvas/Window/OptionsButton");
    frames(1);
    click("PauseMenu/OptionsPanel/Screen/Window/TouchLayoutButton");
    frames(1);
    ASSERT_TRUE(object("PauseMenu/OptionsPanel/TouchLayout/Screen").activeSelf());
    EXPECT_FALSE(object("PauseMenu/OptionsPanel/Screen").activeSelf());
    EXPECT_FALSE(object("PauseMenu/PauseMenuCanvas").getComponent<rt::Image>()->enabled()) << "the level shows";
    EXPECT_FALSE(levelControls().enabled()) << "the controls being moved press nothing";

    const rt::Vec2 from = levelControls().shown("Jump")->position;
    const float radius = levelControls().shown("Jump")->radius;
    mouse(true, from + rt::Vec2(10.0f, 0.0f));
    mouse(true, rt::Vec2(500.0f, 500.0f));
    EXPECT_FLOAT_EQ(levelControls().shown("Jump")->position.x, 490.0f) << "follows the pointer as it moves";
    EXPECT_FALSE(rt::settings().hasKey("opt_touch_jump_x")) << "stored as it is let go";
    mouse(false, rt::Vec2(700.0f, 719.0f));
    const float bottom = 720.0f - Layout::kSafeMargin - radius;
    EXPECT_EQ(rt::settings().getInt("opt_touch_jump_x"), 539);
    EXPECT_EQ(rt::settings().getInt("opt_touch_jump_y"), static_cast<int>(std::lround(bottom / 720.0f * 1000.0f)));
    EXPECT_NEAR(levelControls().shown("Jump")->position.y, bottom, 1.0f) << "snapped onto the safe margin";
    EXPECT_EQ(object("PauseMenu/OptionsPanel/TouchLayout/Screen/Toolbar/Picked/LabelRu").getComponent<rt::Text>()->text,
              "Прыжок");

    click("PauseMenu/OptionsPanel/TouchLayout/Screen/Toolbar/Bigger");
    click("PauseMenu/OptionsPanel/TouchLayout/Screen/Toolbar/Fainter");
    frames(1);
    EXPECT_EQ(rt::settings().getInt("opt_touch_jump_size"), 110);
    EXPECT_EQ(rt::settings().getInt("opt_touch_jump_opacity"), 90);

    key(rt::Key::Escape);
    EXPECT_FALSE(object("PauseMenu/OptionsPanel/TouchLayout/Screen").activeSelf());
    EXPECT_TRUE(object("PauseMenu/OptionsPanel/Screen").activeSelf()) << "one press closes one panel";
    EXPECT_TRUE(object("PauseMenu/PauseMenuCanvas").getComponent<rt::Image>()->enabled());
    EXPECT_TRUE(levelControls().enabled());
    EXPECT_EQ(rt::Time::timeScale(), 0.0f) << "still paused";
    EXPECT_FLOAT_EQ(levelControls().shown("Jump")->radius, radius * 1.1f) << "the level keeps the new layout";

    click("PauseMenu/OptionsPanel/Screen/Window/TouchLayoutButton");
    frames(1);
    click("PauseMenu/OptionsPanel/TouchLayout/Screen/Toolbar/Reset");
    frames(1);
    EXPECT_EQ(levelControls().shown("Jump")->position, from);
}

} // namespace
