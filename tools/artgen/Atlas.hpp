#pragma once
/// The sprite collection the art modules draw into, and the packing of it into atlas
/// pages with a JSON manifest that the game reads.

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace artgen {

/// Anchor of a sprite in 0..1 of its size; x from the left, y up from the bottom.
struct Pivot {
    double x = 0.5, y = 0.5;
};
inline constexpr Pivot kBottomCentre{0.5, 0.0};
inline constexpr Pivot kCentre{0.5, 0.5};

/// Draws one sprite; the context's origin is the sprite's top-left corner, one unit one pixel.
using DrawFn = std::function<void(cairo_t*)>;

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

struct Sprite {
    std::string name;
    std::string sheet;  ///< atlas group: sprites of one sheet share pages
    Surface image;
    int width = 0, height = 0;
    Pivot pivot;
    bool extrudeEdges = false;  ///< tiles repeat their border pixels into the padding so seams never show
};

/// Every sprite and animation the game uses, in drawing order.
class SpriteSet {
public:
    /// Renders `draw` into a new transparent w×h image. Names must be unique.
    void add(const std::string& name, const std::string& sheet, int width, int height, Pivot pivot, const DrawFn& draw,
             bool extrudeEdges = false);
    void addAnimation(const std::string& name, std::vector<std::string> frames);

    const std::vector<Sprite>& sprites() const { return sprites_; }
    const std::vector<std::pair<std::string, std::vector<std::string>>>& animations() const { return animations_; }
    const Sprite& get(const std::string& name) const;
    bool has(const std::string& name) const { return index_.count(name) != 0; }

private:
    std::vector<Sprite> sprites_;
    std::map<std::string, size_t> index_;
    std::vector<std::pair<std::string, std::vector<std::string>>> animations_;
};

struct AtlasOptions {
    int maxSize = 2048;
    int padding = 2;
    int pixelsPerUnit = 64;
};

/// Packs every sheet into pages no larger than maxSize, writes `<sheet>[_N].png` and
/// `sprites.json` into `dir`. Throws std::runtime_error when a sprite cannot fit.
void writeAtlases(const SpriteSet& set, const std::filesystem::path& dir, const AtlasOptions& options);

/// A sprite whose rect and the ring of one texel around it are fully opaque is marked
/// `"opaque": true` in the manifest: drawn filtered, it hides whatever lies behind it. One with
/// transparent margins carries `"trim": [x, y, w, h]`, the box in the atlas of its texels that are
/// not fully transparent grown by one texel (what filtering blends in), inside its rect.
///
/// Reads `sprites.json` and its atlases back from disk and returns one line per fault:
/// a missing or unreadable atlas, a rect outside its atlas or overlapping another, an
/// empty (fully transparent) sprite, a sprite marked opaque with a see-through texel, a trim
/// that is not the sprite's visible box, a pivot outside 0..1, an animation naming a missing frame.
std::vector<std::string> verifyManifest(const std::filesystem::path& dir);

}  // namespace artgen
