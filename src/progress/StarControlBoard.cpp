#include "progress/StarControlBoard.hpp"

#include "rt/core/SceneManager.hpp"

namespace starboard {
namespace {

namespace ProgressKeys = Quillmoor::ProgressKeys;

// Rows are in world order, because boardTable finds them by position. Every third-star score lies
// above kSecondStarScore, which the nested tests in rateFromScores depend on.
const std::array<BoardTable, 4> kBoards{{
    {1, ProgressKeys::World1Star,
     {4800, 4850, 5600, 5250, 5800, 4600, 5800, 5350, 4500, 4600, 5200, 6100, 5900, 4800, 6400}, 50, true},
    {2, ProgressKeys::World2Star,
     {4900, 5000, 4500, 5100, 5000, 4500, 5500, 5450, 4800, 4500, 4900, 4900, 4850, 6150, 5000}, 100, true},
    {3, ProgressKeys::World3Star,
     {5000, 5900, 6250, 4800, 5100, 4800, 5300, 5800, 6200, 4600, 5150, 4350, 4100, 5800, 4500}, 50, true},
    {4, ProgressKeys::World4Star,
     {4400, 4800, 6900, 3900, 6700, 8100, 5300, 5800, 6200, 6200, 6200, 6200, 6200, 6200, 6200}, 100, false},
}};

// Extra stages are numbered after the 4 * 15 ordinary levels, so world 1's is 61 and world 4's is
// 64.
constexpr int kExtraStageBase = 60;

// Board level 3 of world 2 is 15 * 1 + 3 = 18, and the next world's first level is 15 * 2 + 1 =
// 31.
int globalLevel(const BoardTable& table, int k) { return kLevels * (table.world - 1) + k; }
int extraStageIndex(const BoardTable& table) { return kExtraStageBase + table.world; }
int nextWorldFirstLevel(const BoardTable& table) { return kLevels * table.world + 1; }

bool inBuildList(int buildIndex) { return rt::SceneManager::entry(buildIndex) != nullptr; }

/// Unlocks a button of a level that exists; a level not made yet stays locked.
void unlock(rt::Ref<rt::Button>& button, int buildIndex) {
    if (inBuildList(buildIndex)) button->interactable = true;
}
void lockIfMissing(rt::Ref<rt::Button>& button, int buildIndex) {
    if (!inBuildList(buildIndex)) button->interactable = false;
}

/// Star i (1..45) earned: shown, and its mark written.
void earnStar(const BoardTable& table, const BoardFields& fields, int star) {
    fields.stars[star - 1]->interactable = true;
    table.marks.write(star, 1);
}

} // namespace

// A world outside 1..4 makes at() throw std::out_of_range.
const BoardTable& boardTable(int world) { return kBoards.at(world - 1); }

std::optional<StarScores> starScoresOfLevel(int buildIndex) {
    if (buildIndex < 1 || buildIndex > kLevels * static_cast<int>(kBoards.size())) return std::nullopt;
    const BoardTable& table = kBoards[(buildIndex - 1) / kLevels];
    return StarScores{kFirstStarScore, kSecondStarScore, table.thirdStarScore[(buildIndex - 1) % kLevels]};
}

void rateFromScores(const BoardTable& table, const BoardFields& fields) {
    for (int k = 1; k <= kLevels; ++k) fields.scores[k - 1] = ProgressKeys::LevelScore.read(globalLevel(table, k));
    fields.extraStageScore = ProgressKeys::LevelScore.read(extraStageIndex(table));

    // Each star requires the one before it. On world 1's first level a score of 4799 earns stars 1
    // and 2, and 4800 adds star 3. A low score clears no mark.
    for (int k = 1; k <= kLevels; ++k) {
        const int score = fields.scores[k - 1];
        if (score >= kFirstStarScore) {
            earnStar(table, fields, 3 * k - 2);
            if (score >= kSecondStarScore) {
                earnStar(table, fields, 3 * k - 1);
                if (score >= table.thirdStarScore[k - 1]) earnStar(table, fields, 3 * k);
            }
        }
    }
    if (fields.extraStageScore >= table.extraStagePassedAt) {
        fields.extraStageMark->setActive(true);
        ProgressKeys::ExtraStagePassed.write(table.world, 1);
    }

    // Levels absent from the build list are locked here, and unlock makes the same check, so later
    // frames cannot reopen them.
    for (int k = 2; k <= kLevels; ++k) lockIfMissing(fields.levelButtons[k - 2], globalLevel(table, k));
    lockIfMissing(fields.extraStageButton, extraStageIndex(table));
    if (fields.nextWorldButton) lockIfMissing(*fields.nextWorldButton, nextWorldFirstLevel(table));
}

void showMarks(const BoardTable& table, const BoardFields& fields) {
    for (int star = 1; star <= kStars; ++star) {
        fields.marks[star - 1] = table.marks.read(star);
        if (fields.marks[star - 1] != 1) continue;
        fields.stars[star - 1]->interactable = true;
        // Only stars 1, 4, 7 and so on open something. Star 4 gives k = 2 and opens
        // levelButtons[1], the board's level 3; star 43 gives k = 15 and opens the extra stage.
        if (star % 3 != 1) continue;
        // A level's first star opens the next level; the last level's opens the extra stage.
        const int k = (star + 2) / 3;
        if (k < kLevels) {
            unlock(fields.levelButtons[k - 1], globalLevel(table, k + 1));
        } else {
            unlock(fields.extraStageButton, extraStageIndex(table));
        }
    }
    if (!table.followsExtraStageMark) return;
    fields.extraStageMarkRead = ProgressKeys::ExtraStagePassed.read(table.world);
    if (fields.extraStageMarkRead == 1) {
        fields.extraStageMark->setActive(true);
        if (fields.nextWorldButton) unlock(*fields.nextWorldButton, nextWorldFirstLevel(table));
    }
}

std::string scoreFieldName(int k) { return k == 1 ? "ScopeAmount" : "ScopeAmount" + std::to_string(k); }

std::string levelButtonFieldName(int world, int k) {
    return "level0" + std::to_string(kLevels * (world - 1) + k) + "Button";
}

} // namespace starboard
