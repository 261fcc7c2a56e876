// The character: a round, big-eyed creature in three skins. Every frame is one pose of the
// same rig, so squash, stretch and the run cycle stay consistent between skins.
#include "Drawers.hpp"
#include "Palette.hpp"

#include <cmath>
#include <string>

namespace artgen {
namespace {

constexpr int kFrame = 96;
constexpr double kFootY = 89;  // centre of the feet; their soles touch the frame's bottom edge

enum class Feature { Quill, Scarf, Ears };

// Colours and ornament of one skin. The two feature colours also paint the bands on the carried
// weapon, so they matter even for the Ears skin, whose outer ears are drawn from the body colour.
struct Skin {
    Color body, belly, featureMain, featureAccent;
    Feature feature;
};

// The index of a row is the number in its sprite names, from player/skin0 to player/skin2, so
// reordering the rows changes what every such name shows. drawPlayers loops over exactly three.
const Skin kSkins[3] = {
    {hex(0xff8a3d), hex(0xffe6c2), hex(0xfff6e4), hex(0x2fc4c4), Feature::Quill},
    {hex(0x5b8cff), hex(0xdfe9ff), hex(0xff4e5e), hex(0xffd34a), Feature::Scarf},
    {hex(0xb36ae8), hex(0xf3e0ff), hex(0xb36ae8), hex(0xff9ccf), Feature::Ears},
};

// The defaults are the standing pose, and the other poses override only what differs. Foot offsets
// follow cairo's downward y axis, so a negative y raises a foot, whereas bob is subtracted and
// lifts when positive.
struct Pose {
    double scaleX = 1, scaleY = 1;  // squash and stretch about the feet
    double bob = 0;                  // body lift in pixels
    double lean = 0;                 // radians, positive leans forward (to the right)
    double spin = 0;                 // whole-body rotation for the double-jump roll
    Point footBack{-9, 0}, footFront{9, 0};
    double armBack = 0.2, armFront = -0.2;  // radians from hanging down, positive swings forward
    EyeLook eyes = EyeLook::Open;
    double lookX = 0.7, lookY = 0;
    double sway = 0;  // feature follow-through, -1..1
    bool mouthOpen = false;
};

// Works in frame space, outside the body's transform: lean, bob and squash leave the feet where
// the pose puts them. The far foot is darkened to read as being behind.
void drawFoot(cairo_t* cr, const Skin& skin, Point at, bool back) {
    Material m = material(back ? darken(skin.body, 0.25) : skin.body);
    m.shadeDepth = 0.3;
    drawShape(cr, ellipse(at.x + 2, kFootY + at.y, 9, 5.5), m);
}

// The outline hangs from the shoulder as its origin, so rotating the canvas swings the whole arm.
// Cairo's positive angles turn clockwise on screen, hence the minus: at angle 1.57 the arm points
// forward, and near 3.14 straight up.
void drawArm(cairo_t* cr, const Skin& skin, Point shoulder, double angle, bool back) {
    cairo_save(cr);
    cairo_translate(cr, shoulder.x, shoulder.y);
    cairo_rotate(cr, -angle);
    Material m = material(back ? darken(skin.body, 0.25) : skin.body);
    drawShape(cr, smoothClosed({{-5, 0}, {0, -2}, {5, 0}, {4.5, 9}, {0, 13}, {-4.5, 9}}), m);
    cairo_restore(cr);
}

// Must run before the body is painted, which then covers the roots of the feather or ears. The
// Scarf skin draws nothing here, because its ornament goes over the body in drawScarf.
void drawFeatureBehind(cairo_t* cr, const Skin& skin, const Pose& pose) {
    const double sway = pose.sway;
    if (skin.feature == Feature::Quill) {
        // A single swept quill feather growing from the crown.
        cairo_save(cr);
        cairo_translate(cr, -2, -57);
        // Negative angles tip the feather backwards. Sway 1 gives -0.8 radians, swept well back,
        // and sway -1 gives -0.3, nearly upright.
        cairo_rotate(cr, -0.55 - 0.25 * sway);
        PathFn vane = smoothClosed({{0, 2}, {5, -6}, {6, -16}, {2, -28}, {-2, -16}, {-5, -6}});
        drawShape(cr, vane, material(skin.featureMain));
        // Clipping to the vane trims the square accent band to the feather's tip. The edge is
        // stroked again only after the restore, since the band covers the inner half of the
        // outline and the clip would cut off the outer half.
        cairo_save(cr);
        cairo_new_path(cr);
        vane(cr);
        cairo_clip(cr);
        fillPath(cr, roundedRect(-8, -30, 16, 11, 3), skin.featureAccent);
        cairo_restore(cr);
        strokePath(cr, vane, outlineColor(), kOutlineWidth);
        strokeLine(cr, {{0, 0}, {0.5, -12}, {1.5, -24}}, darken(skin.featureMain, 0.45), 1.6);
        cairo_restore(cr);
    } else if (skin.feature == Feature::Ears) {
        // Side 0 is the rear ear: further back, tilted more and darkened, and drawn first so that
        // the front ear overlaps it.
        for (int side = 0; side < 2; ++side) {
            cairo_save(cr);
            cairo_translate(cr, side == 0 ? -9 : 5, -54);
            cairo_rotate(cr, (side == 0 ? -0.55 : -0.2) - 0.2 * sway);
            PathFn ear = smoothClosed({{-5, 2}, {-6, -10}, {0, -24}, {6, -10}, {5, 2}});
            drawShape(cr, ear, material(side == 0 ? darken(skin.body, 0.2) : skin.body));
            fillPath(cr, smoothClosed({{-2, -2}, {-2.5, -10}, {0, -18}, {2.5, -10}, {2, -2}}), skin.featureAccent);
            cairo_restore(cr);
        }
    }
}

// The tail is drawn first so the band hides where it joins. Its two points at the neck stay fixed
// while the outer ones move with sway, so it bends instead of sliding: the tip sits at y -10 for
// sway 1 and -22 for sway -1.
void drawScarf(cairo_t* cr, const Skin& skin, const Pose& pose) {
    const double s = pose.sway;
    Material m = material(skin.featureMain);
    m.shadeDepth = 0.25;
    PathFn tail = smoothClosed({{-18, -22}, {-30, -22 + 3 * s}, {-40, -16 + 6 * s}, {-36, -10 + 6 * s}, {-26, -14 + 3 * s}, {-17, -14}});
    drawShape(cr, tail, m);
    PathFn band = smoothClosed({{-25, -25}, {0, -21}, {25, -26}, {26, -18}, {0, -12}, {-26, -17}});
    drawShape(cr, band, m);
    strokeLine(cr, {{-22, -19}, {0, -15.5}, {22, -20}}, skin.featureAccent, 2.2);
}

// Paints strictly back to front: shadow, rear foot, rear arm, feather or ears, body, scarf, face,
// front arm, front foot. Changing that order changes what overlaps what.
void drawCharacter(cairo_t* cr, const Skin& skin, const Pose& pose) {
    cairo_save(cr);
    cairo_translate(cr, kFrame / 2.0, 0);
    groundShadow(cr, 0, kFootY + 4, 20 * pose.scaleX);

    const double footPivotY = kFootY - 4;
    // Moves the origin to the foot pivot, with the body reaching up to y = -57. Cairo applies the
    // last call to the points first, so squash acts along the body's own axes, then spin turns it
    // about y = -29, roughly its middle, then lean tilts it about the feet and bob lifts it.
    auto bodySpace = [&] {
        cairo_translate(cr, 0, footPivotY - pose.bob);
        cairo_rotate(cr, pose.lean);
        if (pose.spin != 0) {
            cairo_translate(cr, 0, -29);
            cairo_rotate(cr, pose.spin);
            cairo_translate(cr, 0, 29);
        }
        cairo_scale(cr, pose.scaleX, pose.scaleY);
    };

    // Feet do not pass through bodySpace and cannot follow a rotation, so any nonzero spin leaves
    // them out. The same test guards the front foot.
    if (pose.spin == 0) drawFoot(cr, skin, pose.footBack, true);

    cairo_save(cr);
    bodySpace();
    drawArm(cr, skin, {-21, -24}, pose.armBack, true);
    drawFeatureBehind(cr, skin, pose);

    PathFn body = smoothClosed({{0, -57}, {17, -53}, {25, -37}, {25, -16}, {16, -3}, {0, 0}, {-16, -3}, {-25, -16}, {-25, -37}, {-17, -53}});
    Material bodyMat = material(skin.body);
    bodyMat.shadeDepth = 0.12;
    drawShape(cr, body, bodyMat);
    // The belly ellipse reaches down to y = 1, past the body's lowest point at 0, so it is clipped
    // to the body. The outline is then stroked again over its edge.
    cairo_save(cr);
    cairo_new_path(cr);
    body(cr);
    cairo_clip(cr);
    fillPath(cr, ellipse(4, -12, 16, 13), skin.belly);
    cairo_restore(cr);
    strokePath(cr, body, outlineColor(), kOutlineWidth);
    if (skin.feature == Feature::Scarf) drawScarf(cr, skin, pose);

    // Cheek blush and mouth sit under the eyes, towards the facing side.
    fillPath(cr, ellipse(21, -27, 4, 2.5), withAlpha(hex(0xff5c7a), 0.5));
    // An open mouth wins over any eye state; with it closed, Hurt eyes get no mouth at all.
    // Otherwise the arc from 0.2 to 0.8 of pi runs through the lower half of the circle, which
    // makes a smile.
    if (pose.mouthOpen) {
        drawShape(cr, ellipse(11, -24, 3.6, 4.2), flatMaterial(hex(0x7a2440)));
    } else if (pose.eyes != EyeLook::Hurt) {
        cairo_new_path(cr);
        cairo_arc(cr, 11, -28, 4.5, 0.2 * M_PI, 0.8 * M_PI);
        strokeCurrentPath(cr, outlineColor(), 2.4);
    }
    drawEye(cr, 0, -38, 8, 10.5, pose.lookX, pose.lookY, pose.eyes);
    drawEye(cr, 16, -38, 8.5, 11, pose.lookX, pose.lookY, pose.eyes);
    drawArm(cr, skin, {14, -17}, pose.armFront, false);
    cairo_restore(cr);

    if (pose.spin == 0) drawFoot(cr, skin, pose.footFront, false);
    cairo_restore(cr);
}

// One stride spread over the given number of frames. The phase stops one step short of a full
// turn, so the last frame leads into frame 0 without repeating it. Bob and squash run twice per
// stride, once for each foot: with 8 frames the body is highest and flattest at frames 2 and 6.
Pose runPose(int frame, int frames) {
    const double p = 2 * M_PI * frame / frames;
    Pose pose;
    pose.lean = 0.14;
    pose.bob = 3.5 * std::abs(std::sin(p));
    pose.scaleY = 1 + 0.035 * std::cos(2 * p);
    pose.scaleX = 1 - 0.03 * std::cos(2 * p);
    // In the first half turn the foot stays on the ground and slides from x = 13 back to -13. In
    // the second half the sine is negative, so it lifts by up to 9 pixels while swinging forward
    // again.
    auto foot = [](double phase) {
        return Point{13 * std::cos(phase), -9 * std::max(0.0, -std::sin(phase))};
    };
    pose.footFront = foot(p);
    // Half a turn apart, so one foot is swinging while the other is on the ground. Each arm moves
    // against the foot on its own side.
    pose.footBack = foot(p + M_PI);
    pose.armFront = -1.0 * std::cos(p);
    pose.armBack = 1.0 * std::cos(p);
    pose.sway = std::sin(p);
    return pose;
}

void drawSkin(SpriteSet& set, int index) {
    const Skin& skin = kSkins[index];
    const std::string base = "player/skin" + std::to_string(index) + "/";
    // The callback refers to this call's own copy of the pose, so set.add has to run it before
    // returning. The names built here are the ones Preview.cpp looks up.
    auto add = [&](const std::string& name, Pose pose) {
        set.add(base + name, "player", kFrame, kFrame, kBottomCentre, [&](cairo_t* cr) { drawCharacter(cr, skin, pose); });
    };

    Pose stand;
    add("stand/0", stand);
    Pose breathe = stand;
    breathe.scaleY = 0.97;
    breathe.scaleX = 1.02;
    breathe.armFront = -0.3;
    breathe.armBack = 0.3;
    add("stand/1", breathe);
    Pose blink = stand;
    blink.eyes = EyeLook::Closed;
    add("stand/blink", blink);
    // Repeated entries hold a pose for two steps, and the blink takes just one at the end of the
    // loop.
    set.addAnimation(base + "idle", {base + "stand/0", base + "stand/0", base + "stand/1", base + "stand/1", base + "stand/0",
                                     base + "stand/0", base + "stand/1", base + "stand/blink"});

    std::vector<std::string> run;
    for (int i = 0; i < 8; ++i) {
        add("run/" + std::to_string(i), runPose(i, 8));
        run.push_back(base + "run/" + std::to_string(i));
    }
    set.addAnimation(base + "run", run);

    // Narrower and taller by about the same factor, 0.9 by 1.1, so the body keeps nearly the same
    // area as it stretches.
    Pose jump;
    jump.scaleX = 0.9;
    jump.scaleY = 1.1;
    jump.footBack = {-5, -6};
    jump.footFront = {6, -3};
    jump.armBack = 2.4;
    jump.armFront = 2.6;
    jump.lookY = -0.7;
    jump.sway = -1;
    add("jump", jump);
    set.addAnimation(base + "jump", {base + "jump"});

    Pose fall;
    fall.footBack = {-11, -2};
    fall.footFront = {10, -6};
    fall.armBack = 2.2;
    fall.armFront = 2.0;
    fall.eyes = EyeLook::Wide;
    fall.lookY = 0.6;
    fall.mouthOpen = true;
    fall.sway = 1;
    add("fall", fall);
    set.addAnimation(base + "fall", {base + "fall"});

    Pose hit;
    hit.lean = -0.3;
    hit.eyes = EyeLook::Hurt;
    hit.mouthOpen = true;
    hit.armBack = 1.8;
    hit.armFront = 1.6;
    hit.footFront = {12, -4};
    hit.sway = 1;
    add("hit", hit);
    set.addAnimation(base + "hit", {base + "hit"});

    Pose squash;
    squash.scaleX = 1.24;
    squash.scaleY = 0.76;
    squash.footBack = {-14, 0};
    squash.footFront = {14, 0};
    squash.armBack = 0.9;
    squash.armFront = -0.9;
    squash.eyes = EyeLook::Happy;
    add("squash", squash);
    Pose stretch;
    stretch.scaleX = 0.82;
    stretch.scaleY = 1.2;
    stretch.footBack = {-4, -2};
    stretch.footFront = {4, -2};
    stretch.armBack = 2.8;
    stretch.armFront = 2.8;
    stretch.lookY = -0.8;
    add("stretch", stretch);
    set.addAnimation(base + "land", {base + "squash", base + "stand/0"});

    std::vector<std::string> roll;
    for (int i = 0; i < 4; ++i) {
        Pose r;
        // Quarter turns of 0, -90, -180 and -270 degrees, anticlockwise on screen. One more step
        // would be the first frame again, so the roll loops evenly.
        r.spin = -M_PI / 2 * i;
        r.scaleX = r.scaleY = 0.92;
        r.bob = 6;
        r.armBack = 2.2;
        r.armFront = 2.2;
        r.eyes = i % 2 ? EyeLook::Happy : EyeLook::Open;
        add("roll/" + std::to_string(i), r);
        roll.push_back(base + "roll/" + std::to_string(i));
    }
    set.addAnimation(base + "double_jump", roll);
}

// The weapon the character holds, in its skin's colours so it reads as part of the outfit:
// a stubby blaster with a grip in the body colour and a band in the feature colours. `weapon`
// -1 is the basic shot's blaster; 0..3 add that weapon's charged orb at the muzzle.
void drawCarriedWeapon(cairo_t* cr, const Skin& skin, int weapon) {
    // The grip goes first so that the barrel covers its upper end.
    drawShape(cr, smoothClosed({{14, 20}, {22, 20}, {21, 33}, {13, 33}}), material(darken(skin.body, 0.1)));
    drawShape(cr, roundedRect(6, 9, 34, 14, 6), material(colors::steel));
    drawShape(cr, roundedRect(36, 11, 10, 10, 3), material(colors::steelDark));
    fillPath(cr, roundedRect(16, 10.5, 7, 11, 2), skin.featureMain);
    fillPath(cr, roundedRect(23, 10.5, 4, 11, 1.5), skin.featureAccent);
    // Leaving here also keeps -1 from being used as an index into the weapon colours below.
    if (weapon < 0) return;
    const Color c = colors::weapon[weapon];
    glow(cr, 50, 16, 9, withAlpha(lighten(c, 0.3), 0.9));
    drawShape(cr, circle(50, 16, 6), material(c));
    weaponGlyph(cr, weapon, 50, 16, 3.5, 0.6);
}

}  // namespace

void drawPlayers(SpriteSet& set) {
    for (int i = 0; i < 3; ++i) {
        drawSkin(set, i);
        const std::string base = "player/skin" + std::to_string(i) + "/weapon/";
        const Skin& skin = kSkins[i];
        // File names count from 1 while the colour index counts from 0: -1 becomes "basic" and 0
        // to 3 become "1" to "4".
        for (int w = -1; w < 4; ++w)
            set.add(base + (w < 0 ? "basic" : std::to_string(w + 1)), "player", 60, 32, kCentre,
                    [&skin, w](cairo_t* cr) { drawCarriedWeapon(cr, skin, w); });
    }
}

}  // namespace artgen
