// Interface art: panels, buttons, stars, icons, on-screen controls, HUD bars and the logo.
// Buttons have a raised lip that collapses when pressed; icons are white glyphs, outlined.
#include "Drawers.hpp"
#include "Palette.hpp"

#include <cmath>
#include <string>

namespace artgen {
namespace {

// Paints the interface sprites with cairo and registers each one in a SpriteSet under a "ui/"
// name, all on one sheet. drawUi is the way in: it passes set.add a name, a size, a pivot and a
// drawing callback, and leaves the icons and on-screen controls to iconSet and controls. Shapes
// travel as PathFn closures that only lay down a path, so the same shape can be stroked, filled,
// clipped to or combined with another. Within a callback the order of painting matters, since
// later layers cover earlier ones. Some callbacks capture loop variables by reference, so the code
// relies on set.add running them before it returns.
const std::string kSheet = "ui";

/// A blurred shadow faked with stacked translucent rounded rectangles.
void softShadow(cairo_t* cr, double x, double y, double w, double h, double radius, double spread) {
    // The layers shrink from the full spread to an eighth of it, so they overlap more towards the
    // middle and the edge fades out. Where all eight overlap, the opacity builds up to 1 -
    // 0.955^8, about 0.31. The radius grows with each layer's margin, which keeps the corners
    // concentric.
    for (int i = 0; i < 8; ++i) {
        const double g = spread * (1 - i / 8.0);
        fillPath(cr, roundedRect(x - g, y - g, w + 2 * g, h + 2 * g, radius + g), hex(0x1a1030, 0.045));
    }
}

void panel(cairo_t* cr, double size) {
    const double m = 14;
    softShadow(cr, m, m + 6, size - 2 * m, size - 2 * m, 32, 10);
    Material body = material(colors::uiPanel);
    body.gradient = 0.3;
    body.shadeDepth = 0.05;
    body.highlightAlpha = 0;
    drawShape(cr, roundedRect(m, m, size - 2 * m, size - 2 * m, 32), body);
    // The inner line is inset by 8 and its radius drops by the same 8, from 32 to 24, so it stays
    // parallel to the panel's edge around the corners.
    strokePath(cr, roundedRect(m + 8, m + 8, size - 2 * m - 16, size - 2 * m - 16, 24), hex(0xf0d8b0), 3);
}

enum class ButtonState { Normal, Pressed, Disabled };

// Draws a darker base first and the face over it; the strip of base left showing below the face is
// the lip. Disabled keeps the raised geometry but replaces the given face colour with grey, so the
// callers' colour has no effect in that state.
void button(cairo_t* cr, double w, double h, Color face, ButtonState state, double radius) {
    // lip and top add up to 12 in both positions, so the face keeps its height and only moves down
    // by 6. With h = 104 the face spans 4 to 86 over a base ending at 100, leaving a lip of 14;
    // pressed, it spans 10 to 92 over a base ending at 94, leaving 2. Change the two values
    // together.
    const double lip = state == ButtonState::Pressed ? 2 : 8;
    const double top = state == ButtonState::Pressed ? 10 : 4;
    const Color c = state == ButtonState::Disabled ? colors::uiGrey : face;
    softShadow(cr, 6, 10, w - 12, h - 14, radius, 4);
    drawShape(cr, roundedRect(4, top + lip, w - 8, h - 12 - lip - top + lip, radius), flatMaterial(darken(c, 0.35)));
    Material m = material(c);
    m.gradient = 0.25;
    m.shadeDepth = 0.08;
    m.highlightAlpha = state == ButtonState::Disabled ? 0.2 : 0.45;
    drawShape(cr, roundedRect(4, top, w - 8, h - 12 - lip - top + 2, radius), m);
    // The gloss strip starts 0.6 radius in from the face's side and is 1.2 radius shorter than the
    // face, so it stays centred and clear of the rounded corners. For w = 256 and radius 28 it
    // runs from 20.8 to 235.2.
    fillPath(cr, roundedRect(radius * 0.6 + 4, top + 5, w - 8 - radius * 1.2, 5, 2.5), withAlpha(hex(0xffffff), state == ButtonState::Disabled ? 0.25 : 0.5));
}

PathFn starShape(double cx, double cy, double outer, double inner) {
    std::vector<Point> pts;
    for (int i = 0; i < 10; ++i) {
        // Starting at -90 degrees puts the first tip straight up, because y grows downwards; steps
        // of 36 degrees then alternate tips and notches.
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 ? inner : outer;
        pts.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    return smoothClosed(pts);
}

// pop runs from 0 (at rest) to 1 (peak) and drives the glow, the size and the sparkles of a full
// star. At s = 96 the tips reach 39.4 from the centre at rest and 42.5 at the peak. An empty star
// gets neither glow nor sparkles, though its size would still follow pop.
void star(cairo_t* cr, double s, bool full, double pop) {
    const double c = s / 2;
    if (full) glow(cr, c, c, c * (0.95 + pop * 0.05), withAlpha(hex(0xfff0a0), 0.7 + 0.3 * pop));
    const double outer = c * 0.82 * (1 + pop * 0.08);
    std::vector<Point> pts;
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 ? outer * 0.48 : outer;
        pts.push_back({c + std::cos(a) * r, c + std::sin(a) * r});
    }
    Material m = material(full ? colors::gold : hex(0x6a6480));
    if (!full) {
        m.highlightAlpha = 0.15;
        m.shade = hex(0x4a4460);
    }
    m.shadeDepth = 0.1;
    drawShape(cr, polygon(pts), m);
    if (full) {
        fillPath(cr, ellipse(c - outer * 0.18, c - outer * 0.2, outer * 0.16, outer * 0.1), withAlpha(hex(0xffffff), 0.8));
        if (pop > 0)
            for (int i = 0; i < 5; ++i) {
                // The extra 36 degrees turns the sparkles to the directions of the notches, so
                // they sit between the tips, just beyond the tips' radius.
                const double a = -M_PI / 2 + M_PI / 5 + i * 2 * M_PI / 5;
                sparkleStar(cr, c + std::cos(a) * outer * 1.02, c + std::sin(a) * outer * 1.02, 6 * pop, hex(0xffffff));
            }
    }
}

/// White glyph with a dark outline, drawn into a 64×64 box centred on (32, 32).
void glyph(cairo_t* cr, const PathFn& path) {
    // The stroke goes first and the white fill covers its inner half, leaving a rim of 4. This
    // also hides outlines that run through the inside of combined shapes. The path function is
    // called for both passes, so it must give the same path each time. Nothing is moved or scaled
    // here: the caller places the path, as controls does around (64, 64).
    strokePath(cr, path, outlineColor(), 8);
    Material m = material(hex(0xffffff));
    // The rim is already stroked above, so the material's own outline is switched off.
    m.outline = false;
    m.shade = hex(0xd8d8ec);
    m.highlightAlpha = 0;
    m.shadeDepth = 0.12;
    drawShape(cr, path, m);
}

// The arrow is modelled pointing along +x with its tip s from the centre, then rotated: M_PI
// points left and -M_PI / 2 points up. Cairo transforms points as they are added and does not keep
// the path in its saved state, so the restore undoes the rotation but leaves the arrow where it
// was placed.
PathFn arrowPath(double cx, double cy, double s, double angle) {
    return [=](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, angle);
        polygon({{s, 0}, {-s * 0.1, -s * 0.9}, {-s * 0.1, -s * 0.38}, {-s, -s * 0.38}, {-s, s * 0.38}, {-s * 0.1, s * 0.38}, {-s * 0.1, s * 0.9}})(cr);
        cairo_restore(cr);
    };
}

// Traces the outer arc forwards, the arrowhead, then the inner arc backwards, giving one closed
// outline. Angles are in radians and run clockwise on screen, so `to` should be greater than
// `from`. For the restart icon, r = 16 and thickness = 8 give a band from 12 to 20, a head from
// 5.6 to 26.4 across it, and a tip 12.8 ahead along the tangent.
PathFn ringArrow(double cx, double cy, double r, double thickness, double from, double to) {
    return [=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r + thickness / 2, from, to);
        const double hx = cx + std::cos(to) * r, hy = cy + std::sin(to) * r;
        const double tx = -std::sin(to), ty = std::cos(to);
        cairo_line_to(cr, hx + std::cos(to) * thickness * 1.3, hy + std::sin(to) * thickness * 1.3);
        cairo_line_to(cr, hx + tx * thickness * 1.6, hy + ty * thickness * 1.6);
        cairo_line_to(cr, hx - std::cos(to) * thickness * 1.3, hy - std::sin(to) * thickness * 1.3);
        cairo_arc_negative(cr, cx, cy, r - thickness / 2, to, from);
        cairo_close_path(cr);
    };
}

