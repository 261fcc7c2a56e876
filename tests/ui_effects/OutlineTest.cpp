// The outline effects on a known quad: how many copies each makes, where each copy lies, which
// colour it takes, and that the untouched source comes last; the clamped counts; an inactive
// effect; one glyph of text through the UI's own rebuild.
#include "support/GameFixture.hpp"

#include "rt/core/Log.hpp"
#include "rt/ui/Text.hpp"
#include "rt/ui/UI.hpp"
#include "ui_effects/BoxOutline_Mobile.hpp"
#include "ui_effects/CircleOutline_Mobile.hpp"
#include "ui_effects/ListPool_Mobile.hpp"
#include "ui_effects/Outline8_Mobile.hpp"

#include <functional>

namespace {

using rt::Color;
using rt::Vec2;
using rt::Vertex;

class Outlines : public test::GameFixture {
protected:
    /// A 100 x 100 image centred on its object (corners at +-50), at half alpha, with one effect.
    rt::GameObject& picture(rt::Json effect) {
        rt::Json document = rt::Json::parse(R"({"name": "Outlines", "objects": [{"name": "Canvas",
            "components": [{"type": "Canvas"}],
            "children": [{"name": "Picture", "components": [
                {"type": "RectTransform", "fields": {"sizeDelta": [100, 100]}},
                {"type": "Image", "fields": {"color": [1, 1, 1, 0.5]}}]}]}]})");
        if (!effect.is_null()) document["objects"][0]["children"][0]["components"].push_back(effect);
        loadDocument(document, "outlines.json");
        return object("Canvas/Picture");
    }
    std::vector<Vertex> plainQuad() {
        const std::vector<Vertex> plain = picture(nullptr).getComponent<rt::Image>()->mesh();
        rt::Engine::instance().reset();
        SetUp();
        return plain;
    }
};

struct OutlineCase {
    const char* name;
    rt::Json effect;
    std::vector<Vec2> offsets; ///< of each tinted copy, in pass order
};

const float kHalfRoot2 = std::sqrt(0.5f);
const float kHalfRoot3 = std::sqrt(3.0f);

std::vector<OutlineCase> outlineCases() {
    const rt::Json colour = {0.1, 0.2, 0.3, 0.8};
    return {
        {"Outline8_Mobile",
         {{"type", "Outline8_Mobile"}, {"fields", {{"effectColor", colour}, {"effectDistance", {2, 3}}}}},
         {{-2, -3}, {-2, 0}, {-2, 3}, {0, -3}, {0, 3}, {2, -3}, {2, 0}, {2, 3}}},
        {"BoxOutline_Mobile with half counts 2 and 1",
         {{"type", "BoxOutline_Mobile"},
          {"fields", {{"effectColor", colour}, {"effectDistance", {4, 3}}, {"m_halfSampleCountX", 2}, {"m_halfSampleCountY", 1}}}},
         {{-4, -3}, {-4, 0}, {-4, 3}, {-2, -3}, {-2, 0}, {-2, 3}, {0, -3}, {0, 3}, {2, -3}, {2, 0}, {2, 3}, {4, -3}, {4, 0}, {4, 3}}},
        {"BoxOutline_Mobile with its defaults is the eight-copy grid",
         {{"type", "BoxOutline_Mobile"}, {"fields", {{"effectColor", colour}, {"effectDistance", {2, 3}}}}},
         {{-2, -3}, {-2, 0}, {-2, 3}, {0, -3}, {0, 3}, {2, -3}, {2, 0}, {2, 3}}},
        {"CircleOutline_Mobile with its defaults",
         {{"type", "CircleOutline_Mobile"}, {"fields", {{"effectColor", colour}, {"effectDistance", {2, 2}}}}},
         // Four copies half way out, turned by half a step, then six at the full distance from 0 degrees.
         {{kHalfRoot2, kHalfRoot2}, {-kHalfRoot2, kHalfRoot2}, {-kHalfRoot2, -kHalfRoot2}, {kHalfRoot2, -kHalfRoot2},
          {2, 0}, {1, kHalfRoot3}, {-1, kHalfRoot3}, {-2, 0}, {-1, -kHalfRoot3}, {1, -kHalfRoot3}}},
        {"CircleOutline_Mobile with three rings of 3, 4 and 5",
         {{"type", "CircleOutline_Mobile"},
          {"fields", {{"effectColor", colour}, {"effectDistance", {3, 6}}, {"m_circleCount", 3}, {"m_firstSample", 3}, {"m_sampleIncrement", 1}}}},
         {// ring 1: radius (1, 2), 3 copies from 60 degrees
          {0.5f, kHalfRoot3}, {-1, 0}, {0.5f, -kHalfRoot3},
          // ring 2: radius (2, 4), 4 copies from 0 degrees
          {2, 0}, {0, 4}, {-2, 0}, {0, -4},
          // ring 3: radius (3, 6), 5 copies from 36 degrees
          {3 * std::cos(0.2f * rt::kPi), 6 * std::sin(0.2f * rt::kPi)}, {3 * std::cos(0.6f * rt::kPi), 6 * std::sin(0.6f * rt::kPi)},
          {-3, 0}, {3 * std::cos(1.4f * rt::kPi), 6 * std::sin(1.4f * rt::kPi)},
          {3 * std::cos(1.8f * rt::kPi), 6 * std::sin(1.8f * rt::kPi)}}},
    };
}

