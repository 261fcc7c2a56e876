// Menu panels opened and closed by buttons, and one screen back by Escape or the Back button.
#include "support/GameFixture.hpp"
#include "support/TestSupport.hpp"

#include "progress/MenuBackKey.hpp"
#include "progress/MenuPanel.hpp"
#include "rt/input/Input.hpp"
#include "rt/ui/UI.hpp"

namespace {

using Quillmoor::MenuBackKey;
using Quillmoor::MenuPanel;

// Exercises two menu behaviours on one small scene: a panel that opens, closes and moves the UI
// selection, and a key component that turns Escape or the Back button into a click on the fitting
// button. Each button built here carries a probe whose counter records its clicks, so a press can
// be read without a screen for it to lead to. SetUp builds and wires the scene, the tests call the
// panel or feed input and step frames, and TearDown resets the engine.
class MenuScreen : public ::testing::Test {
protected:
    void SetUp() override {
        test::registerGameTypes();
        scene = &test::freshScene();
        rt::Engine::instance().addService(rt::UI::makeService());
        openButton = button("Open");
        backButton = button("Back");
        panelObject = scene->createObject("Panel");
        closeButton = button("Close", panelObject);
        // The close button is a child of this object, so it leaves and returns together with the
        // panel.
        panelObject->setActive(false);
        panel = scene->createObject("Menu")->addComponent<MenuPanel>();
        panel->panel = panelObject;
        panel->firstSelected = &closeButton->gameObject();
        // Comes after the probe's binding from button(), so one click both counts and calls Close,
        // looked up by name in the registry.
        closeButton->onClick.add({&panel->gameObject(), rt::Registry::global().find("Quillmoor::MenuPanel"),
                                  rt::Registry::global().find("Quillmoor::MenuPanel")->op("Close"), rt::Value{}});
        keys = scene->createObject("Keys")->addComponent<MenuBackKey>();
        keys->backButton = backButton;
        keys->closeButtons = {closeButton};
        frame();
    }
    void TearDown() override { rt::Engine::instance().reset(); }

    rt::Button* button(const char* name, rt::GameObject* parent = nullptr) {
        rt::GameObject* o = scene->createObject(name, parent);
        o->addComponent<test::Probe>();
        auto* b = o->addComponent<rt::Button>();
        const rt::TypeInfo* probe = rt::Registry::global().find("Test::Probe");
        b->onClick.add({o, probe, probe->op("Bump"), rt::Value{}});
        return b;
    }
    static int presses(const rt::Button* b) { return b->gameObject().getComponent<test::Probe>()->counter; }
    void frame() { rt::Engine::instance().frame(1.0f / 60.0f); }
    // Holds the input for one frame and releases it for another, so two taps in a row count as two
    // presses and not as one long hold.
    void tap(const std::function<void(bool)>& hold) {
        hold(true);
        frame();
        hold(false);
        frame();
    }

    rt::Scene* scene = nullptr;
    rt::Button* openButton = nullptr;
    rt::Button* backButton = nullptr;
    rt::Button* closeButton = nullptr;
    rt::GameObject* panelObject = nullptr;
    MenuPanel* panel = nullptr;
    MenuBackKey* keys = nullptr;
};

TEST_F(MenuScreen, APanelTakesTheSelectionAndGivesItBack) {
    // Close can only give back a selection that existed before Open, so one is set first.
    rt::UI::setSelected(&openButton->gameObject());
    panel->Open();
    EXPECT_TRUE(panelObject->activeSelf());
    EXPECT_EQ(rt::UI::selected(), &closeButton->gameObject());
    panel->Close();
    EXPECT_FALSE(panelObject->activeSelf());
    EXPECT_EQ(rt::UI::selected(), &openButton->gameObject());
}

TEST_F(MenuScreen, EscapeAndBackCloseTheOpenPanelFirstThenGoBack) {
    const std::pair<const char*, std::function<void(bool)>> ways[] = {
        {"Escape", [](bool down) { rt::InputFeed::setKey(rt::Key::Escape, down); }},
        {"Back", [](bool down) { rt::InputFeed::setButton("Back", down); }},
    };
    for (const auto& [what, hold] : ways) {
        SCOPED_TRACE(what);
        // Both inputs run on the same scene and the counter is not reset: the first round ends at
        // 1, the second starts there and must end at 2.
        const int backBefore = presses(backButton);
        panel->Open();
        tap(hold);
        EXPECT_FALSE(panelObject->activeSelf()) << "the open panel closes";
        EXPECT_EQ(presses(backButton), backBefore) << "and the screen stays";
        tap(hold);
        EXPECT_EQ(presses(backButton), backBefore + 1) << "then the screen goes back";
    }
}

} // namespace
