#pragma once
/// What the four world star boards share. Each board class keeps its own numbered fields
/// (C2Star7, BOk2, level031Button ...); the rating on start and the frame step live here once
/// and work on a view of those fields, with the per-board numbers in a table.
#include "progress/ProgressKeys.hpp"
#include "rt/core/GameObject.hpp"
#include "rt/ui/Selectable.hpp"

#include <array>
#include <optional>
#include <string>

namespace starboard {

inline constexpr int kLevels = 15;
inline constexpr int kStars = 3 * kLevels;
inline constexpr int kFirstStarScore = 500;
inline constexpr int kSecondStarScore = 3000;

/// What tells one board from another apart from its field names.
struct BoardTable {
    int world; ///< 1..4
    /// The board's mark keys ("CStar", "C2Star" ...).
    const Quillmoor::ProgressKeys::NumberedIntKey& marks;
    /// Score the third star of each of the board's levels needs.
    std::array<int, kLevels> thirdStarScore;
    /// Score at which the extra stage counts as passed.
    int extraStagePassedAt;
    /// Whether the frame step follows the extra-stage mark (the last board shows it only on start).
    bool followsExtraStageMark;
};

/// The tables of boards 1..4.
const BoardTable& boardTable(int world);

/// The scores a board rates one of its levels by (first, second, third star).
struct StarScores {
    int first;
    int second;
    int third;
};
/// Those of the level at build index 1..60; none for any other index. A level's result panel must
/// ask the same, or the board and the panel show a different number of stars for one run.
std::optional<StarScores> starScoresOfLevel(int buildIndex);

/// A board's fields, as the board class holds them.
struct BoardFields {
    std::array<rt::Ref<rt::Button>, kStars>& stars;
    rt::Ref<rt::GameObject>& extraStageMark;
    /// The mark keys as read in the last frame step.
    std::array<int, kStars>& marks;
    int& extraStageMarkRead;
    /// Scores of the board's levels and of its extra stage, as read on start.
    std::array<int, kLevels>& scores;
    int& extraStageScore;
    /// Buttons of the board's levels 2..15.
    std::array<rt::Ref<rt::Button>, kLevels - 1>& levelButtons;
    rt::Ref<rt::Button>& extraStageButton;
    /// The next world's first level; null on the last board.
    rt::Ref<rt::Button>* nextWorldButton;
};

/// On start: reads the scores, earns stars against the thresholds and writes their marks,
/// and marks the extra stage passed. Buttons of levels missing from the build list are locked.
void rateFromScores(const BoardTable& table, const BoardFields& fields);

/// Every frame: shows each star whose mark is 1, unlocks the level after each first star, and
/// (boards 1..3) follows the extra-stage mark. Nothing is ever taken back.
void showMarks(const BoardTable& table, const BoardFields& fields);

/// Field names of the runs: "ScopeAmount", "ScopeAmount2".. for board level k, and
/// "level0" + global level + "Button" for board level k of world w.
std::string scoreFieldName(int k);
std::string levelButtonFieldName(int world, int k);

} // namespace starboard
