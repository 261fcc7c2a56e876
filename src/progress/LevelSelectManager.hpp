#pragma once
/// The level-selection map. On start it reads the star record of all 60 levels, tints the
/// earned stars under each level's button and makes a level selectable once its predecessor has
/// a star. A level button loads its level in the background behind a cover while an image spins.
/// Levels missing from the build list stay locked and are never loaded. The map's pages open on
/// the world of the first level still to win, where the player goes on. Also erases all progress.
#include "rt/core/Reflect.hpp"
#include "rt/core/Routine.hpp"
#include "rt/ui/Selectable.hpp"

#include <array>

class LevelSelectManager : public rt::Component {
public:
    static constexpr int kLevels = 60;
    static constexpr int kStarsPerLevel = 3;
    static constexpr int kLevelsPerWorld = 15;

    // The per-level designer fields come in numbered runs, kept here as arrays and reflected
    // one by one under their names, world by world: the run of world w holds its 45 stars, its
    // 15 records and its 15 buttons.

    /// Star images "CStar1".."CStar180": level n owns stars 3n-2 (first), 3n-1 and 3n, each an
    /// object carrying an image.
    std::array<rt::Ref<rt::GameObject>, kStarsPerLevel * kLevels> CStar;

private:
    /// Star records "StarAm1".."StarAm60" as read on start.
    std::array<int, kLevels> StarAm{};

public:
    /// Level buttons "Level_1".."Level_60".
    std::array<rt::Ref<rt::Button>, kLevels> Level_;
    /// Tint of an earned star (red, green, blue, alpha).
    rt::Color Color{0.0f};
    /// Cover shown when a level starts loading.
    rt::Ref<rt::GameObject> GoFader;
    /// Spins while the level loads.
    rt::Ref<rt::GameObject> LoadingImg;

    void start() override;

    /// A level button: the level at this build index loads 1.5 s later, behind the cover.
    void loadScene(int sceneIndex);
    /// Erases the whole store; the map shows the erased state the next time it opens.
    void ResetProgress();

    static void reflect(rt::Reflect<LevelSelectManager>& r);

private:
    rt::Routine loadBehindCover(int sceneIndex);
    void tintStar(int star);
    /// The world (1..4) of the first level of the build list without a star; the last when all have one.
    int worldToGoOnIn() const;
};
