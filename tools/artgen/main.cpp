// artgen: draws every sprite of the game and writes the atlases, the manifest, a contact
// sheet, per-world preview shots and the map editor's tile images. `artgen --verify DIR`
// only checks an existing output.
#include "Atlas.hpp"
#include "Drawers.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

// Prints one line per fault to stderr and turns the list into the exit status: 0 for an empty
// list, 1 otherwise. Both the verify mode and a normal run end here.
int report(const std::vector<std::string>& faults) {
    for (const std::string& f : faults) std::fprintf(stderr, "artgen: %s\n", f.c_str());
    return faults.empty() ? 0 : 1;
}

// The map editor shows tiles, decorations and backdrops from single images; the tilesets in
// content/levels/tilesets point at these (the game itself draws from the atlases).
void writeEditorImages(const artgen::SpriteSet& set, const std::filesystem::path& dir) {
    for (const artgen::Sprite& sprite : set.sprites()) {
        const std::string& name = sprite.name;
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test. "player/skin0/stand/0" fails all three tests and is skipped.
        if (name.rfind("tiles/", 0) != 0 && name.rfind("deco/", 0) != 0 && name.rfind("bg/", 0) != 0) continue;
        const std::filesystem::path file = dir / (name + ".png");
        // Sprite names contain slashes, so the folder is made per file. A folder that already
        // exists is not an error.
        std::filesystem::create_directories(file.parent_path());
        if (cairo_surface_write_to_png(sprite.image.get(), file.c_str()) != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error("cannot write " + file.string());
    }
}

// The desktop icon: the character in its first skin on a rounded sky-blue tile, 256 px square.
void writeIcon(const artgen::SpriteSet& set, const std::filesystem::path& file) {
    constexpr int kSize = 256;
    artgen::Surface icon(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize));
    cairo_t* cr = cairo_create(icon.get());
    const double r = 48, m = 8, e = kSize - m;
    cairo_new_path(cr);
    // The arcs run clockwise from the top right corner, and cairo joins the end of one to the
    // start of the next with a straight edge. With m = 8 and e = 248 the tile spans 8 to 248 both
    // ways.
    cairo_arc(cr, e - r, m + r, r, -M_PI / 2, 0);
    cairo_arc(cr, e - r, e - r, r, 0, M_PI / 2);
    cairo_arc(cr, m + r, e - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, m + r, m + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, m, 0, e);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.36, 0.70, 0.95);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.62, 0.86, 0.98);
    cairo_set_source(cr, sky);
    // The path has to survive the fill because the outline below strokes the same shape. That 6 px
    // line reaches 3 px outside the path, still within the 8 px margin.
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so ours can be dropped here.
    cairo_pattern_destroy(sky);
    cairo_set_source_rgb(cr, 0.16, 0.12, 0.25);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    const artgen::Sprite& hero = set.get("player/skin0/stand/0");
    // The longer side becomes 180 px. A 60 x 90 sprite gets scale 2 and is drawn 120 x 180, at x =
    // 68 and y = 38 + 6 = 44.
    const double scale = 180.0 / std::max(hero.width, hero.height);
    // Translating before scaling keeps the offset in icon pixels; the other way round it would be
    // multiplied by the scale.
    cairo_translate(cr, (kSize - hero.width * scale) / 2, (kSize - hero.height * scale) / 2 + 6);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, hero.image.get(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    if (cairo_surface_write_to_png(icon.get(), file.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

int main(int argc, char** argv) {
    const bool verifyOnly = argc == 3 && std::string(argv[1]) == "--verify";
    if (argc != 2 && !verifyOnly) {
        std::fprintf(stderr, "usage: artgen OUTPUT_DIR | artgen --verify OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[argc - 1];
    if (verifyOnly) return report(artgen::verifyManifest(dir));
    try {
        std::filesystem::create_directories(dir / "preview");
        artgen::SpriteSet set;
        artgen::drawPlayers(set);
        artgen::drawEnemies(set);
        artgen::drawBoss(set);
        artgen::drawPickups(set);
        artgen::drawEffects(set);
        artgen::drawMechanisms(set);
        artgen::drawTraps(set);
        artgen::drawTiles(set);
        artgen::drawWorld3Ice(set);
        artgen::drawBackgrounds(set);
        artgen::drawExtraStages(set);
        artgen::drawDesertNight(set);
        artgen::drawFactoryAlarm(set);
        artgen::drawUi(set);
        artgen::writeAtlases(set, dir, artgen::AtlasOptions{});
        artgen::writeContactSheet(set, dir / "contact_sheet.png");
        artgen::writePreviews(set, dir / "preview");
        writeEditorImages(set, dir / "editor");
        writeIcon(set, dir / "icon.png");
        std::printf("artgen: %zu sprites, %zu animations in %s\n", set.sprites().size(), set.animations().size(),
                    dir.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
    return report(artgen::verifyManifest(dir));
}
