// Graphic rebuilds, the mesh-modifier hook, the shadow pass and image fills.
#include "support/TestSupport.hpp"

#include "rt/ui/UI.hpp"

#include <cmath>

namespace {

using rt::Color;
using rt::Vec2;
using rt::Vertex;

// Records what it was handed, then replaces the list with one triangle.
class Collapse : public rt::MeshEffect {
public:
    // One entry per call, so the size counts rebuilds and the last entry is the vertex count seen
    // most recently.
    std::vector<size_t> received;
    void modifyMesh(std::vector<Vertex>& vertices) override {
        // The incoming size must be recorded before the assign below changes it to three.
        received.push_back(vertices.size());
        vertices.assign(3, Vertex{});
    }
};

class Observe : public rt::MeshEffect {
public:
    std::vector<size_t> received;
    void modifyMesh(std::vector<Vertex>& vertices) override { received.push_back(vertices.size()); }
};

// An eight-copy outline built on the shadow pass, as outline effects do.
class EightWay : public rt::Shadow {
public:
    // Each pass works on the block left at the end of the list by the one before. With n = 6, pass
    // 0 covers vertices 0 to 5, pass 1 covers 6 to 11, and pass 7 covers 42 to 47, which leaves
    // the untouched source at 48 to 53.
    void modifyMesh(std::vector<Vertex>& vertices) override {
        // Taken before the first pass because the list grows with every pass, while the block size
        // must stay that of the source.
        const size_t n = vertices.size();
        size_t pass = 0;
        for (int i = -1; i <= 1; ++i) {
            for (int j = -1; j <= 1; ++j) {
                // The centre cell would only add an unshifted copy. Skipping it also bypasses the
                // increment below, so pass stays contiguous from 0 to 7.
                if (i == 0 && j == 0) continue;
                applyShadow(vertices, effectColor(), pass * n, (pass + 1) * n, effectDistance().x * i,
                            effectDistance().y * j);
                ++pass;
            }
        }
    }
};

class UIGraphic : public ::testing::Test {
protected:
    void SetUp() override {
        scene = &test::freshScene();
        rt::registerUI(rt::Registry::global());
        rt::GameObject* canvas = scene->createObject("Canvas");
        canvas->addComponent<rt::Canvas>();
        object = scene->createObject("Picture", canvas);
        auto* rt = object->addComponent<rt::RectTransform>();
        rt->sizeDelta = Vec2(100.0f, 100.0f); // centred: the frame's rectangle is (-50, -50, 100, 100)
        image = object->addComponent<rt::Image>();
    }
    void TearDown() override { rt::Engine::instance().reset(); }

