// UI text: glyph quads from SDL_ttf metrics, alignment and wrapping, and the glyph pages.
#include "support/TestSupport.hpp"

#include "rt/ui/UI.hpp"

namespace {

using rt::Vec2;
using rt::Vertex;

// Lays out a text component in a box of known size and checks the quads it makes and the glyph
// pages they sample. Tests change fields such as the string, alignment or wrapping and then call
// mesh(), which must reflect the current values; extent() reduces that mesh to its bounding box.
// Positions are relative to the box's centre with y up, so the top edge is at +100. The last test
// follows the texture coordinates into the page image and counts the inked pixels.
class TextLayout : public ::testing::Test {
protected:
    void SetUp() override {
        scene = &test::freshScene();
        rt::registerUI(rt::Registry::global());
        rt::GameObject* canvas = scene->createObject("Canvas");
        canvas->addComponent<rt::Canvas>();
        rt::GameObject* object = scene->createObject("Label", canvas);
        box = object->addComponent<rt::RectTransform>();
        box->sizeDelta = Vec2(400.0f, 200.0f); // the frame's rectangle is (-200, -100, 400, 200)
        text = object->addComponent<rt::Text>();
        text->fontSize = 32;
    }
    void TearDown() override { rt::Engine::instance().reset(); }

    struct Extent {
        // Starts inside out so that the first vertex sets both corners; a text with no visible
        // glyphs leaves lo above hi.
        Vec2 lo{1e9f}, hi{-1e9f};
    };
    Extent extent() {
        Extent e;
        for (const Vertex& v : text->mesh()) {
            e.lo = glm::min(e.lo, v.position);
            e.hi = glm::max(e.hi, v.position);
        }
        return e;
    }

    rt::Scene* scene = nullptr;
    rt::RectTransform* box = nullptr;
    rt::Text* text = nullptr;
};

TEST_F(TextLayout, SixVerticesPerVisibleGlyph) {
    // Glyphs are counted per character, not per UTF-8 byte, and spaces and line breaks have none:
    // six and three Cyrillic letters make 9.
    struct Case {
        const char* text;
        size_t glyphs;
    } cases[] = {
        {"Hello", 5},
        {"Привет мир", 9},
        {"Ёж, ёлка!", 8},
        {"a b\nc", 3},
        {"   ", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        text->text = c.text;
        EXPECT_EQ(text->mesh().size(), 6 * c.glyphs) << c.text;
    }
    // 0xff and 0xfe never occur in UTF-8, and 0xd0 opens a two-byte character that is cut short
    // here.
    text->text = "\xff\xfe ok \xd0"; // malformed bytes still lay out, one replacement glyph each
    EXPECT_EQ(text->mesh().size() % 6, 0u);
    EXPECT_GE(text->mesh().size(), 12u);
}

TEST_F(TextLayout, AlignmentPlacesTheBlockInsideTheRectangle) {
    text->text = "Счёт 120";
    text->alignment = rt::TextAlignment::UpperLeft;
    const Extent upperLeft = extent();
    // The allowance of 3 covers the small gap between the pen position and the first glyph's ink.
    EXPECT_NEAR(upperLeft.lo.x, -200.0f, 3.0f);
    EXPECT_LE(upperLeft.hi.y, 100.0f);
    EXPECT_GT(upperLeft.hi.y, 100.0f - 12.0f) << "capitals reach close to the top";

    text->alignment = rt::TextAlignment::MiddleCenter;
    const Extent centred = extent();
    EXPECT_NEAR((centred.lo.x + centred.hi.x) * 0.5f, 0.0f, 2.0f);
    EXPECT_NEAR(centred.hi.x - centred.lo.x, upperLeft.hi.x - upperLeft.lo.x, 0.01f) << "same glyphs, moved";

    text->alignment = rt::TextAlignment::LowerRight;
    const Extent lowerRight = extent();
    EXPECT_NEAR(lowerRight.hi.x, 200.0f, 3.0f);
    EXPECT_GE(lowerRight.lo.y, -100.0f);
    EXPECT_LT(lowerRight.lo.y, -100.0f + 12.0f) << "descent sits close to the bottom";
}

TEST_F(TextLayout, LongTextWrapsAtSpacesToTheBoxWidth) {
    // The box is centred on 0, so its edges are at -80 and 80.
    box->sizeDelta = Vec2(160.0f, 300.0f);
    text->text = "one two three four five six";
    const Extent wrapped = extent();
    EXPECT_GE(wrapped.lo.x, -80.0f - 3.0f);
    EXPECT_LE(wrapped.hi.x, 80.0f);
    EXPECT_GT(wrapped.hi.y - wrapped.lo.y, 3 * 32.0f) << "several lines";
    // The six words have 3 + 3 + 5 + 4 + 4 + 3 = 22 letters.
    EXPECT_EQ(text->mesh().size(), 6u * 22u) << "the spaces broken at draw nothing either";

    // On one line the same text must overrun the 160-unit box and stay close to one font size in
    // height.
    text->wrap = false;
    const Extent single = extent();
    EXPECT_GT(single.hi.x - single.lo.x, 160.0f);
    EXPECT_LT(single.hi.y - single.lo.y, 40.0f);
}

TEST_F(TextLayout, GlyphPagesHoldTheInkTheQuadsSample) {
    text->text = "Жук";
    // Quads and page name are copied before switching to bold, since both describe the text's
    // current layout.
    const std::vector<Vertex> regular = text->mesh();
    const std::string page(text->texture());
    text->bold = true;
    // Called to lay out the bold glyphs before texture() is asked for their page; the vertices
    // themselves are not needed.
    text->mesh();
    EXPECT_NE(text->texture(), page) << "bold glyphs come from their own page";

    // Has to come before the lookup, which reads the uploaded image.
    rt::Fonts::uploadPages();
    const rt::Textures::Image* image = rt::Textures::image(page);
    ASSERT_NE(image, nullptr);
    for (size_t q = 0; q < regular.size(); q += 6) {
        const Vec2 a = regular[q].uv, b = regular[q + 2].uv; // opposite corners of the quad
        // Coordinates are in page pixels, so they are compared with the image's width and height.
        // Either corner may be the smaller one, hence the min and max.
        ASSERT_GE(std::min(a.x, b.x), 0.0f);
        ASSERT_LE(std::max(a.x, b.x), static_cast<float>(image->width));
        ASSERT_LE(std::max(a.y, b.y), static_cast<float>(image->height));
        int inked = 0;
        for (int y = static_cast<int>(std::min(a.y, b.y)); y < static_cast<int>(std::max(a.y, b.y)); ++y) {
            for (int x = static_cast<int>(std::min(a.x, b.x)); x < static_cast<int>(std::max(a.x, b.x)); ++x) {
                // Reads the alpha byte, the last of four per pixel: in a page 512 wide, x = 2 and
                // y = 1 is byte (512 + 2) * 4 + 3 = 2059. The comparison adds 1 for a pixel with
                // any ink.
                inked += image->rgba[(static_cast<size_t>(y) * image->width + x) * 4 + 3] > 0;
            }
        }
        EXPECT_GT(inked, 20) << "glyph " << q / 6;
    }
}

} // namespace
