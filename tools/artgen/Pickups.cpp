// Pickups (each with a soft glow so it reads as collectable) and every projectile.
#include "Drawers.hpp"
#include "Palette.hpp"

#include <cmath>
#include <string>

namespace artgen {
namespace {

const std::string kSheet = "items";

// Returns a function that holds copies of its arguments, so it can be run later or more than once.
// The outline goes from the lower tip up the left side to the notch and down the mirrored right
// side. Size is the half width: 17 around x 28 spans 11 to 45, with the tip 15.3 below the centre.
PathFn heartPath(double cx, double cy, double size) {
    return [=](cairo_t* cr) {
        const double s = size;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx, cy + s * 0.9);
        cairo_curve_to(cr, cx - s * 0.2, cy + s * 0.7, cx - s, cy + s * 0.25, cx - s, cy - s * 0.25);
        cairo_curve_to(cr, cx - s, cy - s * 0.8, cx - s * 0.25, cy - s * 1.0, cx, cy - s * 0.5);
        cairo_curve_to(cr, cx + s * 0.25, cy - s * 1.0, cx + s, cy - s * 0.8, cx + s, cy - s * 0.25);
        cairo_curve_to(cr, cx + s, cy + s * 0.25, cx + s * 0.2, cy + s * 0.7, cx, cy + s * 0.9);
        cairo_close_path(cr);
    };
}

// Alternates outer and inner radius over twice as many vertices as points, starting at -90
// degrees, which is straight up because y grows downwards. Five points give ten vertices, 36
// degrees apart.
PathFn starPath(double cx, double cy, double outer, double inner, int points = 5) {
    std::vector<Point> pts;
    for (int i = 0; i < points * 2; ++i) {
        const double a = -M_PI / 2 + i * M_PI / points;
        const double r = i % 2 ? inner : outer;
        pts.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    return polygon(pts);
}

/// One coin at a spin angle: the face narrows to its edge and widens again.
void coin(cairo_t* cr, double cx, double cy, double r, double angle) {
    const double c = std::cos(angle);
    // The lower limit keeps a coin seen edge-on visible: with r 16 its half width is 2.24 instead
    // of nearly 0.
    const double face = std::max(0.14, std::abs(c));
    // Signed offset that pushes rim and face apart as the coin turns. At 90 degrees and r 16 it is
    // 3.52, so the rim moves 1.76 to the right and the face 1.76 to the left, exposing the darker
    // rim as thickness. Face-on it is 0 and the two are concentric.
    const double edge = std::sin(angle) * r * 0.22;
    Material rim = material(colors::goldDark);
    rim.highlightAlpha = 0;
    drawShape(cr, ellipse(cx + edge * 0.5, cy, r * face + std::abs(edge) * 0.5, r), rim);
    Material gold = material(colors::gold);
    gold.highlightAlpha = 0.75;
    drawShape(cr, ellipse(cx - edge * 0.5, cy, r * face, r), gold);
    // The star is left out when the face is too narrow to show it. Of the eight spin frames this
    // affects only the edge-on one, at 0.14; its neighbours are at 0.38.
    if (face > 0.3) {
        cairo_save(cr);
        // The origin moves to the face's centre before the scaling, so the star is squeezed about
        // its own middle and keeps to the face. The smaller light star is shifted up and left,
        // leaving the dark one visible as a shadow.
        cairo_translate(cr, cx - edge * 0.5, cy);
        cairo_scale(cr, face, 1);
        fillPath(cr, starPath(0, 0, r * 0.5, r * 0.22), colors::goldDark);
        fillPath(cr, starPath(-0.8, -1.2, r * 0.45, r * 0.2), hex(0xffe89a));
        cairo_restore(cr);
    }
}

void lifeToken(cairo_t* cr) {
    glow(cr, 28, 28, 28, withAlpha(hex(0x8affc8), 0.8));
    Material bubble = material(hex(0x5fe0a8));
    drawShape(cr, circle(28, 28, 19), bubble);
    drawShape(cr, smoothClosed({{28, 14}, {38, 18}, {41, 30}, {36, 41}, {28, 43}, {20, 41}, {15, 30}, {18, 18}}), material(hex(0xff8a3d)));
    drawEyePair(cr, 30, 28, 9, 4, 5.5, 0.3, 0, EyeLook::Open);
    strokeLine(cr, {{29, 36}, {31, 37.5}, {34, 36}}, outlineColor(), 2);
    drawShape(cr, smoothClosed({{26, 16}, {22, 6}, {26, 2}, {29, 8}}), material(colors::cream));
}

}  // namespace

// Draws around cx, cy with s as the approximate half height. Weapon must be 0 to 3, because it
// indexes the four-entry colour array before the switch is reached. Paleness lightens the main
// colour, so the glyph can stand out on a background of the weapon's own colour.
void weaponGlyph(cairo_t* cr, int weapon, double cx, double cy, double s, double paleness) {
    const Color c = lighten(colors::weapon[weapon], paleness);
    switch (weapon) {
        case 0:  // flame
            drawShape(cr, smoothClosed({{cx, cy - s}, {cx + s * 0.6, cy - s * 0.1}, {cx + s * 0.55, cy + s * 0.6}, {cx, cy + s * 0.85},
                                        {cx - s * 0.55, cy + s * 0.6}, {cx - s * 0.6, cy - s * 0.1}, {cx - s * 0.15, cy - s * 0.2}}),
                      material(c));
            drawShape(cr, smoothClosed({{cx, cy - s * 0.2}, {cx + s * 0.3, cy + s * 0.35}, {cx, cy + s * 0.6}, {cx - s * 0.3, cy + s * 0.35}}),
                      material(hex(0xffe066)));
            break;
        case 1:  // ice shards
            for (int i = -1; i <= 1; ++i) {
                // Saving and restoring for each shard keeps the moves and turns from adding up.
                // With s 13 the outer shards sit 5.85 to the side and 1.95 lower, leaning outwards
                // by 0.35 radians, about 20 degrees.
                cairo_save(cr);
                cairo_translate(cr, cx + i * s * 0.45, cy + std::abs(i) * s * 0.15);
                cairo_rotate(cr, i * 0.35);
                drawShape(cr, polygon({{0, -s * 0.9}, {s * 0.28, 0}, {0, s * 0.7}, {-s * 0.28, 0}}), material(c));
                cairo_restore(cr);
            }
            break;
        case 2:  // hourglass: the slow-motion shot
            drawShape(cr, polygon({{cx - s * 0.6, cy - s * 0.8}, {cx + s * 0.6, cy - s * 0.8}, {cx + s * 0.1, cy}, {cx + s * 0.6, cy + s * 0.8},
                                   {cx - s * 0.6, cy + s * 0.8}, {cx - s * 0.1, cy}}),
                      material(c));
            fillPath(cr, polygon({{cx - s * 0.35, cy + s * 0.65}, {cx + s * 0.35, cy + s * 0.65}, {cx, cy + s * 0.25}}), hex(0xfff1a8));
            // The end bars are wider than the glass, 0.75 s against 0.6 s, and are drawn last to
            // cover its flat ends. Their thickness stays 4 whatever s is.
            strokeLine(cr, {{cx - s * 0.75, cy - s * 0.85}, {cx + s * 0.75, cy - s * 0.85}}, outlineColor(), 4);
            strokeLine(cr, {{cx - s * 0.75, cy + s * 0.85}, {cx + s * 0.75, cy + s * 0.85}}, outlineColor(), 4);
            break;
        default:  // lightning bolt
            drawShape(cr, polygon({{cx + s * 0.2, cy - s}, {cx + s * 0.55, cy - s * 0.1}, {cx + s * 0.1, cy - s * 0.05}, {cx + s * 0.35, cy + s},
                                   {cx - s * 0.55, cy - s * 0.05}, {cx - s * 0.05, cy - s * 0.1}, {cx - s * 0.35, cy - s}}),
                      material(c));
            break;
    }
}

namespace {

void weaponPickup(cairo_t* cr, int weapon) {
    const Color c = colors::weapon[weapon];
    glow(cr, 32, 32, 32, withAlpha(lighten(c, 0.3), 1.0));
    Material orb = material(c);
    orb.highlightAlpha = 0.6;
    drawShape(cr, circle(32, 32, 21), orb);
    // The orb already has the weapon's colour, so the glyph is lightened by 0.55 to remain
    // readable on it.
    weaponGlyph(cr, weapon, 32, 32, 13, 0.55);
    sparkleStar(cr, 47, 15, 6, hex(0xffffff));
}

void ammo(cairo_t* cr) {
    glow(cr, 32, 32, 30, withAlpha(hex(0xffe27a), 0.7));
    drawShape(cr, roundedRect(12, 20, 40, 30, 6), material(hex(0x5a8a4a)));
    drawShape(cr, roundedRect(10, 16, 44, 10, 4), material(hex(0x6fa85a)));
    // Here x is the centre of each round. The red tip has the same width and top as the gold body,
    // so it colours just the uppermost 6 units.
    for (double x : {22.0, 32.0, 42.0}) {
        drawShape(cr, roundedRect(x - 3.5, 27, 7, 18, 3), material(colors::gold));
        fillPath(cr, roundedRect(x - 3.5, 27, 7, 6, 3), hex(0xd0603a));
    }
}

/// The basic shot spins in flight, so it is drawn point-symmetric: a white four-pointed spark in
/// a pink glow. Pink and white keep it apart from the gold coins and the orange weapon-1 shot.
void shotBasic(cairo_t* cr) {
    const Color pink = hex(0xff5ad8);
    glow(cr, 20, 20, 19, withAlpha(pink, 0.85));
    // Stars with the same centre are stacked from large to small, each leaving a border of the one
    // below. The first, 2.5 larger than the next, acts as the outline; any other order would hide
    // the smaller ones.
    sparkleStar(cr, 20, 20, 19.5, outlineColor());
    sparkleStar(cr, 20, 20, 17, lighten(pink, 0.35));
    sparkleStar(cr, 20, 20, 12, hex(0xffffff));
    fillPath(cr, circle(20, 20, 4.5), withAlpha(lighten(pink, 0.6), 0.95));
}

// Weapon must be 0 to 3 here too, as it indexes the colour array first. Flame, shard and bolt have
// their leading tip on the right, at x 56 to 58 of the 64-wide cell.
void weaponShot(cairo_t* cr, int weapon) {
    const Color c = colors::weapon[weapon];
    switch (weapon) {
        case 0: {
            // The trail grows towards the flame: circles at x 12, 21 and 30 have radii 4, 5.5 and
            // 7 and opacities 0.25, 0.45 and 0.65.
            for (int i = 0; i < 3; ++i)
                fillPath(cr, circle(12 + i * 9, 16 + (i % 2 ? -3 : 3), 4 + i * 1.5), withAlpha(lighten(c, 0.3), 0.25 + i * 0.2));
            glow(cr, 44, 16, 18, withAlpha(hex(0xffc040), 0.9));
            drawShape(cr, smoothClosed({{56, 16}, {44, 28}, {30, 22}, {22, 16}, {30, 10}, {44, 4}}), material(c));
            drawShape(cr, circle(46, 16, 6), material(hex(0xffe066)));
            break;
        }
        case 1:
            glow(cr, 34, 16, 16, withAlpha(lighten(c, 0.4), 0.8));
            drawShape(cr, polygon({{58, 16}, {38, 6}, {10, 12}, {18, 16}, {10, 20}, {38, 26}}), material(c));
            strokeLine(cr, {{18, 16}, {54, 16}}, hex(0xffffff), 2);
            break;
        case 2:
            glow(cr, 32, 16, 16, withAlpha(lighten(c, 0.3), 0.9));
            drawShape(cr, circle(34, 16, 10), material(c));
            // The ring is stroked after the orb so that it crosses in front; at 16 by 6 it sticks
            // out 6 on either side of the orb's radius of 10.
            strokePath(cr, ellipse(34, 16, 16, 6), withAlpha(hex(0xf0d8ff), 0.9), 2);
            fillPath(cr, circle(32, 13, 3.5), hex(0xffffff));
            break;
        default:
            glow(cr, 32, 16, 16, withAlpha(lighten(c, 0.3), 0.8));
            drawShape(cr, polygon({{58, 16}, {40, 8}, {36, 14}, {18, 6}, {24, 16}, {6, 26}, {36, 18}, {40, 24}}), material(c));
            break;
    }
}

}  // namespace

void drawPickups(SpriteSet& set) {
    std::vector<std::string> spin;
    // Eight steps of 22.5 degrees cover half a turn, which is enough: at 180 degrees the coin
    // would look the same as in frame 0, so the loop closes.
    for (int i = 0; i < 8; ++i) {
        const std::string name = "pickup/coin/spin/" + std::to_string(i);
        set.add(name, kSheet, 48, 48, kCentre, [i](cairo_t* cr) {
            glow(cr, 24, 24, 24, withAlpha(hex(0xffe27a), 0.75));
            coin(cr, 24, 24, 16, i * M_PI / 8);
            // Only the face-on frame has the sparkle, so it flashes once per loop.
            if (i == 0) sparkleStar(cr, 33, 13, 6, hex(0xffffff));
        });
        spin.push_back(name);
    }
    set.addAnimation("pickup/coin/spin", spin);

    std::vector<std::string> heart;
    for (int i = 0; i < 4; ++i) {
        const std::string name = "pickup/heart/" + std::to_string(i);
        set.add(name, kSheet, 56, 56, kCentre, [i](cairo_t* cr) {
            // The factor runs 1, 1.08, 1, 0.92 over the four frames, so the heart's size goes 17,
            // 18.36, 17, 15.64 and then starts again.
            const double beat = 1 + 0.08 * std::sin(i * M_PI / 2);
            glow(cr, 28, 28, 28 * beat, withAlpha(hex(0xff8aa0), 0.8));
            Material m = material(colors::heart);
            m.highlightAlpha = 0.8;
            drawShape(cr, heartPath(28, 28, 17 * beat), m);
        });
        heart.push_back(name);
    }
    set.addAnimation("pickup/heart", heart);
    set.add("pickup/life", kSheet, 56, 56, kCentre, lifeToken);
    // Sprite names count weapons from 1 while the drawing code counts from 0, so pickup/weapon1
    // shows colour entry 0. The projectile names below follow the same rule.
    for (int w = 0; w < 4; ++w)
        set.add("pickup/weapon" + std::to_string(w + 1), kSheet, 64, 64, kCentre, [w](cairo_t* cr) { weaponPickup(cr, w); });
    set.add("pickup/ammo", kSheet, 64, 64, kCentre, ammo);
    set.add("pickup/gem", kSheet, 48, 48, kCentre, [](cairo_t* cr) {
        glow(cr, 24, 24, 24, withAlpha(hex(0x9af0ff), 0.8));
        drawShape(cr, polygon({{14, 16}, {34, 16}, {40, 22}, {24, 40}, {8, 22}}), material(hex(0x3fd0ff)));
        fillPath(cr, polygon({{16, 19}, {24, 19}, {20, 28}}), hex(0xd8f8ff));
    });

    set.add("projectile/basic", kSheet, 40, 40, kCentre, shotBasic);
    for (int w = 0; w < 4; ++w)
        set.add("projectile/weapon" + std::to_string(w + 1), kSheet, 64, 32, kCentre, [w](cairo_t* cr) { weaponShot(cr, w); });
    set.add("projectile/arrow", kSheet, 56, 16, kCentre, [](cairo_t* cr) {
        drawShape(cr, roundedRect(10, 5.5, 36, 5, 2.5), material(hex(0xc98a4b)));
        // The steel head is at the left end and the fletching at the right, so this sprite points
        // left, unlike the weapon shots.
        drawShape(cr, polygon({{4, 8}, {14, 2}, {12, 8}, {14, 14}}), material(colors::steel));
        drawShape(cr, polygon({{40, 8}, {52, 2}, {48, 8}, {52, 14}}), material(hex(0xff4a6a)));
    });
    set.add("projectile/bullet", kSheet, 32, 24, kCentre, [](cairo_t* cr) {
        drawShape(cr, smoothClosed({{4, 12}, {10, 5}, {26, 6}, {28, 12}, {26, 18}, {10, 19}}), material(hex(0x4a4360)));
        fillPath(cr, ellipse(10, 12, 4, 5), hex(0xff4a6a));
    });
    set.add("projectile/spikeball", kSheet, 40, 40, kCentre, [](cairo_t* cr) {
        // Eight points alternate between radius 17 and 10. The disc drawn next has radius 10 as
        // well, so it reaches the notches and leaves just the spikes showing.
        drawShape(cr, starPath(20, 20, 17, 10, 8), material(hex(0x8a3fd0)));
        drawShape(cr, circle(20, 20, 10), material(hex(0xb86bff)));
        drawEyePair(cr, 20, 20, 8, 3.2, 4, -0.5, 0, EyeLook::Angry);
    });
    set.add("projectile/bomb", kSheet, 40, 48, kCentre, [](cairo_t* cr) {
        drawShape(cr, roundedRect(14, 8, 12, 10, 2), material(colors::steelDark));
        strokeLine(cr, {{20, 8}, {24, 3}, {30, 4}}, hex(0xc98a4b), 2.5);
        sparkleStar(cr, 31, 4, 4, hex(0xffe066));
        // Painted last: the body's top at y 15 covers the lower end of the neck, which reaches
        // down to 18.
        drawShape(cr, circle(20, 30, 15), material(hex(0x3a3550)));
    });
}

}  // namespace artgen
