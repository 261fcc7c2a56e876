// Frames drawn by the render service into a software renderer in memory, checked pixel by pixel.
#include "rt/core/Engine.hpp"
#include "rt/core/Log.hpp"
#include "rt/platform/Ads.hpp"
#include "rt/render/Draw.hpp"
#include "rt/render/Offscreen.hpp"
#include "rt/render/SpriteRenderer.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

using Rgba = std::array<uint8_t, 4>;

constexpr Rgba kBackground{51, 102, 153, 255};
constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kYellow{255, 255, 0, 255};
constexpr Rgba kMagenta{255, 0, 255, 255};

void addSolidImage(const std::string& name, int w, int h, const Rgba& colour) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), colour.begin(), colour.end());
    rt::Textures::addImage(name, w, h, std::move(rgba));
}

/// A sprite showing the whole of an in-memory image or an atlas region, pixelsPerUnit 16.
rt::Sprite makeSprite(const std::string& texture, int w, int h, int x = 0, int y = 0) {
    auto data = std::make_shared<rt::SpriteData>();
    data->name = texture;
    data->atlas = texture;
    data->x = x;
    data->y = y;
    data->w = w;
    data->h = h;
    data->pixelsPerUnit = 16.0f;
    return rt::Sprite(data);
}

rt::Vertex vertex(float x, float y, const Rgba& colour) {
    rt::Vertex v;
    v.position = rt::Vec2(x, y);
    v.color = rt::Color(colour[0], colour[1], colour[2], colour[3]) / 255.0f;
    return v;
}

/// Two triangles covering x0..x1, y0..y1, without a texture.
std::array<rt::Vertex, 6> plainRect(float x0, float y0, float x1, float y1, const Rgba& colour) {
    return {vertex(x0, y0, colour), vertex(x1, y0, colour), vertex(x1, y1, colour),
            vertex(x0, y0, colour), vertex(x1, y1, colour), vertex(x0, y1, colour)};
}

testing::AssertionResult pixelIs(const rt::PixelImage& image, int x, int y, const Rgba& expected) {
    const Rgba actual = image.at(x, y);
    for (int i = 0; i < 4; ++i) {
        if (std::abs(int(actual[i]) - int(expected[i])) > 2) {
            return testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << int(actual[0]) << ","
                                               << int(actual[1]) << "," << int(actual[2]) << "," << int(actual[3])
                                               << ", expected " << int(expected[0]) << "," << int(expected[1]) << ","
                                               << int(expected[2]) << "," << int(expected[3]);
        }
    }
    return testing::AssertionSuccess();
}

class RenderPixelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::setLogEcho(false);
        rt::takeLogLines();
        addSolidImage("test/red", 16, 16, kRed);
        addSolidImage("test/white", 16, 16, {255, 255, 255, 255});
    }
    void TearDown() override {
        rt::Engine::instance().reset();
        rt::SpriteCatalog::clear();
        rt::takeLogLines();
        rt::setLogEcho(true);
    }

    /// A scene with the main camera at the origin showing 10 units of height (72 pixels per
    /// unit in the design frame), drawn by an offscreen renderer of the given size.
    void start(int width = rt::kDesignWidth, int height = rt::kDesignHeight) {
        renderer = std::make_unique<rt::OffscreenRenderer>(width, height);
        ASSERT_TRUE(renderer->ready());
        rt::Engine::instance().reset();
        auto owned = std::make_unique<rt::Scene>("pixels", -1);
        scene = owned.get();
        rt::GameObject* cameraObject = scene->createObject("Main Camera");
        cameraObject->setTag("MainCamera");
        auto* camera = cameraObject->addComponent<rt::Camera>();
        camera->backgroundColor = rt::Color(0.2f, 0.4f, 0.6f, 1.0f);
        rt::Engine::instance().setScene(std::move(owned));
        rt::Engine::instance().addService(renderer->service());
    }

    rt::SpriteRenderer* addSprite(rt::Sprite sprite, const rt::Vec3& position, int order = 0) {
        rt::GameObject* object = scene->createObject(sprite.name());
        object->setPosition(position);
        auto* r = object->addComponent<rt::SpriteRenderer>();
        r->sprite = std::move(sprite);
        r->order = order;
        return r;
    }

    rt::PixelImage drawFrame() {
        rt::Engine::instance().frame(1 / 60.0f);
        return renderer->pixels();
    }

    // Declared first so the engine (reset in TearDown) lets go of the service before it goes.
    std::unique_ptr<rt::OffscreenRenderer> renderer;
    rt::Scene* scene = nullptr;
};

