#include "rt/render/TileLayer.hpp"

#include "rt/core/Log.hpp"
#include "rt/render/Draw.hpp"

#include <algorithm>
#include <cmath>
#include <set>

namespace rt {
namespace {

std::vector<TileLayer*>& enabledLayers() {
    static std::vector<TileLayer*> list;
    return list;
}

std::vector<Parallax*>& enabledParallaxes() {
    static std::vector<Parallax*> list;
    return list;
}

/// An object's offset as it was before a parallax shift was added to it.
struct AppliedShift {
    const GameObject* object;
    Vec3 ownOffset;
};

std::vector<AppliedShift>& appliedShifts() {
    static std::vector<AppliedShift> list;
    return list;
}

// RenderPlacement keeps one offset per object and sums the ancestors' when asked; the object's
// own part is what is left after its parent's sum.
Vec3 ownOffset(const GameObject& object) {
    const Vec3 total = RenderPlacement::offset(object);
    return object.parent() ? total - RenderPlacement::offset(*object.parent()) : total;
}

bool isSelfOrAncestor(const GameObject& candidate, const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (o == &candidate) return true;
    }
    return false;
}

/// Index of the first cell whose far edge lies beyond position (given in cells), clamped to
/// 0..count; NaN gives 0.
int clampedCell(float cells, int count) {
    if (!(cells > 0.0f)) return 0;
    if (cells >= static_cast<float>(count)) return count;
    return static_cast<int>(cells);
}

bool opaqueCell(const TileLayer::Grid& grid, int x, int y) {
    const TileLayer::Cell& c = grid.cells[static_cast<size_t>(y) * grid.width + x];
    if (c.sprite < 0) return false;
    const SpriteData* sprite = grid.palette[c.sprite].data();
    return sprite && sprite->w > 0 && sprite->h > 0 && sprite->opaque;
}

Vec3 drawnOrigin(const GameObject& object) { return object.position() + RenderPlacement::offset(object); }

/// Reused between frames so a steady frame does not allocate.
struct SubmitScratch {
    std::vector<float> edgesX;
    std::vector<float> edgesY;
    std::vector<float> coverTops;
    std::vector<Vertex> vertices;
};

SubmitScratch& scratch() {
    static SubmitScratch s;
    return s;
}

} // namespace

void TileLayer::setGrid(int width, int height, float cellSize, std::vector<Sprite> palette, std::vector<Cell> cells) {
    const bool fits = width >= 0 && height >= 0 && std::isfinite(cellSize) && cellSize > 0.0f &&
                      cells.size() == static_cast<size_t>(width) * static_cast<size_t>(height);
    if (!fits) {
        log("TileLayer on '" + gameObject().path() + "': a " + std::to_string(width) + " x " + std::to_string(height) +
            " grid of cell size " + std::to_string(cellSize) + " cannot hold " + std::to_string(cells.size()) +
            " cells; the layer is left empty");
        grid_.reset();
        return;
    }
    size_t unknown = 0;
    for (Cell& c : cells) {
        if (c.sprite >= static_cast<int>(palette.size()) || c.sprite < -1) {
            c.sprite = -1;
            ++unknown;
        }
    }
    if (unknown > 0) {
        log("TileLayer on '" + gameObject().path() + "': " + std::to_string(unknown) +
            " cells name a sprite outside the palette of " + std::to_string(palette.size()) + "; they are left empty");
    }
    auto grid = std::make_shared<Grid>();
    grid->width = width;
    grid->height = height;
    grid->cellSize = cellSize;
    grid->palette = std::move(palette);
    grid->cells = std::move(cells);
    grid_ = std::move(grid);
}

const TileLayer::Cell& TileLayer::cell(int x, int y) const {
    static const Cell empty;
    if (!grid_ || x < 0 || y < 0 || x >= grid_->width || y >= grid_->height) return empty;
    return grid_->cells[static_cast<size_t>(y) * grid_->width + x];
}

