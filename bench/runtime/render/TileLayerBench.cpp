// Cost of a long level's tile layer in one frame: a 400 x 30 map seen by one camera of the
// game's size (orthographic size 5, 16:9). BM_SubmitVisible is the submission of the cells in
// view; BM_SubmitAndSort adds the full sort of the resulting draw list. The page count is how many
// atlas pages the palette is spread over (1: a world's tiles on one sheet; 2: every cell picking
// its page at random, the worst case for grouping cells into items).
#include "rt/core/Engine.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/Random.hpp"
#include "rt/render/Draw.hpp"
#include "rt/render/TileLayer.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 30;
constexpr int kPaletteSize = 32;

rt::Sprite pageSprite(const std::string& page, int index) {
    auto data = std::make_shared<rt::SpriteData>();
    data->name = page + "/" + std::to_string(index);
    data->atlas = page;
    data->x = (index % 8) * 68 + 2;
    data->y = (index / 8) * 68 + 2;
    data->w = data->h = 64;
    return rt::Sprite(data);
}

class TileScene {
public:
    explicit TileScene(int pages) {
        rt::setLogEcho(false);
        rt::Random::seed(11);
        rt::Engine& engine = rt::Engine::instance();
        engine.reset();
        auto scene = std::make_unique<rt::Scene>("bench", -1);
        rt::GameObject* cameraObject = scene->createObject("Main Camera");
        cameraObject->setTag("MainCamera");
        cameraObject->setPosition({213.4f, 8.3f, -10.0f});
        camera_ = cameraObject->addComponent<rt::Camera>();
        camera_->orthographicSize = 5.0f;

        std::vector<rt::Sprite> palette;
        for (int i = 0; i < kPaletteSize; ++i) palette.push_back(pageSprite(i % pages == 0 ? "bench/tiles0" : "bench/tiles1", i));
        // Solid ground in the lower third, scattered platforms and decoration above it.
        std::vector<rt::TileLayer::Cell> cells(static_cast<size_t>(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const bool filled = y < 10 || rt::Random::value() < 0.2f;
                if (!filled) continue;
                auto& cell = cells[static_cast<size_t>(y) * kWidth + x];
                cell.sprite = static_cast<int16_t>(rt::Random::range(0, kPaletteSize));
                cell.flipX = rt::Random::value() < 0.1f;
            }
        }
        rt::GameObject* ground = scene->createObject("Ground");
        ground->addComponent<rt::TileLayer>()->setGrid(kWidth, kHeight, 1.0f, std::move(palette), std::move(cells));
        engine.setScene(std::move(scene));
    }
    ~TileScene() { rt::Engine::instance().reset(); }

    const rt::Camera& camera() const { return *camera_; }

private:
    rt::Camera* camera_ = nullptr;
};

void reportList(benchmark::State& state, const rt::DrawList& list) {
    state.counters["items"] = static_cast<double>(list.items().size());
    state.counters["cells"] = static_cast<double>(list.vertices().size() / 6);
}

void BM_SubmitVisible(benchmark::State& state) {
    TileScene scene(static_cast<int>(state.range(0)));
    rt::DrawList list;
    for (auto _ : state) {
        list.clear();
        rt::TileLayer::submitVisible(list, scene.camera());
        benchmark::DoNotOptimize(list.items().data());
    }
    reportList(state, list);
}
BENCHMARK(BM_SubmitVisible)->ArgName("pages")->Arg(1)->Arg(2);

void BM_SubmitAndSort(benchmark::State& state) {
    TileScene scene(static_cast<int>(state.range(0)));
    rt::DrawList list;
    for (auto _ : state) {
        list.clear();
        rt::TileLayer::submitVisible(list, scene.camera());
        list.sort();
        benchmark::DoNotOptimize(list.items().data());
    }
    reportList(state, list);
}
BENCHMARK(BM_SubmitAndSort)->ArgName("pages")->Arg(1)->Arg(2);

} // namespace

BENCHMARK_MAIN();
