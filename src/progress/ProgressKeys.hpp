#pragma once
/// Every settings-store key the game reads or writes, in one place: its exact text, its type,
/// its default and, for numbered keys, the rule that builds the key from a number. The player's
/// options ("opt_" keys, options/OptionKeys.hpp) are listed here too. Components
/// read and write the store only through these entries, so no key is spelled twice.
///
///     int stars = ProgressKeys::LevelStars.read(buildIndex);   // "Level_7"
///     ProgressKeys::CoinAmount.write(coins);
#include <span>
#include <string>
#include <string_view>

namespace Quillmoor::ProgressKeys {

enum class KeyType { Int, Float };

/// A key with one fixed text holding an integer (booleans are stored as 1).
struct IntKey {
    std::string_view text;
    int defaultValue = 0;

    int read() const;
    void write(int value) const;
};

/// A key with one fixed text holding a float.
struct FloatKey {
    std::string_view text;
    float defaultValue = 0.0f;

    float read() const;
    void write(float value) const;
};

/// A family of integer keys: a fixed prefix followed by a decimal number without leading
/// zeros ("Level_" and 7 give "Level_7"). first..last is the range the game's readers use;
/// writers may go outside it (a level at build index 70 still writes "Level_70").
struct NumberedIntKey {
    std::string_view prefix;
    int first = 1;
    int last = 1;
    int defaultValue = 0;

    std::string key(int number) const;
    int read(int number) const;
    void write(int number, int value) const;
};

// Level progress.
/// Best number of stars (0..3) earned in the level at build index n.
inline constexpr NumberedIntKey LevelStars{"Level_", 1, 60};
/// Best score of level n (1..60); 61..64 are the extra stages of worlds 1..4. Written by the
/// level result on a win (the larger of the stored and the new score), read by the star boards.
inline constexpr NumberedIntKey LevelScore{"level", 1, 64};
/// Star board marks of worlds 1..4: 1 = star i earned (stars 3k-2..3k belong to the k-th level).
inline constexpr NumberedIntKey World1Star{"CStar", 1, 45};
inline constexpr NumberedIntKey World2Star{"C2Star", 1, 45};
inline constexpr NumberedIntKey World3Star{"C3Star", 1, 45};
inline constexpr NumberedIntKey World4Star{"C4Star", 1, 45};
/// 1 = the extra stage of world w (1..4) passed.
inline constexpr NumberedIntKey ExtraStagePassed{"CBOk", 1, 4};
/// World marker: 2 after build index 20, 3 after 40, 1 after 60.
inline constexpr IntKey Mir{"Mir"};
/// World map the world menu opens on: 0..3 for worlds 1..4.
inline constexpr IntKey MirSelect{"mirSelect"};

// Economy.
inline constexpr IntKey CoinAmount{"CoinAmount"};
inline constexpr IntKey Wp1Ammo{"wp1Ammo"};
inline constexpr IntKey Wp2Ammo{"wp2Ammo"};
inline constexpr IntKey Wp3Ammo{"wp3Ammo"};
inline constexpr IntKey Wp4Ammo{"wp4Ammo"};
/// Always written 0.
inline constexpr IntKey AdsVD{"AdsVD"};

// Character skin.
/// Selected skin: 0, 2 or 3 (1 is never written).
inline constexpr IntKey SkinsSelektor{"skinsSelektor"};
/// Entry of a per-skin list (sprites, triggers) for a selected skin: 0, 2, 3 give 0, 1, 2, any
/// other value -1.
constexpr int skinEntry(int skin) { return skin == 0 ? 0 : skin == 2 ? 1 : skin == 3 ? 2 : -1; }
inline constexpr IntKey Skins2Bought{"skins_2"};
inline constexpr IntKey Skins3Bought{"skins_3"};

// Settings and flags.
/// Interface language: 1 = English, 0 = Russian.
inline constexpr IntKey Lang{"lang"};
/// Intro pages: at least 1 = English.
inline constexpr IntKey Language{"Language"};
/// A language choice (1 English, 0 Russian): writes both keys, so the intro follows it too.
void chooseLanguage(int english);
/// Music and sound volume 0..1; 0.0 means not set.
inline constexpr FloatKey SVolumeM{"SVolumeM"};
inline constexpr FloatKey SVolumeS{"SVolumeS"};
inline constexpr IntKey PlayerCurrentLives{"PlayerCurrentLives"};
inline constexpr IntKey StartVideo{"startVideo"};
inline constexpr IntKey LevelPassed{"LevelPassed"};

/// One line of the catalogue, for listings and checks.
struct Entry {
    std::string_view text; ///< the key, or the prefix of a numbered key
    KeyType type;
    double defaultValue;
    bool numbered;
    int first; ///< numbered keys: the range the readers use
    int last;
};

/// Every key above, in the order of the declarations.
std::span<const Entry> catalogue();

/// Whether a concrete key ("Level_7", "lang") belongs to the catalogue.
bool isKnownKey(std::string_view key);

} // namespace Quillmoor::ProgressKeys
