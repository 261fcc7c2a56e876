#include "Atlas.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace artgen {

// Calls the draw function before returning and does not keep it, so callers may capture local
// variables by reference.
void SpriteSet::add(const std::string& name, const std::string& sheet, int width, int height, Pivot pivot,
                    const DrawFn& draw, bool extrudeEdges) {
    if (index_.count(name)) throw std::runtime_error("sprite drawn twice: " + name);
    Surface image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    cairo_t* cr = cairo_create(image.get());
    draw(cr);
    // Cairo keeps the first error in the context and ignores later drawing, so one check after the
    // callback covers the whole drawing. It comes before the sprite is recorded, so a failed one
    // never enters the set.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("drawing " + name + " failed: " + cairo_status_to_string(cairo_status(cr)));
    cairo_destroy(cr);
    cairo_surface_flush(image.get());
    // Taken before the push, so the size is the position the new sprite is about to get.
    index_[name] = sprites_.size();
    sprites_.push_back(Sprite{name, sheet, std::move(image), width, height, pivot, extrudeEdges});
}

// Frame names are not checked here, so an animation may be added before its sprites;
// verifyManifest() reports names that have no sprite.
void SpriteSet::addAnimation(const std::string& name, std::vector<std::string> frames) {
    animations_.emplace_back(name, std::move(frames));
}

// The reference points into the sprite vector, so it is good only until the next add(), which may
// move the elements.
const Sprite& SpriteSet::get(const std::string& name) const {
    auto it = index_.find(name);
    if (it == index_.end()) throw std::runtime_error("no sprite named " + name);
    return sprites_[it->second];
}

namespace {

/// Bottom-left skyline packing: keeps the top edge of the placed rectangles as a list of
/// segments and puts each new rectangle where its top ends lowest.
class Skyline {
public:
    // The skyline starts as one segment at height 0 across the full width.
    Skyline(int width, int height) : width_(width), height_(height) { segments_.push_back({0, 0, width}); }

    // Tries the left end of each segment as a position. On failure it returns false and leaves
    // outX, outY and the skyline unchanged.
    bool insert(int w, int h, int& outX, int& outY) {
        int bestTop = height_ + 1, bestIndex = -1, bestY = 0;
        for (size_t i = 0; i < segments_.size(); ++i) {
            int y;
            if (!fits(i, w, h, y)) continue;
            // The strict comparison keeps the leftmost position when two end equally low.
            if (y + h < bestTop) {
                bestTop = y + h;
                bestIndex = int(i);
                bestY = y;
            }
        }
        if (bestIndex < 0) return false;
        outX = segments_[bestIndex].x;
        outY = bestY;
        place(size_t(bestIndex), w, h, bestY);
        usedHeight_ = std::max(usedHeight_, bestY + h);
        return true;
    }

    int usedHeight() const { return usedHeight_; }

private:
    // One flat piece of the skyline: y is the first free row above it. The segments are ordered by
    // x and cover the width without gaps or overlaps; fits() and place() both rely on this.
    struct Segment {
        int x, y, w;
    };

    // The rectangle may span several segments and has to rest on the highest of them, so y becomes
    // the maximum over those it covers. A rectangle 60 wide over segments of width 40 at y 10 and
    // width 50 at y 30 lands at y 30.
    bool fits(size_t index, int w, int h, int& y) const {
        if (segments_[index].x + w > width_) return false;
        int remaining = w;
        y = 0;
        for (size_t i = index; remaining > 0; ++i) {
            if (i >= segments_.size()) return false;
            y = std::max(y, segments_[i].y);
            if (y + h > height_) return false;
            remaining -= segments_[i].w;
        }
        return true;
    }

