// Effects: dust puffs, hit flashes, explosions, sparkles, particle dots, the exit portal
// and the opening vortex. Frames grow and fade so each plays as a short burst.
#include "Drawers.hpp"
#include "Palette.hpp"

#include <cmath>
#include <string>

namespace artgen {
namespace {

// Turns small drawing functions of a progress value t into numbered sprites and animations. The
// frame helper spreads t evenly over the frames, and the puff, burst and swirl shapes use it, or a
// phase derived from it, to grow, turn or fade. One-shot effects run t from start to end, while
// the two spins scale it so that the last frame leads back into the first.
const std::string kSheet = "effects";

// Frame i gets t = i / (count - 1), so five frames see 0, 0.25, 0.5, 0.75 and 1. The sprites are
// named base/0, base/1 and so on, and the animation called base lists them in that order.
void frames(SpriteSet& set, const std::string& base, int count, int w, int h, const std::function<void(cairo_t*, double)>& draw) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        const std::string name = base + "/" + std::to_string(i);
        // A single frame gets t = 0, which avoids dividing zero by zero. The callback captures i
        // by reference, so it is valid only during this loop pass.
        set.add(name, kSheet, w, h, kCentre, [&](cairo_t* cr) { draw(cr, count == 1 ? 0.0 : double(i) / (count - 1)); });
        names.push_back(name);
    }
    set.addAnimation(base, names);
}

/// A cartoon puff: a cloud of merged circles that swells and thins out as t goes 0..1.
void puff(cairo_t* cr, double cx, double cy, double size, double t, Color c) {
    // Opaque up to the halfway point, then down to 0.1: t = 0.75 gives 0.55. The last frame
    // therefore remains faintly visible.
    const double alpha = t < 0.5 ? 1 : 1 - (t - 0.5) / 0.5 * 0.9;
    const Point offsets[] = {{-0.5, 0.15}, {0.5, 0.2}, {0, -0.25}, {-0.2, 0.35}, {0.3, 0.4}};
    // The circles move apart, from 0.5 to 1.2 times their offsets, while their radii fall to 45
    // percent, so the cloud breaks up as it widens.
    const double spread = 0.5 + t * 0.7;
    const double shrink = 1 - t * 0.55;
    PathFn cloud = [=](cairo_t* c2) {
        for (int i = 0; i < 5; ++i) {
            const double r = size * (0.46 - 0.05 * i) * shrink;
            ellipse(cx + offsets[i].x * size * spread, cy + offsets[i].y * size * spread * 0.7, r, r)(c2);
        }
    };
    Material m = material(c);
    m.outlineColor = darken(c, 0.4);
    m.shadeDepth = 0.2;
    // The cloud is drawn opaque into a group and faded once as a whole. Fading its fill and
    // outline separately would let the layers show through each other.
    cairo_push_group(cr);
    drawUnion(cr, cloud, m);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

// Builds a star by alternating outer points at r with inner ones at 0.45 r. Seven rays make 14
// points, about 25.7 degrees apart; rotation is in radians.
void burst(cairo_t* cr, double cx, double cy, double r, int rays, Color c, double rotation) {
    std::vector<Point> pts;
    for (int i = 0; i < rays * 2; ++i) {
        const double a = rotation + i * M_PI / rays;
        const double rr = i % 2 ? r * 0.45 : r;
        pts.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
    }
    Material m = flatMaterial(c);
    // The outline has its own colour, which would not fade along with a translucent c.
    m.outline = false;
    drawShape(cr, polygon(pts), m);
}

/// The spinning swirl shared by the portal and the vortex: arms of light around a bright core.
void swirl(cairo_t* cr, double cx, double cy, double r, double phase, Color outer, Color inner, Color core, int arms) {
    glow(cr, cx, cy, r * 1.15, withAlpha(outer, 0.7));
    Material disc = material(outer);
    disc.highlightAlpha = 0.2;
    drawShape(cr, circle(cx, cy, r * 0.92), disc);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r * 0.92, 0, 2 * M_PI);
    // The arms reach 0.95 r and are stroked with round caps, so without the clip they would stick
    // out of the disc, whose radius is 0.92 r.
    cairo_clip(cr);
    for (int a = 0; a < arms; ++a) {
        const double base = phase + a * 2 * M_PI / arms;
        cairo_new_path(cr);
        for (int k = 0; k <= 24; ++k) {
            const double t = k / 24.0;
            const double ang = base + t * 2.6;
            // Over its length an arm turns 2.6 radians, about 149 degrees, while its radius grows
            // from 0.1 r to 0.95 r, which makes the spiral.
            const double rr = r * (0.1 + 0.85 * t);
            cairo_line_to(cr, cx + std::cos(ang) * rr, cy + std::sin(ang) * rr);
        }
        cairo_set_source_rgba(cr, inner.r, inner.g, inner.b, 0.85);
        cairo_set_line_width(cr, r * 0.16);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // Lifts the clip before the rim is stroked, since the outer half of the rim lies outside the
    // disc.
    cairo_restore(cr);
    glow(cr, cx, cy, r * 0.45, withAlpha(core, 0.95));
    fillPath(cr, circle(cx, cy, r * 0.14), withAlpha(hex(0xffffff), 0.95));
    // A bright rim reads as the edge of an opening rather than a ball.
    strokePath(cr, circle(cx, cy, r * 0.92), outlineColor(), kOutlineWidth + r * 0.16);
    // Narrower than the dark stroke beneath it, so a dark edge shows on both sides: for r = 52 the
    // widths are 5.2 and 11.3, leaving about 3 pixels each way.
    strokePath(cr, circle(cx, cy, r * 0.92), lighten(inner, 0.3), r * 0.1);
}

}  // namespace