    // The fixture never deletes these raw pointers. They are set afresh in SetUp and must not be
    // used after the engine reset in TearDown.
    rt::Scene* scene = nullptr;
    rt::GameObject* object = nullptr;
    rt::Image* image = nullptr;
};

TEST_F(UIGraphic, EffectsRunInComponentOrderOnEveryRebuildOnly) {
    auto* first = object->addComponent<Collapse>();
    auto* second = object->addComponent<Observe>();
    EXPECT_EQ(image->mesh().size(), 3u); // the first effect's replacement is what is drawn
    // Six vertices are the plain image's quad, two triangles, before any effect has touched it.
    EXPECT_EQ(first->received, (std::vector<size_t>{6}));
    EXPECT_EQ(second->received, (std::vector<size_t>{3}));

    image->mesh();
    EXPECT_EQ(first->received.size(), 1u) << "nothing changed, so no rebuild";

    // The colour is assigned as a plain field, with no dirty call, and the next mesh() must still
    // pick it up. The explicit dirty call then forces a rebuild with no value changed, giving
    // three calls with the initial build.
    image->color = Color(0.5f);
    image->mesh();
    image->setVerticesDirty();
    image->mesh();
    EXPECT_EQ(first->received.size(), 3u);

    first->setEnabled(false);
    EXPECT_EQ(image->mesh().size(), 6u) << "disabling an effect rebuilds without it";
    // With the collapsing effect out of the chain, the observer receives the quad itself rather
    // than three vertices.
    EXPECT_EQ(second->received.back(), 6u);
}

TEST_F(UIGraphic, ShadowPutsAnOffsetTintedCopyUnderneath) {
    image->color = Color(1.0f, 1.0f, 1.0f, 0.5f);
    // Kept by value so the baseline survives the rebuilds that follow.
    const std::vector<Vertex> plain = image->mesh();
    auto* shadow = object->addComponent<rt::Shadow>();
    EXPECT_EQ(shadow->effectDistance(), Vec2(1.0f, -1.0f));
    EXPECT_TRUE(shadow->useGraphicAlpha());
    // Alpha 0.8 times the image's 0.5 gives the 0.4 expected below; once the graphic alpha is
    // ignored, 0.8 comes through unscaled.
    shadow->setEffectColor(Color(0.0f, 0.0f, 0.2f, 0.8f));

    const std::vector<Vertex> withShadow = image->mesh();
    ASSERT_EQ(withShadow.size(), 2 * plain.size());
    for (size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(withShadow[i].position, plain[i].position + Vec2(1.0f, -1.0f));
        EXPECT_EQ(withShadow[i].uv, plain[i].uv);
        EXPECT_EQ(withShadow[i].color, Color(0.0f, 0.0f, 0.2f, 0.4f)) << "alpha scaled by the vertex alpha";
        EXPECT_EQ(withShadow[plain.size() + i].position, plain[i].position) << "originals last, on top";
        EXPECT_EQ(withShadow[plain.size() + i].color, plain[i].color);
    }

    shadow->setUseGraphicAlpha(false);
    EXPECT_FLOAT_EQ(image->mesh()[0].color.a, 0.8f);
    shadow->setEnabled(false);
    EXPECT_EQ(image->mesh().size(), plain.size()) << "an inactive shadow leaves the geometry alone";
}

TEST_F(UIGraphic, ShadowPassRangesBuildAnOutlineWithTheSourceLast) {
    const std::vector<Vertex> plain = image->mesh();
    auto* outline = object->addComponent<EightWay>();
    outline->setEffectDistance(Vec2(2.0f, 3.0f));
    const std::vector<Vertex> out = image->mesh();
    const size_t n = plain.size();
    // Eight shifted blocks plus the source. The assertion is fatal because the loops below index
    // up to 9 * n - 1.
    ASSERT_EQ(out.size(), 9 * n);
    // Pass k tints block k with the k-th offset of the (-1..1) x (-1..1) grid.
    const Vec2 offsets[] = {{-2, -3}, {-2, 0}, {-2, 3}, {0, -3}, {0, 3}, {2, -3}, {2, 0}, {2, 3}};
    for (size_t k = 0; k < 8; ++k) {
        EXPECT_EQ(out[k * n].position, plain[0].position + offsets[k]) << "block " << k;
        // Graphic alpha is on by default, so this equality holds only while the source vertices
        // have alpha 1.
        EXPECT_EQ(out[k * n].color, outline->effectColor());
    }
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(out[8 * n + i].position, plain[i].position);
}

// Area covered by a triangle list, and the extent of its vertices.
float area(const std::vector<Vertex>& v) {
    float sum = 0.0f;
    // Writing the bound as i + 2 avoids unsigned wraparound on an empty list, which yields 0.
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        const Vec2 a = v[i + 1].position - v[i].position, b = v[i + 2].position - v[i].position;
        // Half the cross product of two edges; the absolute value makes winding irrelevant, but
        // overlapping triangles would count twice.
        sum += std::fabs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return sum;
}

TEST_F(UIGraphic, RadialFillSweepsClockwiseFromTheBottom) {
    image->fillMethod = rt::FillMethod::Radial360;
    struct Case {
        float fill;
        size_t vertices;
        float area;
    } cases[] = {{0.0f, 0, 0.0f}, {0.25f, 6, 2500.0f}, {0.5f, 9, 5000.0f}, {1.0f, 15, 10000.0f}};
    // A quarter sweep runs from the bottom midpoint past one corner to the left midpoint: two
    // triangles of 1250 each. Half a turn passes two corners for three triangles, and a full turn
    // passes four for five.
    for (const Case& c : cases) {
        image->fillAmount = c.fill;
        const auto& mesh = image->mesh();
        EXPECT_EQ(mesh.size(), c.vertices) << "fill " << c.fill;
        EXPECT_NEAR(area(mesh), c.area, 0.1f) << "fill " << c.fill;
        for (const Vertex& v : mesh) {
            EXPECT_LE(std::fabs(v.position.x), 50.0001f);
            EXPECT_LE(std::fabs(v.position.y), 50.0001f);
        }
    }
    // Half a turn clockwise from the bottom covers the left half; counter-clockwise the right.
    image->fillAmount = 0.5f;
    // The small tolerance admits rounding on vertices that lie on the vertical centre line.
    for (const Vertex& v : image->mesh()) EXPECT_LE(v.position.x, 1e-4f);
    image->fillClockwise = false;
    for (const Vertex& v : image->mesh()) EXPECT_GE(v.position.x, -1e-4f);
}

TEST_F(UIGraphic, LinearFillsCutFromTheirOriginAndMapTheSprite) {
    auto data = std::make_shared<rt::SpriteData>();
    data->atlas = "atlas.png";
    data->x = 10;
    data->y = 20;
    data->w = 40;
    data->h = 80;
    image->sprite = rt::Sprite(data);
    EXPECT_EQ(image->texture(), "atlas.png");
    image->fillMethod = rt::FillMethod::Horizontal;
    // Stays in force for all four cases: a quarter of the 100-unit frame is 25 units, and a
    // quarter of the 40-pixel sprite is 10 pixels, so u spans 10 to 20 from the left or 40 to 50
    // from the right.
    image->fillAmount = 0.25f;
    struct Case {
        rt::FillMethod method;
        // Origin 0 keeps the left or bottom part, origin 1 the right or top.
        int origin;
        Vec2 lo, hi;       ///< expected extent in the frame
        float uLo, uHi;    ///< expected u range (atlas pixels)
    } cases[] = {
        {rt::FillMethod::Horizontal, 0, {-50, -50}, {-25, 50}, 10, 20},
        {rt::FillMethod::Horizontal, 1, {25, -50}, {50, 50}, 40, 50},
        {rt::FillMethod::Vertical, 0, {-50, -50}, {50, -25}, 10, 50},
        {rt::FillMethod::Vertical, 1, {-50, 25}, {50, 50}, 10, 50},
    };
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        // The extremes start inverted, so the first vertex replaces them and an empty mesh fails
        // the comparisons.
        Vec2 lo(1e9f), hi(-1e9f);
        float uLo = 1e9f, uHi = -1e9f;
        for (const Vertex& v : image->mesh()) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            uLo = std::min(uLo, v.uv.x);
            uHi = std::max(uHi, v.uv.x);
        }
        EXPECT_EQ(lo, c.lo) << "origin " << c.origin;
        EXPECT_EQ(hi, c.hi) << "origin " << c.origin;
        EXPECT_FLOAT_EQ(uLo, c.uLo);
        EXPECT_FLOAT_EQ(uHi, c.uHi);
    }
    // The atlas runs y down: the rectangle's bottom edge samples the sprite's bottom row.
    image->fillMethod = rt::FillMethod::None;
    EXPECT_EQ(image->mesh()[0].position, Vec2(-50, -50));
    // The v coordinate is the sprite's y plus its height, 20 + 80 = 100.
    EXPECT_EQ(image->mesh()[0].uv, Vec2(10, 100));
}

} // namespace
