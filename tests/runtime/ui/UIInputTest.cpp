// Pointers, touches, clicks by path, keyboard navigation and the controls' state looks.
#include "support/TestSupport.hpp"

#include "rt/core/SceneLoader.hpp"
#include "rt/input/Input.hpp"
#include "rt/ui/UI.hpp"

namespace {

using rt::Vec2;
using test::Probe;

// Feeds keys during the frame's input step, ahead of the UI service.
class KeyFeed : public rt::Service {
public:
    // Key changes queued by a test; they wait here until the next frame polls input.
    std::vector<std::pair<rt::Key, bool>> pending;
    void pollInput() override {
        for (auto [key, down] : pending) rt::InputFeed::setKey(key, down);
        // Cleared so each change is sent once. A key queued as down stays down until a later entry
        // releases it, which is what lets a test hold a key over many frames.
        pending.clear();
    }
};

class UIInput : public ::testing::Test {
protected:
    void SetUp() override {
        scene = &test::freshScene();
        rt::registerUI(rt::Registry::global());
        rt::UI::setScreenSize(Vec2(1280.0f, 720.0f));
        keys = std::make_shared<KeyFeed>();
        // The key feed goes in before the UI service so that a key queued before frame() is acted
        // on in that same frame.
        rt::Engine::instance().addService(keys);
        rt::Engine::instance().addService(rt::UI::makeService());
        canvasObject = scene->createObject("Canvas");
        canvas = canvasObject->addComponent<rt::Canvas>();
    }
    void TearDown() override { rt::Engine::instance().reset(); }

    // Offsets are from the canvas centre with y pointing up. The Image makes the widget something
    // a pointer can hit, and a widget made later is a later sibling, so it is drawn over earlier
    // ones where they overlap.
    rt::GameObject* widget(const char* name, Vec2 offset, Vec2 size = {100, 50}) {
        rt::GameObject* o = scene->createObject(name, canvasObject);
        auto* rt = o->addComponent<rt::RectTransform>();
        rt->anchoredPosition = offset;
        rt->sizeDelta = size;
        o->addComponent<rt::Image>();
        return o;
    }
    // A button whose onClick bumps a probe on its own object.
    rt::Button* button(const char* name, Vec2 offset) {
        // Each button gets its own Probe, so clicks() counts for that button alone even when
        // several share a canvas.
        rt::GameObject* o = widget(name, offset);
        o->addComponent<Probe>();
        auto* b = o->addComponent<rt::Button>();
        b->onClick.add(bumpOn(o));
        return b;
    }
    static rt::DesignerEvent::Binding bumpOn(rt::GameObject* o) {
        // Type and operation are found by name in the registry, so Test::Probe has to be
        // registered by the time a binding is made.
        const rt::TypeInfo* type = rt::Registry::global().find("Test::Probe");
        return {o, type, type->op("Bump"), rt::Value{}};
    }
    static int clicks(const rt::Button* b) { return b->gameObject().getComponent<Probe>()->counter; }
    // Screen coordinates have y pointing down from the top left: on the 1280x720 screen an offset
    // of (-200, 0) has its centre at (440, 360).
    static Vec2 centre(const rt::Component* c) { return c->gameObject().getComponent<rt::RectTransform>()->screenRect().center(); }

    void frame() { rt::Engine::instance().frame(1.0f / 60.0f); }
    // One frame with the key going down, one with it going up.
    void tap(rt::Key key) {
        // The press gets a frame to itself, and the release follows a frame later, too soon for a
        // held direction to repeat. One tap is therefore one move.
        keys->pending.push_back({key, true});
        frame();
        keys->pending.push_back({key, false});
        frame();
    }

