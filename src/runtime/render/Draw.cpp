#include "rt/render/Draw.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

namespace rt {

DrawList& DrawList::frame() {
    static DrawList list;
    return list;
}

void DrawList::clear() {
    items_.clear();
    vertices_.clear();
    sequence_ = 0;
}

namespace {
bool savings = true;

// Below half a step of an 8-bit channel a vertex's alpha rounds to nothing.
constexpr float kInvisibleAlpha = 0.5f / 255.0f;
}

namespace DrawSavings {
bool enabled() { return savings; }
void setEnabled(bool on) { savings = on; }
}

void DrawList::add(DrawItem item, const Vertex* vertices, uint32_t count) {
    if (savings) {
        const bool invisible = std::all_of(vertices, vertices + count, [](const Vertex& v) { return v.color.a < kInvisibleAlpha; });
        if (invisible) return;
        if (item.texture.empty()) {
            item.opaque = std::all_of(vertices, vertices + count, [](const Vertex& v) { return v.color.a >= 1.0f; });
        }
    }
    item.firstVertex = static_cast<uint32_t>(vertices_.size());
    item.vertexCount = count - count % 3;
    item.sequence = sequence_++;
    if (std::isnan(item.depth)) item.depth = 0.0f; // the sort needs an order on every key
    vertices_.insert(vertices_.end(), vertices, vertices + item.vertexCount);
    items_.push_back(item);
}

void DrawList::addSprite(const Sprite& sprite, DrawSpace space, const Vec3& position, const Quat& rotation,
                         const Vec2& scale, const Color& color, int sortingLayer, int order) {
    const SpriteData* s = sprite.data();
    if (!s || s->w <= 0 || s->h <= 0) return;
    const Vec2 size = space == DrawSpace::World ? s->size() : Vec2(s->w, s->h);
    const Vec2 origin = -s->pivot * size;
    // Corners in the sprite's own frame, bottom-left first; canvas space has y pointing down.
    const float ySign = space == DrawSpace::World ? 1.0f : -1.0f;
    const Vec2 corners[4] = {origin, origin + Vec2(size.x, 0), origin + size, origin + Vec2(0, size.y)};
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        Vec3 p(corners[i].x * scale.x, corners[i].y * scale.y * ySign, 0.0f);
        p = rotation * p + position;
        quad[i].position = Vec2(p.x, p.y);
        quad[i].color = color;
    }
    // UVs are left in atlas pixels here (y down); the renderer divides by the page size.
    const float u0 = static_cast<float>(s->x), u1 = static_cast<float>(s->x + s->w);
    const float v0 = static_cast<float>(s->y + s->h), v1 = static_cast<float>(s->y);
    quad[0].uv = Vec2(u0, v0);
    quad[1].uv = Vec2(u1, v0);
    quad[2].uv = Vec2(u1, v1);
    quad[3].uv = Vec2(u0, v1);
    const Vertex triangles[6] = {quad[0], quad[1], quad[2], quad[0], quad[2], quad[3]};
    DrawItem item;
    item.space = space;
    item.sortingLayer = sortingLayer;
    item.order = order;
    item.depth = position.z;
    item.texture = s->atlas;
    add(item, triangles, 6);
}

void DrawList::sort() {
    // Every key ends in the unique submission number, so an unstable sort gives the stable order
    // without the buffer a stable sort allocates on every call.
    std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.space != b.space) return a.space < b.space;
        switch (a.space) {
        case DrawSpace::World:
            if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
            if (a.order != b.order) return a.order < b.order;
            if (a.depth != b.depth) return a.depth > b.depth; // further back (larger z) first
            break;
        case DrawSpace::Canvas:
            if (a.order != b.order) return a.order < b.order;
            break;
        case DrawSpace::Gui:
            if (a.depth != b.depth) return a.depth > b.depth; // lower GUI depth on top
            break;
        }
        return a.sequence < b.sequence;
    });
}

namespace Textures {
namespace {
std::map<std::string, Image, std::less<>>& images() {
    static std::map<std::string, Image, std::less<>> table;
    return table;
}
}

void addImage(const std::string& name, int width, int height, std::vector<uint8_t> rgba) {
    Image& image = images()[name];
    image.width = width;
    image.height = height;
    image.rgba = std::move(rgba);
    ++image.version;
}

const Image* image(std::string_view name) {
    auto it = images().find(name);
    return it == images().end() ? nullptr : &it->second;
}
} // namespace Textures

namespace SortingLayers {
namespace {
std::vector<std::string>& names() {
    static std::vector<std::string> list{"Default"};
    return list;
}
}

int byName(std::string_view name) {
    const auto& list = names();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == name) return static_cast<int>(i);
    }
    return 0;
}

const std::string& name(int index) {
    const auto& list = names();
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : list.front();
}

void setNames(std::vector<std::string> list) {
    if (list.empty()) list.push_back("Default");
    names() = std::move(list);
}
} // namespace SortingLayers

} // namespace rt
