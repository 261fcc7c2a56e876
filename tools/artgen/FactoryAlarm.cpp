// The backdrop of world 4's extra stage: the factory at night under an alarm. A near-black sky
// reddened from below by the works, a blood-red moon in haze, far stacks with blinking beacons,
// near halls with red-lit windows and hazard bands, and a foreground of girders and pipes. Same
// layer sizes as the world backdrops, so a level swaps one set for the other.
#include "Canvas.hpp"
#include "Drawers.hpp"

#include <string>

namespace artgen {
namespace {

constexpr int kWidth = 1024;
constexpr int kSkyHeight = 512, kFarHeight = 384, kNearHeight = 320, kNearBaseHeight = 64, kFrontHeight = 224;

const Color kSkyTop = hex(0x0c0812), kSkyMid = hex(0x2a0c1a), kSkyGlow = hex(0x8a1f24);
const Color kStack = hex(0x2b1322), kHall = hex(0x3d1a2a), kSteel = hex(0x1a0a12);
const Color kAlarm = hex(0xff3a2e), kWindow = hex(0xff7a4a);

/// Draws f at x and one layer width either side, so whatever crosses the seam wraps.
template <typename F>
void wrapped(F&& f) {
    for (double shift : {-double(kWidth), 0.0, double(kWidth)}) f(shift);
}

/// A warning beacon: a red lamp with its halo.
void beacon(cairo_t* cr, double x, double y, double r) {
    glow(cr, x, y, r * 5, withAlpha(kAlarm, 0.45));
    fillPath(cr, circle(x, y, r), kAlarm);
    fillPath(cr, circle(x - r * 0.3, y - r * 0.3, r * 0.4), hex(0xffd0c0, 0.9));
}

void alarmSky(cairo_t* cr) {
    // Black overhead, reddening down to the glow of the works along the horizon.
    const double band = kSkyHeight * 0.6;
    cairo_rectangle(cr, 0, 0, kWidth, band);
    verticalFill(cr, 0, band, kSkyTop, kSkyMid);
    cairo_rectangle(cr, 0, band, kWidth, kSkyHeight - band);
    verticalFill(cr, band, kSkyHeight, kSkyMid, kSkyGlow);
    // A few faint stars through the smoke, fewer and dimmer lower down.
    Rng rng(64);
    for (int i = 0; i < 40; ++i) {
        const double x = rng.range(0, kWidth), y = rng.range(0, kSkyHeight * 0.4);
        fillPath(cr, circle(x, y, rng.range(0.7, 1.6)), hex(0xffe4dc, 0.7 - y / kSkyHeight));
    }
    // Smoke banks drifting low over the works, lit red from beneath.
    for (int i = 0; i < 6; ++i) {
        const double x = 40 + i * 170.67, y = 300 + (i % 3) * 40, w = 260 - (i % 2) * 70;
        wrapped([&](double shift) {
            fillPath(cr, roundedRect(x + shift, y, w, 26, 13), hex(0x3a1420, 0.6));
            fillPath(cr, roundedRect(x + shift + 20, y + 18, w - 40, 8, 4), withAlpha(kSkyGlow, 0.55));
        });
    }
}

void alarmMoon(cairo_t* cr) {
    glow(cr, 128, 128, 127, hex(0xff5a3a, 0.4));
    fillPath(cr, circle(128, 128, 46), hex(0xe8644a));
    fillPath(cr, circle(112, 114, 8), hex(0xc84a3a));
    fillPath(cr, circle(146, 142, 6), hex(0xc84a3a));
    // haze across the disc
    fillPath(cr, roundedRect(60, 132, 136, 10, 5), hex(0x2a0c1a, 0.55));
}

void alarmFar(cairo_t* cr) {
    Rng rng(65);
    for (int i = 0; i < 8; ++i) {
        const double x = i * 128.0 + rng.range(0, 40), h = rng.range(180, 300), w = rng.range(26, 40);
        wrapped([&](double shift) {
            cairo_rectangle(cr, x + shift, kFarHeight - h, w, h + 4);
            verticalFill(cr, kFarHeight - h, kFarHeight, mix(kStack, kSkyGlow, 0.25), kStack);
            fillPath(cr, roundedRect(x + shift - 4, kFarHeight - h - 6, w + 8, 10, 3), darken(kStack, 0.2));
            beacon(cr, x + shift + w / 2, kFarHeight - h - 14, 4);
        });
    }
    for (int i = 0; i < 6; ++i) {
        const double x = i * 170.67 + 30, h = 90 + (i % 3) * 30, w = 140;
        wrapped([&](double shift) {
            cairo_rectangle(cr, x + shift, kFarHeight - h, w, h + 4);
            verticalFill(cr, kFarHeight - h, kFarHeight, darken(kStack, 0.05), darken(kStack, 0.3));
            for (double wx = x + 12; wx < x + w - 12; wx += 22)
                fillPath(cr, roundedRect(wx + shift, kFarHeight - h + 16, 10, 6, 1), withAlpha(kWindow, 0.5));
        });
    }
}

/// A hall with a saw-tooth roof, rows of red-lit windows and a hazard band.
void hall(cairo_t* cr, double x, double top, double w) {
    Material m = material(kHall);
    m.highlightAlpha = 0;
    drawShape(cr, [=](cairo_t* c) {
        cairo_move_to(c, x, kNearHeight + 4);
        cairo_line_to(c, x, top + 30);
        for (double tx = x; tx < x + w - 1; tx += w / 4) {
            cairo_line_to(c, tx + w / 4, top);
            cairo_line_to(c, tx + w / 4, top + 30);
        }
        cairo_line_to(c, x + w, kNearHeight + 4);
        cairo_close_path(c);
    }, m);
    for (double wy = top + 56; wy < kNearHeight - 40; wy += 34)
        for (double wx = x + 14; wx < x + w - 24; wx += 30)
            fillPath(cr, roundedRect(wx, wy, 16, 14, 2), withAlpha(kWindow, 0.75));
    hazardStripes(cr, x + 8, kNearHeight - 30, w - 16, 10);
}

void alarmNear(cairo_t* cr) {
    for (int i = 0; i < 4; ++i) {
        const double x = i * 256.0 + 20, top = 120 + (i % 2) * 40;
        wrapped([&](double shift) {
            hall(cr, x + shift, top, 200);
            beacon(cr, x + shift + 200 - 12, top - 8, 6);
        });
    }
}

/// Girders and pipes rising from the strip's bottom edge, dark against the level.
void alarmForeground(cairo_t* cr) {
    const Color dark = hex(0x12060c);
    for (int i = 0; i < 4; ++i) {
        const double x = 80 + i * 256.0;
        wrapped([&](double shift) {
            const double gx = x + shift;
            fillPath(cr, roundedRect(gx, 40, 22, kFrontHeight - 38, 3), dark);
            fillPath(cr, roundedRect(gx + 70, 70, 22, kFrontHeight - 68, 3), dark);
            for (double y = 60; y < kFrontHeight - 20; y += 44)
                strokeLine(cr, {{gx + 11, y}, {gx + 81, y + 30}}, dark, 6);
            fillPath(cr, roundedRect(gx + 120, kFrontHeight - 60, 110, 18, 9), dark);
            beacon(cr, gx + 11, 34, 5);
        });
    }
}

/// A warning lamp on a post, its red light on.
void alarmLamp(cairo_t* cr) {
    drawShape(cr, roundedRect(28, 40, 8, 134, 3), material(hex(0x4b5168)));
    drawShape(cr, roundedRect(16, 168, 32, 8, 3), material(hex(0x4b5168)));
    drawShape(cr, roundedRect(18, 18, 28, 26, 8), material(kAlarm));
    glow(cr, 32, 30, 30, withAlpha(kAlarm, 0.5));
    fillPath(cr, roundedRect(24, 22, 8, 8, 3), hex(0xffd8cc, 0.9));
}

}  // namespace

void drawFactoryAlarm(SpriteSet& set) {
    const std::string base = "bg/alarm/", sheet = "bg_alarm";
    struct Layer {
        const char* name;
        int height;
        void (*draw)(cairo_t*);
    };
    // The layers that tile sideways, each as wide as the world backdrops.
    const Layer layers[] = {
        {"sky", kSkyHeight, alarmSky},
        {"far", kFarHeight, alarmFar},
        {"near", kNearHeight, alarmNear},
        {"near_base", kNearBaseHeight, [](cairo_t* cr) {
             cairo_translate(cr, 0, kNearBaseHeight - kNearHeight);
             alarmNear(cr);
         }},
        {"foreground", kFrontHeight, alarmForeground},
    };
    for (const Layer& layer : layers) set.add(base + layer.name, sheet, kWidth, layer.height, Pivot{0, 0}, layer.draw, true);
    set.add(base + "moon", sheet, 256, 256, kCentre, alarmMoon);
    set.add("deco/alarm/lamp", sheet, 64, 180, kBottomCentre, alarmLamp);
}

}  // namespace artgen