PathFn gearPath(double cx, double cy, double r) {
    std::vector<Point> pts;
    for (int i = 0; i < 32; ++i) {
        const double a = i * 2 * M_PI / 32;
        // Halving i pairs the points, two on the valley radius and then two on the tooth radius,
        // which makes 8 flat-topped teeth from 32 points.
        const double rr = (i / 2) % 2 ? r : r * 0.74;
        pts.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
    }
    return [pts, cx, cy, r](cairo_t* cr) {
        polygon(pts)(cr);
        // A new sub-path keeps cairo from drawing a line from the teeth to the hole. The hole runs
        // against the direction of the teeth, so under cairo's default winding rule the two cancel
        // and the centre stays open.
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, cx, cy, r * 0.32, 0, -2 * M_PI);
        cairo_close_path(cr);
    };
}

PathFn speakerPath() {
    return polygon({{12, 25}, {22, 25}, {34, 13}, {34, 51}, {22, 39}, {12, 39}});
}

PathFn notePath() {
    return [](cairo_t* cr) {
        ellipse(20, 46, 8, 6.5)(cr);
        ellipse(42, 40, 8, 6.5)(cr);
        // One outline makes both stems and the slanted beam. The stems' outer sides, at x = 28 and
        // x = 50, line up with the right edges of the two note heads.
        polygon({{24, 46}, {24, 16}, {50, 10}, {50, 40}, {46, 40}, {46, 20}, {28, 24}, {28, 46}})(cr);
    };
}

