// The immediate-mode GUI pass: depth order, colour, labels and per-frame lifetime.
#include "support/TestSupport.hpp"

#include "rt/render/Draw.hpp"
#include "rt/ui/Gui.hpp"
#include "rt/ui/UI.hpp"

#include <functional>

namespace {

using rt::Color;
using rt::Rect;
using rt::Vec2;

// Draws through the immediate-mode GUI calls from inside a component's onGUI and checks the draw
// list that comes out. A test stores a lambda in the component; the fixture's frame() runs one
// engine frame, which calls the lambda, then collects and sorts what was submitted. Depth, tint
// and items are state shared behind rt::Gui, so the lambda must be set before frame(), and checks
// on that state sit inside it. The last test needs no engine and reads a style straight from JSON.
class Painter : public rt::Component {
public:
    std::function<void()> paint;
    void onGUI() override {
        if (paint) paint();
    }
};

class GuiPass : public ::testing::Test {
protected:
    void SetUp() override {
        scene = &test::freshScene();
        rt::Engine::instance().addService(rt::UI::makeService());
        painter = scene->createObject("Painter")->addComponent<Painter>();
    }
    void TearDown() override { rt::Engine::instance().reset(); }

    // Runs one frame and returns what the GUI pass submitted, sorted for drawing.
    rt::DrawList frame() {
        // The engine frame has to run first: onGUI fills the pass during it, and submit() then
        // puts those items into a fresh local list.
        rt::Engine::instance().frame(1.0f / 60.0f);
        rt::DrawList list;
        rt::Gui::submit(list);
        list.sort();
        return list;
    }

