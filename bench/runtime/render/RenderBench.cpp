// Cost of drawing a busy frame with SDL's software renderer into memory: 600 sprites from four
// atlas pages, 200 particle-like quads from a world hook and 40 text-like quads from an overlay
// hook. BM_BusyFrame is a whole engine frame (visibility, submission, sort, pixels);
// BM_SubmitAndSort is the part before any pixel is touched. Repetitions report the median.
#include "rt/core/Engine.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/Random.hpp"
#include "rt/render/Draw.hpp"
#include "rt/render/Offscreen.hpp"
#include "rt/render/SpriteRenderer.hpp"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

constexpr int kSprites = 600;
constexpr int kParticles = 200;
constexpr int kGlyphs = 40;
// A page holds a 4 x 4 grid of 64-pixel cells, which is how pageSprite cuts it up; a smaller page
// would leave cells outside the image.
constexpr int kPageSize = 256;
// These names tie the pixels to their users: addPatternedImage stores an image under each, and
// sprites and hook items refer to it by the same string.
const std::array<std::string, 4> kPages = {"bench/page0", "bench/page1", "bench/page2", "bench/page3"};
const std::string kFontPage = "bench/font";

// Fills an RGBA image, four bytes a pixel, without reading a file. The casts to a byte wrap, so
// the red and green ramps restart every 64 pixels: x = 63 gives 252 plus the seed, and x = 64
// gives the seed again. The seed shifts red and sets blue, so the pages differ.
void addPatternedImage(const std::string& name, int size, uint8_t seed) {
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = static_cast<uint8_t>(x * 4 + seed);
            p[1] = static_cast<uint8_t>(y * 4);
            p[2] = static_cast<uint8_t>(seed * 40);
            p[3] = ((x / 8 + y / 8) % 5 == 0) ? 0 : 255; // some transparent cells, as sprites have
        }
    }
    rt::Textures::addImage(name, size, size, std::move(rgba));
}

// Cuts a square out of cell number `cell`, counted row by row and wrapping after 16: cell 6 starts
// at (128, 64), cell 16 at (0, 0) again. sizePixels should not pass 64, or the square runs into
// the next cell; page must be a valid index into kPages.
rt::Sprite pageSprite(int page, int cell, int sizePixels) {
    auto data = std::make_shared<rt::SpriteData>();
    data->name = "bench/sprite";
    data->atlas = kPages[page];
    data->x = (cell % 4) * 64;
    data->y = (cell / 4 % 4) * 64;
    data->w = data->h = sizePixels;
    data->pixelsPerUnit = 64.0f;
    return rt::Sprite(data);
}

// Writes two triangles that share the diagonal from min to max, so `out` needs room for six
// vertices. The corners run min, (max.x, min.y), max, (min.x, max.y), and each takes the matching
// corner of the uv rectangle.
void quad(rt::Vertex* out, rt::Vec2 min, rt::Vec2 max, rt::Vec2 uvMin, rt::Vec2 uvMax, const rt::Color& color) {
    const rt::Vertex corners[4] = {{min, color, uvMin},
                                   {{max.x, min.y}, color, {uvMax.x, uvMin.y}},
                                   {max, color, uvMax},
                                   {{min.x, max.y}, color, {uvMin.x, uvMax.y}}};
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) out[i] = corners[order[i]];
}

