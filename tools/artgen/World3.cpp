// World 3's ice pieces beyond its tiles and backdrops: icicles that hang under ice shelves and
// overhangs, so a one-tile shelf over water reads as a slab of ice rather than a floating ledge.
#include "Drawers.hpp"
#include "Palette.hpp"

#include <string>
#include <vector>

namespace artgen {
namespace {

/// A row of icicles hanging from the top edge of a width x height image: each a narrow
/// pointed drop of pale ice with a lit left face, lengths varied so the row never looks stamped.
void icicleRow(cairo_t* cr, int width, int height, const std::vector<double>& lengths) {
    const WorldPalette& w = worldPalettes()[2];
    const Color ice = lighten(w.groundBody, 0.55), shine = hex(0xffffff);
    const double step = static_cast<double>(width) / lengths.size();
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        const double cx = step * (i + 0.5), half = step * 0.38, tip = 3 + lengths[i] * (height - 6);
        drawShape(cr, polygon({{cx - half, 2}, {cx + half, 2}, {cx + half * 0.35, tip * 0.55}, {cx, tip},
                               {cx - half * 0.35, tip * 0.55}}),
                  material(ice));
        strokeLine(cr, {{cx - half * 0.45, 6}, {cx - half * 0.12, tip * 0.6}}, withAlpha(shine, 0.85), 2);
    }
    // the slab's underside the icicles grow from
    drawShape(cr, roundedRect(1, 0, width - 2, 5, 2.5), material(lighten(w.groundBody, 0.35)));
}

}  // namespace

void drawWorld3Ice(SpriteSet& set) {
    const std::string base = "deco/world3/";
    set.add(base + "icicles", "world3", 128, 48, Pivot{0.5, 1.0},
            [](cairo_t* cr) { icicleRow(cr, 128, 48, {0.55, 0.9, 0.4, 0.75, 1.0, 0.5}); });
    set.add(base + "icicles_short", "world3", 64, 32, Pivot{0.5, 1.0},
            [](cairo_t* cr) { icicleRow(cr, 64, 32, {0.7, 1.0, 0.5}); });
}

}  // namespace artgen
