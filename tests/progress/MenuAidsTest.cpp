// The menus' helpers: the paged scroll menu (easing onto pages, arrow buttons greyed at the
// ends, steps) and the first selection that gives keys and pads a starting button.
#include "support/GameFixture.hpp"
#include "support/SceneDocuments.hpp"

#include "progress/ScrolMenu.hpp"
#include "rt/input/Input.hpp"
#include "rt/ui/Selectable.hpp"
#include "rt/ui/UI.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace {

using test::component;
using test::node;
using test::refTo;

// --- Paged scroll menu ----------------------------------------------------------------------

class ScrollMenu : public test::GameFixture {
protected:
    // Lets go of the pointer that holdPointer() presses, so a test that ends with it held does not
    // hand a held pointer to the next one.
    void TearDown() override {
        rt::InputFeed::setPointer(false, {0.0f, 0.0f});
        GameFixture::TearDown();
    }

    /// A menu of `pages` pages with its bar at `value`.
    void load(int pages, float value) {
        rt::Json menu = node("Menu", {component("ScrolMenu", {{"scrollbar", refTo("Bar")},
                                                                {"ButtonRight", refTo("Right")},
                                                                {"ButtonLeft", refTo("Left")}})});
        // The pages are the menu's children, and their count sets where the bar may rest. Five
        // pages rest at 0, 0.25, 0.5, 0.75 and 1.
        menu["children"] = rt::Json::array();
        for (int i = 0; i < pages; ++i) menu["children"].push_back(node("Page" + std::to_string(i)));
        loadDocument({{"name", "Scroll"},
                      {"objects",
                       {node("Bar", {component("ScrollBar")}), node("Right", {component("Button")}),
                        node("Left", {component("Button")}), menu}}},
                     "scroll.json");
        // Set after the load and before any frame runs, so the first frame the menu steps starts
        // from exactly this value.
        bar().setValue(value);
    }
    rt::ScrollBar& bar() { return *object("Bar").getComponent<rt::ScrollBar>(); }
    rt::Button& button(const char* name) { return *object(name).getComponent<rt::Button>(); }
    ScrolMenu& menu() { return *object("Menu").getComponent<ScrolMenu>(); }
    void holdPointer() { rt::InputFeed::setPointer(true, {640.0f, 360.0f}); }
};

// One easing case: the bar starts at `from` and must come to rest at `page`.
struct Snap {
    float from;
    float page;
};

// GoogleTest picks this overload up by argument lookup and prints a failing case as "0.3 to 0.25"
// rather than as raw bytes.
void PrintTo(const Snap& c, std::ostream* out) { *out << c.from << " to " << c.page; }

class ScrollMenuSnap : public ScrollMenu, public ::testing::WithParamInterface<Snap> {};

TEST_P(ScrollMenuSnap, FivePagesEaseOntoTheNearest) {
    load(5, GetParam().from);
    frames(1);
    const float first = bar().value();
    // The step is a tenth of the remaining distance, not of the whole bar: from 0.3 towards 0.25
    // the first frame gives 0.3 - 0.05 * 0.1 = 0.295.
    EXPECT_NEAR(first, GetParam().from + (GetParam().page - GetParam().from) * 0.1f, 1e-4f)
        << "a tenth of the way per frame";
    // The distance shrinks by a factor of 0.9 per frame, so after 120 more frames about three
    // millionths of it is left, far inside the tolerance.
    frames(120);
    EXPECT_NEAR(bar().value(), GetParam().page, 1e-3f);
    EXPECT_NEAR(menu().scroll_pos, GetParam().page, 1e-3f);
}

// The turning points lie halfway between pages, at 0.125, 0.375, 0.625 and 0.875, and the cases
// fall on both sides of them: 0.3 goes down to 0.25 while 0.4 goes up to 0.5. Test names may not
// hold a decimal point, hence the rounded percentage, as in From30.
INSTANTIATE_TEST_SUITE_P(Values, ScrollMenuSnap,
                         ::testing::Values(Snap{0.1f, 0.0f}, Snap{0.2f, 0.25f}, Snap{0.3f, 0.25f}, Snap{0.4f, 0.5f},
                                           Snap{0.6f, 0.5f}, Snap{0.7f, 0.75f}, Snap{0.9f, 1.0f}),
                         [](const auto& info) { return "From" + std::to_string(std::lround(info.param.from * 100)); });

TEST_F(ScrollMenu, AHeldPointerStopsTheEasing) {
    // 0.4 is between two pages, so any easing during the 30 held frames would show as a changed
    // value.
    load(5, 0.4f);
    holdPointer();
    frames(30);
    EXPECT_FLOAT_EQ(bar().value(), 0.4f);

    rt::InputFeed::setPointer(false, {640.0f, 360.0f});
    frames(120);
    EXPECT_NEAR(bar().value(), 0.5f, 1e-3f);
}

TEST_F(ScrollMenu, ASinglePageHoldsTheBarAtItsStart) {
    // One page has no gap to its neighbour, so a spacing of 1 / (pages - 1) would divide by zero.
    // The bar must still settle on 0, even from 0.8.
    load(1, 0.8f);
    frames(120);
    EXPECT_NEAR(bar().value(), 0.0f, 1e-3f);
}