void icon(SpriteSet& set, const std::string& name, const std::function<void(cairo_t*)>& draw) {
    set.add("ui/icon/" + name, kSheet, 64, 64, kCentre, draw);
}

void iconSet(SpriteSet& set) {
    icon(set, "pause", [](cairo_t* cr) { glyph(cr, combine(roundedRect(16, 12, 11, 40, 4), roundedRect(37, 12, 11, 40, 4))); });
    icon(set, "play", [](cairo_t* cr) { glyph(cr, smoothClosed({{20, 12}, {52, 32}, {20, 52}, {18, 32}})); });
    icon(set, "restart", [](cairo_t* cr) { glyph(cr, ringArrow(32, 33, 16, 8, M_PI * 0.85, M_PI * 2.45)); });
    icon(set, "home", [](cairo_t* cr) {
        glyph(cr, polygon({{32, 10}, {56, 32}, {48, 32}, {48, 54}, {37, 54}, {37, 40}, {27, 40}, {27, 54}, {16, 54}, {16, 32}, {8, 32}}));
    });
    icon(set, "map", [](cairo_t* cr) {
        glyph(cr, polygon({{8, 16}, {24, 10}, {40, 16}, {56, 10}, {56, 48}, {40, 54}, {24, 48}, {8, 54}}));
        strokeLine(cr, {{24, 12}, {24, 46}}, outlineColor(), 2.5);
        strokeLine(cr, {{40, 18}, {40, 52}}, outlineColor(), 2.5);
        strokeLine(cr, {{12, 40}, {20, 30}, {30, 36}, {36, 26}}, hex(0xff4d6d), 3);
    });
    icon(set, "shop", [](cairo_t* cr) {
        glyph(cr, combine(roundedRect(12, 24, 40, 30, 6), ringArrow(32, 24, 10, 5, M_PI, 2 * M_PI - 0.01)));
        fillPath(cr, circle(32, 38, 5), colors::gold);
    });
    icon(set, "settings", [](cairo_t* cr) { glyph(cr, gearPath(32, 32, 23)); });
    for (int off = 0; off < 2; ++off) {
        icon(set, off ? "sound_off" : "sound", [off](cairo_t* cr) {
            glyph(cr, speakerPath());
            if (off) {
                // Both dark strokes come before both red ones; otherwise the second arm's rim
                // would cut across the first arm's red. The widths leave a rim of 2.5 on each
                // side.
                strokeLine(cr, {{40, 24}, {54, 40}}, outlineColor(), 9);
                strokeLine(cr, {{54, 24}, {40, 40}}, outlineColor(), 9);
                strokeLine(cr, {{40, 24}, {54, 40}}, hex(0xff4d6d), 4);
                strokeLine(cr, {{54, 24}, {40, 40}}, hex(0xff4d6d), 4);
            } else {
                // Each wave is a wide dark arc with a narrow white one on top. The dark bands
                // cover radii 6 to 14 and 14 to 22, so they just touch and the outer wave never
                // covers the inner one's white.
                for (double r : {10.0, 18.0}) {
                    cairo_new_path(cr);
                    cairo_arc(cr, 34, 32, r, -0.8, 0.8);
                    strokeCurrentPath(cr, outlineColor(), 8);
                    cairo_new_path(cr);
                    cairo_arc(cr, 34, 32, r, -0.8, 0.8);
                    strokeCurrentPath(cr, hex(0xffffff), 3.5);
                }
            }
        });
        icon(set, off ? "music_off" : "music", [off](cairo_t* cr) {
            glyph(cr, notePath());
            if (off) {
                strokeLine(cr, {{12, 12}, {52, 52}}, outlineColor(), 9);
                strokeLine(cr, {{12, 12}, {52, 52}}, hex(0xff4d6d), 4);
            }
        });
    }
    icon(set, "arrow_left", [](cairo_t* cr) { glyph(cr, arrowPath(32, 32, 22, M_PI)); });
    icon(set, "arrow_right", [](cairo_t* cr) { glyph(cr, arrowPath(32, 32, 22, 0)); });
    icon(set, "lock", [](cairo_t* cr) {
        // The shackle is a ring arrow over the upper half circle, from left to right. Its head
        // turns down at the right end and its tip lands inside the body.
        glyph(cr, combine(roundedRect(14, 28, 36, 28, 6), ringArrow(32, 28, 11, 6, M_PI, 2 * M_PI - 0.01)));
        fillPath(cr, circle(32, 40, 4), outlineColor());
        fillPath(cr, roundedRect(30.5, 40, 3, 9, 1.5), outlineColor());
    });
    icon(set, "close", [](cairo_t* cr) {
        // The arrow of size 0 collapses to a single point and adds no area; the cross comes from
        // the second function, which turns one 44 by 12 bar 45 degrees each way about the centre.
        glyph(cr, combine(arrowPath(32, 32, 0, 0), [](cairo_t* c) {
            cairo_save(c);
            cairo_translate(c, 32, 32);
            for (double a : {M_PI / 4, -M_PI / 4}) {
                cairo_save(c);
                cairo_rotate(c, a);
                roundedRect(-22, -6, 44, 12, 6)(c);
                cairo_restore(c);
            }
            cairo_restore(c);
        }));
    });
    icon(set, "check", [](cairo_t* cr) { glyph(cr, polygon({{10, 34}, {18, 26}, {27, 35}, {46, 14}, {54, 22}, {27, 50}})); });
    icon(set, "video", [](cairo_t* cr) {
        glyph(cr, combine(roundedRect(8, 18, 36, 28, 6), polygon({{42, 32}, {56, 20}, {56, 44}})));
        fillPath(cr, polygon({{22, 25}, {32, 32}, {22, 39}}), hex(0xff4d6d));
    });
    icon(set, "star", [](cairo_t* cr) { star(cr, 64, true, 0); });
    icon(set, "coin", [](cairo_t* cr) {
        drawShape(cr, circle(32, 32, 22), material(colors::goldDark));
        drawShape(cr, circle(31, 30, 19), material(colors::gold));
        fillPath(cr, starShape(31, 30, 10, 5), colors::goldDark);
    });
    icon(set, "heart", [](cairo_t* cr) {
        drawShape(cr, smoothClosed({{32, 54}, {12, 36}, {10, 20}, {20, 12}, {32, 20}, {44, 12}, {54, 20}, {52, 36}}), material(colors::heart));
    });
    icon(set, "life", [](cairo_t* cr) {
        drawShape(cr, smoothClosed({{32, 10}, {46, 14}, {52, 30}, {48, 48}, {32, 54}, {16, 48}, {12, 30}, {18, 14}}), material(hex(0xff8a3d)));
        drawEyePair(cr, 34, 30, 12, 5, 7, 0.3, 0, EyeLook::Open);
        strokeLine(cr, {{32, 42}, {35, 44}, {39, 42}}, outlineColor(), 2.5);
    });
    // The names count from 1 while weaponGlyph is given an index from 0, so "weapon1" shows index
    // 0.
    for (int w = 0; w < 4; ++w) icon(set, "weapon" + std::to_string(w + 1), [w](cairo_t* cr) { weaponGlyph(cr, w, 32, 32, 22, 0.1); });
}

