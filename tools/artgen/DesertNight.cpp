// The backdrop of world 2's extra stage: the desert at night. An indigo sky over a teal
// horizon, a field of stars and a crescent moon, moonlit mesas far off, near dunes with
// saguaro silhouettes, and a foreground of dark rocks. Same layer sizes as the world
// backdrops, so a level swaps one set for the other; lanterns light the way on the ground.
#include "Canvas.hpp"
#include "Drawers.hpp"

#include <array>
#include <cmath>
#include <string>

namespace artgen {
namespace {

constexpr int kWidth = 1024;
constexpr int kSkyHeight = 512, kFarHeight = 384, kNearHeight = 320, kFrontHeight = 224;

const Color kNightTop = hex(0x121638), kNightMiddle = hex(0x2a3468), kHorizon = hex(0x3f7d8c);
const Color kMesa = hex(0x2e3563), kMoonlight = hex(0xbfd6ff), kDune = hex(0x46407a), kSaguaro = hex(0x1d2542);
const Color kLanternLight = hex(0xffb347);

/// Dune crests as a smooth closed band: one height every 128 px, the first again at the
/// width, so the curve leaves the right edge the way it enters the left.
void duneBand(cairo_t* cr, const std::array<double, 8>& crest, double bottom) {
    cairo_new_path(cr);
    cairo_move_to(cr, -4, bottom + 4);
    cairo_line_to(cr, -4, crest[0]);
    for (int i = 0; i < 8; ++i) {
        const double x0 = i * 128.0, x1 = x0 + 128, y0 = crest[i], y1 = crest[(i + 1) % 8];
        cairo_curve_to(cr, x0 + 64, y0, x1 - 64, y1, x1, y1);
    }
    cairo_line_to(cr, kWidth + 4, crest[0]);
    cairo_line_to(cr, kWidth + 4, bottom + 4);
    cairo_close_path(cr);
}

/// Draws at x and one width to either side, for shapes that cross the layer's seam.
void acrossSeam(const std::function<void(double)>& draw) {
    for (double shift : {-double(kWidth), 0.0, double(kWidth)}) draw(shift);
}

void nightSky(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, kWidth, kSkyHeight);
    verticalFill(cr, 0, kSkyHeight, kNightTop, kNightMiddle, 0.6, kHorizon);
    // A faint band of the galaxy slanting across, then the stars, thinning towards the horizon.
    acrossSeam([&](double shift) {
        cairo_save(cr);
        cairo_translate(cr, 512 + shift, 170);
        cairo_rotate(cr, -0.22);
        fillPath(cr, ellipse(0, 0, 560, 46), hex(0x8a9ad8, 0.10));
        fillPath(cr, ellipse(40, 6, 380, 20), hex(0xb8c4f0, 0.10));
        cairo_restore(cr);
    });
    Rng rng(62);
    for (int i = 0; i < 160; ++i) {
        const double y = rng.range(0, kSkyHeight * 0.7), r = rng.range(0.7, 1.9);
        fillPath(cr, circle(rng.range(0, kWidth), y, r), hex(0xf4f6ff, 0.95 - 0.9 * y / kSkyHeight));
    }
    for (int i = 0; i < 7; ++i) sparkleStar(cr, 70 + i * 140 + rng.range(-30, 30), rng.range(30, 200), rng.range(5, 8), hex(0xfffbe6));
}

void crescentMoon(cairo_t* cr) {
    glow(cr, 128, 128, 127, hex(0xc8dcff, 0.5));
    cairo_push_group(cr);
    fillPath(cr, circle(128, 128, 52), hex(0xf6f2dc));
    fillPath(cr, circle(104, 142, 9), hex(0xe4dcc0));
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    fillPath(cr, circle(156, 112, 44), hex(0x000000));
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

void moonlitMesas(cairo_t* cr) {
    for (int i = 0; i < 3; ++i) {
        const double x = 60 + i * 341.33, top = 150 + (i % 2) * 46, width = 190 - i * 24;
        acrossSeam([&](double shift) {
            const double left = x + shift;
            const PathFn mesa = polygon({{left - 36, kFarHeight + 4}, {left, top + 18}, {left + 12, top},
                                         {left + width, top}, {left + width + 10, top + 22}, {left + width + 44, kFarHeight + 4}});
            mesa(cr);
            verticalFill(cr, top, kFarHeight, lighten(kMesa, 0.12), kMesa);
            strokeLine(cr, {{left + 12, top + 1}, {left + width, top + 1}}, withAlpha(kMoonlight, 0.55), 3);
        });
    }
    duneBand(cr, {292, 280, 300, 286, 270, 296, 284, 302}, kFarHeight);
    verticalFill(cr, 270, kFarHeight, mix(kMesa, kDune, 0.5), darken(kMesa, 0.15));
}

/// A saguaro in silhouette with a thin rim of moonlight on its left side.
void saguaro(cairo_t* cr, double x, double ground, double s) {
    Material m = flatMaterial(kSaguaro);
    m.outlineColor = darken(kSaguaro, 0.4);
    drawUnion(cr, cactusPath(x, ground, s), m);
    strokeLine(cr, {{x - 7 * s, ground - 84 * s}, {x - 7 * s, ground - 10 * s}}, withAlpha(kMoonlight, 0.35), 2);
}

void nightDunes(cairo_t* cr) {
    const std::array<double, 8> crest{206, 190, 214, 226, 198, 184, 210, 222};
    for (int i = 0; i < 5; ++i) {
        const int at = (i * 3) % 8;
        const double x = at * 128.0 + 20, s = 0.8 + 0.15 * (i % 3);
        acrossSeam([&](double shift) { saguaro(cr, x + shift, crest[at] + 18, s); });
    }
    Material dune = material(kDune);
    dune.outlineColor = darken(kDune, 0.45);
    dune.highlightAlpha = 0;
    dune.shadeDepth = 0;
    dune.gradient = 0.1;
    drawShape(cr, [&](cairo_t* c) { duneBand(c, crest, kNearHeight); }, dune);
    // Ripples in the sand, lit by the moon.
    for (int i = 0; i < 8; ++i) {
        const double x = 50 + i * 128, y = crest[i] + 40 + (i % 3) * 14;
        strokeLine(cr, {{x - 34, y + 4}, {x, y - 2}, {x + 34, y + 4}}, withAlpha(kMoonlight, 0.22), 3);
    }
}

/// Dark rocks and small cactus silhouettes in clumps along the strip's bottom edge, with
/// open gaps between them so they never read as a floor over a pit.
void nightForeground(cairo_t* cr) {
    const Color dark = hex(0x0c0f22);
    Rng rng(63);
    for (int i = 0; i < 5; ++i) {
        const double x = 100 + i * 204.8 + rng.range(-30, 30), h = rng.range(90, 130);
        acrossSeam([&](double shift) {
            const double at = x + shift;
            fillPath(cr, smoothClosed({{at - 60, kFrontHeight + 4}, {at - 46, kFrontHeight - h * 0.6}, {at - 10, kFrontHeight - h},
                                       {at + 30, kFrontHeight - h * 0.7}, {at + 48, kFrontHeight + 4}}), dark);
            fillPath(cr, roundedRect(at + 58, kFrontHeight - h * 1.3, 14, h * 1.3 + 6, 7), dark);
            fillPath(cr, roundedRect(at + 44, kFrontHeight - h * 0.9, 10, 34, 5), dark);
            fillPath(cr, roundedRect(at + 44, kFrontHeight - h * 0.9 + 24, 20, 10, 5), dark);
        });
    }
}

/// A lantern on a wooden post, its flame warm against the blue night.
void lantern(cairo_t* cr) {
    glow(cr, 24, 30, 24, withAlpha(kLanternLight, 0.75));
    drawShape(cr, roundedRect(20, 40, 8, 70, 3), material(hex(0x7a5238)));
    drawShape(cr, roundedRect(12, 16, 24, 28, 6), material(hex(0x5a4a6a)));
    fillPath(cr, roundedRect(16, 22, 16, 16, 4), kLanternLight);
    fillPath(cr, ellipse(24, 31, 4, 6), hex(0xfff2c0));
    drawShape(cr, roundedRect(14, 8, 20, 8, 4), material(hex(0x5a4a6a)));
}

}  // namespace

void drawDesertNight(SpriteSet& set) {
    const std::string base = "bg/desert_night/", sheet = "bg_desert_night";
    addBackdrop(set, base, sheet, "moon", {nightSky, crescentMoon, moonlitMesas, nightDunes, nightForeground});
    set.add("deco/desert_night/lantern", sheet, 48, 112, kBottomCentre, lantern);
}

}  // namespace artgen