TEST_F(RenderPixelsTest, DrawsTheBackgroundThenSpritesInSortedOrder) {
    start();
    // Submitted first but in front by order: an unsorted draw would bury it under the blue one.
    addSprite(makeSprite("test/red", 16, 16), {0, 0, 0}, 1);
    rt::SpriteRenderer* tinted = addSprite(makeSprite("test/white", 32, 32), {0, 0, 0}, 0);
    tinted->color = rt::Color(0, 0, 1, 1);

    const auto image = drawFrame();
    ASSERT_EQ(image.width, 1280);
    EXPECT_TRUE(pixelIs(image, 640, 360, kRed));
    EXPECT_TRUE(pixelIs(image, 640 + 50, 360, kBlue)) << "the 2-unit tinted sprite shows around the red one";
    EXPECT_TRUE(pixelIs(image, 640 + 80, 360, kBackground));
    EXPECT_TRUE(pixelIs(image, 5, 5, kBackground));
}

TEST_F(RenderPixelsTest, LetterboxesTheDesignFrameIntoAnySquareOutput) {
    start(640, 640);
    addSprite(makeSprite("test/red", 16, 16), {0, 0, 0});
    const auto image = drawFrame();
    // Half scale: the frame is 640 x 360 from y = 140; one unit is 36 pixels.
    EXPECT_TRUE(pixelIs(image, 320, 320, kRed));
    EXPECT_TRUE(pixelIs(image, 320 + 25, 320, kBackground));
    EXPECT_TRUE(pixelIs(image, 320, 60, kBlack));
    EXPECT_TRUE(pixelIs(image, 320, 600, kBlack));
    EXPECT_TRUE(pixelIs(image, 5, 145, kBackground));
}

TEST_F(RenderPixelsTest, UploadsAnImageAgainWhenItIsReplaced) {
    start();
    addSolidImage("test/changing", 8, 8, kRed);
    addSprite(makeSprite("test/changing", 8, 8), {0, 0, 0});
    EXPECT_TRUE(pixelIs(drawFrame(), 640, 360, kRed));
    addSolidImage("test/changing", 4, 4, kGreen);
    EXPECT_TRUE(pixelIs(drawFrame(), 640, 360, kGreen));
}

TEST_F(RenderPixelsTest, CutsSpritesFromAtlasFilesInTheAssetFolder) {
    const fs::path dir = fs::temp_directory_path() / ("quillmoor-render-" + std::to_string(getpid()));
    fs::create_directories(dir);
    rt::PixelImage page;
    // Red top-left and yellow bottom-right quarters, green elsewhere.
    page.width = 64;
    page.height = 64;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const Rgba& c = x < 32 && y < 32 ? kRed : x >= 32 && y >= 32 ? kYellow : kGreen;
            page.rgba.insert(page.rgba.end(), c.begin(), c.end());
        }
    }
    ASSERT_TRUE(rt::savePng(page, (dir / "page.png").string()));
    std::ofstream(dir / "sprites.json") << R"({"pixelsPerUnit": 32, "sprites": {
        "left": {"atlas": "page.png", "rect": [0, 0, 32, 32]},
        "right": {"atlas": "page.png", "rect": [32, 32, 32, 32]},
        "lost": {"atlas": "missing.png", "rect": [0, 0, 32, 32]}}})";
    ASSERT_TRUE(rt::SpriteCatalog::load((dir / "sprites.json").string()).empty());

    start();
    addSprite(rt::Sprite::find("left"), {-2, 0, 0});
    addSprite(rt::Sprite::find("right"), {2, 0, 0});
    addSprite(rt::Sprite::find("lost"), {0, 0, 0});
    const auto image = drawFrame();
    drawFrame();
    fs::remove_all(dir);

    // Each sprite shows its own quarter of the page: UVs are divided by the page's size.
    for (const auto& [dx, dy] : {std::pair{-30, -30}, {30, -30}, {-30, 30}, {30, 30}}) {
        EXPECT_TRUE(pixelIs(image, 640 - 144 + dx, 360 + dy, kRed));
        EXPECT_TRUE(pixelIs(image, 640 + 144 + dx, 360 + dy, kYellow));
    }
    EXPECT_TRUE(pixelIs(image, 640, 360, kBackground)) << "a sprite whose atlas is missing is not drawn";
    const auto log = rt::takeLogLines();
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.find("missing.png") != std::string::npos; }), 1)
        << "a missing atlas is reported once";
}