void controls(SpriteSet& set) {
    // Holds a function that builds the path rather than the path itself; the loop below calls it
    // anew for each state. The shapes are laid out for a 128 by 128 sprite, centred on or near
    // (64, 64).
    struct Control {
        std::string name;
        std::function<PathFn()> glyphPath;
    };
    const std::vector<Control> list = {
        {"left", [] { return arrowPath(64, 64, 30, M_PI); }},
        {"right", [] { return arrowPath(64, 64, 30, 0); }},
        {"jump", [] { return arrowPath(64, 62, 30, -M_PI / 2); }},
        {"fire", [] {
             std::vector<Point> pts;
             for (int i = 0; i < 16; ++i) {
                 // Eight spikes: even points lie at radius 32, odd ones at 14.
                 const double a = i * M_PI / 8, r = i % 2 ? 14 : 32;
                 pts.push_back({64 + std::cos(a) * r, 64 + std::sin(a) * r});
             }
             return polygon(pts);
         }},
        {"switch_weapon", [] { return combine(ringArrow(64, 64, 24, 10, M_PI * 1.1, M_PI * 1.9), ringArrow(64, 64, 24, 10, M_PI * 0.1, M_PI * 0.9)); }},
        {"run", [] {
             return combine(polygon({{34, 38}, {50, 38}, {72, 64}, {50, 90}, {34, 90}, {56, 64}}),
                            polygon({{62, 38}, {78, 38}, {100, 64}, {78, 90}, {62, 90}, {84, 64}}));
         }},
    };
    for (const Control& c : list)
        for (int pressed = 0; pressed < 2; ++pressed) {
            set.add("ui/control/" + c.name + (pressed ? "/pressed" : "/normal"), kSheet, 128, 128, kCentre, [&](cairo_t* cr) {
                const double r = pressed ? 56 : 58;
                fillPath(cr, circle(64, 66, r), hex(0x1a1030, 0.25));
                fillPath(cr, circle(64, 64, r), pressed ? hex(0xffffff, 0.55) : hex(0xffffff, 0.3));
                strokePath(cr, circle(64, 64, r - 2), pressed ? hex(0xffffff, 0.95) : hex(0xffffff, 0.7), 4);
                cairo_save(cr);
                if (pressed) {
                    // Moving the centre to the origin, scaling and moving back shrinks the glyph
                    // about (64, 64), so it stays centred on the disc. A point at x = 94 lands at
                    // 91.6. The save and restore around it confine the scaling to this glyph.
                    cairo_translate(cr, 64, 64);
                    cairo_scale(cr, 0.92, 0.92);
                    cairo_translate(cr, -64, -64);
                }
                glyph(cr, c.glyphPath());
                cairo_restore(cr);
            });
        }
}