    rt::Scene* scene = nullptr;
    std::shared_ptr<KeyFeed> keys;
    rt::GameObject* canvasObject = nullptr;
    rt::Canvas* canvas = nullptr;
};

TEST_F(UIInput, AClickIsDownAndUpOnTheSameInteractableButton) {
    rt::Button* a = button("A", {-200, 0});
    rt::Button* b = button("B", {200, 0});
    // The expected clicks are running totals over all steps, not per step; a step that must not
    // click repeats the numbers of the one before.
    struct Step {
        const char* what;
        Vec2 down, up;
        int clicksOnA, clicksOnB;
    };
    // A covers x 390 to 490 and B x 790 to 890, both y 335 to 385, so (20, 20) lies on neither.
    const Vec2 onA = centre(a), onB = centre(b), nowhere(20, 20);
    const Step steps[] = {
        {"down and up on A", onA, onA, 1, 0},
        {"down on A, up on B", onA, onB, 1, 0},
        {"down on A, up outside", onA, nowhere, 1, 0},
        {"down outside, up on B", nowhere, onB, 1, 0},
        {"down and up on B", onB, onB, 1, 1},
    };
    for (const Step& s : steps) {
        rt::UI::pointerDown(1, s.down);
        rt::UI::pointerUp(1, s.up);
        EXPECT_EQ(clicks(a), s.clicksOnA) << s.what;
        EXPECT_EQ(clicks(b), s.clicksOnB) << s.what;
    }
    EXPECT_EQ(rt::UI::selected(), &b->gameObject()) << "a press selects";

    // B holds the selection after the last step, so a press on the disabled A would show here if
    // it clicked or took the selection.
    a->interactable = false;
    rt::UI::pointerDown(1, onA);
    rt::UI::pointerUp(1, onA);
    EXPECT_EQ(clicks(a), 1) << "not interactable: no click";
    EXPECT_EQ(rt::UI::selected(), &b->gameObject());
}

TEST_F(UIInput, GraphicsOnTopBlockPointersUnlessTheyIgnoreThem) {
    rt::Button* a = button("A", {0, 0});
    rt::GameObject* panel = widget("Panel", {0, 0}, {400, 400}); // later sibling: drawn over A
    // The panel spans (440, 160) to (840, 560) and so covers A's centre at (640, 360). It has no
    // button of its own, and the press ends there instead of falling through to A.
    rt::UI::pointerDown(1, centre(a));
    rt::UI::pointerUp(1, centre(a));
    EXPECT_EQ(clicks(a), 0);
    EXPECT_EQ(rt::UI::hitTest(centre(a)), panel);

    // The panel is still drawn over A, but pointers now pass through it to what lies below.
    panel->getComponent<rt::Image>()->raycastTarget = false;
    rt::UI::pointerDown(1, centre(a));
    rt::UI::pointerUp(1, centre(a));
    EXPECT_EQ(clicks(a), 1);

    // A label inside a button passes the press up to the button.
    rt::GameObject* label = scene->createObject("Label", &a->gameObject());
    label->addComponent<rt::Text>()->text = "Go";
    rt::UI::pointerDown(1, centre(a));
    rt::UI::pointerUp(1, centre(a));
    // hitTest names the topmost graphic, not the control that handles the press, so it gives the
    // label although the button counts the click.
    EXPECT_EQ(rt::UI::hitTest(centre(a)), label);
    EXPECT_EQ(clicks(a), 2);
}

TEST_F(UIInput, FingersPressButtonsIndependently) {
    rt::Button* a = button("A", {-200, 0});
    rt::Button* b = button("B", {200, 0});
    // A press is tracked by pointer id, so the second finger going down must not cancel or take
    // over the first one's press.
    rt::UI::pointerDown(10, centre(a));
    rt::UI::pointerDown(11, centre(b));
    EXPECT_TRUE(a->isPressed());
    EXPECT_TRUE(b->isPressed());
    // Released in another order than pressed: finger 11 finishes its click on B while A stays
    // pressed by finger 10.
    rt::UI::pointerUp(11, centre(b));
    EXPECT_EQ(clicks(b), 1);
    EXPECT_EQ(clicks(a), 0) << "finger 10 is still down";
    rt::UI::pointerUp(10, centre(a));
    EXPECT_EQ(clicks(a), 1);
    EXPECT_FALSE(a->isPressed());
}

TEST_F(UIInput, TouchesFromInputBecomePointers) {
    rt::Button* a = button("A", {0, 0});
    // The centre (640, 360) becomes (0.5, 0.5); the UI has to scale it back by the screen size to
    // find A.
    const Vec2 at = centre(a) / Vec2(1280.0f, 720.0f); // touches arrive normalised to the window
    struct TouchFeed : rt::Service {
        std::vector<std::pair<rt::TouchPhase, Vec2>> pending;
        void pollInput() override {
            // Began and Ended carry the same finger id, 3, so the release is matched with the
            // press it belongs to.
            for (auto [phase, p] : pending) rt::InputFeed::touch(3, phase, p);
            pending.clear();
        }
    };
    auto touches = std::make_shared<TouchFeed>();
    // The fixture's services are dropped and the UI service added anew after the touch feed;
    // appended behind the existing UI service, the feed's touches would reach it a frame late.
    rt::Engine::instance().removeServices();
    rt::Engine::instance().addService(touches);
    rt::Engine::instance().addService(rt::UI::makeService());
    // Began and Ended go in separate frames so that the pressed state can be seen between them.
    touches->pending = {{rt::TouchPhase::Began, at}};
    frame();
    EXPECT_TRUE(a->isPressed());
    touches->pending = {{rt::TouchPhase::Ended, at}};
    frame();
    EXPECT_EQ(clicks(a), 1);
}

TEST_F(UIInput, StateLooksFollowInteractablePressedAndSelected) {
    rt::Button* a = button("A", {0, 0});
    rt::Image* image = a->gameObject().getComponent<rt::Image>();
    // The cases fix which look wins when several states hold: pressed beats selected, and disabled
    // beats selected.
    struct Case {
        const char* what;
        bool interactable, held, selected;
        rt::Color expected;
    } cases[] = {
        {"normal", true, false, false, a->normalColor},
        {"selected", true, false, true, a->selectedColor},
        {"pressed", true, true, true, a->pressedColor},
        {"disabled", false, false, true, a->disabledColor},
    };
    for (const Case& c : cases) {
        a->interactable = c.interactable;
        rt::UI::setSelected(c.selected ? &a->gameObject() : nullptr);
        if (c.held) rt::UI::pointerDown(1, centre(a));
        // The look is brought up to date during the frame, so the tint is read only after one has
        // run.
        frame();
        EXPECT_EQ(image->tint(), c.expected) << c.what;
        // Released at the screen's corner, away from A, so the press ends without a click and is
        // not still held in the next case.
        if (c.held) rt::UI::pointerUp(1, Vec2(0.0f));
    }
    EXPECT_LT(a->disabledColor.r, 0.7f) << "disabled reads as greyed";
    EXPECT_LT(a->disabledColor.a, 1.0f);
}

TEST_F(UIInput, ClickPathPressesLikeAPointerOrSaysWhyNot) {
    rt::Button* ok = button("Ok", {0, 0});
    EXPECT_TRUE(rt::UI::clickPath("Canvas/Ok"));
    EXPECT_EQ(clicks(ok), 1);
    EXPECT_EQ(rt::UI::selected(), &ok->gameObject());

    // Each object from here on fails for one reason of its own, so each case below can expect one
    // exact message.
    button("Off", {0, 100})->interactable = false;
    button("Hidden", {0, -100})->gameObject().setActive(false);
    widget("Picture", {0, 200});
    rt::GameObject* otherCanvas = scene->createObject("Closed");
    // Only the canvas component is disabled; its object stays active, so the reason given is the
    // canvas and not an inactive object.
    otherCanvas->addComponent<rt::Canvas>()->setEnabled(false);
    rt::GameObject* closedButton = scene->createObject("Go", otherCanvas);
    closedButton->addComponent<rt::Button>();
    struct Case {
        const char* path;
        const char* reason;
    } cases[] = {
        {"Canvas/Missing", "no object at this path"},
        {"Canvas/Off", "the button is not interactable"},
        {"Canvas/Hidden", "the object is not active"},
        {"Canvas/Picture", "the object has no button"},
        {"Closed/Go", "the button is not on an enabled canvas"},
    };
    // Drops what was logged up to here. Each takeLogLines() in the loop empties the log again, so
    // every case must log exactly one line, such as "click 'Canvas/Missing': no object at this
    // path".
    rt::takeLogLines();
    for (const Case& c : cases) {
        EXPECT_FALSE(rt::UI::clickPath(c.path)) << c.path;
        EXPECT_EQ(rt::takeLogLines(), (std::vector<std::string>{std::string("click '") + c.path + "': " + c.reason}));
    }
    EXPECT_EQ(clicks(ok), 1);
}

TEST_F(UIInput, DocumentsBuildWidgetsByTheirShortNames) {
    const rt::Json document = rt::Json::parse(R"({"name": "menu", "objects": [
        {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"sortOrder": 2}}], "children": [
            {"name": "Play", "components": [
                {"type": "RectTransform", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 0],
                    "pivot": [1, 0], "anchoredPosition": [-10, 10], "sizeDelta": [200, 60]}},
                {"type": "Image", "fields": {"color": [0.2, 0.6, 0.2, 1], "fillMethod": "Radial360"}},
                {"type": "Test::Probe"},
                {"type": "Button", "fields": {"onClick": [
                    {"target": "Canvas/Play", "component": "Test::Probe", "operation": "Bump"}]}}],
             "children": [{"name": "Label", "components": [
                {"type": "Text", "fields": {"text": "Играть", "fontSize": 28, "alignment": "MiddleCenter"}},
                {"type": "Shadow", "fields": {"effectDistance": [2, -2]}}]}]}]}]})");
    rt::LoadReport report;
    auto loaded = rt::SceneLoader::loadDocument(document, "menu.json", -1, report);
    // Stops the test here when nothing was loaded, as the lines below use the scene; the first
    // fault, if there is one, says why.
    ASSERT_TRUE(loaded) << (report.faults.empty() ? "" : report.faults.front().line);
    EXPECT_TRUE(report.ok()) << report.faults.front();
    // The loaded scene replaces the fixture's, so lookups from here go through activeScene() and
    // not through scene or canvasObject, which belong to the old one.
    rt::Engine::instance().setScene(std::move(loaded));

    rt::GameObject* play = rt::activeScene().findPath("Canvas/Play");
    ASSERT_NE(play, nullptr);
    const rt::Rect rect = play->getComponent<rt::RectTransform>()->screenRect();
    // Anchor and pivot are the bottom right corner. The right edge is 10 in from 1280 and the
    // width 200, so x is 1070; the bottom edge is 10 up from 720 and the height 60, so y is 650.
    EXPECT_FLOAT_EQ(rect.x, 1280.0f - 210.0f);
    EXPECT_FLOAT_EQ(rect.y, 720.0f - 70.0f);
    EXPECT_EQ(play->getComponent<rt::Image>()->fillMethod, rt::FillMethod::Radial360);
    EXPECT_EQ(rt::activeScene().findPath("Canvas/Play/Label")->getComponent<rt::Shadow>()->effectDistance(),
              Vec2(2.0f, -2.0f));
    // The click raises the counter only if the binding's target path, component and operation
    // names from the document were resolved on loading.
    EXPECT_TRUE(rt::UI::clickPath("Canvas/Play"));
    EXPECT_EQ(play->getComponent<Probe>()->counter, 1);
}

