// Ground tiles (64×64) for each world: a surface crust over a textured body, outlined only
// on the sides that face the open air, so neighbouring tiles join without seams.
#include "Drawers.hpp"
#include "Palette.hpp"

#include <cmath>
#include <string>

namespace artgen {
namespace {

constexpr double kTile = 64;
constexpr double kSurface = 4;   // the surface line sits this far below the tile's top
constexpr double kCrust = 20;    // thickness of grass, sand crust, snow or deck plating
constexpr double kRound = 14;    // radius of an outer corner

struct Open {
    bool top = false, left = false, right = false, bottom = false;
};

/// The lower edge of the crust: a wave with a whole number of periods per tile, so it tiles.
double crustEdge(int world, double x) {
    switch (world) {
        case 0: return kSurface + kCrust - 3 + 4 * std::sin(x * 2 * M_PI / 16) * (std::fmod(x, 32) < 16 ? 1 : 0.5);
        case 1: return kSurface + kCrust - 4 + 2.5 * std::sin(x * 2 * M_PI / 32);
        case 2: return kSurface + kCrust - 2 + 5 * std::pow(std::abs(std::sin(x * M_PI / 21.333)), 0.6);
        default: return kSurface + kCrust - 4;
    }
}

/// Seamless body texture: details are placed away from the edges or repeat at the tile period.
void bodyTexture(cairo_t* cr, const WorldPalette& w, int world, unsigned seed) {
    setColor(cr, w.groundBody);
    cairo_paint(cr);
    const Color dark = darken(w.groundBody, 0.22), light = lighten(w.groundBody, 0.18);
    Rng rng(seed);
    switch (world) {
        case 0:
            for (int i = 0; i < 4; ++i) {
                const double x = 12 + (i % 2) * 30 + rng.range(-4, 4), y = 14 + (i / 2) * 30 + rng.range(-4, 4);
                fillPath(cr, ellipse(x, y + 1.5, 6 + rng.range(0, 2), 4), dark);
                fillPath(cr, ellipse(x, y, 5 + rng.range(0, 2), 3.2), light);
            }
            fillPath(cr, circle(34, 34, 1.8), dark);
            fillPath(cr, circle(6, 50, 1.5), dark);
            break;
        case 1:
            for (double y : {14.0, 34.0, 54.0}) fillPath(cr, roundedRect(-2, y, kTile + 4, 5, 0), withAlpha(dark, 0.6));
            for (double y : {22.0, 44.0}) fillPath(cr, roundedRect(-2, y, kTile + 4, 2, 0), withAlpha(light, 0.7));
            fillPath(cr, ellipse(20 + rng.range(0, 20), 28, 4, 2), dark);
            break;
        case 2:
            for (int i = 0; i < 2; ++i) {
                const double x = 12 + i * 32;
                strokeLine(cr, {{x, 46 - i * 10.0}, {x + 14, 32 - i * 10.0}}, withAlpha(light, 0.8), 4);
            }
            fillPath(cr, circle(44, 50, 3), withAlpha(light, 0.7));
            fillPath(cr, circle(18, 16, 2), withAlpha(light, 0.7));
            break;
        default:
            strokePath(cr, roundedRect(4, 4, 56, 56, 6), dark, 2.5);
            for (Point p : {Point{10, 10}, Point{54, 10}, Point{10, 54}, Point{54, 54}}) {
                fillPath(cr, circle(p.x, p.y + 1, 2.5), dark);
                fillPath(cr, circle(p.x, p.y, 2), light);
            }
            fillPath(cr, roundedRect(16, 28, 32, 8, 4), withAlpha(dark, 0.7));
            break;
    }
}

PathFn terrainRegion(Open o) {
    const double x0 = o.left ? 3 : -kRound - 2, x1 = o.right ? kTile - 3 : kTile + kRound + 2;
    const double y0 = o.top ? kSurface : -kRound - 2, y1 = o.bottom ? kTile - 3 : kTile + kRound + 2;
    const double rTL = o.top && o.left ? kRound : 0, rTR = o.top && o.right ? kRound : 0;
    const double rBL = o.bottom && o.left ? kRound : 0, rBR = o.bottom && o.right ? kRound : 0;
    return [=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, x0 + rTL, y0);
        cairo_line_to(cr, x1 - rTR, y0);
        if (rTR > 0) cairo_arc(cr, x1 - rTR, y0 + rTR, rTR, -M_PI / 2, 0);
        cairo_line_to(cr, x1, y1 - rBR);
        if (rBR > 0) cairo_arc(cr, x1 - rBR, y1 - rBR, rBR, 0, M_PI / 2);
        cairo_line_to(cr, x0 + rBL, y1);
        if (rBL > 0) cairo_arc(cr, x0 + rBL, y1 - rBL, rBL, M_PI / 2, M_PI);
        cairo_line_to(cr, x0, y0 + rTL);
        if (rTL > 0) cairo_arc(cr, x0 + rTL, y0 + rTL, rTL, M_PI, 1.5 * M_PI);
        cairo_close_path(cr);
    };
}

/// The crust as a band between the surface line and its wavy lower edge.
void crust(cairo_t* cr, const WorldPalette& w, int world, double surfaceY, const std::function<double(double)>& edgeY) {
    cairo_new_path(cr);
    cairo_move_to(cr, -2, surfaceY - 30);
    cairo_line_to(cr, kTile + 2, surfaceY - 30);
    for (double x = kTile + 2; x >= -2; x -= 1) cairo_line_to(cr, x, edgeY(x));
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, surfaceY, 0, surfaceY + kCrust);
    const Color top = lighten(w.groundTop, 0.15), bottom = darken(w.groundTop, 0.12);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_new_path(cr);
    for (double x = -2; x <= kTile + 2; x += 1) cairo_line_to(cr, x, edgeY(x));
    strokeCurrentPath(cr, darken(w.groundTop, 0.45), 2.5);
    if (world == 3) {
        for (double x = 0; x < kTile; x += 16)
            fillPath(cr, circle(x + 8, surfaceY + 10, 2), darken(w.groundTop, 0.3));
    }
    cairo_new_path(cr);
    cairo_move_to(cr, -2, surfaceY + 4);
    cairo_line_to(cr, kTile + 2, surfaceY + 4);
    strokeCurrentPath(cr, withAlpha(lighten(w.groundTop, 0.6), 0.8), 2.5);
}