TEST_F(Outlines, EachOutlineTintsShiftedCopiesInPassOrderAndDrawsTheSourceLast) {
    const std::vector<Vertex> plain = plainQuad();
    ASSERT_EQ(plain.size(), 6u);
    const Color tinted(0.1f, 0.2f, 0.3f, 0.8f * 0.5f); // the effect's alpha times the image's
    for (const OutlineCase& c : outlineCases()) {
        SCOPED_TRACE(c.name);
        const std::vector<Vertex> out = picture(c.effect).getComponent<rt::Image>()->mesh();
        const size_t n = plain.size(), copies = c.offsets.size();
        ASSERT_EQ(out.size(), (copies + 1) * n);
        for (size_t k = 0; k < copies; ++k) {
            for (size_t i = 0; i < n; ++i) {
                const Vertex& v = out[k * n + i];
                EXPECT_NEAR(v.position.x, plain[i].position.x + c.offsets[k].x, 1e-4f) << "copy " << k;
                EXPECT_NEAR(v.position.y, plain[i].position.y + c.offsets[k].y, 1e-4f) << "copy " << k;
                EXPECT_EQ(v.uv, plain[i].uv);
                EXPECT_NEAR(v.color.a, tinted.a, 1e-6f);
                EXPECT_EQ(Color(v.color.r, v.color.g, v.color.b, tinted.a), tinted);
            }
        }
        for (size_t i = 0; i < n; ++i) {
            EXPECT_EQ(out[copies * n + i].position, plain[i].position);
            EXPECT_EQ(out[copies * n + i].color, plain[i].color);
        }
        rt::Engine::instance().reset();
        SetUp();
    }
}

TEST_F(Outlines, CountsAreClampedFromSettersAndFromLevelDataAndEverySetterRebuilds) {
    rt::GameObject& boxed = picture({{"type", "BoxOutline_Mobile"}, {"fields", {{"m_halfSampleCountX", 0}, {"m_halfSampleCountY", 99}}}});
    auto& box = *boxed.getComponent<BoxOutline_Mobile>();
    rt::Image& image = *boxed.getComponent<rt::Image>();
    EXPECT_EQ(box.halfSampleCountX(), 1) << "a 0 from data would divide by zero";
    EXPECT_EQ(box.halfSampleCountY(), 20);
    struct Case {
        std::function<void()> set;
        std::function<int()> get;
        int stored;
    };
    for (const Case& c : {Case{[&] { box.setHalfSampleCountX(0); }, [&] { return box.halfSampleCountX(); }, 1},
                          Case{[&] { box.setHalfSampleCountX(50); }, [&] { return box.halfSampleCountX(); }, 20},
                          Case{[&] { box.setHalfSampleCountY(-4); }, [&] { return box.halfSampleCountY(); }, 1},
                          Case{[&] { box.setHalfSampleCountY(2); }, [&] { return box.halfSampleCountY(); }, 2}}) {
        image.mesh();
        c.set();
        EXPECT_EQ(c.get(), c.stored);
        EXPECT_EQ(image.mesh().size(), static_cast<size_t>((2 * box.halfSampleCountX() + 1) * (2 * box.halfSampleCountY() + 1) * 6));
    }

    rt::Engine::instance().reset();
    SetUp();
    rt::GameObject& ringed = picture({{"type", "CircleOutline_Mobile"}, {"fields", {{"m_circleCount", 0}, {"m_firstSample", 1}}}});
    auto& circle = *ringed.getComponent<CircleOutline_Mobile>();
    EXPECT_EQ(circle.circleCount(), 1);
    EXPECT_EQ(circle.firstSample(), 2);
    EXPECT_EQ(ringed.getComponent<rt::Image>()->mesh().size(), 3u * 6u) << "one ring of two copies";
    circle.setFirstSample(1);
    EXPECT_EQ(circle.firstSample(), 2);
    circle.setSampleIncrement(0);
    EXPECT_EQ(circle.sampleIncrement(), 1);
    circle.setCircleCount(3);
    EXPECT_EQ(circle.circleCount(), 3);
    EXPECT_EQ(ringed.getComponent<rt::Image>()->mesh().size(), (2u + 3u + 4u + 1u) * 6u) << "the setter asked for a rebuild";
    circle.setFirstSample(1000);
    EXPECT_EQ(circle.firstSample(), 1000) << "no upper bound on the rings";
}