// Adds animated effects through the frame helper, and the particles as single sprites without an
// animation. The numbers in the callbacks are pixels of the canvas size passed beside them.
void drawEffects(SpriteSet& set) {
    frames(set, "fx/dust", 5, 64, 48, [](cairo_t* cr, double t) { puff(cr, 32, 28, 22, t, hex(0xfff4e4)); });
    frames(set, "fx/smoke", 5, 96, 96, [](cairo_t* cr, double t) { puff(cr, 48, 50, 36, t, hex(0xc8c0d8)); });
    frames(set, "fx/hit_flash", 3, 64, 64, [](cairo_t* cr, double t) {
        glow(cr, 32, 32, 31 * (1 - t * 0.3), withAlpha(hex(0xfff4c0), 0.9 - t * 0.5));
        burst(cr, 32, 32, 28 * (0.7 + t * 0.4), 7, withAlpha(hex(0xffe066), 1 - t * 0.4), t * 0.5);
        burst(cr, 32, 32, 18 * (0.7 + t * 0.4), 7, withAlpha(hex(0xffffff), 1 - t * 0.4), t * 0.5 + 0.3);
    });
    // Fire hands over to smoke. With t = i / 6, frames 0 and 1 show fire alone, frames 2 to 4 show
    // both, and frames 5 and 6 show smoke alone.
    frames(set, "fx/explosion", 7, 128, 128, [](cairo_t* cr, double t) {
        const double grow = 0.45 + t * 0.7;
        // Rescales the remaining time to 0..1 so the smoke goes through its whole swell and fade.
        if (t > 0.25) puff(cr, 64, 60, 50, (t - 0.25) / 0.75, hex(0x8a80a0));
        if (t < 0.7) {
            const double fade = 1 - t / 0.7;
            glow(cr, 64, 64, 62 * grow, withAlpha(hex(0xffd060), 0.9 * fade));
            burst(cr, 64, 64, 54 * grow, 9, withAlpha(hex(0xff5a2a), fade), t * 0.6);
            burst(cr, 64, 64, 40 * grow, 7, withAlpha(hex(0xffb02e), fade), -t * 0.6);
            fillPath(cr, circle(64, 64, 22 * grow * fade), withAlpha(hex(0xfff4c0), fade));
        }
    });
    frames(set, "fx/sparkle", 4, 48, 48, [](cairo_t* cr, double t) {
        // s goes through about 0.45, 0.98, 0.78 and 0, so the main star flares early and is gone
        // in the last frame, where the small star is at its largest.
        const double s = std::sin((t * 0.85 + 0.15) * M_PI);
        glow(cr, 24, 24, 20 * s, withAlpha(hex(0xfff4c0), 0.8));
        sparkleStar(cr, 24, 24, 20 * s, hex(0xffffff));
        sparkleStar(cr, 38, 12, 7 * (1 - s * 0.5), hex(0xfff0a0));
    });
    frames(set, "fx/charge", 4, 96, 96, [](cairo_t* cr, double t) {
        const Color c = colors::weapon[2];
        glow(cr, 48, 48, 46, withAlpha(c, 0.5 + t * 0.3));
        for (int i = 0; i < 3; ++i) {
            const double r = 44 * std::fmod(1 - t + i / 3.0, 1.0) + 6;
            strokePath(cr, circle(48, 48, r), withAlpha(lighten(c, 0.5), 0.9), 3);
        }
        fillPath(cr, circle(48, 48, 8 + 4 * t), hex(0xffffff));
    });
    set.add("fx/particle/dot", kSheet, 16, 16, kCentre, [](cairo_t* cr) { glow(cr, 8, 8, 8, hex(0xffffff)); });
    set.add("fx/particle/star", kSheet, 24, 24, kCentre, [](cairo_t* cr) { sparkleStar(cr, 12, 12, 11, hex(0xffffff)); });
    set.add("fx/particle/puff", kSheet, 24, 24, kCentre, [](cairo_t* cr) {
        Material m = material(hex(0xffffff));
        m.outlineColor = hex(0xb8b0c8);
        drawShape(cr, circle(12, 12, 9), m);
    });
    set.add("fx/particle/leaf", kSheet, 24, 16, kCentre, [](cairo_t* cr) {
        drawShape(cr, smoothClosed({{3, 8}, {12, 2}, {21, 8}, {12, 14}}), material(hex(0x8fe05a)));
    });

    frames(set, "portal/spin", 8, 128, 128, [](cairo_t* cr, double t) {
        // t * 7 / 8 equals i / 8, so the arms turn 15 degrees per frame. After eight frames that
        // makes 120 degrees, the spacing of three arms, and the loop closes without a repeated
        // frame.
        swirl(cr, 64, 64, 52, -t * 2 * M_PI * 7 / 8 / 3, hex(0x2bb8d8), hex(0xa8fff0), hex(0xe8fffa), 3);
        for (int i = 0; i < 4; ++i) {
            const double a = t * 2 * M_PI * 7 / 8 + i * M_PI / 2;
            sparkleStar(cr, 64 + std::cos(a) * 58, 64 + std::sin(a) * 58, 6, hex(0xffffff));
        }
    });
    frames(set, "vortex/spin", 8, 160, 160, [](cairo_t* cr, double t) {
        // The same seamless loop for four arms: 11.25 degrees per frame adds up to 90. The
        // positive phase turns it the opposite way to the portal.
        swirl(cr, 80, 80, 66, t * 2 * M_PI * 7 / 8 / 4, hex(0x7a3fd8), hex(0xff8ae8), hex(0xffd8f8), 4);
    });
}

}  // namespace artgen