WorldBounds TileLayer::bounds() const {
    const Vec2 min(drawnOrigin(gameObject()));
    return {min, min + Vec2(static_cast<float>(width()), static_cast<float>(height())) * cellSize()};
}

int TileLayer::sortingLayerIndex() const {
    if (sortingLayer.empty()) return SortingLayers::byName("Default");
    const int index = SortingLayers::byName(sortingLayer);
    if (index == 0 && sortingLayer != SortingLayers::name(0)) {
        static std::set<std::string, std::less<>> reported;
        if (reported.insert(sortingLayer).second) {
            log("TileLayer on '" + gameObject().path() + "': sorting layer '" + sortingLayer +
                "' is not in project.json; drawing it on the default layer");
        }
    }
    return index;
}

void TileLayer::submit(DrawList& list, const Camera& camera) const {
    if (!grid_ || grid_->cells.empty()) return;
    const Grid& grid = *grid_;
    const Vec3 origin = drawnOrigin(gameObject());
    const WorldBounds view = camera.viewBounds();
    // Cells overlapping the view: from the one the view's near edge falls in to the one its far
    // edge falls in.
    const int x0 = clampedCell(std::floor((view.min.x - origin.x) / grid.cellSize), grid.width);
    const int x1 = clampedCell(std::ceil((view.max.x - origin.x) / grid.cellSize), grid.width);
    const int y0 = clampedCell(std::floor((view.min.y - origin.y) / grid.cellSize), grid.height);
    const int y1 = clampedCell(std::ceil((view.max.y - origin.y) / grid.cellSize), grid.height);
    if (x0 >= x1 || y0 >= y1) return;

    // Each grid line is computed once and shared by the cells on both sides of it: corners that
    // are bit-identical stay identical through the renderer's transform, so no seam can open.
    SubmitScratch& s = scratch();
    s.edgesX.clear();
    s.edgesY.clear();
    for (int x = x0; x <= x1; ++x) s.edgesX.push_back(origin.x + static_cast<float>(x) * grid.cellSize);
    for (int y = y0; y <= y1; ++y) s.edgesY.push_back(origin.y + static_cast<float>(y) * grid.cellSize);

    // Opaque cells standing in a column from the view's bottom edge up hide whatever is drawn
    // behind the layer there (the sky and hills behind the ground's body).
    if (color.a >= 1.0f && s.edgesY.front() <= view.min.y) {
        s.coverTops.clear();
        bool hides = false;
        for (int x = x0; x < x1; ++x) {
            int y = y0;
            while (y < y1 && opaqueCell(grid, x, y)) ++y;
            s.coverTops.push_back(s.edgesY[y - y0]);
            hides = hides || y > y0;
        }
        if (hides) list.addCover(s.edgesX.data(), s.coverTops.data(), x1 - x0);
    }

    DrawItem item;
    item.sortingLayer = sortingLayerIndex();
    item.order = order;
    item.depth = origin.z;
    // The buffer only grows (constructing vertices each frame would cost more than filling them);
    // `used` is how much of it the run of cells being gathered fills.
    const size_t most = static_cast<size_t>(x1 - x0) * static_cast<size_t>(y1 - y0) * 6;
    if (s.vertices.size() < most) s.vertices.resize(most);
    uint32_t used = 0;
    // Cells on one atlas page go out as one item; a new page starts the next, and so does a
    // change between opaque cells (drawn without blending) and the rest.
    const bool solid = DrawSavings::enabled() && color.a >= 1.0f;
    auto flush = [&] {
        if (used > 0) list.add(item, s.vertices.data(), used);
        used = 0;
    };
    for (int y = y0; y < y1; ++y) {
        const Cell* row = &grid.cells[static_cast<size_t>(y) * grid.width];
        for (int x = x0; x < x1; ++x) {
            const Cell& c = row[x];
            if (c.sprite < 0) continue;
            const SpriteData* sprite = grid.palette[c.sprite].data();
            if (!sprite || sprite->w <= 0 || sprite->h <= 0) continue;
            const bool opaque = solid && sprite->opaque;
            if (used == 0 || item.texture != sprite->atlas || item.opaque != opaque) {
                flush();
                item.texture = sprite->atlas;
                item.opaque = opaque;
            }
            // Atlas pixels with y down: the rectangle's bottom row is at y + h.
            float u0 = static_cast<float>(sprite->x), u1 = static_cast<float>(sprite->x + sprite->w);
            float v0 = static_cast<float>(sprite->y + sprite->h), v1 = static_cast<float>(sprite->y);
            if (c.flipX) std::swap(u0, u1);
            if (c.flipY) std::swap(v0, v1);
            const float left = s.edgesX[x - x0], right = s.edgesX[x - x0 + 1];
            const float bottom = s.edgesY[y - y0], top = s.edgesY[y - y0 + 1];
            Vertex* v = &s.vertices[used];
            used += 6;
            v[0] = v[3] = {{left, bottom}, color, {u0, v0}};
            v[1] = {{right, bottom}, color, {u1, v0}};
            v[2] = v[4] = {{right, top}, color, {u1, v1}};
            v[5] = {{left, top}, color, {u0, v1}};
        }
    }
    flush();
}