TEST_F(UIInput, ArrowsMoveTheSelectionToTheNearestControlThatWay) {
    //   A  B  C
    //   D  E  F(not interactable)
    rt::Button* a = button("A", {-200, 100});
    rt::Button* b = button("B", {0, 100});
    rt::Button* c = button("C", {200, 100});
    rt::Button* d = button("D", {-200, -100});
    rt::Button* e = button("E", {0, -100});
    button("F", {200, -100})->interactable = false;
    rt::UI::setSelected(&b->gameObject());
    // Each step starts where the last one ended. Down from C skips the disabled F and takes E, the
    // nearest usable control below; Left from A finds nothing and leaves the selection on A.
    struct Step {
        rt::Key key;
        const rt::Button* expected;
    } steps[] = {
        {rt::Key::Right, c}, {rt::Key::Down, e}, {rt::Key::Left, d}, {rt::Key::Up, a}, {rt::Key::Left, a},
    };
    for (const Step& s : steps) {
        tap(s.key);
        EXPECT_EQ(rt::UI::selected(), &s.expected->gameObject()) << rt::keyName(s.key);
    }
    tap(rt::Key::Return);
    EXPECT_EQ(clicks(a), 1) << "Enter presses the selected button";

    // Holding a direction repeats after half a second.
    keys->pending.push_back({rt::Key::Right, true});
    // The first move, A to B, comes in the frame of the press, without waiting for the repeat
    // delay.
    frame();
    EXPECT_EQ(rt::UI::selected(), &b->gameObject());
    // 35 frames are about 0.58 s, just past the delay, so the still held key moves on from B to C.
    // Nothing lies right of C, so a further repeat would change nothing.
    for (int i = 0; i < 35; ++i) frame();
    EXPECT_EQ(rt::UI::selected(), &c->gameObject());
}