    // Inserts the new top edge and trims what it covers. On an empty skyline 256 wide, a 100x50
    // rectangle gives a segment at x 0, y 50, width 100, and cuts the old one to x 100, y 0, width
    // 156.
    void place(size_t index, int w, int h, int y) {
        Segment added{segments_[index].x, y + h, w};
        segments_.insert(segments_.begin() + long(index), added);
        for (size_t i = index + 1; i < segments_.size();) {
            Segment& s = segments_[i];
            const int overlap = added.x + added.w - s.x;
            if (overlap <= 0) break;
            // This segment lies wholly under the new one. After the erase, index i already names
            // the next segment, so it is not advanced.
            if (overlap >= s.w) {
                segments_.erase(segments_.begin() + long(i));
                continue;
            }
            s.x += overlap;
            s.w -= overlap;
            break;
        }
        // Joins neighbours of equal height so that the freed position counts as one wide segment.
        // The index stays put after a join, so a run of three or more collapses too.
        for (size_t i = 0; i + 1 < segments_.size();) {
            if (segments_[i].y == segments_[i + 1].y) {
                segments_[i].w += segments_[i + 1].w;
                segments_.erase(segments_.begin() + long(i) + 1);
            } else {
                ++i;
            }
        }
    }

    int width_, height_, usedHeight_ = 0;
    std::vector<Segment> segments_;
};

// x and y are the corner of the sprite itself, inside its padding. The sprite is not owned and has
// to stay in place until the page is written.
struct Placement {
    const Sprite* sprite;
    int x, y;
};

struct Page {
    int width = 0, height = 0;
    std::vector<Placement> placements;
};

int64_t area(const std::vector<Page>& pages) {
    int64_t sum = 0;
    for (const Page& p : pages) sum += int64_t{p.width} * p.height;
    return sum;
}

/// Packs one sheet on the page width that needs the fewest texels (a page may be up to twice as
/// tall as wide), so a sheet of a few wide sprites does not leave half a wide page empty.
std::vector<Page> packSheet(std::vector<const Sprite*> sprites, const AtlasOptions& o) {
    std::stable_sort(sprites.begin(), sprites.end(), [](const Sprite* a, const Sprite* b) {
        if (a->height != b->height) return a->height > b->height;
        return a->width > b->width;
    });
    for (const Sprite* s : sprites)
        if (s->width + 2 * o.padding > o.maxSize || s->height + 2 * o.padding > o.maxSize)
            throw std::runtime_error("sprite larger than an atlas page: " + s->name);

    int widest = 0;
    for (const Sprite* s : sprites) widest = std::max(widest, s->width + 2 * o.padding);
    // Powers of two, and the widest sprite's own width where it passes one (a sheet of 1024-pixel
    // layers with their padding would otherwise take a page of twice that width).
    std::vector<int> widths;
    for (int width = 256; width <= o.maxSize; width *= 2) widths.push_back(width);
    const int snug = (widest + 3) / 4 * 4;
    if (snug < o.maxSize && std::find(widths.begin(), widths.end(), snug) == widths.end()) {
        widths.insert(std::upper_bound(widths.begin(), widths.end(), snug), snug);
    }
    std::vector<Page> best;
    for (const int width : widths) {
        const bool last = width == widths.back();
        if (width < widest && !last) continue;
        std::vector<Page> pages;
        std::vector<const Sprite*> pending = sprites;
        while (!pending.empty()) {
            Skyline sky(width, o.maxSize);
            Page page;
            std::vector<const Sprite*> leftOver;
            for (const Sprite* s : pending) {
                int x, y;
                if (sky.insert(s->width + 2 * o.padding, s->height + 2 * o.padding, x, y))
                    page.placements.push_back({s, x + o.padding, y + o.padding});
                else
                    leftOver.push_back(s);
            }
            if (page.placements.empty()) throw std::runtime_error("cannot pack sprite " + pending.front()->name);
            page.width = width;
            page.height = (sky.usedHeight() + 3) / 4 * 4;
            pages.push_back(std::move(page));
            pending = std::move(leftOver);
            if (!last && !pending.empty()) break;
        }
        const bool fits = pending.empty() && (last || pages.front().height <= 2 * width);
        if (fits && (best.empty() || area(pages) < area(best))) best = std::move(pages);
    }
    if (best.empty()) throw std::runtime_error("packing failed");
    return best;
}

// Copies a sprite to its place on the page, with the border pixels repeated into the padding if
// the sprite asks for it; otherwise the padding stays transparent.
void blit(cairo_t* cr, const Sprite& s, int x, int y, int padding) {
    cairo_save(cr);
    cairo_pattern_t* p = cairo_pattern_create_for_surface(s.image.get());
    cairo_matrix_t m;
    // A pattern matrix maps page coordinates to image coordinates, hence the negative offsets:
    // page point (x, y) has to read image point (0, 0).
    cairo_matrix_init_translate(&m, -x, -y);
    cairo_pattern_set_matrix(p, &m);
    cairo_pattern_set_filter(p, CAIRO_FILTER_NEAREST);
    const int grow = s.extrudeEdges ? padding : 0;
    if (s.extrudeEdges) cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
    cairo_set_source(cr, p);
    // With padding 2, an extruded 32x32 sprite at (10, 10) fills the 36x36 area from (8, 8), and
    // the pad mode supplies the two outer pixels on each side.
    cairo_rectangle(cr, x - grow, y - grow, s.width + 2 * grow, s.height + 2 * grow);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

/// Whether every texel a filtered draw of the rectangle can reach is fully opaque: the rectangle
/// and the ring of one texel around it, which linear filtering blends in at the edges.
bool opaqueWithRing(cairo_surface_t* page, int x, int y, int w, int h) {
    const int width = cairo_image_surface_get_width(page), height = cairo_image_surface_get_height(page);
    if (x < 1 || y < 1 || x + w + 1 > width || y + h + 1 > height) return false;
    const unsigned char* data = cairo_image_surface_get_data(page);
    const int stride = cairo_image_surface_get_stride(page);
    for (int row = y - 1; row < y + h + 1; ++row) {
        const auto* pixels = reinterpret_cast<const uint32_t*>(data + row * stride);
        for (int col = x - 1; col < x + w + 1; ++col)
            if ((pixels[col] >> 24) != 0xff) return false;
    }
    return true;
}

/// The smallest rectangle holding every texel of x, y, w, h that is not fully transparent, grown
/// by the one texel linear filtering blends in at its edges and kept inside the rectangle.
std::array<int, 4> visibleBox(cairo_surface_t* page, int x, int y, int w, int h) {
    const unsigned char* data = cairo_image_surface_get_data(page);
    const int stride = cairo_image_surface_get_stride(page);
    int left = x + w, right = x - 1, top = y + h, bottom = y - 1;
    for (int row = y; row < y + h; ++row) {
        const auto* pixels = reinterpret_cast<const uint32_t*>(data + row * stride);
        for (int col = x; col < x + w; ++col) {
            if ((pixels[col] >> 24) == 0) continue;
            left = std::min(left, col);
            right = std::max(right, col);
            top = std::min(top, row);
            bottom = std::max(bottom, row);
        }
    }
    if (right < left) return {x, y, w, h};
    left = std::max(x, left - 1);
    top = std::max(y, top - 1);
    right = std::min(x + w - 1, right + 1);
    bottom = std::min(y + h - 1, bottom + 1);
    return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

void writeAtlases(const SpriteSet& set, const std::filesystem::path& dir, const AtlasOptions& options) {
    std::vector<std::string> sheetOrder;
    std::map<std::string, std::vector<const Sprite*>> sheets;
    for (const Sprite& s : set.sprites()) {
        if (!sheets.count(s.sheet)) sheetOrder.push_back(s.sheet);
        sheets[s.sheet].push_back(&s);
    }

    nlohmann::ordered_json manifest;
    manifest["pixelsPerUnit"] = options.pixelsPerUnit;
    manifest["atlases"] = nlohmann::ordered_json::object();
    std::map<std::string, nlohmann::ordered_json> entries;
    for (const std::string& sheet : sheetOrder) {
        std::vector<Page> pages = packSheet(sheets[sheet], options);
        for (size_t i = 0; i < pages.size(); ++i) {
            const Page& page = pages[i];
            const std::string file = sheet + (i == 0 ? "" : "_" + std::to_string(i + 1)) + ".png";
            Surface image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, page.width, page.height));
            cairo_t* cr = cairo_create(image.get());
            for (const Placement& p : page.placements) {
                blit(cr, *p.sprite, p.x, p.y, options.padding);
                entries[p.sprite->name] = {{"atlas", file},
                                           {"rect", {p.x, p.y, p.sprite->width, p.sprite->height}},
                                           {"pivot", {p.sprite->pivot.x, p.sprite->pivot.y}}};
            }
            cairo_destroy(cr);
            cairo_surface_flush(image.get());
            // The game lets an opaque sprite hide what lies behind it, and draws a sprite with
            // transparent margins over its visible box only.
            for (const Placement& p : page.placements) {
                const int w = p.sprite->width, h = p.sprite->height;
                if (opaqueWithRing(image.get(), p.x, p.y, w, h)) entries[p.sprite->name]["opaque"] = true;
                const std::array<int, 4> box = visibleBox(image.get(), p.x, p.y, w, h);
                if (box != std::array<int, 4>{p.x, p.y, w, h}) entries[p.sprite->name]["trim"] = box;
            }
            if (cairo_surface_write_to_png(image.get(), (dir / file).c_str()) != CAIRO_STATUS_SUCCESS)
                throw std::runtime_error("cannot write " + (dir / file).string());
            manifest["atlases"][file] = {page.width, page.height};
        }
    }
    nlohmann::ordered_json sprites = nlohmann::ordered_json::object();
    for (const Sprite& s : set.sprites()) sprites[s.name] = entries[s.name];
    manifest["sprites"] = std::move(sprites);
    nlohmann::ordered_json animations = nlohmann::ordered_json::object();
    for (const auto& [name, frames] : set.animations()) animations[name] = frames;
    manifest["animations"] = std::move(animations);

    std::ofstream out(dir / "sprites.json");
    out << manifest.dump(1) << '\n';
    if (!out) throw std::runtime_error("cannot write " + (dir / "sprites.json").string());
}

namespace {

// A null image records that loading failed. The file is then tried only once, while each sprite
// that names it still gets its own fault.
struct LoadedAtlas {
    Surface image;
    int width = 0, height = 0;
};

// The alpha value sits in the top eight bits of an ARGB32 pixel. No bounds are checked here, so
// the caller has to test the rect against the image first.
bool hasVisiblePixel(cairo_surface_t* image, int x, int y, int w, int h) {
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int row = y; row < y + h; ++row) {
        // The stride counts bytes and may include padding, so the row is found on the byte pointer
        // before the cast.
        const auto* pixels = reinterpret_cast<const uint32_t*>(data + row * stride);
        for (int col = x; col < x + w; ++col)
            if ((pixels[col] >> 24) != 0) return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> verifyManifest(const std::filesystem::path& dir) {
    std::vector<std::string> faults;
    nlohmann::ordered_json manifest;
    try {
        std::ifstream in(dir / "sprites.json");
        if (!in) return {"sprites.json: cannot open"};
        manifest = nlohmann::ordered_json::parse(in);
    } catch (const std::exception& e) {
        return {std::string("sprites.json: ") + e.what()};
    }
    if (!manifest.contains("sprites") || !manifest["sprites"].is_object()) return {"sprites.json: no sprites object"};

    std::map<std::string, LoadedAtlas> atlases;
    std::map<std::string, std::vector<std::pair<std::string, std::array<int, 4>>>> rectsByAtlas;
    for (const auto& [name, entry] : manifest["sprites"].items()) {
        const std::string where = "sprites.json: " + name + ": ";
        if (!entry.contains("atlas") || !entry.contains("rect") || !entry.contains("pivot") || !entry["rect"].is_array() ||
            entry["rect"].size() != 4 || !entry["pivot"].is_array() || entry["pivot"].size() != 2) {
            faults.push_back(where + "needs atlas, rect [x,y,w,h] and pivot [x,y]");
            continue;
        }
        const std::string file = entry["atlas"].get<std::string>();
        if (!atlases.count(file)) {
            Surface image(cairo_image_surface_create_from_png((dir / file).c_str()));
            LoadedAtlas loaded;
            if (cairo_surface_status(image.get()) == CAIRO_STATUS_SUCCESS) {
                loaded.width = cairo_image_surface_get_width(image.get());
                loaded.height = cairo_image_surface_get_height(image.get());
                loaded.image = std::move(image);
            }
            atlases[file] = std::move(loaded);
        }
        const LoadedAtlas& atlas = atlases[file];
        if (!atlas.image) {
            faults.push_back(where + "atlas " + file + " missing or unreadable");
            continue;
        }
        const std::array<int, 4> r{entry["rect"][0].get<int>(), entry["rect"][1].get<int>(), entry["rect"][2].get<int>(),
                                   entry["rect"][3].get<int>()};
        if (r[2] <= 0 || r[3] <= 0 || r[0] < 0 || r[1] < 0 || r[0] + r[2] > atlas.width || r[1] + r[3] > atlas.height) {
            faults.push_back(where + "rect outside its " + std::to_string(atlas.width) + "x" + std::to_string(atlas.height) +
                             " atlas " + file);
            continue;
        }
        for (double p : {entry["pivot"][0].get<double>(), entry["pivot"][1].get<double>()})
            if (p < 0 || p > 1) faults.push_back(where + "pivot outside 0..1");
        if (!hasVisiblePixel(atlas.image.get(), r[0], r[1], r[2], r[3])) faults.push_back(where + "sprite is fully transparent");
        if (entry.value("opaque", false) && !opaqueWithRing(atlas.image.get(), r[0], r[1], r[2], r[3]))
            faults.push_back(where + "marked opaque but has see-through texels");
        if (entry.contains("trim")) {
            const auto& t = entry["trim"];
            const bool numbers = t.is_array() && t.size() == 4 &&
                                 std::all_of(t.begin(), t.end(), [](const auto& v) { return v.is_number_integer(); });
            if (!numbers)
                faults.push_back(where + "trim is not a box [x, y, w, h]");
            else if (visibleBox(atlas.image.get(), r[0], r[1], r[2], r[3]) !=
                     std::array<int, 4>{t[0].get<int>(), t[1].get<int>(), t[2].get<int>(), t[3].get<int>()})
                faults.push_back(where + "trim is not the sprite's visible box");
        }
        rectsByAtlas[file].emplace_back(name, r);
    }
    for (const auto& [file, rects] : rectsByAtlas)
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const auto& a = rects[i].second;
                const auto& b = rects[j].second;
                if (a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] && b[1] < a[1] + a[3])
                    faults.push_back("sprites.json: " + rects[i].first + " overlaps " + rects[j].first + " in " + file);
            }
    if (manifest.contains("animations"))
        for (const auto& [name, frames] : manifest["animations"].items()) {
            if (!frames.is_array() || frames.empty()) faults.push_back("sprites.json: animation " + name + " has no frames");
            else
                for (const auto& f : frames)
                    if (!f.is_string() || !manifest["sprites"].contains(f.get<std::string>()))
                        faults.push_back("sprites.json: animation " + name + " names a missing frame " + f.dump());
        }
    return faults;
}

}  // namespace artgen
