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
    covers_.clear();
    coverEdges_.clear();
    coverTops_.clear();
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
    // The texels drawn, in atlas pixels (y down): the visible box, or the whole rectangle.
    const bool trimmed = savings && quadCuts_ && s->visibleW > 0 && s->visibleH > 0;
    const int left = trimmed ? s->visibleX : s->x, top = trimmed ? s->visibleY : s->y;
    const int right = trimmed ? s->visibleX + s->visibleW : s->x + s->w;
    const int bottom = trimmed ? s->visibleY + s->visibleH : s->y + s->h;
    // Where those texels lie in the sprite's own frame, as shares of its size from the bottom
    // left: the whole rectangle's texel-to-place mapping, so a trimmed quad shows each texel where
    // the whole one did.
    const Vec2 low = trimmed ? Vec2(float(left - s->x) / s->w, float(s->y + s->h - bottom) / s->h) : Vec2(0.0f);
    const Vec2 high = trimmed ? Vec2(float(right - s->x) / s->w, float(s->y + s->h - top) / s->h) : Vec2(1.0f);
    // Corners in the sprite's own frame, bottom-left first; canvas space has y pointing down.
    const float ySign = space == DrawSpace::World ? 1.0f : -1.0f;
    const Vec2 corners[4] = {origin + size * low, origin + size * Vec2(high.x, low.y), origin + size * high,
                             origin + size * Vec2(low.x, high.y)};
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        Vec3 p(corners[i].x * scale.x, corners[i].y * scale.y * ySign, 0.0f);
        p = rotation * p + position;
        quad[i].position = Vec2(p.x, p.y);
        quad[i].color = color;
    }
    // UVs are left in atlas pixels here (y down); the renderer divides by the page size.
    const float u0 = static_cast<float>(left), u1 = static_cast<float>(right);
    const float v0 = static_cast<float>(bottom), v1 = static_cast<float>(top);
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
    item.opaque = savings && s->opaque && color.a >= 1.0f;
    add(item, triangles, 6);
}

void DrawList::addCover(const float* edgesX, const float* tops, int columns) {
    if (columns <= 0) return;
    covers_.push_back({sequence_, static_cast<uint32_t>(coverTops_.size()), static_cast<uint32_t>(columns)});
    coverEdges_.insert(coverEdges_.end(), edgesX, edgesX + columns + 1);
    coverTops_.insert(coverTops_.end(), tops, tops + columns);
}

void DrawList::cutCovered() {
    if (!savings || !quadCuts_) return;
    for (size_t c = 0; c < covers_.size(); ++c) {
        const Cover& cover = covers_[c];
        const auto over = std::find_if(items_.begin(), items_.end(),
                                       [&cover](const DrawItem& item) { return item.sequence == cover.sequence; });
        // Each cover has its own run of edges: one more than its columns, after those of the covers before it.
        const float* edges = coverEdges_.data() + cover.firstColumn + c;
        const float* tops = coverTops_.data() + cover.firstColumn;
        for (auto it = items_.begin(); it != over; ++it) {
            if (it->space == DrawSpace::World) cutItem(*it, edges, tops, cover.columns);
        }
    }
}

namespace {

bool sameVertex(const Vertex& a, const Vertex& b) {
    return a.position == b.position && a.uv == b.uv && a.color == b.color;
}

/// Two triangles (0, 1, 2) and (0, 2, 3) of a rectangle whose sides follow the axes, its texture
/// rectangle too, in one colour: the shape every sprite and tile is drawn as.
struct AlignedQuad {
    float x0, x1, y0, y1; ///< x0 < x1, y0 < y1
    float u0, u1, v0, v1; ///< texture coordinates at those sides
    Color color;