/// A level-sized scene drawn by an offscreen software renderer of the design size.
class BusyScene {
public:
    // The renderer is built first, as a member; the images come next, then the engine is reset and
    // given the new scene and the renderer's service. One frame runs at the end, so the benchmarks
    // begin with a drawn scene. The fixed random seed gives the same layout every time the scene
    // is built.
    BusyScene() : renderer_(rt::kDesignWidth, rt::kDesignHeight) {
        rt::setLogEcho(false);
        for (size_t i = 0; i < kPages.size(); ++i) addPatternedImage(kPages[i], kPageSize, static_cast<uint8_t>(i));
        addPatternedImage(kFontPage, 128, 9);
        rt::Random::seed(7);
        rt::applySortingLayers(rt::Json{{"sortingLayers", {"Background", "Default", "Foreground"}}});

        rt::Engine& engine = rt::Engine::instance();
        engine.reset();
        auto scene = std::make_unique<rt::Scene>("bench", -1);
        rt::GameObject* cameraObject = scene->createObject("Main Camera");
        cameraObject->setTag("MainCamera");
        cameraObject->addComponent<rt::Camera>()->orthographicSize = 5.6f;
        const char* layers[] = {"Background", "Default", "Foreground"};
        for (int i = 0; i < kSprites; ++i) {
            rt::GameObject* object = scene->createObject("sprite" + std::to_string(i));
            // A tenth lie off screen, as the rest of a level does.
            const float x = rt::Random::range(-11.0f, i % 10 == 0 ? 30.0f : 11.0f);
            // Both ranges stand in a braced list, which C++ evaluates left to right, so y is drawn
            // before z with any compiler and the seeded layout stays the same.
            object->setPosition({x, rt::Random::range(-5.5f, 5.5f), rt::Random::range(-1.0f, 1.0f)});
            // Every third sprite gets a negative x scale, so mirrored drawing is part of the cost.
            if (i % 3 == 0) object->setLocalScale({-1, 1, 1});
            auto* r = object->addComponent<rt::SpriteRenderer>();
            r->sprite = pageSprite(i % 4, i, i % 5 == 0 ? 64 : 48);
            // Layer, order and page cycle with periods 3, 7 and 4, so sprites created one after
            // another differ in all three and the sort has real work. Sprite 8, for example, is in
            // Foreground with order 1 on page 0.
            r->sortingLayer = layers[i % 3];
            r->order = i % 7;
        }
        engine.setScene(std::move(scene));
        engine.addService(renderer_.service());

        // Lays the quads out in 10 rows of 20. The row comes from the integer division i / 20:
        // quad 25 is column 5 of row 1, at x = -9 + 18 * 5 / 20 = -4.5 and y = -4 + 8 * 1 / 10 =
        // -3.2. Each quad is added as an item of its own.
        worldHook_ = rt::RenderHooks::add([](rt::DrawList& list, const rt::Camera&) {
            rt::Vertex v[6];
            rt::DrawItem item;
            item.sortingLayer = 2;
            item.texture = kPages[0];
            for (int i = 0; i < kParticles; ++i) {
                const rt::Vec2 at(-9.0f + 18.0f * (i % 20) / 20.0f, -4.0f + 8.0f * (i / 20) / 10.0f);
                quad(v, at, at + rt::Vec2(0.25f), {0, 0}, {16, 16}, {1, 0.8f, 0.3f, 0.6f});
                list.add(item, v, 6);
            }
        });
        // One row of quads 20 wide at a spacing of 22, so neighbours stay 2 apart; the last starts
        // at x = 40 + 22 * 39 = 898.
        overlayHook_ = rt::RenderHooks::addOverlay([](rt::DrawList& list) {
            rt::Vertex v[6];
            rt::DrawItem item;
            item.space = rt::DrawSpace::Gui;
            item.texture = kFontPage;
            for (int i = 0; i < kGlyphs; ++i) {
                const rt::Vec2 at(40.0f + 22.0f * i, 30.0f);
                quad(v, at, at + rt::Vec2(20, 28), {0, 0}, {20, 28}, {1, 1, 1, 1});
                list.add(item, v, 6);
            }
        });
        engine.frame(1 / 60.0f); // uploads the textures
    }
    // The hooks are registered outside this object, so they must be removed here or they would add
    // up with each scene built. Members are destroyed after this body, so renderer_ still exists
    // while the engine resets.
    ~BusyScene() {
        rt::RenderHooks::remove(worldHook_);
        rt::RenderHooks::remove(overlayHook_);
        rt::Engine::instance().reset();
    }

    bool ready() const { return renderer_.ready(); }

private:
    rt::OffscreenRenderer renderer_;
    rt::RenderHooks::HookId worldHook_ = 0;
    rt::RenderHooks::HookId overlayHook_ = 0;
};

// The scene is built before the timed loop, which keeps setup out of the figure. The item count is
// read after the loop and describes the list as it stands after the last frame.
void BM_BusyFrame(benchmark::State& state) {
    BusyScene scene;
    if (!scene.ready()) {
        state.SkipWithError("no software renderer");
        return;
    }
    for (auto _ : state) rt::Engine::instance().frame(1 / 60.0f);
    state.counters["items"] = static_cast<double>(rt::DrawList::frame().items().size());
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Repeats the submission steps by hand on the shared frame list. The list must be cleared on each
// pass, or items would pile up and the sort would grow with the iteration count. Visibility is
// updated before the visible sprites are submitted.
void BM_SubmitAndSort(benchmark::State& state) {
    BusyScene scene;
    const rt::Camera* camera = rt::Camera::main();
    for (auto _ : state) {
        rt::DrawList& list = rt::DrawList::frame();
        list.clear();
        rt::SpriteRenderer::updateVisibility();
        rt::SpriteRenderer::submitVisible(list, *camera);
        rt::RenderHooks::submitWorld(list, *camera);
        rt::RenderHooks::submitOverlay(list);
        list.sort();
        benchmark::DoNotOptimize(list.items().data());
    }
}
BENCHMARK(BM_SubmitAndSort)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
