#pragma once
/// The art modules. Each draws one family of sprites (and its animations) into the set.

#include "Atlas.hpp"

#include <filesystem>

namespace artgen {

void drawPlayers(SpriteSet& set);
void drawEnemies(SpriteSet& set);
void drawBoss(SpriteSet& set);
void drawTiles(SpriteSet& set);
void drawBackgrounds(SpriteSet& set);
void drawExtraStages(SpriteSet& set);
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
