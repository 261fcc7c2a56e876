// Mock screenshots composed from the finished sprites: one level view per world and the main
// menu. They show whether tiles join, layers read apart and the HUD sits well over the art.
#include "Drawers.hpp"
#include "Palette.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

namespace artgen {
namespace {

// The screen holds 20 columns but only 11.25 rows, so a 12-row map has its top row partly cut off.
constexpr int kWidth = 1280, kHeight = 720, kTile = 64;

// One sprite placed in a level. The column may be fractional, and a negative lift sinks the sprite
// below the surface, as for the fish in the water.
struct Thing {
    std::string sprite;
    double col, surfaceRow;  // where the pivot lands: column (in tiles) and the surface of a row
    double lift = 0;         // pixels above that surface
    bool mirror = false;
};

// The world number counts from 0 and picks the palette, whose id names the tiles, the background
// and the output file. All rows of a map need the same length, because neighbour lookups index the
// row above with the same column.
struct LevelShot {
    int world;
    std::vector<std::string> map;  // '#' ground, '/' '\' slopes, '=' platform, 'w' water
    std::vector<Thing> things;
};

// Rows are counted from the top of the map, but the map is aligned to the bottom of the screen:
// with 12 rows, row 0 starts at y = -48 and row 9 at 528.
double rowTop(int row, int rows) { return kHeight - (rows - row) * kTile; }

// Puts the sprite's pivot at x, y. The pivot is a fraction of the size with y measured up from the
// bottom, hence 1 - pivot.y: a 96 pixel sprite with pivot (0.5, 0) gets its top left corner at x -
// 48, y - 96. Mirroring comes before that shift, so the sprite flips about its pivot and stays in
// place.
void blitSprite(cairo_t* cr, const Sprite& s, double x, double y, bool mirror = false, double scale = 1) {
    const double w = s.width * scale, h = s.height * scale;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    if (mirror) cairo_scale(cr, -1, 1);
    cairo_translate(cr, -s.pivot.x * w, -(1 - s.pivot.y) * h);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, s.image.get(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

/// Repeats a wide layer across the screen, shifted by a parallax offset.
void layer(cairo_t* cr, const Sprite& s, double y, double offset) {
    // Starts at or left of the screen edge for an offset of zero or more, then steps one width at
    // a time until the right edge is passed. Under the sky's scaling these are scaled units, so a
    // scale of 1 or more still covers the screen.
    for (double x = -std::fmod(offset, s.width); x < kWidth; x += s.width) {
        cairo_set_source_surface(cr, s.image.get(), x, y);
        cairo_paint(cr);
    }
}

// The stroke is painted first and the fill hides its inner half, so the visible rim is 0.11 of the
// text size, about 3.7 pixels at size 34. The path is built again for the fill so that it does not
// depend on the stroke having kept it.
void outlinedText(cairo_t* cr, const std::string& text, double x, double y, double size, Color fill) {
    cairo_new_path(cr);
    textPath(cr, text, x, y, size);
    strokeCurrentPath(cr, outlineColor(), size * 0.22);
    cairo_new_path(cr);
    textPath(cr, text, x, y, size);
    setColor(cr, fill);
    cairo_fill(cr);
}

// Everything below the map counts as ground, so the bottom row gets no underside edge; beyond the
// top and sides counts as empty. Platforms and water are not solid, so ground beside water shows
// its edge. The row must be checked before it is used as an index.
bool solid(const std::vector<std::string>& map, int r, int c) {
    if (r >= int(map.size())) return true;
    if (r < 0 || c < 0 || c >= int(map[r].size())) return false;
    const char t = map[r][c];
    return t == '#' || t == '/' || t == '\\';
}

// Picks a tile from which of its four neighbours are open. Columns at the map's sides count as
// continuing off screen, which is why left and right test c before calling solid.
std::string groundTile(const std::vector<std::string>& map, int r, int c) {
    // Comes before the neighbour tests, because a slope counts as solid and the cell beneath it
    // would otherwise get a plain tile. In the first shot the '/' in row 8, column 10 turns the
    // cell below it into slope_up_base.
    if (r > 0 && map[r - 1][c] == '/') return "slope_up_base";
    if (r > 0 && map[r - 1][c] == '\\') return "slope_down_base";
    const bool top = !solid(map, r - 1, c);
    const bool left = c > 0 && !solid(map, r, c - 1);
    const bool right = c + 1 < int(map[r].size()) && !solid(map, r, c + 1);
    const bool bottom = !solid(map, r + 1, c);
    // From here on the order decides. Cells open on both sides are settled first, so below that at
    // most one of left and right is true, and an open top wins over an open bottom. A floating row
    // of three becomes ground_top_left, ground_top and ground_top_right.
    if (top && left && right) return bottom ? "ground_block" : "ground_pillar_top";
    if (left && right) return "ground_pillar";
    if (top) return left ? "ground_top_left" : right ? "ground_top_right" : "ground_top";
    if (bottom) return left ? "ground_bottom_left" : right ? "ground_bottom_right" : "ground_bottom";
    return left ? "ground_left" : right ? "ground_right" : "ground_body";
}

// Positions are fixed for the 1280 by 720 canvas. It is drawn last so that nothing in the level
// covers it.
void drawHud(cairo_t* cr, const SpriteSet& set) {
    blitSprite(cr, set.get("ui/heart_bar/frame"), 20, 46);
    const Sprite& fill = set.get("ui/heart_bar/fill");
    cairo_save(cr);
    // Clipping shows 70 percent of the bar's width without squeezing its art. The restore ends the
    // clip, or the icons that follow would be cut off too.
    cairo_rectangle(cr, 58, 30, fill.width * 0.7, fill.height);
    cairo_clip(cr);
    blitSprite(cr, fill, 58, 46);
    cairo_restore(cr);
    blitSprite(cr, set.get("ui/icon/coin"), 350, 46, false, 0.8);
    outlinedText(cr, "42", 378, 60, 34, hex(0xffffff));
    blitSprite(cr, set.get("ui/icon/life"), 470, 46, false, 0.8);
    outlinedText(cr, "x3", 498, 60, 34, hex(0xffffff));
    outlinedText(cr, "1-4", 620, 60, 34, hex(0xffe7a8));
    blitSprite(cr, set.get("ui/icon/weapon1"), 1100, 46, false, 0.8);
    outlinedText(cr, "12", 1126, 60, 30, hex(0xffffff));
    blitSprite(cr, set.get("ui/round_button/blue/normal"), 1224, 50, false, 0.6);
    blitSprite(cr, set.get("ui/icon/pause"), 1224, 46, false, 0.6);
    blitSprite(cr, set.get("ui/control/left/normal"), 90, 640, false, 0.85);
    // Shown pressed beside the normal left button, so both states can be compared over the level
    // art.
    blitSprite(cr, set.get("ui/control/right/pressed"), 210, 640, false, 0.85);
    blitSprite(cr, set.get("ui/control/fire/normal"), 1060, 640, false, 0.85);
    blitSprite(cr, set.get("ui/control/jump/normal"), 1190, 620, false, 0.95);
    blitSprite(cr, set.get("ui/control/switch_weapon/normal"), 1190, 510, false, 0.6);
}

// Paints one level from back to front: sky, sun or moon, distant layers, decorations, tiles, other
// things, water, foreground, HUD. Water comes after the things so that it washes over a swimming
// fish.
void writeLevelShot(const SpriteSet& set, const LevelShot& shot, const std::filesystem::path& file) {
    const WorldPalette& w = worldPalettes()[shot.world];
    const std::string bg = "bg/" + w.id + "/", tiles = "tiles/" + w.id + "/";
    const int rows = int(shot.map.size());
    // The format has no alpha channel, so the screenshot is opaque, and cairo starts the surface
    // black wherever nothing is painted.
    Surface image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight));
    cairo_t* cr = cairo_create(image.get());

    const Sprite& sky = set.get(bg + "sky");
    cairo_save(cr);
    // Scales the sky evenly until its height fills the screen; layer then repeats it across the
    // width.
    cairo_scale(cr, double(kHeight) / sky.height, double(kHeight) / sky.height);
    layer(cr, sky, 0, 0);
    cairo_restore(cr);
    const std::string light = bg + (shot.world == 3 ? "moon" : "sun");
    blitSprite(cr, set.get(light), shot.world == 1 ? 640 : 980, shot.world == 1 ? 300 : 150);
    // Nearer layers get larger offsets, 0 for the sky, then 300, 520 and 880 for the foreground,
    // as if the camera had already scrolled and parallax had moved them apart.
    layer(cr, set.get(bg + "far"), kHeight - 384 - 110, 300);
    layer(cr, set.get(bg + "near"), kHeight - 320 - 90, 520);

    // Things rest 4 pixels below the top edge of their row, so they sit in the surface instead of
    // on its rim: row 9 of 12 gives 528 + 4 = 532.
    auto surfaceY = [&](double row) { return rowTop(int(row), rows) + 4 - (row - int(row)) * kTile; };
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // Decorations sit 2 pixels lower than other things and are painted before the tiles, which
    // cover their bases.
    for (const Thing& t : shot.things)
        if (t.sprite.rfind("deco/", 0) == 0) blitSprite(cr, set.get(t.sprite), t.col * kTile, surfaceY(t.surfaceRow) + 2 - t.lift, t.mirror);

    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < int(shot.map[r].size()); ++c) {
            const char t = shot.map[r][c];
            const double x = c * kTile, y = rowTop(r, rows);
            std::string name;
            if (t == '#') name = groundTile(shot.map, r, c);
            else if (t == '/') name = "slope_up";
            else if (t == '\\') name = "slope_down";
            // Tiles are painted by their top left corner, without the pivot. Characters that name
            // no ground or slope fall through; water is left for its own pass and '.' draws
            // nothing.
            if (!name.empty()) {
                cairo_set_source_surface(cr, set.get(tiles + name).image.get(), x, y);
                cairo_paint(cr);
            } else if (t == '=') {
                // A platform cell is an end when its neighbour is not a platform or lies off the
                // map. A run of four gives left, mid, mid and right, and a lone cell, an end on
                // both sides, gives the single piece.
                const bool l = c == 0 || shot.map[r][c - 1] != '=', rr = c + 1 >= int(shot.map[r].size()) || shot.map[r][c + 1] != '=';
                cairo_set_source_surface(cr, set.get(tiles + (l && rr ? "platform" : l ? "platform_left" : rr ? "platform_right" : "platform_mid")).image.get(), x, y);
                cairo_paint(cr);
            }
        }
    for (const Thing& t : shot.things)
        if (t.sprite.rfind("deco/", 0) != 0) blitSprite(cr, set.get(t.sprite), t.col * kTile, surfaceY(t.surfaceRow) - t.lift, t.mirror);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < int(shot.map[r].size()); ++c)
            if (shot.map[r][c] == 'w') {
                // Only the topmost water cell of a column shows waves. Their sprite starts 8
                // pixels above the cell, with the body beginning 24 pixels below its top; deeper
                // cells are body alone.
                const bool surface = r == 0 || shot.map[r - 1][c] != 'w';
                const double y = rowTop(r, rows);
                if (surface) {
                    cairo_set_source_surface(cr, set.get("mech/water/surface/1").image.get(), c * kTile, y - 8);
                    cairo_paint(cr);
                    cairo_set_source_surface(cr, set.get("mech/water/body").image.get(), c * kTile, y + 24);
                    cairo_paint(cr);
                } else {
                    cairo_set_source_surface(cr, set.get("mech/water/body").image.get(), c * kTile, y);
                    cairo_paint(cr);
                }
            }
    layer(cr, set.get(bg + "foreground"), kHeight - 200, 880);
    drawHud(cr, set);
    cairo_destroy(cr);
    // Cairo does not create folders, so the target directory must already exist; a failed write
    // stops with an exception naming the file.
    if (cairo_surface_write_to_png(image.get(), file.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + file.string());
}

// Builds the menu over the first world's scenery, back to front: background, logo, stretched
// panel, then everything that lies on the panel, and finally the corner buttons and characters.
void writeMenuShot(const SpriteSet& set, const std::filesystem::path& file) {
    Surface image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight));
    cairo_t* cr = cairo_create(image.get());
    const Sprite& sky = set.get("bg/world1/sky");
    cairo_save(cr);
    cairo_scale(cr, double(kHeight) / sky.height, double(kHeight) / sky.height);
    layer(cr, sky, 0, 0);
    cairo_restore(cr);
    blitSprite(cr, set.get("bg/world1/sun"), 1080, 130);
    layer(cr, set.get("bg/world1/far"), kHeight - 384 - 40, 100);
    layer(cr, set.get("bg/world1/near"), kHeight - 320 + 20, 300);
    blitSprite(cr, set.get("ui/logo"), 640, 150);

    const Sprite& panel = set.get("ui/panel");
    // The panel is 9-sliced: corners kept, edges and centre stretched.
    const double px = 390, py = 270, pw = 500, ph = 400, cut = 64;
    // Four cut positions bound three strips in each direction. On screen they fall at x 390, 454,
    // 826 and 890, and at y 270, 334, 606 and 670. The panel image must be larger than 128 pixels
    // both ways, or its middle strip would have no size to divide by.
    const double srcX[] = {0, cut, panel.width - cut, double(panel.width)}, dstX[] = {px, px + cut, px + pw - cut, px + pw};
    const double srcY[] = {0, cut, panel.height - cut, double(panel.height)}, dstY[] = {py, py + cut, py + ph - cut, py + ph};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            cairo_save(cr);
            // The clip is set in screen units before the scaling, and keeps each pass to its own
            // cell although the whole panel image is the source. Shifting the source by the
            // strip's start lines that strip up with the cell's corner. Corner cells map 64 to 64
            // pixels and so are not stretched.
            cairo_rectangle(cr, dstX[i], dstY[j], dstX[i + 1] - dstX[i], dstY[j + 1] - dstY[j]);
            cairo_clip(cr);
            cairo_translate(cr, dstX[i], dstY[j]);
            cairo_scale(cr, (dstX[i + 1] - dstX[i]) / (srcX[i + 1] - srcX[i]), (dstY[j + 1] - dstY[j]) / (srcY[j + 1] - srcY[j]));
            cairo_set_source_surface(cr, panel.image.get(), -srcX[i], -srcY[j]);
            cairo_paint(cr);
            cairo_restore(cr);
        }
    blitSprite(cr, set.get("ui/ribbon"), 640, 300);
    // Text is placed by its left edge, so half its measured width is taken off to centre it at x =
    // 640.
    outlinedText(cr, "World 1", 640 - textWidth(cr, "World 1", 34) / 2, 312, 34, hex(0xffffff));
    for (int i = 0; i < 3; ++i) blitSprite(cr, set.get(i < 2 ? "ui/star/full" : "ui/star/empty"), 540 + i * 100, 400, false, 0.9);
    const char* labels[] = {"PLAY", "SHOP"};
    const char* faces[] = {"ui/button/green/normal", "ui/button/orange/pressed"};
    // Faces and labels are matched by index. The second button is shown pressed, and its label
    // drops 4 pixels with it, to 614 instead of 610.
    for (int i = 0; i < 2; ++i) {
        blitSprite(cr, set.get(faces[i]), 640, 500 + i * 100);
        const double tw = textWidth(cr, labels[i], 36);
        outlinedText(cr, labels[i], 640 - tw / 2, 510 + i * 100 + (i == 1 ? 4 : 0), 36, hex(0xffffff));
    }
    blitSprite(cr, set.get("ui/round_button/blue/normal"), 90, 650);
    // Icons sit 6 pixels above the button's position. The pause icon in the HUD does the same with
    // 4 pixels, at its smaller scale.
    blitSprite(cr, set.get("ui/icon/settings"), 90, 644);
    blitSprite(cr, set.get("ui/round_button/blue/normal"), 210, 650);
    blitSprite(cr, set.get("ui/icon/music"), 210, 644);
    blitSprite(cr, set.get("ui/round_button/green/disabled"), 1190, 650);
    blitSprite(cr, set.get("ui/icon/video"), 1190, 644);
    // Character sprites have their pivot at the bottom centre, so the first two stand on the same
    // line, y = 620, despite their different scales. The jumping one is placed higher.
    blitSprite(cr, set.get("player/skin0/stand/0"), 1000, 620, false, 1.6);
    blitSprite(cr, set.get("player/skin1/run/2"), 1090, 620, false, 1.2);
    blitSprite(cr, set.get("player/skin2/jump"), 900, 560, false, 1.2);
    cairo_destroy(cr);
    if (cairo_surface_write_to_png(image.get(), file.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

void writePreviews(const SpriteSet& set, const std::filesystem::path& dir) {
    // Four maps of 12 rows by 20 columns, each followed by its things as sprite, column, row and
    // lift. The coin at 3.5, 6, 40 lands at x = 224 and y = 336 + 4 - 40 = 300, hovering over the
    // platform in row 6. Within a pass, later things are painted over earlier ones.
    const std::vector<LevelShot> shots = {
        {0,
         {"....................", "....................", "....................", "....................",
          "..............====..", "....................", "...===..............", "....................",
          "........../###\\.....", "#####..#############", "#####..#############", "#####..#############"},
         {{"deco/world1/tree", 1.2, 9}, {"deco/world1/flower", 3.6, 9}, {"deco/world1/bush", 12.5, 8}, {"deco/world1/sign", 8.4, 9},
          {"deco/world1/flower", 16.2, 9}, {"player/skin0/run/2", 2.6, 9}, {"fx/dust/1", 1.9, 9, 14},
          {"enemy/walker/walk/1", 9.2, 9}, {"pickup/coin/spin/0", 3.5, 6, 40}, {"pickup/coin/spin/2", 4.5, 6, 40},
          {"pickup/coin/spin/5", 5.5, 9, 120}, {"pickup/coin/spin/6", 6.5, 9, 120}, {"pickup/heart/1", 15.9, 4, 36},
          {"mech/checkpoint/lit/0", 18, 9}, {"enemy/bat/fly/1", 13.5, 2}, {"mech/crate", 16.8, 9, 32},
          {"fx/sparkle/1", 4.2, 6, 60}}},
        {1,
         {"....................", "....................", "....................", "....................",
          "....................", "....................", "....................", ".............###....",
          "....................", "#####......#########", "#####......#########", "####################"},
         {{"deco/world2/cactus", 1.5, 9}, {"deco/world2/rock", 12, 9}, {"deco/world2/dry_bush", 18, 9},
          {"player/skin1/jump", 6.2, 9, 170}, {"mech/platform_moving", 8, 9, 10}, {"mech/spikes", 5.5, 11},
          {"mech/spikes", 6.5, 11}, {"mech/spikes", 9.5, 11}, {"mech/spikes", 10.5, 11},
          {"enemy/turret/idle/1", 14.5, 7}, {"projectile/bullet", 12.6, 7, 36}, {"enemy/wasp/fly/0", 10.5, 4},
          {"mech/coin_box", 3, 5}, {"pickup/coin/spin/0", 8, 6}, {"pickup/coin/spin/1", 9, 6}, {"pickup/weapon1", 17, 9, 40},
          {"enemy/walker/walk/2", 3.5, 9}}},
        {2,
         {"....................", "....................", "....................", "....................",
          "....................", "..........====......", "....................", "....................",
          "...##\\.............#", "############wwwww###", "############wwwww###", "####################"},
         {{"deco/world3/pine", 1.2, 9}, {"deco/world3/snowman", 8, 8}, {"deco/world3/crystal", 18.4, 9},
          {"deco/world3/ice_rock", 10.6, 8}, {"player/skin2/stand/0", 6, 8}, {"enemy/patroller/walk/1", 4, 8},
          {"enemy/fish/swim/1", 14.2, 9, -50}, {"pickup/heart/0", 12.5, 5, 40}, {"pickup/life", 13.5, 5, 40},
          {"pickup/coin/spin/0", 13.5, 9, 60}, {"pickup/coin/spin/3", 14.5, 9, 70}, {"pickup/coin/spin/6", 15.5, 9, 60},
          {"mech/bouncer/idle", 17.5, 9}, {"enemy/watcher/alert", 19.3, 8}}},
        {3,
         {"....................", "....................", "....................", "....................",
          "....................", "......####..........", "....................", "....................",
          "....................", "####################", "####################", "####################"},
         {{"deco/world4/lamp", 1.0, 9}, {"deco/world4/pipe", 11.5, 9}, {"deco/world4/fence", 4, 9}, {"deco/world4/barrel", 13.6, 9},
          {"player/skin0/fall", 3.5, 9, 90}, {"enemy/archer/aim/1", 7.5, 5}, {"projectile/arrow", 6, 5, 36},
          {"enemy/drone/fly/0", 10.5, 3}, {"mech/saw/0", 9, 9, 10}, {"mech/gate", 15.5, 9}, {"mech/switch/on", 14, 9},
          {"mech/lock/open", 15.5, 9, 212}, {"portal/spin/2", 18.2, 9, 72}, {"pickup/weapon3", 6.5, 5, 110},
          {"pickup/ammo", 12.6, 9, 40}, {"fx/explosion/2", 12, 6}}},
    };
    // Each file takes its name from the world's palette id, so those ids must differ or one shot
    // would overwrite another.
    for (const LevelShot& shot : shots) writeLevelShot(set, shot, dir / (worldPalettes()[shot.world].id + ".png"));
    writeMenuShot(set, dir / "menu.png");
}

}  // namespace artgen
