// The enemies. Every enemy faces left in its art (the game mirrors it to face right), has big
// eyes, a walk or fly cycle and a hit frame drawn lighter with squeezed eyes.
#include "Drawers.hpp"
#include "Palette.hpp"

#include <cmath>
#include <string>

namespace artgen {
namespace {

// Draws the enemies from layered shapes, one function per enemy, with frame number and hurt flag
// choosing the pose. The cycle helper calls such a function once per frame and once more for the
// hit sprite, then registers the animations. Each function first moves the origin to a reference
// point of its enemy, so negative x is towards the front. Parts are painted from back to front, so
// the order of the calls decides what covers what. Attack poses, debris and the drone's gun are
// added separately.
const std::string kSheet = "enemies";

/// Colour of a part in the hit frame: washed towards white so the flash reads at a glance.
Color tint(Color c, bool hurt) { return hurt ? mix(c, hex(0xffffff), 0.45) : c; }
// Tints before the material is built, so shade and highlight are derived from the washed colour
// too.
Material mat(Color c, bool hurt) { return material(tint(c, hurt)); }

// Adds base/cycle/0 and onwards plus base/hit, which reuses the pose of frame 0 with hurt set. The
// hit name does not contain the cycle, so call this once per base. The hit frame shares size and
// pivot with the cycle, so switching to it does not make the enemy jump.
void addCycle(SpriteSet& set, const std::string& base, const std::string& cycle, int frames, int w, int h, Pivot pivot,
              const std::function<void(cairo_t*, int, bool)>& draw) {
    std::vector<std::string> names;
    for (int i = 0; i < frames; ++i) {
        const std::string name = base + "/" + cycle + "/" + std::to_string(i);
        set.add(name, kSheet, w, h, pivot, [&](cairo_t* cr) { draw(cr, i, false); });
        names.push_back(name);
    }
    set.addAnimation(base + "/" + cycle, names);
    set.add(base + "/hit", kSheet, w, h, pivot, [&](cairo_t* cr) { draw(cr, 0, true); });
    set.addAnimation(base + "/hit", {base + "/hit"});
}

// Draws two teeth pointing down, each 6 wide and 5 tall. x is the middle between them, y the line
// they hang from, and spacing the distance between their centres.
void fangs(cairo_t* cr, double x, double y, double spacing) {
    for (double dx : {-spacing / 2, spacing / 2})
        drawShape(cr, polygon({{x + dx - 3, y}, {x + dx + 3, y}, {x + dx, y + 5}}), flatMaterial(hex(0xffffff)));
}

// Walker: a round crimson brute with a spiky back that patrols and lunges.
void walker(cairo_t* cr, int frame, bool hurt, bool lunge) {
    // Each frame is a quarter of the stride. Frames 0 and 2 have both feet down and 18 apart, in
    // swapped places; frame 1 lifts foot A by 6 and frame 3 lifts foot B.
    const double p = frame * M_PI / 2;
    cairo_translate(cr, 40, 0);
    groundShadow(cr, 0, 68, 24);
    // The body rises by 2 in frames 1 and 3, when one foot is passing the other. A lunge ignores
    // the stride and uses fixed foot positions.
    const double bob = lunge ? 0 : 2 * std::abs(std::sin(p));
    const double footA = lunge ? -10 : 9 * std::cos(p), footB = lunge ? 12 : -9 * std::cos(p);
    const double liftA = lunge ? 0 : std::max(0.0, std::sin(p)) * 6, liftB = lunge ? 0 : std::max(0.0, -std::sin(p)) * 6;
    const Color body = hex(0xe23b5a), spike = hex(0x6a2a7a);
    // The far foot is painted before the body and darker, so it recedes; the near foot comes last,
    // in front.
    drawShape(cr, ellipse(footB + 2, 64 - liftB, 9, 5.5), mat(darken(body, 0.3), hurt));
    cairo_save(cr);
    cairo_translate(cr, 0, -bob);
    if (lunge) {
        // Moves the origin to (-4, 66), rotates and moves back, so the body tilts about a point
        // near the ground instead of about the top of the canvas.
        cairo_translate(cr, -4, 66);
        cairo_rotate(cr, 0.22);
        cairo_translate(cr, 4, -66);
    }
    for (int i = 0; i < 4; ++i) {
        // Angles are measured from straight up: -0.2, 0.25, 0.7 and 1.15 radians, so the row runs
        // from just ahead of the crown down the back. The spikes sit on a circle of radius 24
        // around (0, 36) and point outwards. The body is painted over their bases.
        const double a = -0.2 + i * 0.45;
        const double sx = std::sin(a) * 24, sy = 36 - std::cos(a) * 24;
        cairo_save(cr);
        cairo_translate(cr, sx, sy);
        cairo_rotate(cr, a);
        drawShape(cr, polygon({{-6, 3}, {0, -11}, {6, 3}}), mat(spike, hurt));
        cairo_restore(cr);
    }
    drawShape(cr, smoothClosed({{0, 12}, {20, 16}, {27, 36}, {22, 56}, {0, 64}, {-22, 56}, {-27, 36}, {-20, 16}}), mat(body, hurt));
    fillPath(cr, ellipse(-6, 52, 13, 8), withAlpha(tint(hex(0xffb3a8), hurt), 0.7));
    const EyeLook look = hurt ? EyeLook::Hurt : EyeLook::Angry;
    drawEyePair(cr, -7, 32, 16, 7.5, 9.5, -0.8, 0.2, look);
    if (hurt) {
        strokeLine(cr, {{-16, 48}, {-9, 45}, {-2, 48}}, outlineColor(), 2.6);
    } else {
        drawShape(cr, smoothClosed({{-21, 45}, {-9, 44}, {3, 45}, {-3, 53}, {-15, 53}}), flatMaterial(hex(0x6a1030)));
        fangs(cr, -9, 44.5, 12);
    }
    // Ends the bob and tilt before the near foot is drawn, so that the foot stays on the ground
    // like the far one.
    cairo_restore(cr);
    drawShape(cr, ellipse(footA - 2, 64 - liftA, 9, 5.5), mat(body, hurt));
}

// Patroller: an armoured violet beetle that marches back and forth.
void patroller(cairo_t* cr, int frame, bool hurt) {
    cairo_translate(cr, 48, 0);
    groundShadow(cr, 0, 60, 34);
    const Color shell = hex(0x7b4fd6), belly = hex(0x3b2a66), leg = hex(0x2f2350);
    for (int i = 0; i < 3; ++i) {
        // Frames are a quarter turn apart and legs 2.1 radians, roughly a third of a turn, so the
        // legs step one after another instead of together.
        const double phase = frame * M_PI / 2 + i * 2.1;
        // The foot swings 5 to either side, and max keeps it on the ground for the half of the
        // step in which the sine is negative.
        const double x = -20 + i * 18 + 5 * std::cos(phase), lift = std::max(0.0, std::sin(phase)) * 4;
        strokeLine(cr, {{x + 2, 46}, {x - 2, 52 - lift}, {x - 4, 58 - lift}}, leg, 4.5);
    }
    const double bob = (frame % 2) * 1.5;
    // Applied after the legs are drawn, so the shell and head bob by 1.5 in odd frames while the
    // feet stay where they are.
    cairo_translate(cr, 0, -bob);
    drawShape(cr, ellipse(-2, 46, 34, 9), mat(belly, hurt));
    PathFn dome = smoothClosed({{-34, 46}, {-28, 26}, {-6, 14}, {18, 16}, {34, 30}, {36, 46}});
    drawShape(cr, dome, mat(shell, hurt));
    strokeLine(cr, {{4, 16}, {2, 30}, {4, 45}}, darken(tint(shell, hurt), 0.45), 2.5);
    for (Point spot : {Point{-14, 28}, Point{18, 27}, Point{-4, 38}, Point{24, 39}})
        fillPath(cr, circle(spot.x, spot.y, 3.5), withAlpha(tint(hex(0xd9c2ff), hurt), 0.8));
    // The head is drawn after the shell so that it overlaps its front edge; the eyes and the
    // feeler then go on top.
    drawShape(cr, ellipse(-34, 40, 11, 10), mat(belly, hurt));
    drawEye(cr, -38, 37, 5.5, 7, -0.8, 0, hurt ? EyeLook::Hurt : EyeLook::Open, hex(0x2a1d33));
    drawEye(cr, -28, 36, 5.5, 7, -0.8, 0, hurt ? EyeLook::Hurt : EyeLook::Open, hex(0x2a1d33));
    strokeLine(cr, {{-36, 28}, {-44, 18}}, leg, 2.5);
    fillPath(cr, circle(-44, 18, 3), tint(hex(0xffd34a), hurt));
}

// Watcher: one huge eye on a stalk, rooted in the ground, that tracks the character.
void watcher(cairo_t* cr, int frame, bool hurt, bool alert) {
    cairo_translate(cr, 32, 0);
    groundShadow(cr, 0, 93, 18);
    const Color stalk = hex(0xc2418f), lid = hex(0xe85aa8);
    const double sway = std::sin(frame * M_PI / 2) * 3;
    // The two upper points alone take the sway, which runs 0, 3, 0, -3 over the frames, so the
    // stalk bends while its foot stays planted.
    drawShape(cr, smoothClosed({{-14, 93}, {-9, 78}, {-6 + sway, 56}, {6 + sway, 56}, {9, 78}, {14, 93}}), mat(stalk, hurt));
    for (double x : {-15.0, 15.0}) drawShape(cr, ellipse(x, 89, 8, 5), mat(darken(stalk, 0.2), hurt));
    // The head moves half as far again as the stalk top, 4.5 against 3, which exaggerates the
    // bend.
    const double cx = sway * 1.5, cy = 34;
    drawShape(cr, circle(cx, cy, 24), mat(lid, hurt));
    // Being hurt wins over everything else. Otherwise the idle cycle blinks in frame 3, and an
    // alert eye never closes.
    const EyeLook look = hurt ? EyeLook::Hurt : (frame == 3 && !alert ? EyeLook::Closed : EyeLook::Open);
    const Color iris = alert ? hex(0xff2a4a) : hex(0x3a2a6a);
    if (look == EyeLook::Open) {
        drawEye(cr, cx - 1, cy + 1, 17, 17, -0.9, 0.1, EyeLook::Open, iris);
        if (alert) strokeLine(cr, {{cx - 20, cy - 15}, {cx - 2, cy - 9}, {cx + 16, cy - 17}}, outlineColor(), 4);
    } else {
        // Closed and hurt eyes are strokes, so they get a flatter shape, centred and without a
        // gaze direction.
        drawEye(cr, cx, cy + 2, 15, 10, 0, 0, look);
    }
    for (int i = 0; i < 3; ++i) {
        // Three lashes at -0.5, 0 and 0.5 radians from straight up, running from the rim of the
        // lid at radius 24 out to 31. They use the head centre, so they sway with it.
        const double a = -0.5 + i * 0.5;
        strokeLine(cr, {{cx + std::sin(a) * 24, cy - std::cos(a) * 24}, {cx + std::sin(a) * 31, cy - std::cos(a) * 31}},
                   outlineColor(), 3);
    }
}

// Drone: a hovering steel pod with a spinning rotor and one red lens.
void drone(cairo_t* cr, int frame, bool hurt) {
    cairo_translate(cr, 40, 42);
    // Half the rotor length: 26 in frame 0 and 14 in frames 1 and 2. The changing length suggests
    // blades turning in a flat circle seen from the side; nothing else on the pod depends on the
    // frame.
    const double blade = 18 + 8 * std::cos(frame * 2 * M_PI / 3);
    drawShape(cr, roundedRect(-3, -30, 6, 10, 2), mat(colors::steelDark, hurt));
    drawShape(cr, roundedRect(-blade, -33, blade * 2, 5, 2.5), mat(hex(0xd0d8e8), hurt));
    // Painted after the shaft so that it covers the shaft's lower end.
    drawShape(cr, smoothClosed({{-26, -6}, {-18, -20}, {0, -24}, {18, -20}, {26, -6}, {20, 10}, {0, 16}, {-20, 10}}),
              mat(colors::steel, hurt));
    drawShape(cr, roundedRect(-24, -2, 48, 8, 4), mat(hex(0xff9f1c), hurt));
    drawShape(cr, circle(-6, -8, 11), mat(hex(0x2a2440), hurt));
    fillPath(cr, circle(-8, -8, 6.5), tint(hex(0xff3050), hurt));
    fillPath(cr, circle(-10, -10, 2.2), hex(0xffffff));
    for (double x : {-14.0, 14.0}) drawShape(cr, ellipse(x, 16, 4, 5), mat(colors::steelDark, hurt));
}

// Wasp: a striped diving insect with buzzing wings and a stinger.
void wasp(cairo_t* cr, int frame, bool hurt) {
    cairo_translate(cr, 40, 36);
    // 1 in frame 0 and -0.5 in frames 1 and 2. The two wings use it with opposite signs, so they
    // swing against each other.
    const double flap = std::cos(frame * 2 * M_PI / 3);
    Material wing = mat(hex(0xdff6ff), hurt);
    // Set after the material is built, so the fill becomes translucent while shade and highlight
    // keep their own alpha.
    wing.base = withAlpha(wing.base, 0.85);
    cairo_save(cr);
    cairo_translate(cr, 4, -8);
    cairo_rotate(cr, -0.6 + 0.5 * flap);
    // The ellipse is centred away from the origin, which now lies at the wing's root, so the
    // rotation swings the wing instead of spinning it in place.
    drawShape(cr, ellipse(8, -12, 9, 16), wing);
    cairo_restore(cr);
    PathFn abdomen = smoothClosed({{2, -8}, {22, -6}, {30, 6}, {20, 14}, {4, 10}});
    drawShape(cr, abdomen, mat(hex(0xffc21a), hurt));
    cairo_save(cr);
    cairo_new_path(cr);
    abdomen(cr);
    // Confines the slanted stripes to the abdomen, as they run past it above and below.
    cairo_clip(cr);
    for (double x : {10.0, 20.0}) fillPath(cr, polygon({{x, -12}, {x + 5, -12}, {x + 1, 16}, {x - 4, 16}}), outlineColor());
    cairo_restore(cr);
    // The stripes have painted over the inner half of the outline, so it is stroked again once the
    // clip is gone.
    strokePath(cr, abdomen, outlineColor(), kOutlineWidth);
    drawShape(cr, polygon({{28, 8}, {37, 12}, {27, 13}}), mat(hex(0x3a2a4a), hurt));
    drawShape(cr, circle(-8, 0, 15), mat(hex(0xffb01a), hurt));
    drawEyePair(cr, -9, -2, 12, 6, 8, -0.8, 0.3, hurt ? EyeLook::Hurt : EyeLook::Angry);
    strokeLine(cr, {{-10, -14}, {-16, -25}}, outlineColor(), 2.5);
    strokeLine(cr, {{-4, -14}, {-4, -26}}, outlineColor(), 2.5);
    // The near wing goes on last, over body and head, while the far one was painted before them.
    cairo_save(cr);
    cairo_translate(cr, 10, -8);
    cairo_rotate(cr, -0.2 - 0.6 * flap);
    drawShape(cr, ellipse(6, -12, 9, 16), wing);
    cairo_restore(cr);
}

// Bat: the hovering flyer, a fuzzy purple ball with leathery wings.
void bat(cairo_t* cr, int frame, bool hurt) {
    cairo_translate(cr, 48, 34);
    // 0, 1, 0, -1 over the four frames. Negative y is up, so the wing tips are raised in frame 1
    // and lowered in frame 3.
    const double flap = std::sin(frame * M_PI / 2);
    const Color fur = hex(0x6b3fa8), wingColor = hex(0x4b2c80);
    for (int side : {-1, 1}) {
        // The tip travels 18 and the middle 6, while the points at the root do not move, so the
        // wing bends as it beats. Multiplying x by side mirrors one set of points for both wings.
        const double tipY = -18 * flap, midY = -6 * flap;
        PathFn wing = polygon({{side * 10.0, -6}, {side * 30.0, midY - 10}, {side * 44.0, tipY - 2}, {side * 38.0, tipY + 10},
                               {side * 30.0, midY + 8}, {side * 22.0, midY + 4}, {side * 14.0, 10}});
        drawShape(cr, wing, mat(wingColor, hurt));
    }
    for (int side : {-1, 1}) drawShape(cr, polygon({{side * 6.0, -14}, {side * 15.0, -28}, {side * 17.0, -10}}), mat(fur, hurt));
    drawShape(cr, circle(0, 0, 17), mat(fur, hurt));
    drawEye(cr, -7, -2, 6, 7.5, -0.6, 0.2, hurt ? EyeLook::Hurt : EyeLook::Open, hex(0xc01040));
    drawEye(cr, 6, -2, 6, 7.5, -0.6, 0.2, hurt ? EyeLook::Hurt : EyeLook::Open, hex(0xc01040));
    fangs(cr, -1, 9, 7);
}

// Fish: a round-jawed piranha that swims between walls.
void fish(cairo_t* cr, int frame, bool hurt) {
    cairo_translate(cr, 40, 32);
    // 0, then about 0.87, then about -0.87. Both tail tips shift the same way by up to 3.5 pixels,
    // so the tail sweeps rather than opening and closing.
    const double wag = std::sin(frame * 2 * M_PI / 3);
    const Color scales = hex(0xe8487a), fin = hex(0xff9a3c);
    drawShape(cr, polygon({{18, 0}, {36, -14 + 4 * wag}, {32, 0}, {36, 14 + 4 * wag}}), mat(fin, hurt));
    drawShape(cr, polygon({{-4, -16}, {8, -26}, {12, -14}}), mat(fin, hurt));
    PathFn body = smoothClosed({{-26, -2}, {-14, -18}, {8, -18}, {22, -4}, {10, 16}, {-12, 18}});
    drawShape(cr, body, mat(scales, hurt));
    cairo_save(cr);
    cairo_new_path(cr);
    body(cr);
    // The belly ellipse is larger than the part that should show; the clip cuts it to the body,
    // and the outline it partly covers is stroked again below.
    cairo_clip(cr);
    fillPath(cr, ellipse(-6, 16, 22, 10), tint(hex(0xffd1de), hurt));
    cairo_restore(cr);
    strokePath(cr, body, outlineColor(), kOutlineWidth);
    strokeLine(cr, {{-24, 4}, {-14, 6}, {-6, 4}}, outlineColor(), 2.5);
    // The hit frame keeps the mouth line but drops the three teeth.
    if (!hurt)
        for (double x : {-20.0, -14.0, -8.0})
            drawShape(cr, polygon({{x - 2.5, 4.5}, {x + 2.5, 4.5}, {x, 9}}), flatMaterial(hex(0xffffff)));
    drawEye(cr, -10, -6, 6.5, 7.5, -0.8, 0, hurt ? EyeLook::Hurt : EyeLook::Angry, hex(0x2a1d33), -0.5);
    drawShape(cr, polygon({{2, 8}, {12, 4 + 3 * wag}, {8, 14}}), mat(fin, hurt));
}

// Turret: an armoured cannon on a riveted base that fires straight bullets.
void turret(cairo_t* cr, int frame, bool hurt) {
    cairo_translate(cr, 56, 0);
    // Frame 1 is the firing pose. The hit sprite is drawn from frame 0, so it shows neither flash
    // nor recoil.
    const bool fire = frame == 1;
    // Shifts the barrel and its muzzle 5 pixels back; the dome is painted after them and hides the
    // barrel's rear end.
    const double recoil = fire ? 5 : 0;
    if (fire) {
        glow(cr, -42, 36, 16, withAlpha(hex(0xffb02e), 1.0));
        sparkleStar(cr, -42, 36, 14, hex(0xffe066));
        sparkleStar(cr, -42, 36, 7, hex(0xffffff));
    }
    drawShape(cr, roundedRect(-34 + recoil, 30, 30, 12, 4), mat(colors::steelDark, hurt));
    drawShape(cr, roundedRect(-38 + recoil, 28, 8, 16, 3), mat(hex(0x3a3550), hurt));
    drawShape(cr, smoothClosed({{-20, 50}, {-16, 24}, {0, 16}, {16, 24}, {20, 50}}), mat(hex(0xd8395a), hurt));
    drawShape(cr, roundedRect(-28, 48, 56, 30, 8), mat(colors::steel, hurt));
    for (double x : {-18.0, 0.0, 18.0}) fillPath(cr, circle(x, 63, 3), tint(colors::steelDark, hurt));
    drawEyePair(cr, 1, 33, 12, 6, 7, -0.8, 0, hurt ? EyeLook::Hurt : EyeLook::Angry);
}

// Archer: a hooded goblin with a bow that aims arrows at the character.
void archer(cairo_t* cr, int frame, bool hurt) {
    cairo_translate(cr, 44, 0);
    groundShadow(cr, 0, 84, 22);
    const Color cloak = hex(0x3f8f7a), skin = hex(0xb7e35a), bow = hex(0x9a5a2a);
    // How far the string is drawn: 0.3 in frame 0, fully in frame 1, and 0 in frame 2, after the
    // shot.
    const double draw = frame == 1 ? 1.0 : frame == 2 ? 0.0 : 0.3;
    for (double x : {-9.0, 9.0}) drawShape(cr, ellipse(x, 80, 8, 5), mat(darken(cloak, 0.3), hurt));
    drawShape(cr, smoothClosed({{0, 34}, {16, 44}, {20, 78}, {0, 82}, {-20, 78}, {-16, 44}}), mat(cloak, hurt));
    drawShape(cr, smoothClosed({{0, 12}, {19, 20}, {22, 40}, {0, 48}, {-22, 40}, {-19, 20}}), mat(darken(cloak, 0.15), hurt));
    drawShape(cr, ellipse(-3, 34, 15, 12), mat(skin, hurt));
    for (double x : {-14.0, 10.0}) drawShape(cr, polygon({{x, 32}, {x + (x < 0 ? -10 : 10), 28}, {x, 38}}), mat(skin, hurt));
    drawEyePair(cr, -3.5, 33, 11, 5, 6.5, -0.8, 0, hurt ? EyeLook::Hurt : EyeLook::Angry, hex(0xd01a3a));
    // (bx, by) is the reference point of bow, string, arrow and hand. pull is the string's
    // distance behind it: 9, 16 and 6 in the three frames.
    const double bx = -24, by = 56, pull = 6 + 10 * draw;
    cairo_new_path(cr);
    // From about 122 to 238 degrees, the left side of the circle, so the bow bulges forwards. The
    // same arc is stroked wide and dark, then at half the width in wood colour, which leaves a rim
    // of 1.75 on each side.
    cairo_arc(cr, bx + 16, by, 22, M_PI * 0.68, M_PI * 1.32);
    strokeCurrentPath(cr, outlineColor(), 7);
    cairo_new_path(cr);
    cairo_arc(cr, bx + 16, by, 22, M_PI * 0.68, M_PI * 1.32);
    strokeCurrentPath(cr, tint(bow, hurt), 3.5);
    // The string ends are computed from the arc's own centre, radius and angles. Change them
    // together, or the string comes off the bow.
    const Point top{bx + 16 + 22 * std::cos(M_PI * 1.32), by + 22 * std::sin(M_PI * 1.32)};
    const Point bottom{bx + 16 + 22 * std::cos(M_PI * 0.68), by + 22 * std::sin(M_PI * 0.68)};
    strokeLine(cr, {top, {bx + pull, by}, bottom}, hex(0xf4f0e0), 1.5);
    // No arrow after the release. In the other frames the head stays put and the rear of the shaft
    // follows the string.
    if (frame != 2) {
        strokeLine(cr, {{bx + pull, by}, {bx - 10, by}}, hex(0x7a4a2a), 2.5);
        drawShape(cr, polygon({{bx - 16, by}, {bx - 9, by - 4}, {bx - 9, by + 4}}), mat(colors::steel, hurt));
    }
    drawShape(cr, ellipse(bx + pull, by, 5, 5), mat(skin, hurt));
}


// Thrower: a shaggy ledge goblin that hurls spiked nuts down at the character. Frame 0 and 1
// idle (a breath), frame 2 the wind-up with the nut held high.
void thrower(cairo_t* cr, int frame, bool hurt) {
    cairo_translate(cr, 44, 0);
    groundShadow(cr, 0, 84, 24);
    const Color fur = hex(0xb0642c), belly = hex(0xf2c48a), ear = hex(0xe88a6a);
    const bool windUp = frame == 2;
    const double breathe = frame == 1 ? 2 : 0;
    for (double x : {-12.0, 12.0}) drawShape(cr, ellipse(x, 80, 10, 5), mat(darken(fur, 0.3), hurt));
    drawShape(cr, smoothClosed({{0, 30 + breathe}, {24, 42}, {26, 72}, {0, 82}, {-26, 72}, {-24, 42}}), mat(fur, hurt));
    drawShape(cr, ellipse(0, 62, 14, 15), mat(belly, hurt));
    for (int side : {-1, 1}) drawShape(cr, ellipse(side * 22.0, 22 + breathe, 9, 7), mat(ear, hurt));
    drawShape(cr, circle(0, 26 + breathe, 19), mat(fur, hurt));
    drawShape(cr, ellipse(-2, 32 + breathe, 12, 8), mat(belly, hurt));
    drawEyePair(cr, -2, 22 + breathe, 13, 6, 7.5, -0.6, 0.6, hurt ? EyeLook::Hurt : EyeLook::Angry, hex(0x3a1a0a));
    fangs(cr, -2, 35 + breathe, 8);
    if (windUp) {
        strokeLine(cr, {{14, 44}, {20, 20}, {16, 6}}, outlineColor(), 9);
        strokeLine(cr, {{14, 44}, {20, 20}, {16, 6}}, tint(fur, hurt), 5);
        for (int i = 0; i < 6; ++i) {
            const double a = i * M_PI / 3;
            drawShape(cr, polygon({{16 + 6 * std::cos(a - 0.4), 8 + 6 * std::sin(a - 0.4)}, {16 + 11 * std::cos(a), 8 + 11 * std::sin(a)},
                                   {16 + 6 * std::cos(a + 0.4), 8 + 6 * std::sin(a + 0.4)}}),
                      mat(hex(0x5a3a1a), hurt));
        }
        drawShape(cr, circle(16, 8, 7), mat(hex(0x8a5a2a), hurt));
    } else {
        for (int side : {-1, 1}) {
            strokeLine(cr, {{side * 18.0, 46}, {side * 24.0, 62}, {side * 16.0, 70}}, outlineColor(), 9);
            strokeLine(cr, {{side * 18.0, 46}, {side * 24.0, 62}, {side * 16.0, 70}}, tint(fur, hurt), 5);
        }
    }
}

// The overhang a rock-form wasp clings to: a craggy lump of stone with a few cracks.
void hangingRock(cairo_t* cr) {
    const Color stone = hex(0x8a8098);
    drawShape(cr, smoothClosed({{6, 10}, {30, 4}, {58, 8}, {70, 20}, {60, 36}, {44, 48}, {34, 60}, {24, 46}, {10, 34}}),
              material(stone));
    strokeLine(cr, {{30, 14}, {36, 26}, {32, 38}}, darken(stone, 0.35), 2.5);
    strokeLine(cr, {{52, 16}, {48, 28}}, darken(stone, 0.35), 2.5);
    fillPath(cr, ellipse(20, 18, 6, 3), mix(stone, hex(0xffffff), 0.35));
}

}  // namespace

void drawEnemies(SpriteSet& set) {
    addCycle(set, "enemy/walker", "walk", 4, 80, 72, kBottomCentre, [](cairo_t* cr, int f, bool hurt) { walker(cr, f, hurt, false); });
    set.add("enemy/walker/attack", kSheet, 80, 72, kBottomCentre, [](cairo_t* cr) { walker(cr, 0, false, true); });
    set.addAnimation("enemy/walker/attack", {"enemy/walker/attack"});

    addCycle(set, "enemy/patroller", "walk", 4, 96, 64, kBottomCentre, patroller);

    addCycle(set, "enemy/watcher", "idle", 4, 64, 96, kBottomCentre, [](cairo_t* cr, int f, bool hurt) { watcher(cr, f, hurt, false); });
    set.add("enemy/watcher/alert", kSheet, 64, 96, kBottomCentre, [](cairo_t* cr) { watcher(cr, 0, false, true); });
    set.addAnimation("enemy/watcher/alert", {"enemy/watcher/alert"});
    set.add("enemy/watcher/view", kSheet, 192, 64, Pivot{1.0, 0.5}, [](cairo_t* cr) {
        cairo_pattern_t* g = cairo_pattern_create_linear(192, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.55);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_set_source(cr, g);
        cairo_move_to(cr, 192, 28);
        cairo_line_to(cr, 0, 2);
        cairo_line_to(cr, 0, 62);
        cairo_line_to(cr, 192, 36);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    });
    std::vector<std::string> remains;
    for (int i = 0; i < 3; ++i) {
        const std::string name = "enemy/watcher/remains/" + std::to_string(i);
        set.add(name, kSheet, 48, 48, kCentre, [i](cairo_t* cr) {
            cairo_translate(cr, 24, 24);
            cairo_rotate(cr, i * 2.1);
            drawShape(cr, polygon({{-14, -10}, {12, -14}, {16, 8}, {-4, 14}, {-16, 4}}), material(hex(0xe85aa8)));
            if (i == 0) drawEye(cr, 0, 0, 7, 7, 0, 0, EyeLook::Hurt);
        });
        remains.push_back(name);
    }
    set.addAnimation("enemy/watcher/remains", remains);

    addCycle(set, "enemy/drone", "fly", 3, 80, 80, kCentre, drone);
    set.add("enemy/drone/gun", kSheet, 40, 20, Pivot{0.8, 0.5}, [](cairo_t* cr) {
        drawShape(cr, roundedRect(3, 5, 28, 10, 4), material(colors::steelDark));
        drawShape(cr, circle(32, 10, 7), material(colors::steel));
    });
    addCycle(set, "enemy/wasp", "fly", 3, 80, 72, kCentre, wasp);
    addCycle(set, "enemy/bat", "fly", 4, 96, 72, kCentre, bat);
    addCycle(set, "enemy/fish", "swim", 3, 80, 64, kCentre, fish);
    addCycle(set, "enemy/turret", "idle", 2, 96, 80, Pivot{56.0 / 96, 0}, turret);
    set.addAnimation("enemy/turret/fire", {"enemy/turret/idle/1", "enemy/turret/idle/0"});
    addCycle(set, "enemy/archer", "aim", 3, 88, 88, kBottomCentre, archer);
    addCycle(set, "enemy/thrower", "idle", 3, 88, 88, kBottomCentre, thrower);
    set.addAnimation("enemy/thrower/breathe", {"enemy/thrower/idle/0", "enemy/thrower/idle/1"});
    set.addAnimation("enemy/thrower/throw", {"enemy/thrower/idle/2", "enemy/thrower/idle/2", "enemy/thrower/idle/0"});
    set.add("enemy/wasp/rock", kSheet, 76, 64, Pivot{0.5, 0.8}, hangingRock);
}

}  // namespace artgen
