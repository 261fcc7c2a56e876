#include "rt/render/Overdraw.hpp"

#include "Projection.hpp"
#include "rt/render/Offscreen.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace rt {
namespace {

struct Texels {
    int width = 0;
    int height = 0;
    const uint8_t* rgba = nullptr;

    float alpha(Vec2 uv) const {
        const int x = std::clamp(static_cast<int>(std::floor(uv.x)), 0, width - 1);
        const int y = std::clamp(static_cast<int>(std::floor(uv.y)), 0, height - 1);
        return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3] / 255.0f;
    }
};

// Atlas files do not change while the game runs; they are read once.
std::optional<Texels> texelsOf(std::string_view name) {
    if (const Textures::Image* image = Textures::image(name)) {
        if (image->width <= 0 || image->height <= 0 ||
            image->rgba.size() != static_cast<size_t>(image->width) * image->height * 4) {
            return std::nullopt;
        }
        return Texels{image->width, image->height, image->rgba.data()};
    }
    static std::map<std::string, PixelImage, std::less<>> atlases;
    auto it = atlases.find(name);
    if (it == atlases.end()) {
        const std::string& dir = SpriteCatalog::assetDir();
        const std::string file = dir.empty() ? std::string(name) : dir + "/" + std::string(name);
        it = atlases.emplace(std::string(name), loadPng(file)).first;
    }
    if (it->second.empty()) return std::nullopt;
    return Texels{it->second.width, it->second.height, it->second.rgba.data()};
}

std::string layerName(const DrawItem& item) {
    switch (item.space) {
    case DrawSpace::World: return SortingLayers::name(item.sortingLayer);
    case DrawSpace::Canvas: return "canvas " + std::to_string(item.order);
    case DrawSpace::Gui: break;
    }
    return "gui";
}

struct Corner {
    Vec2 at;
    Vec2 uv;
    float alpha;
};

// An edge owns the pixel centres on it when it is a top edge or a left edge, so two triangles
// sharing an edge count its pixels once.
bool ownsEdge(Vec2 from, Vec2 to) { return (from.y == to.y && to.x < from.x) || to.y > from.y; }

}

uint64_t OverdrawReport::written() const {
    uint64_t n = 0;
    for (const auto& layer : layers) n += layer.written;
    return n;
}

uint64_t OverdrawReport::blank() const {
    uint64_t n = 0;
    for (const auto& layer : layers) n += layer.blank;
    return n;
}

uint64_t OverdrawReport::blended() const {
    uint64_t n = 0;
    for (const auto& layer : layers) n += layer.blended;
    return n;
}

double OverdrawReport::perPixel() const {
    return width > 0 && height > 0 ? static_cast<double>(written()) / (static_cast<double>(width) * height) : 0.0;
}

OverdrawReport countOverdraw(const DrawList& list, const Camera* camera, int width, int height) {
    OverdrawReport report;
    report.width = width;
    report.height = height;
    if (width <= 0 || height <= 0) return report;
    const Letterbox frame = Letterbox::fit(Vec2(width, height));
    std::optional<detail::WorldToOutput> world;
    if (camera) world.emplace(*camera, frame);
    // The render service clips to the letterboxed frame.
    const Vec2 clipMin = frame.toWindow(Vec2(0.0f));
    const Vec2 clipMax = frame.toWindow(Vec2(kDesignWidth, kDesignHeight));
    const int cx0 = std::max(0, static_cast<int>(std::lround(clipMin.x)));
    const int cy0 = std::max(0, static_cast<int>(std::lround(clipMin.y)));
    const int cx1 = std::min(width, static_cast<int>(std::lround(clipMax.x)));
    const int cy1 = std::min(height, static_cast<int>(std::lround(clipMax.y)));
    std::vector<uint16_t> depth(static_cast<size_t>(width) * height, 0);
    const std::vector<Vertex>& vertices = list.vertices();

    for (const DrawItem& item : list.items()) {
        if (item.vertexCount == 0 || (item.space == DrawSpace::World && !world)) continue;
        std::optional<Texels> texels;
        if (!item.texture.empty()) {
            texels = texelsOf(item.texture);
            if (!texels) continue; // the renderer draws nothing for a texture it cannot load
        }
        const std::string name = layerName(item);
        if (report.layers.empty() || report.layers.back().name != name) report.layers.push_back({name});
        OverdrawLayer& layer = report.layers.back();
        ++layer.items;
        for (uint32_t t = 0; t + 3 <= item.vertexCount; t += 3) {
            Corner c[3];
            for (int k = 0; k < 3; ++k) {
                const Vertex& v = vertices[item.firstVertex + t + k];
                c[k] = {item.space == DrawSpace::World ? (*world)(v.position) : frame.toWindow(v.position), v.uv, v.color.a};
            }
            float area = (c[1].at.x - c[0].at.x) * (c[2].at.y - c[0].at.y) - (c[1].at.y - c[0].at.y) * (c[2].at.x - c[0].at.x);
            if (area == 0.0f) continue;
            if (area < 0.0f) {
                std::swap(c[1], c[2]);
                area = -area;
            }
            const int x0 = std::max(cx0, static_cast<int>(std::floor(std::min({c[0].at.x, c[1].at.x, c[2].at.x}))));
            const int x1 = std::min(cx1, static_cast<int>(std::ceil(std::max({c[0].at.x, c[1].at.x, c[2].at.x}))));
            const int y0 = std::max(cy0, static_cast<int>(std::floor(std::min({c[0].at.y, c[1].at.y, c[2].at.y}))));
            const int y1 = std::min(cy1, static_cast<int>(std::ceil(std::max({c[0].at.y, c[1].at.y, c[2].at.y}))));
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    const Vec2 p(x + 0.5f, y + 0.5f);
                    float w[3];
                    bool inside = true;
                    for (int k = 0; k < 3 && inside; ++k) {
                        const Vec2 a = c[(k + 1) % 3].at, b = c[(k + 2) % 3].at;
                        w[k] = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
                        inside = w[k] > 0.0f || (w[k] == 0.0f && ownsEdge(a, b));
                    }
                    if (!inside) continue;
                    const float l0 = w[0] / area, l1 = w[1] / area, l2 = 1.0f - l0 - l1;
                    float alpha = l0 * c[0].alpha + l1 * c[1].alpha + l2 * c[2].alpha;
                    if (texels) alpha *= texels->alpha(c[0].uv * l0 + c[1].uv * l1 + c[2].uv * l2);
                    ++layer.written;
                    if (alpha < 0.5f / 255.0f) ++layer.blank;
                    if (!item.opaque) ++layer.blended;
                    uint16_t& d = depth[static_cast<size_t>(y) * width + x];
                    if (d < UINT16_MAX) ++d;
                    report.deepest = std::max(report.deepest, static_cast<int>(d));
                }
            }
        }
    }
    return report;
}

} // namespace rt
