// Canvases and the GUI pass drawn by the real render service into memory, checked by pixel.
#include "rt/render/Offscreen.hpp"
#include "support/TestSupport.hpp"

#include "rt/ui/Gui.hpp"
#include "rt/ui/UI.hpp"

#include <array>

namespace {

using Rgba = std::array<uint8_t, 4>;
using rt::Vec2;

class Overlay : public rt::Component {
public:
    void onGUI() override {
        rt::Gui::setDepth(-10);
        rt::Gui::drawTexture(rt::Rect{0, 0, 100, 720}, "", rt::Color(0, 0, 1, 1));
    }
};

class UIRender : public ::testing::Test {
protected:
    void SetUp() override {
        scene = &test::freshScene();
        rt::registerUI(rt::Registry::global());
        rt::UI::setScreenSize(Vec2(1280.0f, 720.0f));
        renderer = std::make_unique<rt::OffscreenRenderer>(rt::kDesignWidth, rt::kDesignHeight);
        ASSERT_TRUE(renderer->ready());
        rt::Engine::instance().addService(renderer->service());
        rt::Engine::instance().addService(rt::UI::makeService());
        canvas = scene->createObject("Canvas");
        canvas->addComponent<rt::Canvas>();
    }
    void TearDown() override { rt::Engine::instance().reset(); }

    rt::GameObject* box(const char* name, rt::GameObject* parent, Vec2 anchoredPosition, Vec2 size) {
        rt::GameObject* o = scene->createObject(name, parent);
        auto* rt = o->addComponent<rt::RectTransform>();
        rt->anchoredPosition = anchoredPosition;
        rt->sizeDelta = size;
        return o;
    }

    // Pixels of a design-space rectangle for which pick holds.
    template <class Pick>
    int count(const rt::PixelImage& image, int x0, int y0, int x1, int y1, Pick pick) {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) n += pick(image.at(x, y));
        }
        return n;
    }

    // Declared first so the engine lets go of the service before the renderer goes.
    std::unique_ptr<rt::OffscreenRenderer> renderer;
    rt::Scene* scene = nullptr;
    rt::GameObject* canvas = nullptr;
};

TEST_F(UIRender, PanelsTextAndShadowsDrawAndTheGuiPassCoversThem) {
    // A red panel across the middle, white text with a black shadow on it, and a blue GUI strip
    // over the panel's left end.
    rt::GameObject* panel = box("Panel", canvas, {0, 0}, {1200, 200});
    panel->addComponent<rt::Image>()->color = rt::Color(1, 0, 0, 1);
    rt::GameObject* label = box("Label", panel, {0, 0}, {600, 120});
    auto* text = label->addComponent<rt::Text>();
    text->text = "Привет, Quillmoor";
    text->fontSize = 60;
    text->bold = true;
    text->alignment = rt::TextAlignment::MiddleCenter;
    text->color = rt::Color(1, 1, 1, 1);
    auto* shadow = label->addComponent<rt::Shadow>();
    shadow->setEffectColor(rt::Color(0, 0, 0, 1));
    shadow->setEffectDistance(Vec2(4, -4));
    scene->createObject("Overlay")->addComponent<Overlay>();

    rt::Engine::instance().frame(1.0f / 60.0f);
    const rt::PixelImage image = renderer->pixels();

    auto isWhite = [](const Rgba& p) { return p[0] > 230 && p[1] > 230 && p[2] > 230; };
    auto isBlack = [](const Rgba& p) { return p[0] < 25 && p[1] < 25 && p[2] < 25; };
    auto isRed = [](const Rgba& p) { return p[0] > 230 && p[1] < 25 && p[2] < 25; };
    auto isBlue = [](const Rgba& p) { return p[0] < 25 && p[1] < 25 && p[2] > 230; };
    // The label's rectangle is (340, 300)-(940, 420) in the design frame.
    EXPECT_GT(count(image, 340, 300, 940, 420, isWhite), 2000) << "glyph ink";
    EXPECT_GT(count(image, 340, 300, 940, 420, isBlack), 500) << "shadow ink";
    EXPECT_EQ(count(image, 100, 260, 340, 460, isWhite), 0) << "no ink outside the text";
    EXPECT_TRUE(isRed(image.at(200, 300))) << "panel";
    EXPECT_TRUE(isBlue(image.at(60, 300))) << "the GUI strip lies above the canvas";
    EXPECT_FALSE(isRed(image.at(200, 200))) << "outside the panel";
}

} // namespace