void terrainTile(cairo_t* cr, const WorldPalette& w, int world, Open o, unsigned seed) {
    PathFn region = terrainRegion(o);
    cairo_save(cr);
    cairo_new_path(cr);
    region(cr);
    cairo_clip(cr);
    bodyTexture(cr, w, world, seed);
    if (o.bottom) fillPath(cr, roundedRect(-2, kTile - 14, kTile + 4, 14, 0), withAlpha(darken(w.groundBody, 0.3), 0.6));
    if (o.top) crust(cr, w, world, kSurface, [world](double x) { return crustEdge(world, x); });
    cairo_restore(cr);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, kTile, kTile);
    cairo_clip(cr);
    strokePath(cr, region, outlineColor(), kOutlineWidth);
    cairo_restore(cr);
}

/// A 45° slope; `up` rises to the right. The surface meets the flat tiles' surface line on both
/// sides. `below` = 1 draws the tile under the slope, which carries the foot of its crust.
void slopeTile(cairo_t* cr, const WorldPalette& w, int world, bool up, int below, unsigned seed) {
    auto surface = [up, below](double x) { return (up ? kSurface + kTile - x : kSurface + x) - below * kTile; };
    PathFn region = [=](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, -2, surface(-2));
        cairo_line_to(c, kTile + 2, surface(kTile + 2));
        cairo_line_to(c, kTile + 2, kTile + 20);
        cairo_line_to(c, -2, kTile + 20);
        cairo_close_path(c);
    };
    cairo_save(cr);
    cairo_new_path(cr);
    region(cr);
    cairo_clip(cr);
    bodyTexture(cr, w, world, seed);
    // The crust follows the slope: its thickness measured vertically grows by √2 along a 45° line.
    cairo_new_path(cr);
    cairo_move_to(cr, -2, surface(-2) - 10);
    cairo_line_to(cr, kTile + 2, surface(kTile + 2) - 10);
    for (double x = kTile + 2; x >= -2; x -= 1) cairo_line_to(cr, x, surface(x) + kCrust * 1.3 - 4 + 2.5 * std::sin(x * 2 * M_PI / 16));
    cairo_close_path(cr);
    setColor(cr, w.groundTop);
    cairo_fill(cr);
    cairo_new_path(cr);
    for (double x = -2; x <= kTile + 2; x += 1) cairo_line_to(cr, x, surface(x) + kCrust * 1.3 - 4 + 2.5 * std::sin(x * 2 * M_PI / 16));
    strokeCurrentPath(cr, darken(w.groundTop, 0.45), 2.5);
    strokeLine(cr, {{-2, surface(-2) + 5}, {kTile + 2, surface(kTile + 2) + 5}}, withAlpha(lighten(w.groundTop, 0.6), 0.8), 2.5);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, kTile, kTile);
    cairo_clip(cr);
    strokeLine(cr, {{-2, surface(-2)}, {kTile + 2, surface(kTile + 2)}}, outlineColor(), kOutlineWidth);
    cairo_restore(cr);
}

