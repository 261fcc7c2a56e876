#pragma once
/// The art modules. Each draws one family of sprites (and its animations) into the set.

#include "Atlas.hpp"
#include "Canvas.hpp"

#include <filesystem>

namespace artgen {

void drawPlayers(SpriteSet& set);
void drawEnemies(SpriteSet& set);
void drawBoss(SpriteSet& set);
void drawTiles(SpriteSet& set);
void drawBackgrounds(SpriteSet& set);
void drawExtraStages(SpriteSet& set);
/// World 2's extra stage: the desert at night, and its lantern.
void drawDesertNight(SpriteSet& set);

/// The drawers of one level backdrop. Every backdrop has the same layer sizes, so a level
/// swaps one set for another.
struct Backdrop {
    DrawFn sky, light, far, near, foreground;
};
/// Adds a backdrop's layers under `base` ("bg/dusk/") to `sheet`: sky, the light named
/// `light` (sun or moon), far, near, near_base (the near layer's bottom band again, for levels
/// to lay under it where the view reaches below the hills) and foreground.
void addBackdrop(SpriteSet& set, const std::string& base, const std::string& sheet, const std::string& light,
                 const Backdrop& draw);
/// A saguaro's outline, trunk and two arms, standing at (x, ground) and s × 90 px tall.
PathFn cactusPath(double x, double ground, double s);
/// World 4's extra stage: the factory at night under an alarm.
void drawFactoryAlarm(SpriteSet& set);
void drawPickups(SpriteSet& set);
void drawEffects(SpriteSet& set);
void drawMechanisms(SpriteSet& set);
void drawTraps(SpriteSet& set);
void drawUi(SpriteSet& set);
/// World 3's icicles that hang under ice shelves.
void drawWorld3Ice(SpriteSet& set);

/// The emblem of weapon 0..3 (flame, ice shards, hourglass, bolt), centred, about 2s across,
/// in the weapon's colour lightened by `paleness`; shared by its pickup and its HUD icon.
void weaponGlyph(cairo_t* cr, int weapon, double cx, double cy, double s, double paleness);

/// Every sprite on one labelled sheet, grouped by name prefix, for review.
void writeContactSheet(const SpriteSet& set, const std::filesystem::path& file);
/// One mock level screenshot per world, composed from the finished sprites.
void writePreviews(const SpriteSet& set, const std::filesystem::path& dir);

}  // namespace artgen