TEST_F(UIInput, ArrowsSkipControlsThatAPanelCovers) {
    rt::Button* a = button("A", {-200, 0});
    rt::Button* hidden = button("Hidden", {0, 0});
    rt::Button* far = button("Far", {400, 0});
    rt::GameObject* panel = widget("Panel", {0, 0}, {200, 200}); // drawn over Hidden only
    rt::UI::setSelected(&a->gameObject());
    tap(rt::Key::Right);
    EXPECT_EQ(rt::UI::selected(), &far->gameObject()) << "the covered button is passed over";

    panel->setActive(false);
    tap(rt::Key::Left);
    EXPECT_EQ(rt::UI::selected(), &hidden->gameObject()) << "uncovered, it is reachable again";
}

TEST_F(UIInput, SlidersTakeStepsAlongTheirAxisAndFollowThePointer) {
    rt::Button* above = button("Above", {0, 100});
    rt::GameObject* o = widget("Volume", {0, 0}, {200, 20});
    o->addComponent<Probe>();
    auto* slider = o->addComponent<rt::Slider>();
    slider->maxValue = 10.0f;
    slider->onValueChanged.add(bumpOn(o));
    rt::GameObject* fill = scene->createObject("Fill", o);
    slider->fillRect = fill->addComponent<rt::RectTransform>();
    rt::UI::setSelected(o);

    tap(rt::Key::Right);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    // The change is reported once for the whole tap; the frame that releases the key adds no
    // second call.
    EXPECT_EQ(o->getComponent<Probe>()->counter, 1);
    EXPECT_FLOAT_EQ(fill->getComponent<rt::RectTransform>()->anchorMax.x, 0.1f) << "the fill follows the value";

    const rt::Rect track = o->getComponent<rt::RectTransform>()->screenRect();
    // The track runs from x 540 to 740, so three quarters along is x 690, and 0.75 of the range 0
    // to 10 is 7.5.
    rt::UI::pointerDown(1, Vec2(track.x + track.width * 0.75f, track.center().y));
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
    // The pointer has left the track at x 490, but the drag started on the slider goes on
    // following it.
    rt::UI::pointerMove(1, Vec2(track.x - 50.0f, track.center().y));
    EXPECT_FLOAT_EQ(slider->value(), 0.0f) << "kept within its range";
    rt::UI::pointerUp(1, Vec2(0.0f));

    // Up is across a horizontal slider, so it does not change the value and is left to move the
    // selection.
    tap(rt::Key::Up);
    EXPECT_EQ(rt::UI::selected(), &above->gameObject()) << "across its axis the selection moves";
}