TEST_F(Outlines, AnInactiveOutlineLeavesTheGeometryAlone) {
    rt::GameObject& p = picture({{"type", "Outline8_Mobile"}, {"enabled", false}});
    EXPECT_EQ(p.getComponent<rt::Image>()->mesh().size(), 6u);
    auto& outline = *p.getComponent<Outline8_Mobile>();
    std::vector<Vertex> direct(6);
    outline.ModifyVertices(direct);
    outline.ModifyMesh(direct);
    EXPECT_EQ(direct.size(), 6u) << "called directly, a disabled effect does nothing either";
    outline.setEnabled(true);
    EXPECT_EQ(p.getComponent<rt::Image>()->mesh().size(), 54u);
}

TEST_F(Outlines, OneGlyphWithTheEightCopyOutlineEndsWithFiftyFourVerticesTheLastSixUntouched) {
    loadDocument(rt::Json::parse(R"({"name": "Label", "objects": [{"name": "Canvas",
        "components": [{"type": "Canvas"}],
        "children": [{"name": "Score", "components": [
            {"type": "RectTransform", "fields": {"sizeDelta": [200, 60]}},
            {"type": "Text", "fields": {"text": "7", "fontSize": 40, "color": [1, 1, 1, 1]}},
            {"type": "Outline8_Mobile", "fields": {"effectDistance": [2, -2]}}]}]}]})"),
                 "label.json");
    rt::Text& text = *object("Canvas/Score").getComponent<rt::Text>();
    const std::vector<Vertex> out = text.mesh();
    ASSERT_EQ(out.size(), 54u);
    for (size_t i = 48; i < 54; ++i) EXPECT_EQ(out[i].color, Color(1.0f)) << "the glyph itself, white";
    EXPECT_EQ(out[0].position, out[48].position + Vec2(-2.0f, 2.0f)) << "first copy: left and, with y -2, up";
    EXPECT_EQ(out[0].color, Color(0.0f, 0.0f, 0.0f, 0.5f));
}

TEST_F(Outlines, RebuildsBorrowOneListFromThePoolAndGiveItBackEmptyWithItsRoom) {
    auto& pool = ListPool_Mobile<Vertex>::pool();
    rt::GameObject& p = picture({{"type", "CircleOutline_Mobile"}});
    rt::Image& image = *p.getComponent<rt::Image>();
    image.mesh();
    const int made = pool.countAll;
    for (int i = 0; i < 5; ++i) {
        image.setVerticesDirty();
        image.mesh();
    }
    EXPECT_EQ(pool.countAll, made) << "no new list for later rebuilds";
    EXPECT_EQ(pool.countActive(), 0);
    std::vector<Vertex>* list = ListPool_Mobile<Vertex>::Get();
    EXPECT_TRUE(list->empty());
    EXPECT_GE(list->capacity(), 66u) << "ten copies and the source of a quad";
    ListPool_Mobile<Vertex>::Release(list);
}

} // namespace