void logo(cairo_t* cr) {
    const std::string title = "Quillmoor";
    const double size = 120;
    // The width is measured before drawing because it centres the title on the 720-wide canvas and
    // later places the feather and one sparkle at the title's end.
    const double width = textWidth(cr, title, size);
    const double x = (720 - width) / 2, y = 170;
    cairo_new_path(cr);
    textPath(cr, title, x, y + 8, size);
    // The same letters are stroked from widest to narrowest, then filled. A stroke straddles the
    // letter's edge, so outside the fill there remain 5 of white and then 6 of dark outline, above
    // a shadow shifted down by 8.
    strokeCurrentPath(cr, hex(0x1a1030, 0.35), 26);
    cairo_new_path(cr);
    textPath(cr, title, x, y, size);
    strokeCurrentPath(cr, outlineColor(), 22);
    cairo_new_path(cr);
    textPath(cr, title, x, y, size);
    strokeCurrentPath(cr, hex(0xffffff), 10);
    cairo_new_path(cr);
    textPath(cr, title, x, y, size);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y - 90, 0, y + 10);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.88, 0.35);
    cairo_pattern_add_color_stop_rgb(g, 0.55, 1.0, 0.6, 0.2);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.93, 0.36, 0.22);
    cairo_set_source(cr, g);
    // The fill must preserve the path, because the clip below uses the same letters to confine the
    // pale gloss band to them.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_clip(cr);
    fillPath(cr, roundedRect(0, y - 92, 720, 30, 0), hex(0xffffff, 0.35));
    // Without this the feather and sparkles would be cut to the letters. It drops every clip in
    // force, including one set by a caller, not just the one made here.
    cairo_reset_clip(cr);
    // A quill feather leans on the title, echoing the hero's own.
    cairo_save(cr);
    cairo_translate(cr, x + width - 40, y - 80);
    cairo_rotate(cr, 0.5);
    PathFn vane = smoothClosed({{0, 30}, {16, 0}, {18, -36}, {6, -70}, {-8, -36}, {-14, 0}});
    drawShape(cr, vane, material(colors::cream));
    cairo_save(cr);
    cairo_new_path(cr);
    vane(cr);
    cairo_clip(cr);
    fillPath(cr, roundedRect(-20, -72, 40, 24, 0), hex(0x2fc4c4));
    cairo_restore(cr);
    // The coloured band at the tip covers the inner half of the outline that drawShape left, so
    // the outline is stroked again once the vane's clip is gone.
    strokePath(cr, vane, outlineColor(), kOutlineWidth);
    strokeLine(cr, {{0, 44}, {1, 0}, {4, -60}}, darken(colors::cream, 0.5), 3);
    cairo_restore(cr);
    sparkleStar(cr, x + 20, y - 92, 12, hex(0xffffff));
    sparkleStar(cr, x + width - 4, y + 4, 9, hex(0xffffff));
}

}  // namespace

