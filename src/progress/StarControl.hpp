#pragma once
/// The star board of world 1 (levels 1..15 and extra stage 1). On start it rates each level
/// by its best score with up to three stars and writes the board's marks; every frame it shows
/// the marked stars, unlocks the level after each first star, the extra stage after the last
/// level's, and, once the extra stage is passed, world 2's first level.
#include "progress/StarControlBoard.hpp"
#include "rt/core/Reflect.hpp"

#include <array>

class StarControl : public rt::Component {
public:
    /// "Star1".."Star45": stars 3k-2, 3k-1 and 3k belong to the board's k-th level; a star shows
    /// as earned by being interactable.
    std::array<rt::Ref<rt::Button>, starboard::kStars> Star;
    /// Shown when the extra stage is passed.
    rt::Ref<rt::GameObject> BOk1;

private:
    /// "CStar1".."CStar45": the mark keys as read in the last frame.
    std::array<int, starboard::kStars> CStar{};
    int CBOk1 = 0;
    /// "ScopeAmount", "ScopeAmount2".."ScopeAmount15": scores of the board's levels, read on start.
    std::array<int, starboard::kLevels> ScopeAmount{};
    int ScopeAmount61 = 0;

public:
    /// "level02Button".."level015Button": the board's levels 2..15.
    std::array<rt::Ref<rt::Button>, starboard::kLevels - 1> levelButton;
    rt::Ref<rt::Button> level0b1Button;
    /// World 2's first level, opened by the extra stage.
    rt::Ref<rt::Button> level016Button;

    void start() override;
    void update() override;

    static void reflect(rt::Reflect<StarControl>& r);

private:
    starboard::BoardFields fields();
};
