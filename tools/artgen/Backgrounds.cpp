// Parallax layers for each world: a sky, far shapes, near shapes and a foreground strip. Every
// layer tiles horizontally: shapes use whole periods of the width or are drawn wrapped.
#include "Drawers.hpp"
#include "Palette.hpp"

#include <cmath>
#include <string>

namespace artgen {
namespace {

constexpr int kSkyW = 1024, kSkyH = 512;
constexpr int kLayerW = 1024;
constexpr int kFarH = 384, kNearH = 320, kNearBaseH = 64, kFrontH = 224;

/// A seamless skyline: a sum of sines with whole periods across the width.
struct Ridge {
    double base;
    // The number of periods must be whole. Only then is at(0) equal to at(width), and the left and
    // right edges of the tile meet.
    std::vector<std::array<double, 3>> harmonics;  // periods across the width, amplitude, phase

    // The result is a y coordinate that grows downwards, so a smaller value is a higher hill.
    double at(double x, double width) const {
        double y = base;
        for (const auto& h : harmonics) y += h[1] * std::sin(2 * M_PI * h[0] * x / width + h[2]);
        return y;
    }
};

// The amplitude limit halves with each entry, so earlier periods shape the ridge and later ones
// add detail. An amplitude of 40 with three periods gives limits of 40, 20 and 10, so a ridge with
// base 170 stays between 100 and 240.
Ridge randomRidge(unsigned seed, double base, double amplitude, std::initializer_list<int> periods) {
    Rng rng(seed);
    Ridge r{base, {}};
    double a = amplitude;
    for (int p : periods) {
        // The braces fix the evaluation from left to right, so the amplitude is drawn before the
        // phase. Swapping the two draws would change the ridges for the same seeds.
        r.harmonics.push_back({double(p), a * rng.range(0.6, 1.0), rng.range(0, 2 * M_PI)});
        a *= 0.5;
    }
    return r;
}

// Leaves the closed path current for the caller to fill. It runs 4 pixels past the sides and the
// bottom, so that only the top edge shows inside the image and no outline appears at the seam.
void ridgePath(cairo_t* cr, int width, int height, const std::function<double(double)>& top) {
    cairo_new_path(cr);
    cairo_move_to(cr, -4, height + 4);
    for (double x = -4; x <= width + 4; x += 2) cairo_line_to(cr, x, top(x));
    cairo_line_to(cr, width + 4, height + 4);
    cairo_close_path(cr);
}

/// Draws `draw` at x, and again one width to either side, so it wraps across the seam.
void wrapped(cairo_t* cr, double width, const std::function<void(double)>& draw) {
    // The callback runs three times and has to draw the same thing each time, so random values
    // must be drawn before the call. The context is already moved by the shift: a callback that
    // also added its argument would move the shape twice.
    for (double shift : {-width, 0.0, width}) {
        cairo_save(cr);
        cairo_translate(cr, shift, 0);
        draw(shift);
        cairo_restore(cr);
    }
}

// Everything is scaled by s around (x, y), the centre of the left puff. The cloud reaches from x -
// 26s to x + 88s, so at x 60 and scale 1 it covers 34 to 148.
void cloud(cairo_t* cr, double x, double y, double s, Color c, Color shade) {
    PathFn puffs = [=](cairo_t* c2) {
        circle(x, y, 26 * s)(c2);
        circle(x + 30 * s, y - 12 * s, 32 * s)(c2);
        circle(x + 64 * s, y, 24 * s)(c2);
        roundedRect(x - 20 * s, y - 4 * s, 104 * s, 28 * s, 14 * s)(c2);
    };
    Material m = material(c);
    m.shade = shade;
    m.outline = false;
    m.shadeDepth = 0.22;
    m.highlightAlpha = 0;
    drawShape(cr, puffs, m);
}

void sky(cairo_t* cr, const WorldPalette& w, int world) {
    cairo_rectangle(cr, 0, 0, kSkyW, kSkyH);
    verticalFill(cr, 0, kSkyH, w.skyTop, w.skyBottom);
    // Seeded from the world number, so each world has its own sequence; only the last two branches
    // draw from it.
    Rng rng(world * 31 + 5);
    switch (world) {
        case 0:
            wrapped(cr, kSkyW, [&](double) {
                cloud(cr, 60, 140, 1.0, hex(0xffffff, 0.95), hex(0xd8ecfa));
                cloud(cr, 330, 250, 0.7, hex(0xffffff, 0.9), hex(0xd8ecfa));
                cloud(cr, 600, 110, 0.8, hex(0xffffff, 0.95), hex(0xd8ecfa));
                cloud(cr, 860, 300, 0.55, hex(0xffffff, 0.85), hex(0xd8ecfa));
            });
            break;
        case 1:
            for (int i = 0; i < 8; ++i) {
                // Four rows at y 100, 155, 210 and 265, with bars 200, 175, 150 and 125 wide. The
                // last bar starts at 40 + 7 * 125 = 915 and ends at 1040, beyond the width of
                // 1024, which is why the bars are drawn wrapped.
                const double y = 100 + (i % 4) * 55;
                wrapped(cr, kSkyW, [&](double) {
                    fillPath(cr, roundedRect(40 + i * 125, y, 200 - (i % 4) * 25, 12, 6), withAlpha(hex(0xfff4d8), 0.45));
                });
            }
            break;
        case 2:
            // Each ribbon is one closed path: the upper edge from left to right, then the lower
            // edge back. The 2 or 3 whole periods make both edges meet at the seam.
            for (int band = 0; band < 2; ++band) {
                const Color c = band ? hex(0xff9ae0, 0.35) : hex(0x8affd0, 0.4);
                cairo_new_path(cr);
                // No move is needed before this loop: after cairo_new_path() the first
                // cairo_line_to() only sets the starting point.
                for (double x = -4; x <= kSkyW + 4; x += 4) cairo_line_to(cr, x, 110 + band * 50 + 30 * std::sin(2 * M_PI * (2 + band) * x / kSkyW));
                for (double x = kSkyW + 4; x >= -4; x -= 4)
                    cairo_line_to(cr, x, 170 + band * 50 + 26 * std::sin(2 * M_PI * (2 + band) * x / kSkyW + 0.8));
                cairo_close_path(cr);
                setColor(cr, c);
                cairo_fill(cr);
            }
            for (int i = 0; i < 80; ++i) fillPath(cr, circle(rng.range(0, kSkyW), rng.range(0, kSkyH), rng.range(1, 2.5)), hex(0xffffff, 0.8));
            break;
        default:
            for (int i = 0; i < 180; ++i) {
                // The factor 0.8 keeps these dots out of the lowest fifth of the sky.
                const double x = rng.range(0, kSkyW), y = rng.range(0, kSkyH * 0.8), r = rng.range(0.8, 2.2);
                fillPath(cr, circle(x, y, r), hex(0xffffff, rng.range(0.5, 1.0)));
            }
            // The margin of 20 is more than the largest size of 9, so these stars stay clear of
            // the side edges and need no wrapping.
            for (int i = 0; i < 8; ++i) sparkleStar(cr, rng.range(20, kSkyW - 20), rng.range(20, 300), rng.range(5, 9), hex(0xfff8d0));
            break;
    }
}

void farLayer(cairo_t* cr, const WorldPalette& w, int world) {
    // Far shapes are mixed a quarter of the way towards the lower sky colour, which makes them
    // look more distant than the plain hill colour used in front of them.
    const Color haze = mix(w.farHills, w.skyBottom, 0.25);
    switch (world) {
        case 0: {
            // The back ridge has the smaller base, so it stands higher on the image, and it must
            // be filled first for the front ridge to cover its lower part.
            Ridge back = randomRidge(11, 170, 40, {2, 3, 7}), front = randomRidge(12, 240, 36, {3, 5, 9});
            ridgePath(cr, kLayerW, kFarH, [&](double x) { return back.at(x, kLayerW); });
            verticalFill(cr, 120, kFarH, lighten(haze, 0.2), haze);
            ridgePath(cr, kLayerW, kFarH, [&](double x) { return front.at(x, kLayerW); });
            verticalFill(cr, 190, kFarH, w.farHills, darken(w.farHills, 0.1));
            break;
        }
        case 1: {
            // Mesas: flat tops with steep sides, placed on a grid of the width so they wrap.
            for (int i = 0; i < 4; ++i) {
                // The remainders vary size and height without random numbers: the four mesas start
                // at x 40, 296, 552 and 808, with tops at 150, 200, 150, 200 and widths of 150,
                // 180, 210 and 150.
                const double x = i * 256 + 40, top = 150 + (i % 2) * 50, wdt = 150 + (i % 3) * 30;
                wrapped(cr, kLayerW, [&](double) {
                    cairo_new_path(cr);
                    cairo_move_to(cr, x - 30, kFarH + 4);
                    cairo_line_to(cr, x, top + 20);
                    cairo_line_to(cr, x + 10, top);
                    cairo_line_to(cr, x + wdt, top);
                    cairo_line_to(cr, x + wdt + 12, top + 24);
                    cairo_line_to(cr, x + wdt + 40, kFarH + 4);
                    cairo_close_path(cr);
                    verticalFill(cr, top, kFarH, lighten(haze, 0.15), haze);
                    fillPath(cr, roundedRect(x + 6, top + 30, wdt, 6, 3), withAlpha(darken(haze, 0.15), 0.6));
                });
            }
            // Drawn after the mesas so that the dunes hide their feet.
            Ridge dunes = randomRidge(21, 300, 18, {3, 5});
            ridgePath(cr, kLayerW, kFarH, [&](double x) { return dunes.at(x, kLayerW); });
            verticalFill(cr, 270, kFarH, w.farHills, darken(w.farHills, 0.08));
            break;
        }
        case 2: {
            Rng rng(33);
            const int peaks = 8;
            std::vector<double> heights;
            // These are y values of the summits, so 90 is the highest possible peak and 190 the
            // lowest.
            for (int i = 0; i < peaks; ++i) heights.push_back(rng.range(90, 190));
            // Returns the outline between summit i and the next, with f running from 0 to 1 across
            // the 128 pixels between them. With both summits at 100 the valley is 190, and f =
            // 0.25 and f = 0.75 both give 133.75.
            auto mountain = [&](double x) {
                const double t = x / (kLayerW / double(peaks));
                const int i = int(std::floor(t));
                const double f = t - i;
                // Adding the count and taking the remainder again turns negative indices into
                // valid ones. The path starts at x = -4, where i is -1, and this gives summit 7,
                // the one that precedes summit 0 across the seam.
                const double a = heights[((i % peaks) + peaks) % peaks], b = heights[(((i + 1) % peaks) + peaks) % peaks];
                const double valley = std::max(a, b) + 90;
                return f < 0.5 ? a + (valley - a) * (f * 2) * (f * 2) * 0.5 + (valley - a) * f : b + (valley - b) * (1 - f) * 2 * 0.75;
            };
            ridgePath(cr, kLayerW, kFarH, mountain);
            verticalFill(cr, 80, kFarH, lighten(haze, 0.2), haze);
            for (int i = 0; i < peaks; ++i) {
                // The summits lie at multiples of 128. The first is at x 0, so half of its cap
                // belongs to the right edge of the image and has to come from the wrapped copy.
                const double px = i * kLayerW / double(peaks), py = heights[i];
                wrapped(cr, kLayerW, [&](double) {
                    fillPath(cr, polygon({{px - 2, py - 1}, {px + 30, py + 34}, {px + 14, py + 30}, {px, py + 40}, {px - 14, py + 28}, {px - 26, py + 30}}),
                             hex(0xffffff, 0.9));
                });
            }
            Ridge hills = randomRidge(34, 300, 16, {4, 7});
            ridgePath(cr, kLayerW, kFarH, [&](double x) { return hills.at(x, kLayerW); });
            verticalFill(cr, 270, kFarH, w.farHills, lighten(w.farHills, 0.15));
            break;
        }
        default: {
            Rng rng(44);
            for (int i = 0; i < 16; ++i) {
                // Blocks stand 64 apart and are at most 60 wide, so a gap remains between
                // neighbours and the last one ends by x 1020. No wrapping is needed.
                const double x = i * 64.0, h = rng.range(110, 250), wdt = rng.range(44, 60);
                cairo_rectangle(cr, x, kFarH - h, wdt, h + 4);
                verticalFill(cr, kFarH - h, kFarH, lighten(w.farHills, 0.12), w.farHills);
                // The windows draw from the same generator as the block sizes, so changing the
                // window grid also changes the blocks that follow.
                for (double wy = kFarH - h + 14; wy < kFarH - 20; wy += 18)
                    for (double wx = x + 8; wx < x + wdt - 8; wx += 12)
                        if (rng.next() < 0.35) fillPath(cr, roundedRect(wx, wy, 6, 8, 1), withAlpha(hex(0xffe08a), 0.55));
            }
            break;
        }
    }
}

// x is the middle of the trunk and ground its foot; the trunk reaches 2s below ground. The crown
// is drawn second and hides the upper end of the trunk.
void roundTree(cairo_t* cr, double x, double ground, double s, Color leaves, Color trunk) {
    drawShape(cr, roundedRect(x - 5 * s, ground - 60 * s, 10 * s, 62 * s, 4 * s), material(trunk));
    PathFn crown = [=](cairo_t* c) {
        circle(x, ground - 78 * s, 32 * s)(c);
        circle(x - 24 * s, ground - 58 * s, 22 * s)(c);
        circle(x + 24 * s, ground - 60 * s, 24 * s)(c);
    };
    drawUnion(cr, crown, material(leaves));
}

void pine(cairo_t* cr, double x, double ground, double s, Color needles, bool snow) {
    drawShape(cr, roundedRect(x - 5 * s, ground - 24 * s, 10 * s, 26 * s, 3 * s), material(hex(0x7a5a4a)));
    // From the bottom up, each tier is drawn over the one below and is narrower. At scale 1, tier
    // 0 spans 70 to 18 above ground with a half width of 34, and tier 2 spans 122 to 70 with 18.
    for (int tier = 0; tier < 3; ++tier) {
        const double top = ground - (70 + tier * 26) * s, bottom = ground - (18 + tier * 26) * s, half = (34 - tier * 8) * s;
        PathFn t = polygon({{x, top}, {x + half, bottom}, {x - half, bottom}});
        drawShape(cr, t, material(needles));
        // At 38 percent of the tier's height the triangle is 0.38 of its half width to either
        // side, so a cap of 0.35 stays inside the green edge.
        if (snow) fillPath(cr, polygon({{x, top + 2}, {x + half * 0.35, top + (bottom - top) * 0.38}, {x, top + (bottom - top) * 0.3}, {x - half * 0.35, top + (bottom - top) * 0.38}}), hex(0xffffff));
    }
}

void cactus(cairo_t* cr, double x, double ground, double s, Color c) { drawUnion(cr, cactusPath(x, ground, s), material(c)); }

void nearLayer(cairo_t* cr, const WorldPalette& w, int world) {
    Material hill = material(w.nearHills);
    hill.outlineColor = darken(w.nearHills, 0.35);
    hill.highlightAlpha = 0;
    hill.shadeDepth = 0;
    hill.gradient = 0.12;
    switch (world) {
        case 0: {
            Ridge r = randomRidge(51, 190, 34, {2, 4, 6});
            for (int i = 0; i < 6; ++i) {
                // 170.67 is 1024 / 6, so the six trees keep the same spacing across the seam.
                const double x = 80 + i * 170.67;
                // The trees are planted 14 below the ridge line and drawn before the hill, which
                // then covers their feet. Drawn afterwards, they would stand in front of the
                // slope.
                wrapped(cr, kLayerW, [&](double) { roundTree(cr, x, r.at(x, kLayerW) + 14, 0.9 + 0.2 * (i % 2), darken(w.nearHills, 0.1), hex(0x8a5a3a)); });
            }
            // ridgePath() starts a new path of its own, so it has to be the only thing this path
            // function adds.
            drawShape(cr, [&](cairo_t* c) { ridgePath(c, kLayerW, kNearH, [&](double x) { return r.at(x, kLayerW); }); }, hill);
            for (int i = 0; i < 8; ++i) {
                // The patches reach from x 22 to x 954, well inside the image, so they are drawn
                // once without wrapping.
                const double x = 40 + i * 128;
                fillPath(cr, ellipse(x, r.at(x, kLayerW) + 40, 18, 6), withAlpha(lighten(w.nearHills, 0.3), 0.6));
            }
            break;
        }
        case 1: {
            Ridge r = randomRidge(52, 210, 26, {2, 3, 5});
            for (int i = 0; i < 4; ++i) {
                const double x = 110 + i * 256;
                wrapped(cr, kLayerW, [&](double) { cactus(cr, x, r.at(x, kLayerW) + 16, 0.9 + 0.15 * (i % 2), hex(0x5fa86a)); });
            }
            drawShape(cr, [&](cairo_t* c) { ridgePath(c, kLayerW, kNearH, [&](double x) { return r.at(x, kLayerW); }); }, hill);
            for (int i = 0; i < 6; ++i) {
                const double x = 60 + i * 170.67;
                strokeLine(cr, {{x - 30, r.at(x, kLayerW) + 36}, {x + 30, r.at(x, kLayerW) + 30}}, withAlpha(lighten(w.nearHills, 0.3), 0.7), 3);
            }
            break;
        }
        case 2: {
            Ridge r = randomRidge(53, 200, 30, {2, 3, 7});
            for (int i = 0; i < 8; ++i) {
                const double x = 50 + i * 128;
                // The remainder runs through 0, 1, 2 and repeats, giving scales of 0.8, 0.925 and
                // 1.05.
                wrapped(cr, kLayerW, [&](double) { pine(cr, x, r.at(x, kLayerW) + 14, 0.8 + 0.25 * ((i * 7) % 3) / 2.0, hex(0x3f7a8a), true); });
            }
            drawShape(cr, [&](cairo_t* c) { ridgePath(c, kLayerW, kNearH, [&](double x) { return r.at(x, kLayerW); }); }, hill);
            break;
        }
        default: {
            Rng rng(54);
            for (int i = 0; i < 8; ++i) {
                // Eight blocks 100 wide at a spacing of 128: the last covers x 906 to 1006, so
                // nothing crosses the seam.
                const double x = i * 128.0 + 10, h = rng.range(120, 210), wdt = 100;
                Material block = material(w.nearHills);
                block.outlineColor = darken(w.nearHills, 0.5);
                block.highlightAlpha = 0;
                block.shadeDepth = 0;
                // Every second block carries a stack. It is drawn first and reaches 10 pixels
                // below the roof line, so the block covers its lower end.
                if (i % 2 == 0) {
                    drawShape(cr, roundedRect(x + 60, kNearH - h - 60, 18, 70, 3), block);
                    fillPath(cr, roundedRect(x + 58, kNearH - h - 66, 22, 8, 2), hex(0xff5a6a));
                }
                drawShape(cr, roundedRect(x, kNearH - h, wdt, h + 10, 4), block);
                for (double wy = kNearH - h + 20; wy < kNearH - 20; wy += 30)
                    for (double wx = x + 14; wx < x + wdt - 20; wx += 26) fillPath(cr, roundedRect(wx, wy, 14, 12, 2), withAlpha(w.accent, rng.next() < 0.5 ? 0.7 : 0.15));
            }
            // The two horizontal bars run 4 pixels past both sides, so they continue from one tile
            // to the next without a visible end.
            fillPath(cr, roundedRect(-4, kNearH - 60, kLayerW + 8, 10, 0), darken(w.nearHills, 0.3));
            // The posts fill the space between the two bars. 1024 is a multiple of 32, so their
            // spacing also holds across the seam.
            for (double x = 0; x < kLayerW; x += 32) fillPath(cr, roundedRect(x + 12, kNearH - 90, 4, 30, 0), darken(w.nearHills, 0.3));
            fillPath(cr, roundedRect(-4, kNearH - 92, kLayerW + 8, 5, 0), darken(w.nearHills, 0.3));
            break;
        }
    }
}

/// A clump of blades fanning out from one root on the strip's bottom edge.
void tuft(cairo_t* cr, double x, double height, int blades, Color c) {
    for (int i = 0; i < blades; ++i) {
        // t runs from -0.5 at the left blade to 0.5 at the right one. A single blade gets 0, which
        // also avoids dividing by zero.
        const double t = blades == 1 ? 0 : double(i) / (blades - 1) - 0.5;
        // Outer blades are shorter: at t = 0.5 the factor is 0.55, so a clump 160 high has a
        // middle blade of 160 and outer ones of 88, whose tips lean 72 to the side.
        const double h = height * (1 - std::abs(t) * 0.9);
        const double tipX = x + t * height * 0.9;
        fillPath(cr, polygon({{x + t * 16 - 5, kFrontH + 2}, {tipX, kFrontH - h}, {x + t * 16 + 5, kFrontH + 2}}), c);
    }
}

/// Separate clumps rooted on the bottom edge with open gaps between them: a continuous band
/// would read as a floor running across pits. The level places the strip's bottom below the
/// lowest view of the camera, so every clump rises out of the screen's bottom edge.
void foreground(cairo_t* cr, const WorldPalette& w, int world) {
    const Color dark = mix(darken(w.nearHills, 0.75), hex(0x1a1228), 0.4);
    Rng rng(60 + world);
    for (int i = 0; i < 5; ++i) {
        // The spacing of 204.8 is 1024 / 5. Two neighbours can each move 40 towards the other, so
        // their centres stay at least 124.8 apart. The offset and the height are drawn outside
        // wrapped(), so the three copies match.
        const double x = 90 + i * 204.8 + rng.range(-40, 40);
        const double h = rng.range(150, 190);
        wrapped(cr, kLayerW, [&](double) {
            switch (world) {
                case 0:
                    tuft(cr, x, h, 7, dark);
                    fillPath(cr, ellipse(x + 40, kFrontH - 40, 36, 100), dark);
                    break;
                case 1:
                    fillPath(cr, smoothClosed({{x - 50, kFrontH + 4}, {x - 34, kFrontH - 110}, {x, kFrontH - 140}, {x + 30, kFrontH - 100}, {x + 44, kFrontH + 4}}), dark);
                    tuft(cr, x + 56, h * 0.7, 4, dark);
                    break;
                case 2:
                    // Three spikes side by side with 0.6, 0.85 and 0.6 of the clump's height.
                    for (int k = 0; k < 3; ++k)
                        fillPath(cr, polygon({{x - 20 + k * 18, kFrontH + 2}, {x - 12 + k * 18, kFrontH - h * (0.6 + 0.25 * (k % 2))}, {x - 4 + k * 18, kFrontH + 2}}), dark);
                    fillPath(cr, ellipse(x + 50, kFrontH - 40, 32, 95), dark);
                    break;
                default:
                    // A pipe rising from the floor and bending away, with a valve wheel.
                    fillPath(cr, roundedRect(x - 12, kFrontH - h, 24, h + 4, 4), dark);
                    fillPath(cr, roundedRect(x - 18, kFrontH - h - 4, 36, 12, 4), dark);
                    fillPath(cr, roundedRect(x - 18, kFrontH - h * 0.45, 36, 10, 4), dark);
                    strokePath(cr, circle(x + 34, kFrontH - 70, 16), dark, 6);
                    strokeLine(cr, {{x + 34, kFrontH - 86}, {x + 34, kFrontH - 54}}, dark, 4);
                    strokeLine(cr, {{x + 18, kFrontH - 70}, {x + 50, kFrontH - 70}}, dark, 4);
                    fillPath(cr, roundedRect(x + 31, kFrontH - 70, 6, 74, 2), dark);
                    break;
            }
        });
    }
}

// Decorations: props that stand on the ground, drawn in full colour with outlines.
void decorations(SpriteSet& set, const WorldPalette& w, int world) {
    const std::string base = "deco/" + w.id + "/";
    auto add = [&](const std::string& name, int width, int height, const DrawFn& draw) {
        set.add(base + name, w.id, width, height, kBottomCentre, draw);
    };
    switch (world) {
        case 0:
            add("tree", 128, 192, [&](cairo_t* cr) { roundTree(cr, 64, 189, 1.28, hex(0x58b85a), hex(0x9a6a44)); });
            add("bush", 96, 56, [&](cairo_t* cr) {
                drawUnion(cr, [](cairo_t* c) { circle(30, 36, 18)(c); circle(52, 28, 24)(c); circle(72, 38, 16)(c); roundedRect(12, 36, 74, 18, 8)(c); },
                          material(hex(0x4faa52)));
                for (Point p : {Point{36, 30}, Point{60, 24}, Point{70, 40}}) fillPath(cr, circle(p.x, p.y, 3.5), hex(0xff6a8a));
            });
            add("flower", 32, 48, [&](cairo_t* cr) {
                strokeLine(cr, {{16, 46}, {16, 20}}, hex(0x3f8a3a), 3);
                for (int i = 0; i < 5; ++i) {
                    const double a = i * 2 * M_PI / 5;
                    drawShape(cr, circle(16 + std::cos(a) * 7, 16 + std::sin(a) * 7, 5.5), material(w.accent));
                }
                drawShape(cr, circle(16, 16, 4.5), material(hex(0xff8a3d)));
            });
            add("sign", 64, 80, [&](cairo_t* cr) {
                drawShape(cr, roundedRect(28, 30, 8, 48, 3), material(colors::wood));
                drawShape(cr, polygon({{6, 12}, {46, 12}, {60, 26}, {46, 40}, {6, 40}}), material(lighten(colors::wood, 0.1)));
                strokeLine(cr, {{14, 26}, {40, 26}}, darken(colors::wood, 0.4), 3);
            });
            break;
        case 1:
            add("cactus", 80, 112, [&](cairo_t* cr) { cactus(cr, 40, 109, 1.15, hex(0x5fb86a)); });
            add("rock", 80, 56, [&](cairo_t* cr) {
                drawShape(cr, smoothClosed({{6, 52}, {14, 24}, {40, 10}, {66, 22}, {74, 52}}), material(hex(0xc9784a)));
            });
            add("skull_sign", 64, 80, [&](cairo_t* cr) {
                drawShape(cr, roundedRect(28, 30, 8, 48, 3), material(colors::wood));
                drawShape(cr, roundedRect(8, 10, 48, 30, 6), material(lighten(colors::wood, 0.15)));
                drawShape(cr, circle(32, 24, 8), material(hex(0xfff4e0)));
            });
            add("dry_bush", 64, 48, [&](cairo_t* cr) {
                for (int i = 0; i < 7; ++i) {
                    const double a = -M_PI / 2 + (i - 3) * 0.35;
                    strokeLine(cr, {{32, 46}, {32 + std::cos(a) * 26, 46 + std::sin(a) * 36}}, outlineColor(), 6);
                    strokeLine(cr, {{32, 46}, {32 + std::cos(a) * 26, 46 + std::sin(a) * 36}}, hex(0xc9a05a), 3);
                }
            });
            break;
        case 2:
            add("pine", 96, 160, [&](cairo_t* cr) { pine(cr, 48, 158, 1.45, hex(0x3f8a7a), true); });
            add("crystal", 56, 72, [&](cairo_t* cr) {
                glow(cr, 28, 40, 28, withAlpha(w.accent, 0.6));
                drawShape(cr, polygon({{22, 70}, {14, 30}, {24, 6}, {34, 30}, {30, 70}}), material(w.accent));
                drawShape(cr, polygon({{32, 70}, {38, 38}, {48, 26}, {50, 50}, {42, 70}}), material(lighten(w.accent, 0.2)));
            });
            add("snowman", 64, 104, [&](cairo_t* cr) {
                drawShape(cr, circle(32, 74, 26), material(hex(0xf6fbff)));
                drawShape(cr, circle(32, 36, 18), material(hex(0xf6fbff)));
                drawShape(cr, roundedRect(18, 4, 28, 18, 3), material(hex(0x3a3550)));
                drawEyePair(cr, 32, 34, 12, 3.5, 4.5, 0, 0, EyeLook::Happy);
                drawShape(cr, polygon({{32, 40}, {46, 43}, {32, 45}}), material(hex(0xff8a3d)));
            });
            add("ice_rock", 80, 56, [&](cairo_t* cr) {
                drawShape(cr, smoothClosed({{6, 52}, {12, 26}, {36, 12}, {64, 20}, {74, 52}}), material(hex(0x9fc8ec)));
                fillPath(cr, smoothClosed({{16, 26}, {36, 14}, {62, 22}, {40, 26}}), hex(0xffffff));
            });
            break;
        default:
            add("pipe", 64, 128, [&](cairo_t* cr) {
                drawShape(cr, roundedRect(18, 20, 28, 106, 4), material(hex(0x6a7490)));
                drawShape(cr, roundedRect(12, 8, 40, 18, 5), material(hex(0x8a94b0)));
                drawShape(cr, roundedRect(14, 70, 36, 12, 4), material(hex(0x8a94b0)));
                glow(cr, 32, 46, 10, withAlpha(w.accent, 0.9));
            });
            add("barrel", 56, 72, [&](cairo_t* cr) {
                drawShape(cr, roundedRect(6, 6, 44, 64, 10), material(hex(0x3fb0a0)));
                hazardStripes(cr, 10, 30, 36, 10);
            });
            add("lamp", 48, 176, [&](cairo_t* cr) {
                drawShape(cr, roundedRect(20, 30, 8, 144, 3), material(colors::steelDark));
                glow(cr, 24, 24, 24, withAlpha(w.accent, 0.8));
                drawShape(cr, roundedRect(8, 14, 32, 18, 8), material(colors::steel));
                fillPath(cr, roundedRect(12, 26, 24, 6, 3), w.accent);
            });
            add("fence", 128, 64, [&](cairo_t* cr) {
                for (double x : {8.0, 64.0, 120.0}) drawShape(cr, roundedRect(x - 4, 6, 8, 56, 3), material(colors::steel));
                drawShape(cr, roundedRect(2, 14, 124, 7, 3), material(lighten(colors::steel, 0.1)));
                drawShape(cr, roundedRect(2, 36, 124, 7, 3), material(lighten(colors::steel, 0.1)));
            });
            break;
    }
}

}  // namespace

PathFn cactusPath(double x, double ground, double s) {
    return [=](cairo_t* cr) {
        roundedRect(x - 9 * s, ground - 90 * s, 18 * s, 92 * s, 9 * s)(cr);
        roundedRect(x - 30 * s, ground - 62 * s, 12 * s, 34 * s, 6 * s)(cr);
        roundedRect(x - 30 * s, ground - 36 * s, 26 * s, 12 * s, 6 * s)(cr);
        roundedRect(x + 18 * s, ground - 76 * s, 12 * s, 36 * s, 6 * s)(cr);
        roundedRect(x + 4 * s, ground - 48 * s, 26 * s, 12 * s, 6 * s)(cr);
    };
}

void addBackdrop(SpriteSet& set, const std::string& base, const std::string& sheet, const std::string& light,
                 const Backdrop& draw) {
    set.add(base + "sky", sheet, kSkyW, kSkyH, Pivot{0, 0}, draw.sky, true);
    set.add(base + light, sheet, 256, 256, kCentre, draw.light);
    set.add(base + "far", sheet, kLayerW, kFarH, Pivot{0, 0}, draw.far, true);
    set.add(base + "near", sheet, kLayerW, kNearH, Pivot{0, 0}, draw.near, true);
    set.add(base + "near_base", sheet, kLayerW, kNearBaseH, Pivot{0, 0}, [&](cairo_t* cr) {
        cairo_translate(cr, 0, kNearBaseH - kNearH);
        draw.near(cr);
    }, true);
    set.add(base + "foreground", sheet, kLayerW, kFrontH, Pivot{0, 0}, draw.foreground, true);
}

void drawBackgrounds(SpriteSet& set) {
    const auto& palettes = worldPalettes();
    for (int world = 0; world < 4; ++world) {
        const WorldPalette& w = palettes[world];
        const std::string base = "bg/" + w.id + "/";
        const std::string sheet = "bg_" + w.id;
        addBackdrop(set, base, sheet, world == 3 ? "moon" : "sun",
                    {[&](cairo_t* cr) { sky(cr, w, world); },
                     [&](cairo_t* cr) {
                         const Color light = world == 1 ? hex(0xfff0b8) : world == 3 ? hex(0xf4f0ff) : hex(0xfff6c8);
                         glow(cr, 128, 128, 127, withAlpha(world == 3 ? hex(0xd8d0ff) : hex(0xfff8c0), 0.75));
                         fillPath(cr, circle(128, 128, world == 1 ? 70 : 44), light);
                         if (world == 3) fillPath(cr, circle(146, 116, 38), withAlpha(w.skyTop, 0.92));
                     },
                     [&](cairo_t* cr) { farLayer(cr, w, world); }, [&](cairo_t* cr) { nearLayer(cr, w, world); },
                     [&](cairo_t* cr) { foreground(cr, w, world); }});
        decorations(set, w, world);
    }
}

}  // namespace artgen