    rt::Scene* scene = nullptr;
    Painter* painter = nullptr;
};

TEST_F(GuiPass, LowerDepthDrawsLastAndTheGuiColourTints) {
    painter->paint = [] {
        rt::Gui::setDepth(5);
        rt::Gui::drawTexture(Rect{0, 0, 10, 10}, "", Color(0, 1, 0, 1));
        rt::Gui::setDepth(-1000);
        // Set after the green rectangle, so it tints just the two draws that follow: red becomes
        // (1, 0, 0, 1 * 0.25) and blue also ends with alpha 0.25.
        rt::Gui::setColor(Color(1, 1, 1, 0.25f));
        rt::Gui::drawTexture(rt::Gui::fullScreen(), "", Color(1, 0, 0, 1));
        rt::Gui::setDepth(0);
        rt::Gui::drawTexture(Rect{20, 20, 10, 10}, "", Color(0, 0, 1, 1));
    };
    const rt::DrawList list = frame();
    ASSERT_EQ(list.items().size(), 3u);
    std::vector<float> depths;
    for (const auto& item : list.items()) {
        EXPECT_EQ(item.space, rt::DrawSpace::Gui);
        depths.push_back(item.depth);
    }
    // Submitted as 5, -1000, 0 but expected in falling depth, since later items in the list cover
    // earlier ones.
    EXPECT_EQ(depths, (std::vector<float>{5.0f, 0.0f, -1000.0f}));
    const rt::DrawItem& top = list.items().back();
    EXPECT_EQ(list.vertices()[top.firstVertex].color, Color(1, 0, 0, 0.25f));
    // Vertex 2 of a quad is the corner opposite vertex 0, here the far corner of the full-screen
    // rectangle.
    EXPECT_EQ(list.vertices()[top.firstVertex + 2].position, Vec2(1280, 720)) << "full screen, y down";
    EXPECT_EQ(list.vertices()[list.items()[1].firstVertex].color.a, 0.25f) << "colour holds for later items";
}

TEST_F(GuiPass, StateAndItemsLastOneFrame) {
    bool draw = true;
    // Captures test locals by reference, so frames may run only while the test body is still
    // alive.
    painter->paint = [&] {
        EXPECT_EQ(rt::Gui::depth(), 0);
        EXPECT_EQ(rt::Gui::color(), Color(1.0f));
        rt::Gui::setDepth(7);
        rt::Gui::setColor(Color(0.5f));
        // Leaves after changing depth and colour but before any draw, so the second frame has
        // state changes and no items.
        if (!draw) return;
        rt::Gui::drawTexture(Rect{0, 0, 4, 4}, "");
        // What the engine does between two components' onGUI: state resets, items stay.
        rt::Gui::resetState();
        rt::Gui::drawTexture(Rect{0, 0, 4, 4}, "");
    };
    const rt::DrawList drawn = frame();
    ASSERT_EQ(drawn.items().size(), 2u);
    EXPECT_EQ(drawn.items()[0].depth, 7.0f);
    EXPECT_EQ(drawn.items()[1].depth, 0.0f);
    EXPECT_EQ(drawn.vertices()[drawn.items()[1].firstVertex].color, Color(1.0f));
    draw = false;
    EXPECT_TRUE(frame().items().empty()) << "a frame that draws nothing shows nothing";
}

TEST_F(GuiPass, LabelsAndNamedTexturesLandInTheirRectangles) {
    // 4 by 2 pixels at four bytes each makes 32 bytes, all 255.
    rt::Textures::addImage("test/gui-square", 4, 2, std::vector<uint8_t>(4 * 2 * 4, 255));
    // Unknown names are reported once per program run: a fresh name each time the test runs.
    static int run = 0;
    const std::string unknown = "test/no-such-picture-" + std::to_string(++run);
    painter->paint = [&unknown] {
        rt::GuiStyle style;
        style.fontSize = 32;
        style.bold = true;
        rt::Gui::label(Rect{10, 10, 100, 34}, "FPS: 60", style);
        rt::Gui::drawTexture(Rect{100, 200, 50, 50}, "test/gui-square");
        rt::Gui::drawTexture(Rect{0, 0, 50, 50}, unknown);
        rt::Gui::drawTexture(Rect{0, 50, 50, 50}, unknown);
    };
    const rt::DrawList list = frame();
    // Four draws give two items: both draws with the unknown name add nothing, and the log check
    // below expects one line for the pair.
    ASSERT_EQ(list.items().size(), 2u);
    const rt::DrawItem& label = list.items()[0];
    // The text has seven characters, but the space has no quad, leaving 6 glyphs of 6 vertices, 36
    // in all.
    EXPECT_EQ(label.vertexCount, 6u * 6u) << "F, P, S, colon, 6, 0";
    for (uint32_t i = 0; i < label.vertexCount; ++i) {
        const Vec2 p = list.vertices()[label.firstVertex + i].position;
        EXPECT_GE(p.x, 10.0f);
        EXPECT_GE(p.y, 10.0f);
        EXPECT_LE(p.y, 10.0f + 38.0f);
    }
    EXPECT_NE(rt::Textures::image(label.texture), nullptr) << "glyph page uploaded";
    const rt::DrawItem& square = list.items()[1];
    EXPECT_EQ(square.texture, "test/gui-square");
    // Texture coordinates are in image pixels, not 0 to 1, so the far corner equals the image
    // size.
    EXPECT_EQ(list.vertices()[square.firstVertex + 2].uv, Vec2(4, 2));
    EXPECT_EQ(rt::takeLogLines(), (std::vector<std::string>{"gui: no image or sprite named '" + unknown + "'"}));
}

TEST(GuiStyleField, ReadsPartialStylesAndRefusesBadOnes) {
    struct NoContext : rt::LoadContext {
        rt::GameObject* resolvePath(std::string_view) override { return nullptr; }
    } ctx;
    rt::GuiStyle style;
    // read() returns an error text, and an empty one means success.
    EXPECT_EQ(rt::FieldCodec<rt::GuiStyle>::read(rt::Json::parse(R"({"fontSize": 32, "bold": true,
        "alignment": "MiddleCenter"})"), style, ctx), "");
    EXPECT_EQ(style.fontSize, 32);
    EXPECT_EQ(style.alignment, rt::TextAlignment::MiddleCenter);
    EXPECT_EQ(style.color, Color(1.0f)) << "keys left out keep their value";
    EXPECT_EQ(rt::FieldCodec<rt::GuiStyle>::write(style)["alignment"], "MiddleCenter");

    // Reuses the style that already holds 32, so a half-applied read would show.
    const std::string error = rt::FieldCodec<rt::GuiStyle>::read(rt::Json::parse(R"({"fontSize": "big"})"), style, ctx);
    EXPECT_NE(error.find("\"fontSize\""), std::string::npos) << error;
    EXPECT_EQ(style.fontSize, 32) << "a refused style changes nothing";
}

} // namespace
