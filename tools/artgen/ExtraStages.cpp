// The backdrop of world 1's extra stage: the meadow at autumn dusk. A plum-to-amber sky with a
// low moon, a far row of dark ridges, near hills with russet trees, and a foreground of dry
// stems. Same layer sizes as the world backdrops, so a level swaps one set for the other.
#include "Canvas.hpp"
#include "Drawers.hpp"

#include <array>
#include <cmath>
#include <string>

namespace artgen {
namespace {

constexpr int kWidth = 1024;
constexpr int kSkyHeight = 512, kFarHeight = 384, kNearHeight = 320, kFrontHeight = 224;

const Color kSkyTop = hex(0x2c2350), kSkyGlow = hex(0xf59a5c), kSkyBand = hex(0xc2577a);
const Color kFarRidge = hex(0x4a3563), kNearHill = hex(0x6b4a5e);
const Color kLeavesRed = hex(0xd9573a), kLeavesAmber = hex(0xf0a23c), kBark = hex(0x5a3a34);

/// Height of a wrapped skyline at x: a few whole waves across the width, so the layer tiles.
double skyline(double x, double base, std::initializer_list<std::array<double, 3>> waves) {
    double y = base;
    for (const auto& [count, height, shift] : waves) y += height * std::sin(2 * M_PI * count * x / kWidth + shift);
    return y;
}

void fillBelow(cairo_t* cr, int height, const std::function<double(double)>& top, Color upper, Color lower,
               double fromY) {
    cairo_new_path(cr);
    cairo_move_to(cr, -4, height + 4);
    for (double x = -4; x <= kWidth + 4; x += 2) cairo_line_to(cr, x, top(x));
    cairo_line_to(cr, kWidth + 4, height + 4);
    cairo_close_path(cr);
    verticalFill(cr, fromY, height, upper, lower);
}

void duskSky(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, kWidth, kSkyHeight);
    verticalFill(cr, 0, kSkyHeight, kSkyTop, kSkyBand, 0.55, kSkyGlow);
    Rng rng(61);
    for (int i = 0; i < 70; ++i) {
        const double y = rng.range(0, kSkyHeight * 0.45);
        fillPath(cr, circle(rng.range(0, kWidth), y, rng.range(0.8, 2.0)), hex(0xfff4e0, 0.9 - y / kSkyHeight));
    }
    // Long thin clouds lit from below by the set sun, drawn on both sides of the seam.
    for (int i = 0; i < 5; ++i) {
        const double x = 60 + i * 204.8, y = 250 + (i % 3) * 45, w = 230 - (i % 2) * 60;
        for (double shift : {-double(kWidth), 0.0, double(kWidth)}) {
            fillPath(cr, roundedRect(x + shift, y, w, 14, 7), hex(0x6a3f72, 0.55));
            fillPath(cr, roundedRect(x + shift + 18, y + 9, w - 36, 6, 3), withAlpha(kSkyGlow, 0.6));
        }
    }
}

void duskMoon(cairo_t* cr) {
    glow(cr, 128, 128, 127, hex(0xffe3b0, 0.55));
    fillPath(cr, circle(128, 128, 50), hex(0xfff0d2));
    for (const auto& [x, y, r] : {std::array<double, 3>{110, 112, 9}, {146, 140, 7}, {124, 150, 5}})
        fillPath(cr, circle(x, y, r), hex(0xf0d8b0));
}

void duskFar(cairo_t* cr) {
    const auto back = [](double x) { return skyline(x, 200, {{2, 34, 0.4}, {5, 16, 1.9}, {9, 7, 0.7}}); };
    const auto front = [](double x) { return skyline(x, 262, {{3, 26, 2.2}, {7, 12, 0.3}}); };
    fillBelow(cr, kFarHeight, back, mix(kFarRidge, kSkyBand, 0.35), kFarRidge, 150);
    fillBelow(cr, kFarHeight, front, kFarRidge, darken(kFarRidge, 0.2), 220);
}

/// A round-crowned tree in autumn colours, the crown lit on its sunset side.
void autumnTree(cairo_t* cr, double x, double ground, double s, Color leaves) {
    drawShape(cr, roundedRect(x - 5 * s, ground - 58 * s, 10 * s, 60 * s, 4 * s), material(kBark));
    PathFn crown = [=](cairo_t* c) {
        circle(x - 14 * s, ground - 66 * s, 24 * s)(c);
        circle(x + 12 * s, ground - 80 * s, 30 * s)(c);
        circle(x + 22 * s, ground - 56 * s, 18 * s)(c);
    };
    drawUnion(cr, crown, material(leaves));
}

void duskNear(cairo_t* cr) {
    const auto ridge = [](double x) { return skyline(x, 196, {{2, 30, 1.1}, {4, 14, 2.6}, {6, 6, 0.2}}); };
    for (int i = 0; i < 6; ++i) {
        const double x = 70 + i * 170.67;
        for (double shift : {-double(kWidth), 0.0, double(kWidth)})
            autumnTree(cr, x + shift, ridge(x) + 14, 0.85 + 0.2 * (i % 2), i % 3 == 0 ? kLeavesAmber : kLeavesRed);
    }
    Material hill = material(kNearHill);
    hill.outlineColor = darken(kNearHill, 0.4);
    hill.highlightAlpha = 0;
    hill.shadeDepth = 0;
    drawShape(cr, [&](cairo_t* c) {
        cairo_move_to(c, -4, kNearHeight + 4);
        for (double x = -4; x <= kWidth + 4; x += 2) cairo_line_to(c, x, ridge(x));
        cairo_line_to(c, kWidth + 4, kNearHeight + 4);
        cairo_close_path(c);
    }, hill);
    for (int i = 0; i < 10; ++i) {
        const double x = 30 + i * 102.4;
        fillPath(cr, ellipse(x, ridge(x) + 44, 14, 5), withAlpha(kLeavesAmber, 0.45));
    }
}

/// Dry grass stems and seed heads rising from the strip's bottom edge, in clumps with gaps.
void duskForeground(cairo_t* cr) {
    const Color dark = hex(0x1c1426);
    Rng rng(62);
    for (int i = 0; i < 5; ++i) {
        const double root = 100 + i * 204.8 + rng.range(-30, 30), height = rng.range(140, 185);
        for (double shift : {-double(kWidth), 0.0, double(kWidth)}) {
            for (int k = 0; k < 6; ++k) {
                const double lean = (k - 2.5) * 9, tipX = root + shift + lean * 2.2, tipY = kFrontHeight - height * (0.7 + 0.06 * (k % 3));
                strokeLine(cr, {{root + shift + lean * 0.3, kFrontHeight + 2}, {tipX, tipY}}, dark, 4);
                if (k % 2 == 0) fillPath(cr, ellipse(tipX, tipY, 5, 11), dark);
            }
        }
    }
}

}  // namespace

void drawExtraStages(SpriteSet& set) {
    const std::string base = "bg/dusk/", sheet = "bg_dusk";
    addBackdrop(set, base, sheet, "moon", {duskSky, duskMoon, duskFar, duskNear, duskForeground});
    set.add("deco/dusk/tree", sheet, 128, 192, kBottomCentre, [](cairo_t* cr) { autumnTree(cr, 60, 189, 1.3, kLeavesRed); });
}

}  // namespace artgen