// The bar's value and whether each arrow button must be interactable there.
struct Ends {
    float value;
    bool right;
    bool left;
};

void PrintTo(const Ends& c, std::ostream* out) { *out << c.value; }

class ScrollMenuButtons : public ScrollMenu, public ::testing::WithParamInterface<Ends> {};

TEST_P(ScrollMenuButtons, GreyOutNearTheEnds) {
    load(5, GetParam().value);
    // Holding the pointer keeps the bar on the tested value while the buttons update. Left free,
    // 0.94 would ease to 0.946 in the same frame.
    holdPointer();
    frames(1);
    EXPECT_EQ(button("Right").interactable, GetParam().right);
    EXPECT_EQ(button("Left").interactable, GetParam().left);
}

// Both limits belong to the grey zone: Left is off at 0.05 and back on at 0.06, Right is still on
// at 0.94 and off at 0.95.
INSTANTIATE_TEST_SUITE_P(Values, ScrollMenuButtons,
                         ::testing::Values(Ends{0.0f, true, false}, Ends{0.05f, true, false}, Ends{0.06f, true, true},
                                           Ends{0.5f, true, true}, Ends{0.94f, true, true}, Ends{0.95f, false, true},
                                           Ends{0.96f, false, true}, Ends{1.0f, false, true}),
                         [](const auto& info) { return "At" + std::to_string(std::lround(info.param.value * 100)); });

TEST_F(ScrollMenu, SlidesStepByAFifthWithinTheBar) {
    // No frame runs in this test, so easing cannot pull the bar back to a page between the steps.
    load(5, 0.5f);
    menu().RightSlide();
    EXPECT_FLOAT_EQ(bar().value(), 0.7f);
    menu().RightSlide();
    // The third step would reach 0.5 + 3 * 0.2 = 1.1, so the result has to be held at 1.
    menu().RightSlide();
    EXPECT_FLOAT_EQ(bar().value(), 1.0f);
    menu().LeftSlide();
    EXPECT_FLOAT_EQ(bar().value(), 0.8f);
    // Four steps take 0.8 down to 0, and the fifth checks that the bar does not go below it.
    for (int i = 0; i < 5; ++i) menu().LeftSlide();
    EXPECT_FLOAT_EQ(bar().value(), 0.0f);
}

// --- First selection for keys and pads -------------------------------------------------------

struct Axis {
    const char* name;
    const char* type;
    rt::Key own;   ///< a key on the component's axis
    rt::Key other; ///< a key on the other axis
};

void PrintTo(const Axis& c, std::ostream* out) { *out << c.name; }

class FirstSelection : public test::GameFixture, public ::testing::WithParamInterface<Axis> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        loadDocument({{"name", "Menu"},
                      {"objects",
                       {node("First", {component("Button")}), node("Other", {component("Button")}),
                        node("Select", {component(GetParam().type, {{"selectedButton", refTo("First")}})})}}},
                     "menu.json");
        // Runs the component once with no key down, so each test starts from a menu that is
        // already open.
        frames(1);
    }

    // Holds the key for one frame and then runs another with it up, so that two calls with the
    // same key count as two separate presses.
    void press(rt::Key key) {
        rt::InputFeed::setKey(key, true);
        frames(1);
        rt::InputFeed::setKey(key, false);
        frames(1);
    }
    rt::GameObject* selected() { return rt::UI::selected(); }
};

TEST_P(FirstSelection, SelectsTheButtonOnceItsAxisMoves) {
    frames(5);
    EXPECT_EQ(selected(), nullptr) << "nothing is selected until a key or pad is used";

    press(GetParam().other);
    EXPECT_EQ(selected(), nullptr) << "the other axis leaves it alone";

    press(GetParam().own);
    EXPECT_EQ(selected(), &object("First"));

    // Moving the selection away first makes a repeat visible: if the component selected again, it
    // would return to First.
    rt::UI::setSelected(&object("Other"));
    press(GetParam().own);
    EXPECT_EQ(selected(), &object("Other")) << "after the first selection, navigation is the UI's";
}

TEST_P(FirstSelection, SelectsAgainAfterTheMenuReopens) {
    press(GetParam().own);
    rt::UI::setSelected(&object("Other"));

    // A frame runs in each state so that closing and reopening are both seen. Reopening alone must
    // not touch the selection; it only makes the next key on the axis select First again.
    object("Select").setActive(false);
    frames(1);
    object("Select").setActive(true);
    frames(1);
    EXPECT_EQ(selected(), &object("Other"));

    press(GetParam().own);
    EXPECT_EQ(selected(), &object("First"));
}

INSTANTIATE_TEST_SUITE_P(
    Axes, FirstSelection,
    ::testing::Values(Axis{"Horizontal", "Corvane::Ledgeworks::InputSelectHorizontal_Mobile", rt::Key::Right, rt::Key::Up},
                      Axis{"Vertical", "Corvane::Ledgeworks::InputSelectVertical_Mobile", rt::Key::Down, rt::Key::Left}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