/// A floating one-way platform piece, 64×32.
void platformTile(cairo_t* cr, const WorldPalette& w, int world, bool left, bool right) {
    const double x0 = left ? 3 : -12, x1 = right ? kTile - 3 : kTile + 12;
    PathFn region = roundedRect(x0, kSurface, x1 - x0, 24, 10);
    cairo_save(cr);
    cairo_new_path(cr);
    region(cr);
    cairo_clip(cr);
    bodyTexture(cr, w, world, 7);
    crust(cr, w, world, kSurface, [](double x) { return kSurface + 12 + 2 * std::sin(x * 2 * M_PI / 16); });
    cairo_restore(cr);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, kTile, 32);
    cairo_clip(cr);
    strokePath(cr, region, outlineColor(), kOutlineWidth);
    cairo_restore(cr);
}

/// Trim laid over the ground where the tiles alone leave a square step. A corner fill sits in
/// the concave corner where a raised block's side meets the floor's surface (16 px either side
/// of the corner point): it rounds the corner and joins the two outlines. `blockOnRight` is the
/// side the block stands on.
void cornerFill(cairo_t* cr, const WorldPalette& w, bool blockOnRight) {
    constexpr double kHalf = 16, kFillet = 14;
    if (!blockOnRight) {
        cairo_translate(cr, 2 * kHalf, 0);
        cairo_scale(cr, -1, 1);
    }
    // Corner point at (kHalf, kHalf); the block's outline runs 3 px inside its side, the floor's
    // along its surface line.
    const double wallX = kHalf + 3, floorY = kHalf + kSurface;
    cairo_new_path(cr);
    cairo_move_to(cr, wallX, floorY - kFillet);
    cairo_arc(cr, wallX - kFillet, floorY - kFillet, kFillet, 0, M_PI / 2);
    cairo_line_to(cr, wallX, floorY);
    cairo_close_path(cr);
    setColor(cr, lighten(w.groundTop, 0.15));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, wallX, 0);
    cairo_line_to(cr, wallX, floorY - kFillet);
    cairo_arc(cr, wallX - kFillet, floorY - kFillet, kFillet, 0, M_PI / 2);
    cairo_line_to(cr, 0, floorY);
    strokeCurrentPath(cr, outlineColor(), kOutlineWidth);
}

}  // namespace

void drawTiles(SpriteSet& set) {
    const auto& palettes = worldPalettes();
    for (int world = 0; world < 4; ++world) {
        const WorldPalette& w = palettes[world];
        const std::string base = "tiles/" + w.id + "/";
        auto tile = [&](const std::string& name, Open o, unsigned seed) {
            set.add(base + name, w.id, 64, 64, Pivot{0, 0}, [&](cairo_t* cr) { terrainTile(cr, w, world, o, seed); }, true);
        };
        tile("ground_top", {true, false, false, false}, 1);
        tile("ground_top_left", {true, true, false, false}, 2);
        tile("ground_top_right", {true, false, true, false}, 3);
        tile("ground_body", {}, 4);
        tile("ground_left", {false, true, false, false}, 5);
        tile("ground_right", {false, false, true, false}, 6);
        tile("ground_bottom", {false, false, false, true}, 7);
        tile("ground_bottom_left", {false, true, false, true}, 8);
        tile("ground_bottom_right", {false, false, true, true}, 9);
        tile("ground_pillar_top", {true, true, true, false}, 10);
        tile("ground_pillar", {false, true, true, false}, 11);
        tile("ground_block", {true, true, true, true}, 12);
        // One tile thick ground floating over open air: open above and below, rounded at its ends.
        tile("ground_ledge_left", {true, true, false, true}, 13);
        tile("ground_ledge", {true, false, false, true}, 14);
        tile("ground_ledge_right", {true, false, true, true}, 15);
        for (int up = 1; up >= 0; --up)
            for (int below = 0; below < 2; ++below)
                set.add(base + (up ? "slope_up" : "slope_down") + (below ? "_base" : ""), w.id, 64, 64, Pivot{0, 0},
                        [&](cairo_t* cr) { slopeTile(cr, w, world, up, below, 20 + up); }, true);
        set.add(base + "corner_fill_left", w.id, 32, 32, Pivot{0, 0}, [&](cairo_t* cr) { cornerFill(cr, w, false); });
        set.add(base + "corner_fill_right", w.id, 32, 32, Pivot{0, 0}, [&](cairo_t* cr) { cornerFill(cr, w, true); });
        const char* parts[] = {"platform_left", "platform_mid", "platform_right", "platform"};
        for (int i = 0; i < 4; ++i) {
            const bool left = i == 0 || i == 3, right = i == 2 || i == 3;
            set.add(base + parts[i], w.id, 64, 32, Pivot{0, 0}, [&](cairo_t* cr) { platformTile(cr, w, world, left, right); }, true);
        }
    }
}

}  // namespace artgen
