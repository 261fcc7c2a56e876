// Level mechanisms and hazards: checkpoints, spikes, water, platforms, switches, gates,
// crates and boxes, bouncers and the traps. Hazards carry red and hazard stripes.
#include "Drawers.hpp"
#include "Palette.hpp"

#include <cmath>
#include <string>

namespace artgen {
namespace {

// Sheet name passed with each sprite added below; the unnamed namespace keeps it private to this
// file, so the kSheet in Pickups.cpp can hold another value.
const std::string kSheet = "mechanisms";
// Used for the spike bases, the saw hub and the mine light. The closed lock spells out the same
// value as a literal, so a change here has to be repeated there.
const Color kHazard = hex(0xff3d5a);

// Paints back to front: glow, foot, pole, cloth, knob. Wave runs from -1 to 1 and moves only the
// cloth points away from the pole; the two at x 23 stay put, so the cloth remains attached. At
// wave 0.87 the upper middle point drops from 16 to about 19.5 while the upper far corner rises
// from 22 to about 19.4.
void flag(cairo_t* cr, bool lit, double wave) {
    const Color cloth = lit ? hex(0x3fe08a) : hex(0xb8b2c8);
    if (lit) glow(cr, 40, 36, 34, withAlpha(hex(0x8affb8), 0.8));
    drawShape(cr, roundedRect(12, 118, 40, 10, 4), material(colors::steelDark));
    drawShape(cr, roundedRect(17, 14, 7, 108, 3.5), material(colors::steel));
    PathFn cloth_ = smoothClosed({{23, 18}, {38, 16 + 4 * wave}, {58, 22 - 3 * wave}, {56, 36 + 3 * wave}, {40, 42 - 3 * wave}, {23, 44}});
    drawShape(cr, cloth_, material(cloth));
    drawShape(cr, circle(20.5, 12, 6), material(lit ? colors::gold : colors::steel));
    if (lit) sparkleStar(cr, 50, 12, 6, hex(0xffffff));
}

void crate(cairo_t* cr) {
    drawShape(cr, roundedRect(3, 3, 58, 58, 6), material(colors::wood));
    const Color plank = darken(colors::wood, 0.35);
    drawShape(cr, roundedRect(9, 9, 46, 46, 3), material(lighten(colors::wood, 0.1)));
    // The brace is stroked twice along the same line, 7 wide in dark and then 3 wide in light,
    // which leaves a dark rim of 2 on either side. Both strokes need the same end points.
    strokeLine(cr, {{12, 52}, {52, 12}}, plank, 7);
    strokeLine(cr, {{12, 52}, {52, 12}}, lighten(colors::wood, 0.2), 3);
    for (Point p : {Point{8, 8}, Point{56, 8}, Point{8, 56}, Point{56, 56}}) fillPath(cr, circle(p.x, p.y, 2.2), plank);
}

void metalBox(cairo_t* cr) {
    drawShape(cr, roundedRect(3, 3, 58, 58, 8), material(colors::steel));
    drawShape(cr, roundedRect(12, 12, 40, 40, 5), material(lighten(colors::steel, 0.15)));
    for (Point p : {Point{8, 8}, Point{56, 8}, Point{8, 56}, Point{56, 56}}) fillPath(cr, circle(p.x, p.y, 2.5), colors::steelDark);
    strokeLine(cr, {{20, 32}, {44, 32}}, colors::steelDark, 3);
    strokeLine(cr, {{32, 20}, {32, 44}}, colors::steelDark, 3);
}

void coinBox(cairo_t* cr) {
    glow(cr, 32, 32, 32, withAlpha(hex(0xffe27a), 0.5));
    drawShape(cr, roundedRect(3, 3, 58, 58, 8), material(hex(0xffa92e)));
    strokePath(cr, roundedRect(9, 9, 46, 46, 5), darken(hex(0xffa92e), 0.3), 2);
    drawShape(cr, circle(32, 32, 13), material(colors::gold));
    fillPath(cr, roundedRect(29, 24, 6, 16, 2), colors::goldDark);
}

void bouncer(cairo_t* cr, double compress) {
    const double top = 22 + compress * 14;
    drawShape(cr, roundedRect(6, 50, 52, 12, 5), material(colors::steelDark));
    cairo_new_path(cr);
    const double h = 50 - (top + 8);
    // Seven evenly spaced points alternate between x 18 and x 46. With the path just emptied, the
    // first cairo_line_to acts as a move, so no separate starting point is needed.
    for (int i = 0; i <= 6; ++i) cairo_line_to(cr, 32 + (i % 2 ? 14 : -14), top + 8 + h * i / 6);
    strokeCurrentPath(cr, outlineColor(), 7);
    // The same zigzag is built again for the light 3-wide stroke on top of the dark 7-wide one.
    // The two loops must stay identical, or the spring slides off its outline.
    cairo_new_path(cr);
    for (int i = 0; i <= 6; ++i) cairo_line_to(cr, 32 + (i % 2 ? 14 : -14), top + 8 + h * i / 6);
    strokeCurrentPath(cr, hex(0xd8dde8), 3);
    drawShape(cr, roundedRect(4, top, 56, 12, 6), material(hex(0xff4d8a)));
    fillPath(cr, roundedRect(14, top + 3, 16, 3, 1.5), withAlpha(hex(0xffffff), 0.7));
}

// Moves the origin to the middle of the 96 by 96 cell and turns it, so the shapes below use
// coordinates around 0, 0. The transform is not restored here: anything drawn afterwards on the
// same context is shifted and turned too, unless the caller saves and restores it.
void saw(cairo_t* cr, double phase) {
    cairo_translate(cr, 48, 48);
    cairo_rotate(cr, phase);
    std::vector<Point> teeth;
    // 24 points, 15 degrees apart, alternate between radius 44 and 34, giving 12 teeth. The
    // outline therefore repeats every 30 degrees.
    for (int i = 0; i < 24; ++i) {
        const double a = i * M_PI / 12;
        const double r = i % 2 ? 34 : 44;
        teeth.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    drawShape(cr, polygon(teeth), material(hex(0xd8dde8)));
    drawShape(cr, circle(0, 0, 24), material(kHazard));
    drawShape(cr, circle(0, 0, 7), material(colors::steelDark));
}

}  // namespace

void drawMechanisms(SpriteSet& set) {
    set.add("mech/checkpoint/unlit", kSheet, 64, 128, kBottomCentre, [](cairo_t* cr) { flag(cr, false, 0); });
    std::vector<std::string> lit;
    for (int i = 0; i < 3; ++i) {
        const std::string name = "mech/checkpoint/lit/" + std::to_string(i);
        set.add(name, kSheet, 64, 128, kBottomCentre, [i](cairo_t* cr) { flag(cr, true, std::sin(i * 2 * M_PI / 3)); });
        lit.push_back(name);
    }
    set.addAnimation("mech/checkpoint/lit", lit);

    set.add("mech/spikes", kSheet, 64, 32, kBottomCentre, [](cairo_t* cr) {
        drawShape(cr, roundedRect(1, 24, 62, 8, 3), material(colors::steelDark));
        for (int i = 0; i < 4; ++i) {
            const double x = 8 + i * 16;
            PathFn spike = polygon({{x - 7, 26}, {x, 3}, {x + 7, 26}});
            drawShape(cr, spike, material(hex(0xe8ecf4)));
            cairo_save(cr);
            cairo_new_path(cr);
            spike(cr);
            cairo_clip(cr);
            fillPath(cr, roundedRect(x - 8, 18, 16, 10, 0), kHazard);
            cairo_restore(cr);
            strokePath(cr, spike, outlineColor(), kOutlineWidth);
        }
    });
    std::vector<std::string> water;
    for (int i = 0; i < 4; ++i) {
        const std::string name = "mech/water/surface/" + std::to_string(i);
        set.add(name, kSheet, 64, 32, kBottomCentre, [i](cairo_t* cr) {
            const double phase = i * M_PI / 2;
            cairo_new_path(cr);
            cairo_move_to(cr, 0, 32);
            for (int x = 0; x <= 64; x += 2) cairo_line_to(cr, x, 12 + 4 * std::sin(x * 2 * M_PI / 64 + phase));
            cairo_line_to(cr, 64, 32);
            cairo_close_path(cr);
            setColor(cr, hex(0x3fa8e8, 0.72));
            cairo_fill(cr);
            cairo_new_path(cr);
            for (int x = 0; x <= 64; x += 2) cairo_line_to(cr, x, 12 + 4 * std::sin(x * 2 * M_PI / 64 + phase));
            strokeCurrentPath(cr, hex(0xe8fbff), 3);
            fillPath(cr, ellipse(20 + 10 * std::sin(phase), 22, 6, 1.5), hex(0xffffff, 0.5));
        });
        water.push_back(name);
    }
    set.addAnimation("mech/water/surface", water);
    set.add("mech/water/body", kSheet, 64, 64, kCentre, [](cairo_t* cr) {
        setColor(cr, hex(0x3fa8e8, 0.72));
        cairo_paint(cr);
    }, true);

    set.add("mech/platform_moving", kSheet, 192, 40, kCentre, [](cairo_t* cr) {
        drawShape(cr, roundedRect(3, 4, 186, 24, 10), material(colors::wood));
        for (double x : {48.0, 96.0, 144.0}) strokeLine(cr, {{x, 8}, {x, 24}}, darken(colors::wood, 0.35), 2);
        for (double x : {3.0, 165.0}) drawShape(cr, roundedRect(x, 2, 24, 28, 8), material(colors::steel));
        drawShape(cr, roundedRect(70, 24, 52, 12, 5), material(colors::steelDark));
        hazardStripes(cr, 74, 27, 44, 6);
    });
    for (int on = 0; on < 2; ++on) {
        set.add(std::string("mech/switch/") + (on ? "on" : "off"), kSheet, 64, 32, kBottomCentre, [on](cairo_t* cr) {
            if (on) glow(cr, 32, 22, 30, withAlpha(hex(0x8affb8), 0.8));
            drawShape(cr, roundedRect(14, on ? 20 : 10, 36, 16, 6), material(on ? hex(0x3fe08a) : hex(0xff4d6d)));
            drawShape(cr, roundedRect(3, 22, 58, 10, 4), material(colors::steelDark));
        });
        set.add(std::string("mech/target/") + (on ? "on" : "off"), kSheet, 48, 64, kBottomCentre, [on](cairo_t* cr) {
            drawShape(cr, roundedRect(20, 40, 8, 22, 3), material(colors::steelDark));
            if (on) glow(cr, 24, 24, 24, withAlpha(hex(0x8affb8), 0.8));
            drawShape(cr, circle(24, 24, 19), material(hex(0xffffff)));
            drawShape(cr, circle(24, 24, 12), material(on ? hex(0x3fe08a) : hex(0xff4d6d)));
            fillPath(cr, circle(24, 24, 5), hex(0xffffff));
        });
        set.add(std::string("mech/lock/") + (on ? "open" : "closed"), kSheet, 32, 32, kCentre, [on](cairo_t* cr) {
            glow(cr, 16, 16, 16, withAlpha(on ? hex(0x8affb8) : hex(0xff8a9a), 0.9));
            drawShape(cr, circle(16, 16, 9), material(on ? hex(0x3fe08a) : hex(0xff3d5a)));
        });
    }
    set.add("mech/gate", kSheet, 64, 192, kBottomCentre, [](cairo_t* cr) {
        drawShape(cr, roundedRect(4, 4, 56, 186, 8), material(hex(0x5a4f8a)));
        for (double x : {16.0, 32.0, 48.0}) drawShape(cr, roundedRect(x - 4, 10, 8, 172, 4), material(colors::steel));
        for (double y : {30.0, 96.0, 162.0}) drawShape(cr, roundedRect(8, y - 5, 48, 10, 4), material(colors::steelDark));
        hazardStripes(cr, 8, 178, 48, 8);
    });
    set.add("mech/crate", kSheet, 64, 64, kCentre, crate);
    set.add("mech/metal_box", kSheet, 64, 64, kCentre, metalBox);
    set.add("mech/coin_box", kSheet, 64, 64, kCentre, coinBox);
    set.add("mech/rock", kSheet, 64, 64, kCentre, [](cairo_t* cr) {
        drawShape(cr, smoothClosed({{8, 52}, {6, 30}, {20, 10}, {42, 8}, {58, 26}, {58, 52}, {32, 60}}), material(hex(0x9a8fb0)));
        strokeLine(cr, {{22, 22}, {30, 32}, {26, 44}}, darken(hex(0x9a8fb0), 0.4), 2.5);
        strokeLine(cr, {{30, 32}, {44, 36}}, darken(hex(0x9a8fb0), 0.4), 2.5);
    });
    std::vector<std::string> bounce;
    const double compression[] = {0.0, 1.0, -0.6};
    const char* states[] = {"idle", "compressed", "extended"};
    for (int i = 0; i < 3; ++i) {
        const std::string name = std::string("mech/bouncer/") + states[i];
        const double c = compression[i];
        set.add(name, kSheet, 64, 64, kBottomCentre, [c](cairo_t* cr) { bouncer(cr, c); });
        bounce.push_back(name);
    }
    set.addAnimation("mech/bouncer/bounce", {bounce[1], bounce[2], bounce[0]});

    set.add("mech/thorn_block", kSheet, 64, 64, kCentre, [](cairo_t* cr) {
        drawShape(cr, roundedRect(3, 3, 58, 58, 8), material(hex(0x6a5a8a)));
        hazardStripes(cr, 10, 27, 44, 10);
        strokePath(cr, roundedRect(10, 27, 44, 10, 0), outlineColor(), 2);
    });
    set.add("mech/thorn", kSheet, 64, 32, kBottomCentre, [](cairo_t* cr) {
        for (double x : {16.0, 32.0, 48.0}) {
            drawShape(cr, polygon({{x - 8, 31}, {x, 3}, {x + 8, 31}}), material(hex(0xe8ecf4)));
        }
    });
    std::vector<std::string> bolt;
    for (int i = 0; i < 2; ++i) {
        const std::string name = "mech/lightning/" + std::to_string(i);
        set.add(name, kSheet, 64, 192, kCentre, [i](cairo_t* cr) {
            glow(cr, 32, 96, 60, withAlpha(hex(0xb8e8ff), 0.5));
            std::vector<Point> pts;
            for (int k = 0; k <= 8; ++k) pts.push_back({32 + ((k + i) % 2 ? 12.0 : -12.0) * (k % 3 ? 1 : 0.4), 4 + k * 23.0});
            strokeLine(cr, pts, hex(0x6ad0ff), 12);
            strokeLine(cr, pts, hex(0xffffff), 5);
        });
        bolt.push_back(name);
    }
    set.addAnimation("mech/lightning", bolt);
    for (int open = 0; open < 2; ++open)
        set.add(std::string("mech/hatch/") + (open ? "open" : "closed"), kSheet, 96, 40, kCentre, [open](cairo_t* cr) {
            drawShape(cr, roundedRect(3, 4, 90, 20, 6), material(colors::steelDark));
            if (open) {
                fillPath(cr, roundedRect(22, 10, 52, 10, 3), outlineColor());
                drawShape(cr, polygon({{20, 20}, {30, 20}, {24, 38}}), material(colors::steel));
                drawShape(cr, polygon({{66, 20}, {76, 20}, {72, 38}}), material(colors::steel));
            } else {
                hazardStripes(cr, 22, 10, 52, 10);
            }
        });
    set.add("mech/mine", kSheet, 48, 32, kBottomCentre, [](cairo_t* cr) {
        drawShape(cr, ellipse(24, 22, 20, 9), material(hex(0x4a4360)));
        drawShape(cr, roundedRect(19, 6, 10, 10, 3), material(colors::steelDark));
        glow(cr, 24, 7, 9, withAlpha(kHazard, 0.9));
        fillPath(cr, circle(24, 7, 3), hex(0xffd0d8));
    });
    set.add("mech/bridge_plank", kSheet, 64, 24, kCentre, [](cairo_t* cr) {
        drawShape(cr, roundedRect(3, 4, 58, 16, 5), material(colors::wood));
        strokeLine(cr, {{12, 12}, {52, 12}}, darken(colors::wood, 0.25), 2);
        for (double x : {9.0, 55.0}) fillPath(cr, circle(x, 12, 2.5), darken(colors::wood, 0.5));
    });
    set.add("mech/crumble_block", kSheet, 64, 64, kCentre, [](cairo_t* cr) {
        drawShape(cr, roundedRect(3, 3, 58, 58, 6), material(hex(0xc8a878)));
        const Color crack = darken(hex(0xc8a878), 0.45);
        strokeLine(cr, {{14, 3}, {24, 20}, {18, 34}, {30, 46}, {28, 61}}, crack, 2.5);
        strokeLine(cr, {{24, 20}, {44, 26}, {52, 14}}, crack, 2.5);
        strokeLine(cr, {{44, 26}, {46, 44}, {61, 50}}, crack, 2.5);
    });
    set.add("mech/debris", kSheet, 32, 32, kCentre, [](cairo_t* cr) {
        drawShape(cr, polygon({{4, 12}, {18, 4}, {28, 14}, {22, 28}, {8, 26}}), material(hex(0xc8a878)));
    });
    std::vector<std::string> sawFrames;
    for (int i = 0; i < 2; ++i) {
        const std::string name = "mech/saw/" + std::to_string(i);
        set.add(name, kSheet, 96, 96, kCentre, [i](cairo_t* cr) { saw(cr, i * M_PI / 24); });
        sawFrames.push_back(name);
    }
    set.addAnimation("mech/saw", sawFrames);
    set.add("mech/wheel", kSheet, 128, 128, kCentre, [](cairo_t* cr) {
        drawShape(cr, circle(64, 64, 58), material(colors::wood));
        drawShape(cr, circle(64, 64, 44), material(lighten(colors::wood, 0.25)));
        for (int i = 0; i < 3; ++i) {
            const double a = i * M_PI / 3;
            strokeLine(cr, {{64 - std::cos(a) * 44, 64 - std::sin(a) * 44}, {64 + std::cos(a) * 44, 64 + std::sin(a) * 44}},
                       darken(colors::wood, 0.35), 8);
        }
        drawShape(cr, circle(64, 64, 12), material(colors::steel));
    });
    set.add("mech/extendable", kSheet, 128, 32, kCentre, [](cairo_t* cr) {
        drawShape(cr, roundedRect(3, 4, 122, 24, 6), material(colors::steel));
        hazardStripes(cr, 10, 10, 108, 12);
        strokePath(cr, roundedRect(10, 10, 108, 12, 0), outlineColor(), 2);
    });
    // The extending ground piece in its three looks: sunk into its housing, half out, fully out.
    const char* reach[] = {"retracted", "half", "out"};
    for (int i = 0; i < 3; ++i) {
        set.add(std::string("mech/extendable/") + reach[i], kSheet, 128, 64, kBottomCentre, [i](cairo_t* cr) {
            const double top = 40 - i * 18;
            if (i > 0) {
                drawShape(cr, roundedRect(6, top, 116, 58 - top, 6), material(colors::steel));
                hazardStripes(cr, 12, top + 5, 104, 10);
                strokePath(cr, roundedRect(12, top + 5, 104, 10, 0), outlineColor(), 2);
            }
            drawShape(cr, roundedRect(2, 46, 124, 16, 5), material(colors::steelDark));
            for (double x : {16.0, 64.0, 112.0}) fillPath(cr, circle(x, 54, 3), darken(colors::steelDark, 0.4));
        });
    }
    // A plank that turns about its middle: the hub shows where it pivots.
    set.add("mech/platform_turning", kSheet, 256, 48, kCentre, [](cairo_t* cr) {
        drawShape(cr, roundedRect(3, 8, 250, 28, 12), material(colors::wood));
        for (double x : {48.0, 96.0, 160.0, 208.0}) strokeLine(cr, {{x, 12}, {x, 32}}, darken(colors::wood, 0.35), 2);
        for (double x : {3.0, 229.0}) drawShape(cr, roundedRect(x, 6, 24, 32, 8), material(colors::steel));
        drawShape(cr, circle(128, 22, 15), material(colors::steelDark));
        drawShape(cr, circle(128, 22, 6), material(colors::steel));
    });
    // The carrier: a cradle that hangs from its arm and takes the character along upright.
    set.add("mech/carrier", kSheet, 160, 64, kCentre, [](cairo_t* cr) {
        strokeLine(cr, {{80, 4}, {80, 34}}, outlineColor(), 8);
        strokeLine(cr, {{80, 4}, {80, 34}}, colors::steel, 4);
        drawShape(cr, circle(80, 8, 7), material(colors::steelDark));
        drawShape(cr, roundedRect(4, 32, 152, 24, 10), material(hex(0x4fb0c8)));
        hazardStripes(cr, 20, 40, 120, 8);
        strokePath(cr, roundedRect(20, 40, 120, 8, 0), outlineColor(), 2);
    });
    // The arm a spinner turns: a hub with four spokes.
    set.add("mech/spinner", kSheet, 192, 192, kCentre, [](cairo_t* cr) {
        for (int i = 0; i < 4; ++i) {
            const double a = i * M_PI / 2;
            const Point tip{96 + std::cos(a) * 84, 96 + std::sin(a) * 84};
            strokeLine(cr, {{96, 96}, tip}, outlineColor(), 14);
            strokeLine(cr, {{96, 96}, tip}, colors::steel, 9);
            drawShape(cr, circle(tip.x, tip.y, 8), material(colors::steelDark));
        }
        drawShape(cr, circle(96, 96, 24), material(hex(0x5a4f8a)));
        drawShape(cr, circle(96, 96, 9), material(colors::steel));
    });
    // The indicator that shows whether its mechanism runs: a lamp in a small housing.
    for (int on = 0; on < 2; ++on)
        set.add(std::string("mech/indicator/") + (on ? "on" : "off"), kSheet, 48, 48, kCentre, [on](cairo_t* cr) {
            if (on) glow(cr, 24, 24, 24, withAlpha(hex(0xffe27a), 0.9));
            drawShape(cr, roundedRect(6, 6, 36, 36, 9), material(colors::steelDark));
            drawShape(cr, circle(24, 24, 11), material(on ? hex(0xffd23f) : hex(0x5c5670)));
            if (on) fillPath(cr, circle(20, 20, 3.5), hex(0xffffff, 0.8));
        });
    // A lock's lamp, drawn pale so the gate's tint shows its state.
    set.add("mech/lamp", kSheet, 40, 40, kCentre, [](cairo_t* cr) {
        glow(cr, 20, 20, 20, withAlpha(hex(0xffffff), 0.7));
        drawShape(cr, circle(20, 20, 12), material(hex(0xf4f4f8)));
        fillPath(cr, circle(16, 16, 4), hex(0xffffff));
    });
    // The gate's housing: a column above the doorway that the raised door slides up into, with
    // a panel at its foot where the lock lamps sit.
    set.add("mech/gate_frame", kSheet, 96, 224, kBottomCentre, [](cairo_t* cr) {
        drawShape(cr, roundedRect(6, 4, 84, 218, 10), material(hex(0x3e3760)));
        for (double y : {24.0, 80.0, 136.0}) {
            for (double x : {16.0, 80.0}) fillPath(cr, circle(x, y, 3.5), darken(hex(0x3e3760), 0.45));
        }
        drawShape(cr, roundedRect(14, 168, 68, 40, 8), material(colors::steelDark));
        hazardStripes(cr, 10, 210, 76, 8);
    });
    set.add("mech/trapdoor", kSheet, 128, 24, kCentre, [](cairo_t* cr) {
        drawShape(cr, roundedRect(3, 3, 122, 18, 5), material(colors::wood));
        for (double x : {24.0, 104.0}) drawShape(cr, roundedRect(x - 8, 5, 16, 14, 3), material(colors::steelDark));
    });
}

}  // namespace artgen
