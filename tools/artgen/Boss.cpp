// The boss: a horned, armoured brute twice the character's size, with a gun, two shields,
// a thorn launcher and its thorns drawn as separate parts so the game can move them.
#include "Drawers.hpp"
#include "Palette.hpp"

#include <cmath>
#include <string>

namespace artgen {
namespace {

// Draws the boss and its separate gear with cairo and registers each picture in a SpriteSet under
// a "boss/" name, together with the animations that use the body poses. One body routine serves
// all the poses: it turns pose and frame into leg offsets, bob, lean, tint and face, then paints
// from back to front, so the order of the calls decides what overlaps what. The gear is drawn by
// small callbacks that share the colour constants below, which keeps body and parts matching.
const std::string kSheet = "boss";
constexpr int kSize = 192;

const Color kHide = hex(0x8c2f5c);
const Color kArmour = hex(0x4a3f7a);
const Color kBelly = hex(0xf2b8a0);
const Color kHorn = hex(0xfff0d0);
const Color kThorn = hex(0x9aff5a);

// When hurt, moves the colour 45% of the way to white, so the red channel of the hide goes from
// 140 to about 192.
Color tint(Color c, bool hurt) { return hurt ? mix(c, hex(0xffffff), 0.45) : c; }

enum class BossPose { Stand, Walk, Lunge, Hit, Aim, Crouch };

// The thorns on the back plates, a part of their own so they can vanish while they are fired.
void drawBackThorns(cairo_t* cr) {
    cairo_translate(cr, kSize / 2.0, 0);
    for (int i = 0; i < 4; ++i) {
        const double a = 0.15 + i * 0.38;
        cairo_save(cr);
        cairo_translate(cr, 18 + std::sin(a) * 52, 100 - std::cos(a) * 60);
        cairo_rotate(cr, a);
        drawShape(cr, polygon({{-10, 6}, {0, -22}, {10, 6}}), material(kThorn));
        cairo_restore(cr);
    }
}

void drawBossBody(cairo_t* cr, BossPose pose, int frame) {
    const bool hurt = pose == BossPose::Hit;
    const double p = frame * M_PI / 2;
    const double bob = pose == BossPose::Walk ? 4 * std::abs(std::sin(p)) : 0;
    const double stepA = pose == BossPose::Walk ? 16 * std::cos(p) : 0, stepB = -stepA;
    const double liftA = pose == BossPose::Walk ? std::max(0.0, std::sin(p)) * 10 : 0;
    const double liftB = pose == BossPose::Walk ? std::max(0.0, -std::sin(p)) * 10 : 0;
    cairo_translate(cr, kSize / 2.0, 0);
    groundShadow(cr, 0, 186, 64);

    auto leg = [&](double x, double lift, bool back) {
        Material m = material(tint(back ? darken(kHide, 0.3) : kHide, hurt));
        drawShape(cr, roundedRect(x - 15, 146 - lift, 30, 34, 12), m);
        drawShape(cr, smoothClosed({{x - 22, 188 - lift}, {x - 20, 174 - lift}, {x + 18, 172 - lift}, {x + 24, 188 - lift}}),
                  material(tint(kArmour, hurt)));
    };
    leg(30 + stepB, liftB, true);

    cairo_save(cr);
    cairo_translate(cr, 0, -bob);
    if (pose == BossPose::Lunge) {
        cairo_translate(cr, -10, 170);
        cairo_rotate(cr, 0.1);
        cairo_translate(cr, 0, -170);
    }
    if (pose == BossPose::Hit) {
        cairo_translate(cr, 0, 170);
        cairo_rotate(cr, -0.12);
        cairo_translate(cr, 0, -170);
    }
    if (pose == BossPose::Aim) {
        // Leans back behind the gun, bracing for the recoil.
        cairo_translate(cr, 6, 170);
        cairo_rotate(cr, 0.08);
        cairo_translate(cr, 0, -170);
    }
    if (pose == BossPose::Crouch) {
        // Squats low with the back plates up: the thorns are about to fly.
        cairo_translate(cr, 0, 186);
        cairo_scale(cr, 1.06, 0.88);
        cairo_translate(cr, 0, -186);
    }
    PathFn body = smoothClosed({{-8, 40}, {40, 46}, {66, 82}, {70, 130}, {50, 158}, {0, 166}, {-50, 158}, {-68, 126}, {-60, 76}, {-40, 50}});
    drawShape(cr, body, material(tint(kHide, hurt)));
    cairo_save(cr);
    cairo_new_path(cr);
    body(cr);
    cairo_clip(cr);
    fillPath(cr, ellipse(-12, 150, 44, 30), tint(kBelly, hurt));
    cairo_restore(cr);
    strokePath(cr, body, outlineColor(), kOutlineWidth);
    drawShape(cr, smoothClosed({{-10, 44}, {36, 50}, {52, 72}, {20, 80}, {-30, 78}, {-50, 66}}), material(tint(kArmour, hurt)));
    for (int side : {-1, 1}) {
        const double hx = side < 0 ? -38 : 26;
        drawShape(cr, smoothClosed({{hx - side * 9, 58}, {hx + side * 8, 32}, {hx + side * 22, 12}, {hx + side * 15, 36}, {hx + side * 9, 58}}),
                  material(tint(kHorn, hurt)));
    }
    const EyeLook look = hurt ? EyeLook::Hurt : EyeLook::Angry;
    drawEyePair(cr, -22, 96, 34, 13, 15, -0.7, 0.1, look, hex(0xffd21a));
    if (pose == BossPose::Lunge) {
        drawShape(cr, smoothClosed({{-56, 120}, {-20, 116}, {10, 120}, {-6, 142}, {-40, 142}}), flatMaterial(hex(0x5a0e2a)));
    } else {
        drawShape(cr, smoothClosed({{-52, 122}, {-20, 118}, {8, 122}, {-10, 132}, {-36, 132}}), flatMaterial(hex(0x5a0e2a)));
    }
    if (!hurt)
        for (double x : {-44.0, -30.0, -4.0})
            drawShape(cr, polygon({{x - 4, 120}, {x + 4, 120}, {x, 129}}), flatMaterial(hex(0xffffff)));
    drawShape(cr, ellipse(-58 - (pose == BossPose::Lunge ? 14 : 0), 132, 14, 18), material(tint(kHide, hurt)));
    cairo_restore(cr);
    leg(-28 + stepA, liftA, false);
}

}  // namespace

void drawBoss(SpriteSet& set) {
    auto add = [&](const std::string& name, BossPose pose, int frame) {
        set.add(name, kSheet, kSize, kSize, kBottomCentre, [&](cairo_t* cr) { drawBossBody(cr, pose, frame); });
    };
    add("boss/stand", BossPose::Stand, 0);
    set.addAnimation("boss/stand", {"boss/stand"});
    std::vector<std::string> walk;
    for (int i = 0; i < 4; ++i) {
        add("boss/walk/" + std::to_string(i), BossPose::Walk, i);
        walk.push_back("boss/walk/" + std::to_string(i));
    }
    set.addAnimation("boss/walk", walk);
    add("boss/attack", BossPose::Lunge, 0);
    set.addAnimation("boss/attack", {"boss/attack"});
    add("boss/hit", BossPose::Hit, 0);
    set.addAnimation("boss/hit", {"boss/hit"});
    add("boss/aim", BossPose::Aim, 0);
    add("boss/crouch", BossPose::Crouch, 0);
    set.add("boss/back_thorns", kSheet, kSize, kSize, kBottomCentre, [](cairo_t* cr) { drawBackThorns(cr); });
    // The face on the fight's health bar.
    set.add("boss/icon", kSheet, 64, 64, kCentre, [](cairo_t* cr) {
        cairo_translate(cr, 32, 32);
        cairo_scale(cr, 0.42, 0.42);
        cairo_translate(cr, -kSize / 2.0 + 12, -100);
        drawBossBody(cr, BossPose::Stand, 0);
    });

    set.add("boss/gun", kSheet, 96, 48, Pivot{0.75, 0.5}, [](cairo_t* cr) {
        drawShape(cr, roundedRect(6, 16, 58, 16, 6), material(colors::steelDark));
        drawShape(cr, roundedRect(2, 12, 12, 24, 4), material(hex(0x3a3550)));
        drawShape(cr, roundedRect(40, 8, 40, 32, 10), material(colors::steel));
        drawShape(cr, circle(72, 24, 12), material(kHide));
    });
    for (int side = 0; side < 2; ++side) {
        set.add(std::string("boss/shield_") + (side ? "right" : "left"), kSheet, 48, 112, kCentre, [side](cairo_t* cr) {
            cairo_translate(cr, 24, 56);
            if (side) cairo_scale(cr, -1, 1);
            PathFn plate = smoothClosed({{-6, -52}, {16, -40}, {20, 0}, {16, 40}, {-6, 52}, {-14, 0}});
            drawShape(cr, plate, material(kArmour));
            drawShape(cr, circle(3, 0, 9), material(colors::gold));
            for (double y : {-30.0, 30.0}) fillPath(cr, circle(4, y, 3.5), lighten(kArmour, 0.4));
        });
    }
    for (int look = 0; look < 2; ++look) {
        set.add("boss/thorn_launcher/" + std::to_string(look), kSheet, 80, 64, kBottomCentre, [look](cairo_t* cr) {
            drawShape(cr, roundedRect(8, 30, 64, 30, 10), material(kArmour));
            drawShape(cr, roundedRect(24, look ? 4 : 14, 32, look ? 34 : 24, 8), material(look ? kThorn : colors::steel));
            if (look) glow(cr, 40, 10, 20, withAlpha(kThorn, 0.7));
            drawEye(cr, 40, 45, 7, 7, 0, 0, look ? EyeLook::Angry : EyeLook::Open, hex(0xffd21a));
        });
    }
    set.add("boss/thorn", kSheet, 40, 64, kCentre, [](cairo_t* cr) {
        glow(cr, 20, 32, 20, withAlpha(kThorn, 0.5));
        drawShape(cr, smoothClosed({{20, 4}, {29, 36}, {20, 60}, {11, 36}}), material(kThorn));
        strokeLine(cr, {{20, 14}, {20, 50}}, lighten(kThorn, 0.6), 2);
    });
    set.add("boss/thorn_spawner", kSheet, 96, 48, kCentre, [](cairo_t* cr) {
        glow(cr, 48, 24, 44, withAlpha(kThorn, 0.45));
        drawShape(cr, smoothClosed({{6, 26}, {30, 10}, {66, 10}, {90, 26}, {66, 40}, {30, 40}}), material(hex(0x5a4a8a)));
        for (double x : {30.0, 48.0, 66.0}) drawShape(cr, polygon({{x - 5, 30}, {x, 44}, {x + 5, 30}}), material(kThorn));
    });
}

}  // namespace artgen