    static bool read(const Vertex* v, AlignedQuad& quad) {
        if (!sameVertex(v[0], v[3]) || !sameVertex(v[2], v[4])) return false;
        const Vertex &a = v[0], &b = v[1], &c = v[2], &d = v[5];
        const bool sides = a.position.y == b.position.y && b.position.x == c.position.x && c.position.y == d.position.y &&
                           d.position.x == a.position.x && a.position.x != b.position.x && b.position.y != c.position.y;
        const bool texture = a.uv.y == b.uv.y && b.uv.x == c.uv.x && c.uv.y == d.uv.y && d.uv.x == a.uv.x;
        const bool oneColour = a.color == b.color && a.color == c.color && a.color == d.color;
        if (!sides || !texture || !oneColour) return false;
        quad = {a.position.x, b.position.x, b.position.y, c.position.y, a.uv.x, b.uv.x, b.uv.y, c.uv.y, a.color};
        if (quad.x0 > quad.x1) {
            std::swap(quad.x0, quad.x1);
            std::swap(quad.u0, quad.u1);
        }
        if (quad.y0 > quad.y1) {
            std::swap(quad.y0, quad.y1);
            std::swap(quad.v0, quad.v1);
        }
        return true;
    }

    /// The part over x in [left, right], y in [bottom, y1], as two triangles; the sides it keeps
    /// keep their exact coordinates.
    void emit(std::vector<Vertex>& out, float left, float right, float bottom) const {
        const float u = (u1 - u0) / (x1 - x0);
        const float v = (v1 - v0) / (y1 - y0);
        const float uLeft = left == x0 ? u0 : u0 + (left - x0) * u;
        const float uRight = right == x1 ? u1 : u0 + (right - x0) * u;
        const float vBottom = bottom == y0 ? v0 : v0 + (bottom - y0) * v;
        const Vertex corners[4] = {{{left, bottom}, color, {uLeft, vBottom}},
                                   {{right, bottom}, color, {uRight, vBottom}},
                                   {{right, y1}, color, {uRight, v1}},
                                   {{left, y1}, color, {uLeft, v1}}};
        for (int i : {0, 1, 2, 0, 2, 3}) out.push_back(corners[i]);
    }
};

}

void DrawList::cutItem(DrawItem& item, const float* edgesX, const float* tops, uint32_t columns) {
    const uint32_t start = static_cast<uint32_t>(vertices_.size());
    bool changed = false;
    uint32_t i = 0;
    while (i < item.vertexCount) {
        const uint32_t at = item.firstVertex + i;
        AlignedQuad quad;
        if (i + 6 > item.vertexCount || !AlignedQuad::read(&vertices_[at], quad)) {
            for (uint32_t k = 0; k < 3; ++k) {
                const Vertex copy = vertices_[at + k];
                vertices_.push_back(copy);
            }
            i += 3;
            continue;
        }
        i += 6;
        // Left to right, stretches of the quad that keep the same bottom go out as one piece.
        float pieceLeft = quad.x0, pieceBottom = quad.y0, reached = quad.x0;
        auto extend = [&](float to, float bottom) {
            to = std::min(to, quad.x1);
            if (to <= reached) return;
            bottom = std::clamp(bottom, quad.y0, quad.y1);
            if (bottom != pieceBottom) {
                if (reached > pieceLeft && pieceBottom < quad.y1) quad.emit(vertices_, pieceLeft, reached, pieceBottom);
                pieceLeft = reached;
                pieceBottom = bottom;
                changed = true;
            }
            reached = to;
        };
        extend(edgesX[0], quad.y0);
        for (uint32_t c = 0; c < columns; ++c) extend(edgesX[c + 1], tops[c]);
        extend(quad.x1, quad.y0);
        if (pieceBottom < quad.y1) quad.emit(vertices_, pieceLeft, reached, pieceBottom);
    }
    if (!changed) {
        vertices_.resize(start);
        return;
    }
    item.firstVertex = start;
    item.vertexCount = static_cast<uint32_t>(vertices_.size()) - start;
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
// A std::map does not move its entries, so a pointer from image() survives adding other names.
// Adding the same name again changes the image behind that pointer.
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
    // The count rises on each replacement, so a holder of an older copy can tell that the pixels
    // changed.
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

// The result is the position in the list. An unknown name gives 0, which cannot be told apart from
// the first layer.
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
    // The list must never be empty, because name() falls back to its first entry.
    if (list.empty()) list.push_back("Default");
    names() = std::move(list);
}
} // namespace SortingLayers

} // namespace rt