TEST_F(UIInput, ScrollBarKeepsItsValueInRangeAndPlacesItsHandle) {
    rt::GameObject* o = widget("Scroll", {0, 0}, {300, 20});
    auto* bar = o->addComponent<rt::ScrollBar>();
    rt::GameObject* handle = scene->createObject("Handle", o);
    bar->handleRect = handle->addComponent<rt::RectTransform>();
    bar->size = 0.2f;
    bar->setValue(1.4f);
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    bar->setValue(0.5f);
    // The handle is placed during the frame. With size 0.2 it has 0.8 of the track to travel, so
    // value 0.5 starts it at 0.4 and ends it at 0.6.
    frame();
    EXPECT_FLOAT_EQ(bar->handleRect->anchorMin.x, 0.4f);
    EXPECT_FLOAT_EQ(bar->handleRect->anchorMax.x, 0.6f);
    // Three steps allow the values 0, 0.5 and 1, so 0.3 snaps to 0.5, the nearest.
    bar->numberOfSteps = 3;
    bar->setValue(0.3f);
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
}

} // namespace

namespace {

TEST_F(UIInput, ASelectedControlGrowsBySelectedScaleAndShrinksBackWhenLeft) {
    rt::Button* a = button("A", {-200, 0});
    rt::Button* b = button("B", {200, 0});
    a->selectedScale = 1.2f;
    // A starting scale other than 1 shows that selectedScale multiplies the object's own scale:
    // 0.5 * 1.2 = 0.6 in x and y, with z left at 1. It also shows that leaving restores 0.5 and
    // not 1.
    a->gameObject().setLocalScale({0.5f, 0.5f, 1.0f});
    rt::UI::setSelected(&a->gameObject());
    frame();
    EXPECT_EQ(a->gameObject().localScale(), rt::Vec3(0.6f, 0.6f, 1.0f));
    rt::UI::setSelected(&b->gameObject());
    frame();
    EXPECT_EQ(a->gameObject().localScale(), rt::Vec3(0.5f, 0.5f, 1.0f));
    EXPECT_EQ(b->gameObject().localScale(), rt::Vec3(1.0f)) << "the default scale of 1 leaves it alone";
}

} // namespace
