// A scroll view: content placed by its scroll bar, dragged by a pointer on the viewport, and passed
// over by key navigation.
#include "support/TestSupport.hpp"

#include "rt/input/Input.hpp"
#include "rt/ui/UI.hpp"

namespace {

using rt::Vec2;

// Builds a scroll view with a scroll bar and a button inside its content, then drives it by bar
// value, by pointer and by key. The bar's value, from 0 to 1, is the shared state: it places the
// content when a frame runs, and dragging the viewport changes it. Tests that set the value must
// therefore run frame() before reading positions. Sizes are in canvas units, while pointer
// positions are in screen pixels.
class ScrollView : public ::testing::Test {
protected:
    void SetUp() override {
        scene = &test::freshScene();
        rt::registerUI(rt::Registry::global());
        rt::UI::setScreenSize(Vec2(1280.0f, 720.0f));
        rt::Engine::instance().addService(rt::UI::makeService());
        rt::GameObject* canvasObject = scene->createObject("Canvas");
        canvasObject->addComponent<rt::Canvas>();

        // A 400-unit viewport over 1200 units of content, a button 100 units into the content.
        viewportObject = rect("Viewport", canvasObject, {0, 0}, {400, 200});
        viewportObject->addComponent<rt::Image>();
        view = viewportObject->addComponent<rt::ScrollRect>();
        rt::GameObject* contentObject = rect("Content", viewportObject, {0, 0}, {1200, 200});
        contentObject->addComponent<rt::Image>();
        rt::GameObject* buttonObject = rect("Button", contentObject, {0, 0}, {80, 80});
        auto* buttonRect = buttonObject->getComponent<rt::RectTransform>();
        // Anchored to the content's left edge at mid-height, so it travels with the content as
        // that scrolls.
        buttonRect->setAnchors({0, 0.5f}, {0, 0.5f});
        buttonRect->anchoredPosition = {100, 0};
        buttonObject->addComponent<rt::Image>();
        button = buttonObject->addComponent<rt::Button>();
        rt::GameObject* barObject = rect("Bar", canvasObject, {0, -150}, {400, 20});
        barObject->addComponent<rt::Image>();
        bar = barObject->addComponent<rt::ScrollBar>();
        view->content = contentObject->getComponent<rt::RectTransform>();
        view->horizontalScrollbar = bar;
        // One frame with everything connected, so the tests start from a view that has been laid
        // out.
        frame();
    }
    void TearDown() override { rt::Engine::instance().reset(); }

    // Leaves anchors and pivot at their defaults; the button sets its own anchors afterwards.
    rt::GameObject* rect(const char* name, rt::GameObject* parent, Vec2 at, Vec2 size) {
        rt::GameObject* o = scene->createObject(name, parent);
        auto* r = o->addComponent<rt::RectTransform>();
        r->anchoredPosition = at;
        r->sizeDelta = size;
        return o;
    }
    void frame() { rt::Engine::instance().frame(1.0f / 60.0f); }
    float contentX() const { return view->content->anchoredPosition.x; }
    // Gives screen pixels, ready for the pointer calls, and needs a RectTransform on the
    // component's object.
    static Vec2 centre(const rt::Component* c) {
        return c->gameObject().getComponent<rt::RectTransform>()->screenRect().center();
    }

    rt::Scene* scene = nullptr;
    rt::GameObject* viewportObject = nullptr;
    rt::ScrollRect* view = nullptr;
    rt::Button* button = nullptr;
    rt::ScrollBar* bar = nullptr;
};

TEST_F(ScrollView, TheBarsValuePlacesTheContent) {
    // Content width less viewport width, 1200 - 400.
    EXPECT_FLOAT_EQ(view->scrollRange(), 800.0f);
    // The content moves left by value times range: 0.25 * 800 = 200, so x is -200.
    for (const auto [value, x] : {std::pair{0.0f, 0.0f}, std::pair{0.25f, -200.0f}, std::pair{1.0f, -800.0f}}) {
        bar->setValue(value);
        frame();
        EXPECT_FLOAT_EQ(contentX(), x) << "value " << value;
    }
}

TEST_F(ScrollView, APointerOnTheViewportDragsTheContentAndAButtonInsideStillClicks) {
    const float pixelsPerUnit = rt::UI::scaleFactor(nullptr);
    // 150 units right of the centre is still inside the viewport, which reaches 200 units to
    // either side; the drag ends 50 units left of the centre.
    const Vec2 start = centre(view) + Vec2(150.0f, 0.0f) * pixelsPerUnit;
    rt::UI::pointerDown(1, start);
    rt::UI::pointerMove(1, start - Vec2(200.0f, 0.0f) * pixelsPerUnit);
    rt::UI::pointerUp(1, start - Vec2(200.0f, 0.0f) * pixelsPerUnit);
    EXPECT_NEAR(bar->value(), 0.25f, 1e-4f) << "200 of 800 units dragged to the left";

    // Scrolls back and runs a frame, because the button moved with the content and its centre is
    // read next.
    bar->setValue(0.0f);
    frame();
    rt::UI::pointerDown(1, centre(button));
    // A drag the view had taken would raise the bar's value above 0. The button keeps the press
    // although the pointer has moved 100 pixels away.
    rt::UI::pointerMove(1, centre(button) - Vec2(100.0f, 0.0f));
    EXPECT_FLOAT_EQ(bar->value(), 0.0f) << "a press on the button is the button's";
    EXPECT_TRUE(button->isPressed());
    rt::UI::pointerUp(1, centre(button));
}

TEST_F(ScrollView, KeyNavigationPassesOverTheView) {
    rt::UI::setSelected(&bar->gameObject());
    // The key stays down for a whole frame so that navigation sees the press, and the second frame
    // sees it released.
    rt::InputFeed::setKey(rt::Key::Up, true);
    frame();
    rt::InputFeed::setKey(rt::Key::Up, false);
    frame();
    EXPECT_EQ(rt::UI::selected(), &button->gameObject()) << "up from the bar goes to the button, not the view";
}

} // namespace
