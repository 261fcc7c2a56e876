// The renderer's savings (invisible items left out, opaque plain quads unblended) must not
// change the picture: frames are drawn both ways and compared, for a
// scene made to exercise each saving and for the shipped levels with the generated art.
#include "support/GameFixture.hpp"
#include "support/TestSupport.hpp"

#include "rt/render/Camera.hpp"
#include "rt/render/Offscreen.hpp"
#include "rt/render/Overdraw.hpp"
#include "rt/render/SpriteRenderer.hpp"
#include "rt/render/TileLayer.hpp"
#include "rt/ui/Gui.hpp"
#include "rt/ui/UI.hpp"

#include <filesystem>

namespace {

struct Difference {
    int pixels = 0;  ///< pixels whose colour moved by more than the tolerance
    int largest = 0; ///< largest channel difference anywhere
};

// Colour only: where nothing opaque was drawn, the output's alpha is not part of the picture.
Difference compare(const rt::PixelImage& a, const rt::PixelImage& b, int tolerance) {
    Difference d;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const auto p = a.at(x, y), q = b.at(x, y);
            int worst = 0;
            for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(p[c] - q[c]));
            d.largest = std::max(d.largest, worst);
            d.pixels += worst > tolerance;
        }
    }
    return d;
}

// Renders one frame of whatever the engine holds with the savings on or off; a frame of no
// time, so that two in a row show the same moment.
rt::PixelImage frameWith(bool savings, rt::OffscreenRenderer& renderer) {
    rt::DrawSavings::setEnabled(savings);
    rt::Engine::instance().frame(0.0f);
    rt::DrawSavings::setEnabled(true);
    return renderer.pixels();
}

// A 32x32 picture: a ring of transparent margin 8 pixels wide around a patterned, half-clear
// centre, or fully opaque.
void addPicture(const std::string& name, bool opaque) {
    std::vector<uint8_t> rgba(32 * 32 * 4, 0);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            uint8_t* p = &rgba[(y * 32 + x) * 4];
            const bool inside = x >= 8 && x < 24 && y >= 8 && y < 24;
            p[0] = static_cast<uint8_t>(x * 8);
            p[1] = static_cast<uint8_t>(y * 8);
            p[2] = 200;
            p[3] = opaque ? 255 : inside ? static_cast<uint8_t>((x + y) % 2 ? 255 : 128) : 0;
        }
    }
    rt::Textures::addImage(name, 32, 32, std::move(rgba));
}

rt::Sprite picture(const std::string& name) {
    auto data = std::make_shared<rt::SpriteData>();
    data->name = data->atlas = name;
    data->w = data->h = 32;
    data->pixelsPerUnit = 16.0f;
    return rt::Sprite(data);
}

class DrawSavings : public ::testing::Test {
protected:
    void TearDown() override {
        rt::DrawSavings::setEnabled(true);
        rt::Engine::instance().reset();
    }
};

// A fader that has cleared (a full-screen quad of alpha 0), an opaque panel and a see-through one.
struct Overlay : rt::Component {
    void onGUI() override {
        rt::Gui::setColor(rt::Color(1.0f, 1.0f, 1.0f, 0.0f));
        rt::Gui::drawTexture(rt::Gui::fullScreen(), "", rt::Color(0.0f, 0.0f, 0.0f, 1.0f));
        rt::Gui::setColor(rt::Color(1.0f));
        rt::Gui::drawTexture(rt::Rect{100, 100, 300, 120}, "", rt::Color(0.2f, 0.3f, 0.4f, 1.0f));
        rt::Gui::drawTexture(rt::Rect{300, 150, 300, 120}, "", rt::Color(0.9f, 0.3f, 0.1f, 0.5f));
    }
};