void drawUi(SpriteSet& set) {
    set.add("ui/panel", kSheet, 192, 192, kCentre, [](cairo_t* cr) { panel(cr, 192); });
    set.add("ui/ribbon", kSheet, 384, 96, kCentre, [](cairo_t* cr) {
        // The tails are drawn first so that the main band, from x = 40 to 344, covers the inner 32
        // units of each and appears to lie in front. side mirrors the notched ends.
        for (int side : {-1, 1}) {
            const double x = 192 + side * 150;
            drawShape(cr, polygon({{x - 30, 34}, {x + 30, 34}, {x + 30, 78}, {x - 30, 78}}), material(darken(hex(0xff5a6a), 0.25)));
            drawShape(cr, polygon({{x + side * 30, 34}, {x + side * 52, 40}, {x + side * 40, 58}, {x + side * 52, 80}, {x + side * 30, 78}}),
                      material(darken(hex(0xff5a6a), 0.35)));
        }
        drawShape(cr, smoothClosed({{40, 16}, {192, 10}, {344, 16}, {344, 66}, {192, 60}, {40, 66}}), material(hex(0xff5a6a)));
    });
    const std::pair<const char*, Color> faces[] = {{"green", colors::uiGreen}, {"blue", colors::uiBlue}, {"orange", colors::uiOrange}};
    const std::pair<const char*, ButtonState> states[] = {
        {"normal", ButtonState::Normal}, {"pressed", ButtonState::Pressed}, {"disabled", ButtonState::Disabled}};
    // Each colour and state gives a wide and a round button, 18 sprites in all. The disabled ones
    // look the same for all three colours, since button swaps in grey.
    for (const auto& [faceName, face] : faces)
        for (const auto& [stateName, state] : states) {
            set.add(std::string("ui/button/") + faceName + "/" + stateName, kSheet, 256, 104, kCentre,
                    [&](cairo_t* cr) { button(cr, 256, 104, face, state, 28); });
            set.add(std::string("ui/round_button/") + faceName + "/" + stateName, kSheet, 112, 120, kCentre,
                    [&](cairo_t* cr) { button(cr, 112, 120, face, state, 48); });
        }
    set.add("ui/star/empty", kSheet, 96, 96, kCentre, [](cairo_t* cr) { star(cr, 96, false, 0); });
    set.add("ui/star/full", kSheet, 96, 96, kCentre, [](cairo_t* cr) { star(cr, 96, true, 0); });
    std::vector<std::string> pop;
    for (int i = 0; i < 3; ++i) {
        const std::string name = "ui/star/pop/" + std::to_string(i);
        // The frames use pop 1.0, 0.6 and 0.2. Ending the animation on the resting full star,
        // which is pop 0, lets the burst settle into the still sprite without a jump.
        set.add(name, kSheet, 96, 96, kCentre, [i](cairo_t* cr) { star(cr, 96, true, 1.0 - i * 0.4); });
        pop.push_back(name);
    }
    pop.push_back("ui/star/full");
    set.addAnimation("ui/star/pop", pop);
    iconSet(set);
    controls(set);

    set.add("ui/heart_bar/frame", kSheet, 288, 56, Pivot{0, 0.5}, [](cairo_t* cr) {
        drawShape(cr, roundedRect(30, 12, 252, 32, 16), material(hex(0x3a2a4a)));
        // This groove has the size of the fill sprite, 236 by 20, and its middle, y = 28, is the
        // frame's middle. With both left-hand pivots at the same height, the fill belongs 38 to
        // the right of the frame's.
        fillPath(cr, roundedRect(38, 18, 236, 20, 10), hex(0x1f1530));
        drawShape(cr, smoothClosed({{28, 52}, {6, 32}, {6, 14}, {16, 6}, {28, 14}, {40, 6}, {50, 14}, {50, 32}}), material(colors::heart));
    });
    set.add("ui/heart_bar/fill", kSheet, 236, 20, Pivot{0, 0.5}, [](cairo_t* cr) {
        cairo_new_path(cr);
        roundedRect(0, 0, 236, 20, 10)(cr);
        verticalFill(cr, 0, 20, hex(0xff8aa0), hex(0xe8304f));
        fillPath(cr, roundedRect(8, 3, 220, 5, 2.5), hex(0xffffff, 0.5));
    });
    set.add("ui/slider/track", kSheet, 256, 32, kCentre, [](cairo_t* cr) {
        drawShape(cr, roundedRect(4, 6, 248, 20, 10), material(hex(0x3a2a4a)));
    });
    // The fill is 8 shorter and 6 lower than the track's bar, so centred within it there is a
    // margin of 4 at the ends and 3 above and below.
    set.add("ui/slider/fill", kSheet, 240, 14, Pivot{0, 0.5}, [](cairo_t* cr) {
        cairo_new_path(cr);
        roundedRect(0, 0, 240, 14, 7)(cr);
        verticalFill(cr, 0, 14, hex(0x8af07a), hex(0x3fb84a));
    });
    set.add("ui/slider/knob", kSheet, 48, 48, kCentre, [](cairo_t* cr) {
        drawShape(cr, circle(24, 24, 18), material(hex(0xffffff)));
        fillPath(cr, circle(24, 24, 7), colors::uiGreen);
    });
    // The numbers index the names below: 0 is open (blue), 1 locked (grey, disabled, with a
    // padlock) and 2 current (orange). Keep the names and the conditions in the same order.
    for (int state = 0; state < 3; ++state) {
        const char* names[] = {"open", "locked", "current"};
        set.add(std::string("ui/level/") + names[state], kSheet, 112, 120, kCentre, [state](cairo_t* cr) {
            button(cr, 112, 120, state == 1 ? colors::uiGrey : state == 2 ? colors::uiOrange : colors::uiBlue,
                   state == 1 ? ButtonState::Disabled : ButtonState::Normal, 30);
            if (state == 1) glyph(cr, [](cairo_t* c) {
                cairo_save(c);
                // Shifts the padlock from its 64-unit icon box so that the box's centre falls at
                // (56, 52), the middle of the 112-wide button.
                cairo_translate(c, 24, 20);
                combine(roundedRect(14, 28, 36, 28, 6), ringArrow(32, 28, 11, 6, M_PI, 2 * M_PI - 0.01))(c);
                cairo_restore(c);
            });
        });
    }
    set.add("ui/logo", kSheet, 720, 240, kCentre, logo);
    set.add("ui/spinner", kSheet, 96, 96, kCentre, [](cairo_t* cr) {
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            // Radius and opacity grow with i, from 4 and 0.3 to 10.3 and 0.93, forming a tail that
            // brightens clockwise. Neighbouring centres are about 23 apart, so even the two
            // largest dots, with radii of 9.4 and 10.3, do not overlap.
            drawShape(cr, circle(48 + std::cos(a) * 30, 48 + std::sin(a) * 30, 4 + i * 0.9), material(withAlpha(hex(0xffffff), 0.3 + i * 0.09)));
        }
    });
}

}  // namespace artgen
