// Trap and object art that the mechanism sheet does not already have: the crumbling block
// giving way, the storm cloud lightning strikes from, the hatch's bomb with its fuse, the mine's
// blink, and the splinters and chips that breaking crates and rocks throw.
#include "Drawers.hpp"
#include "Palette.hpp"

#include <cmath>
#include <string>
#include <vector>

namespace artgen {
namespace {

const std::string kSheet = "traps";
const Color kHazard = hex(0xff3d5a);
const Color kSand = hex(0xc8a878);
const Color kStone = hex(0x9a8fb0);

/// The crumbling block at stage t (0 whole .. 1 falling apart): cracks spread and the corners
/// break off and drop.
void crumbling(cairo_t* cr, double t) {
    const Color crack = darken(kSand, 0.45);
    const double drop = t * t * 10;
    drawShape(cr, roundedRect(8, 6 + drop * 0.3, 48, 50, 6), material(kSand));
    drawShape(cr, polygon({{3, 8 + drop}, {20, 6 + drop}, {14, 26 + drop}, {3, 30 + drop}}), material(lighten(kSand, 0.05)));
    drawShape(cr, polygon({{61, 34 + drop * 1.4}, {48, 40 + drop * 1.4}, {52, 61 + drop * 1.4}, {61, 58 + drop * 1.4}}),
              material(darken(kSand, 0.05)));
    strokeLine(cr, {{14, 3}, {24, 20}, {18, 34}, {30, 46}, {28, 61}}, crack, 2.5);
    if (t > 0.3) strokeLine(cr, {{24, 20}, {44, 26}, {52, 14}}, crack, 2.5);
    if (t > 0.6) strokeLine(cr, {{44, 26}, {46, 44}, {61, 50}}, crack, 2.5);
    if (t > 0.6) strokeLine(cr, {{18, 34}, {8, 44}}, crack, 2);
}

void stormCloud(cairo_t* cr, bool charged) {
    if (charged) glow(cr, 48, 44, 44, withAlpha(hex(0xb8e8ff), 0.6));
    const Color body = charged ? hex(0x5a5f86) : hex(0x474a66);
    drawUnion(cr, combine(combine(circle(30, 34, 18), circle(54, 26, 22)), combine(circle(72, 36, 16), roundedRect(14, 34, 70, 18, 9))),
              material(body));
    hazardStripes(cr, 30, 50, 36, 6);
    if (charged) strokeLine(cr, {{40, 40}, {48, 30}, {46, 40}, {56, 32}}, hex(0xffffff), 3);
}

void bomb(cairo_t* cr, bool spark) {
    drawShape(cr, circle(24, 28, 16), material(hex(0x3a3550)));
    fillPath(cr, circle(18, 22, 4), withAlpha(hex(0xffffff), 0.35));
    drawShape(cr, roundedRect(19, 8, 10, 7, 2), material(colors::steelDark));
    strokeLine(cr, {{24, 8}, {28, 3}, {33, 4}}, hex(0xd8c49a), 2.5);
    if (spark) {
        glow(cr, 34, 4, 7, withAlpha(hex(0xffd060), 0.9));
        sparkleStar(cr, 34, 4, 5, hex(0xfff4c0));
    }
}

void mine(cairo_t* cr, bool lit) {
    drawShape(cr, ellipse(24, 22, 20, 9), material(hex(0x4a4360)));
    drawShape(cr, roundedRect(19, 6, 10, 10, 3), material(colors::steelDark));
    if (lit) glow(cr, 24, 7, 9, withAlpha(kHazard, 0.9));
    fillPath(cr, circle(24, 7, 3), lit ? hex(0xffd0d8) : darken(kHazard, 0.5));
}

}  // namespace

void drawTraps(SpriteSet& set) {
    std::vector<std::string> crumble;
    for (int i = 0; i < 4; ++i) {
        const std::string name = "traps/crumble/" + std::to_string(i);
        set.add(name, kSheet, 64, 64, kCentre, [i](cairo_t* cr) { crumbling(cr, i / 3.0); });
        crumble.push_back(name);
    }
    set.addAnimation("traps/crumble", crumble);

    set.add("traps/storm_cloud/idle", kSheet, 96, 64, kCentre, [](cairo_t* cr) { stormCloud(cr, false); });
    set.add("traps/storm_cloud/charged", kSheet, 96, 64, kCentre, [](cairo_t* cr) { stormCloud(cr, true); });

    set.add("traps/bomb/0", kSheet, 48, 48, kCentre, [](cairo_t* cr) { bomb(cr, true); });
    set.add("traps/bomb/1", kSheet, 48, 48, kCentre, [](cairo_t* cr) { bomb(cr, false); });
    set.addAnimation("traps/bomb", {"traps/bomb/0", "traps/bomb/1"});

    set.add("traps/mine/lit", kSheet, 48, 32, kBottomCentre, [](cairo_t* cr) { mine(cr, true); });
    set.add("traps/mine/dark", kSheet, 48, 32, kBottomCentre, [](cairo_t* cr) { mine(cr, false); });
    set.addAnimation("traps/mine/blink", {"traps/mine/lit", "traps/mine/dark"});

    set.add("traps/splinter", kSheet, 24, 12, kCentre, [](cairo_t* cr) {
        drawShape(cr, polygon({{2, 7}, {8, 3}, {22, 4}, {16, 9}}), material(colors::wood));
    });
    set.add("traps/rock_chip", kSheet, 20, 20, kCentre, [](cairo_t* cr) {
        drawShape(cr, polygon({{3, 12}, {8, 3}, {17, 6}, {15, 16}, {6, 17}}), material(kStone));
    });
}

}  // namespace artgen
