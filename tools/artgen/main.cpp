// artgen: draws every sprite of the game and writes the atlases, the manifest, a contact
// sheet, per-world preview shots and the map editor's tile images. `artgen --verify DIR`
// only checks an existing output.
#include "Atlas.hpp"
#include "Drawers.hpp"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

int report(const std::vector<std::string>& faults) {
    for (const std::string& f : faults) std::fprintf(stderr, "artgen: %s\n", f.c_str());
    return faults.empty() ? 0 : 1;
}

// The map editor shows tiles, decorations and backdrops from single images; the tilesets in
// content/levels/tilesets point at these (the game itself draws from the atlases).
void writeEditorImages(const artgen::SpriteSet& set, const std::filesystem::path& dir) {
    for (const artgen::Sprite& sprite : set.sprites()) {
        const std::string& name = sprite.name;
        if (name.rfind("tiles/", 0) != 0 && name.rfind("deco/", 0) != 0 && name.rfind("bg/", 0) != 0) continue;
        const std::filesystem::path file = dir / (name + ".png");
        std::filesystem::create_directories(file.parent_path());
        if (cairo_surface_write_to_png(sprite.image.get(), file.c_str()) != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error("cannot write " + file.string());
    }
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
        artgen::drawTiles(set);
        artgen::drawBackgrounds(set);
        artgen::drawUi(set);
        artgen::writeAtlases(set, dir, artgen::AtlasOptions{});
        artgen::writeContactSheet(set, dir / "contact_sheet.png");
        artgen::writePreviews(set, dir / "preview");
        writeEditorImages(set, dir / "editor");
        std::printf("artgen: %zu sprites, %zu animations in %s\n", set.sprites().size(), set.animations().size(),
                    dir.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
    return report(artgen::verifyManifest(dir));
}