const std::vector<TileLayer*>& TileLayer::all() { return enabledLayers(); }

void TileLayer::submitVisible(DrawList& list, const Camera& camera) {
    for (const TileLayer* layer : enabledLayers()) layer->submit(list, camera);
}

void TileLayer::onEnable() {
    auto& list = enabledLayers();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void TileLayer::onDisable() { std::erase(enabledLayers(), this); }

TileLayer::~TileLayer() { std::erase(enabledLayers(), this); }

void TileLayer::reflect(Reflect<TileLayer>& r) {
    r.field("color", &TileLayer::color)
        .field("sortingLayer", &TileLayer::sortingLayer)
        .field("order", &TileLayer::order)
        .field("grid", &TileLayer::grid_);
}

void Parallax::applyShifts(const Camera& camera) {
    removeShifts();
    const Vec2 cameraPosition = camera.viewCenter();
    auto& applied = appliedShifts();
    for (const Parallax* parallax : enabledParallaxes()) {
        const GameObject& object = parallax->gameObject();
        if (isSelfOrAncestor(object, camera.gameObject())) continue;
        const Vec2 shift = parallax->shift(cameraPosition);
        if (shift == Vec2(0.0f)) continue;
        const Vec3 own = ownOffset(object);
        applied.push_back({&object, own});
        RenderPlacement::setOffset(&object, own + Vec3(shift, 0.0f));
    }
}

void Parallax::removeShifts() {
    auto& applied = appliedShifts();
    // Backwards, so two layers on one object give back the offset from before the first.
    for (auto it = applied.rbegin(); it != applied.rend(); ++it) RenderPlacement::setOffset(it->object, it->ownOffset);
    applied.clear();
}

void Parallax::onEnable() {
    auto& list = enabledParallaxes();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Parallax::onDisable() { std::erase(enabledParallaxes(), this); }

Parallax::~Parallax() { std::erase(enabledParallaxes(), this); }

void Parallax::reflect(Reflect<Parallax>& r) { r.field("factor", &Parallax::factor).field("origin", &Parallax::origin); }

std::string FieldCodec<std::shared_ptr<const TileLayer::Grid>>::read(const Json&, std::shared_ptr<const TileLayer::Grid>&,
                                                                     LoadContext&) {
    return "no value: a tile layer's grid comes from its map";
}

Json FieldCodec<std::shared_ptr<const TileLayer::Grid>>::write(const std::shared_ptr<const TileLayer::Grid>& v) {
    static const TileLayer::Grid none;
    const TileLayer::Grid& grid = v ? *v : none;
    return Json{{"width", grid.width}, {"height", grid.height}, {"cellSize", grid.cellSize}};
}

void registerTileLayers(Registry& registry) {
    registry.add<TileLayer>("rt::TileLayer");
    registry.add<Parallax>("rt::Parallax");
}

} // namespace rt
