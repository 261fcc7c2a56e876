#pragma once
/// The star board of world 4 (levels 46..60 and extra stage 4). On start it rates each level by
/// its best score with up to three stars, writes the board's marks and shows the extra-stage
/// mark when passed; every frame it shows the marked stars, unlocks the level after each first
/// star and the extra stage after the last level's. There is no next world to open.
#include "progress/StarControlBoard.hpp"
#include "rt/core/Reflect.hpp"

#include <array>

class StarControl4 : public rt::Component {
public:
    /// "Star1".."Star45": stars 3k-2, 3k-1 and 3k belong to the board's k-th level; a star shows
    /// as earned by being interactable.
    std::array<rt::Ref<rt::Button>, starboard::kStars> Star;
    /// Shown when the extra stage is passed.
    rt::Ref<rt::GameObject> BOk4;

private:
    /// "C4Star1".."C4Star45": the mark keys as read in the last frame.
    std::array<int, starboard::kStars> C4Star{};
    int CBOk4 = 0;
    /// "ScopeAmount", "ScopeAmount2".."ScopeAmount15": scores of the board's levels, read on start.
    std::array<int, starboard::kLevels> ScopeAmount{};
    int ScopeAmount64 = 0;

public:
    /// "level047Button".."level060Button": the board's levels 2..15.
    std::array<rt::Ref<rt::Button>, starboard::kLevels - 1> levelButton;
    rt::Ref<rt::Button> level0b4Button;

    void start() override;
    void update() override;

    static void reflect(rt::Reflect<StarControl4>& r);

private:
    starboard::BoardFields fields();
};