TEST_F(RenderPixelsTest, HookedSubmittersDrawWorldAndOverlayItems) {
    start();
    addSprite(makeSprite("test/red", 16, 16), {0, 0, 0});
    const auto worldHook = rt::RenderHooks::add([](rt::DrawList& list, const rt::Camera&) {
        const auto rect = plainRect(-6, 2, -5, 3, kGreen);
        list.add(rt::DrawItem{}, rect.data(), rect.size());
    });
    const auto overlayHook = rt::RenderHooks::addOverlay([](rt::DrawList& list) {
        rt::DrawItem item;
        item.space = rt::DrawSpace::Canvas;
        // Over the top-left corner, and over the red sprite at the centre of the frame.
        for (const auto& rect : {plainRect(0, 0, 40, 40, kMagenta), plainRect(630, 350, 650, 370, kMagenta)}) {
            list.add(item, rect.data(), rect.size());
        }
    });
    auto image = drawFrame();
    EXPECT_TRUE(pixelIs(image, 640 - 396, 360 - 180, kGreen));
    EXPECT_TRUE(pixelIs(image, 20, 20, kMagenta));
    EXPECT_TRUE(pixelIs(image, 640, 360, kMagenta)) << "canvas items draw over the world";
    EXPECT_TRUE(pixelIs(image, 625, 360, kRed));

    rt::RenderHooks::remove(worldHook);
    rt::RenderHooks::remove(overlayHook);
    image = drawFrame();
    EXPECT_TRUE(pixelIs(image, 640 - 396, 360 - 180, kBackground));
    EXPECT_TRUE(pixelIs(image, 640, 360, kRed));
}

TEST_F(RenderPixelsTest, AdvertisementCoversEverythingWithACountdownBar) {
    start();
    addSprite(makeSprite("test/red", 16, 16), {0, 0, 0});
    rt::AdConfig config;
    config.loadDelay = 0.0f;
    config.showDuration = 4.0f;
    rt::AdService& ads = rt::AdService::instance();
    ads.setConfig(config);
    rt::RewardedAd ad("test-unit");
    ad.loadAd();
    ads.update(0.0f);
    ad.show();
    ads.update(0.0f);
    ASSERT_TRUE(ads.overlayVisible());
    ads.update(2.0f); // half the time left: the bar (x 400..880) is filled to x = 640

    const auto image = drawFrame();
    const Rgba barFill{255, 196, 64, 255};
    const Rgba barTrack{70, 76, 108, 255};
    EXPECT_TRUE(pixelIs(image, 420, 404, barFill));
    EXPECT_TRUE(pixelIs(image, 630, 404, barFill));
    EXPECT_TRUE(pixelIs(image, 650, 404, barTrack));
    EXPECT_TRUE(pixelIs(image, 860, 404, barTrack));
    const Rgba onSprite = image.at(610, 388); // inside the sprite, between the text and the bar
    EXPECT_LT(onSprite[0], 100) << "the sprite is covered";
    const Rgba corner = image.at(5, 5);
    EXPECT_LT(corner[0] + corner[1] + corner[2], 90) << "the panel is dark and covers the whole frame";
}

} // namespace