TEST_F(DrawSavings, EachSavingKeepsThePictureAndCutsTheWrites) {
    rt::OffscreenRenderer renderer(rt::kDesignWidth, rt::kDesignHeight);
    ASSERT_TRUE(renderer.ready());
    rt::Scene& scene = test::freshScene();
    rt::Engine::instance().addService(renderer.service());
    rt::Engine::instance().addService(rt::UI::makeService());
    addPicture("savings/clear", false);
    addPicture("savings/solid", true);
    rt::GameObject* camera = scene.createObject("Main Camera");
    camera->setTag("MainCamera");
    camera->addComponent<rt::Camera>()->orthographicSize = 5.0f;
    // Sprites overlapping each other at scales, flips and turns, over an opaque tile floor.
    struct Placed {
        rt::Vec3 at;
        rt::Vec3 scale;
        float angle;
        bool opaque;
        float alpha;
    };
    // The last is a zero-alpha sprite (a hidden picture left enabled).
    const Placed placed[] = {{{-4, 1, 0}, {1, 1, 1}, 0, false, 1},   {{-3.3f, 1.4f, 0}, {-1.5f, 1, 1}, 0, true, 1},
                             {{0, 0, 0}, {3, 3, 1}, 30, false, 1},   {{1, -1, 0}, {2, -2, 1}, 0, true, 1},
                             {{4, 2, 0}, {1, 1, 1}, 45, true, 0.5f}, {{-1, -2, 0}, {2.5f, 2.5f, 1}, 0, false, 0.7f},
                             {{3, -2, 0}, {4, 4, 1}, 0, true, 0.0f}};
    for (const Placed& p : placed) {
        rt::GameObject* o = scene.createObject("Sprite");
        o->setPosition(p.at);
        o->setLocalScale(p.scale);
        o->setEulerAngles(rt::Vec3(0, 0, p.angle));
        auto* r = o->addComponent<rt::SpriteRenderer>();
        r->sprite = picture(p.opaque ? "savings/solid" : "savings/clear");
        r->color = rt::Color(1, 1, 1, p.alpha);
    }
    auto* floor = scene.createObject("Floor")->addComponent<rt::TileLayer>();
    floor->gameObject().setPosition(rt::Vec3(-8, -5, 1));
    std::vector<rt::TileLayer::Cell> cells(16 * 2);
    for (size_t i = 0; i < cells.size(); ++i) cells[i].sprite = static_cast<int16_t>(i % 3 == 0);
    floor->setGrid(16, 2, 1.0f, {picture("savings/solid"), picture("savings/clear")}, std::move(cells));
    scene.createObject("Overlay")->addComponent<Overlay>();

    const rt::PixelImage plain = frameWith(false, renderer);
    const rt::OverdrawReport before =
        rt::countOverdraw(rt::DrawList::frame(), rt::Camera::main(), rt::kDesignWidth, rt::kDesignHeight);
    const rt::PixelImage saved = frameWith(true, renderer);
    const rt::OverdrawReport after =
        rt::countOverdraw(rt::DrawList::frame(), rt::Camera::main(), rt::kDesignWidth, rt::kDesignHeight);

    const Difference d = compare(plain, saved, 2);
    EXPECT_EQ(d.pixels, 0) << "largest channel difference " << d.largest;
    const uint64_t frame = rt::kDesignWidth * rt::kDesignHeight;
    EXPECT_LE(after.written(), before.written() - frame) << "the cleared fader and the hidden sprite went";
    EXPECT_EQ(before.written() - after.written(), before.blank() - after.blank()) << "only writes that change nothing went";
    EXPECT_EQ(after.written() - after.blended(), 300u * 120u) << "the opaque panel, and only it, no longer blends";
}

class LevelPictures : public test::GameFixture, public ::testing::WithParamInterface<int> {};

TEST_P(LevelPictures, LevelFramesLookTheSameWithTheSavings) {
    const std::string manifest = rt::Engine::assetDir() + "/sprites.json";
    if (!std::filesystem::is_regular_file(manifest)) GTEST_SKIP() << "a build without the generated art";
    ASSERT_TRUE(rt::SpriteCatalog::load(manifest).empty());
    const int level = GetParam();
    rt::OffscreenRenderer renderer(rt::kDesignWidth, rt::kDesignHeight);
    ASSERT_TRUE(renderer.ready());
    loadFile("levels/level" + std::to_string(level) + ".tmj", level);
    rt::Engine::instance().addService(renderer.service());
    rt::Engine::instance().addService(rt::UI::makeService());
    frames(120);
    const rt::PixelImage plain = frameWith(false, renderer);
    const rt::PixelImage saved = frameWith(true, renderer);
    const Difference d = compare(plain, saved, 2);
    EXPECT_LE(d.pixels, plain.width * plain.height / 1000) << "largest channel difference " << d.largest;
    rt::Engine::instance().reset();
    rt::SpriteCatalog::clear();
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelPictures, ::testing::Values(1, 2, 3));

} // namespace
