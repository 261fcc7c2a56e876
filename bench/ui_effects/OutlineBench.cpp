// Rebuilding an outlined HUD text whose number changes, as the score and coin counters do every
// time they count: the cost of one rebuild with each outline, and the heap allocations it makes
// once the list pool and the text's own storage have grown (the target is none).
#include "AllocationCount.hpp"
#include "Headless.hpp"

#include "rt/core/Engine.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/Scene.hpp"
#include "rt/core/SceneLoader.hpp"
#include "rt/ui/Text.hpp"

#include <benchmark/benchmark.h>

#include <charconv>

namespace {

using bench::allocations;

// The HUD score's text with each effect (none, the HUD's eight-copy outline, a 2 x 2 grid, rings).
const char* const kEffects[] = {
    "null",
    R"({"type": "Outline8_Mobile", "fields": {"effectDistance": [2, -2]}})",
    R"({"type": "BoxOutline_Mobile", "fields": {"effectDistance": [2, -2], "m_halfSampleCountX": 2, "m_halfSampleCountY": 2}})",
    R"({"type": "CircleOutline_Mobile", "fields": {"effectDistance": [3, -3]}})",
};
const char* const kNames[] = {"plain", "Outline8", "BoxOutline 2x2", "CircleOutline"};

rt::Text* loadScore(int effect) {
    static bool booted = false;
    if (!booted) {
        rt::setLogEcho(false);
        app::Options options;
        app::bootGame(options, true);
        booted = true;
    }
    rt::Json document = rt::Json::parse(R"({"name": "Hud", "objects": [{"name": "Canvas",
        "components": [{"type": "Canvas"}],
        "children": [{"name": "Score", "components": [
            {"type": "RectTransform", "fields": {"sizeDelta": [220, 56]}},
            {"type": "Text", "fields": {"text": "0", "fontSize": 40, "bold": true, "color": [1, 1, 1, 1],
                                        "alignment": "MiddleRight", "wrap": false}}]}]}]})");
    const rt::Json extra = rt::Json::parse(kEffects[effect]);
    if (!extra.is_null()) document["objects"][0]["children"][0]["components"].push_back(extra);
    rt::LoadReport report;
    auto scene = rt::SceneLoader::loadDocument(document, "bench.json", -1, report);
    if (!scene || !report.ok()) return nullptr;
    rt::Engine::instance().setScene(std::move(scene));
    return rt::Engine::instance().scene().findPath("Canvas/Score")->getComponent<rt::Text>();
}

// Sets the text to a four-digit score and rebuilds; every value has four inked glyphs, so the
// vertex count stays the same from one rebuild to the next.
size_t rebuild(rt::Text& text, int value) {
    char digits[8];
    const auto end = std::to_chars(digits, digits + sizeof digits, 1000 + value % 9000).ptr;
    text.text.assign(digits, end);
    return text.mesh().size();
}

void OutlinedTextRebuild(benchmark::State& state) {
    rt::Text* text = loadScore(static_cast<int>(state.range(0)));
    if (!text) {
        state.SkipWithError("the HUD text did not load");
        return;
    }
    state.SetLabel(kNames[state.range(0)]);
    int value = 0;
    for (int i = 0; i < 200; ++i) rebuild(*text, value++); // warm: glyphs, pool, storage
    size_t vertices = 0;
    // Counted around the rebuild alone, so the harness's own bookkeeping stays out of the figure.
    uint64_t allocated = 0;
    int64_t rebuilds = 0;
    for (auto _ : state) {
        const uint64_t before = allocations.load(std::memory_order_relaxed);
        vertices = rebuild(*text, value++);
        allocated += allocations.load(std::memory_order_relaxed) - before;
        ++rebuilds;
    }
    state.counters["vertices"] = static_cast<double>(vertices);
    state.counters["heapAllocationsPerRebuild"] =
        static_cast<double>(allocated) / static_cast<double>(rebuilds);
    rt::Engine::instance().reset();
}
BENCHMARK(OutlinedTextRebuild)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
