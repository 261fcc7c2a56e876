// The key catalogue: the numbered-key rule, membership, and reads with their defaults.
#include "progress/ProgressKeys.hpp"

#include "rt/platform/SettingsStore.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

namespace Keys = Quillmoor::ProgressKeys;

// Compares the key catalogue with literal key texts and with the settings store. SetUp empties the
// store, so defaults are visible and nothing written by another test counts. The tests look at
// building a key from prefix and number, recognising a key, overlaps within the catalogue and
// typed reads.
class ProgressKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::settings().close();
        rt::settings().deleteAll();
    }
};

TEST_F(ProgressKeysTest, NumberedKeysArePrefixAndPlainDecimal) {
    EXPECT_EQ(Keys::LevelStars.key(7), "Level_7");
    EXPECT_EQ(Keys::LevelStars.key(60), "Level_60");
    // Stars and score differ only in spelling: 61 gives "Level_61" for the one and "level61" for
    // the other.
    EXPECT_EQ(Keys::LevelScore.key(61), "level61");
    EXPECT_EQ(Keys::World3Star.key(7), "C3Star7");
    EXPECT_EQ(Keys::World1Star.key(45), "CStar45");
    EXPECT_EQ(Keys::ExtraStagePassed.key(4), "CBOk4");
    EXPECT_EQ(Keys::LevelStars.key(-1), "Level_-1") << "a scene outside the build list still gets its key";
}

TEST_F(ProgressKeysTest, KnownKeysAreExactlyTheCatalogued) {
    struct Case {
        const char* key;
        bool known;
    };
    // The rejected texts are near misses: "Level5" lacks the underscore, "Level_05" has a leading
    // zero that key(5) does not produce, "Level_" and "CStar" lack a number, and "Lang" differs in
    // case.
    const Case cases[] = {
        {"Level_5", true},  {"level5", true},      {"Level5", false},   {"Level_05", false}, {"Level_", false},
        {"level64", true},  {"C2Star12", true},    {"CStar", false},    {"lang", true},      {"Lang", false},
        {"Language", true}, {"SVolumeM", true},    {"skinsSelektor", true}, {"skins_2", true},
        {"CoinAmount", true}, {"coinAmount", false}, {"LevelPassed", true}, {"wp3Ammo", true}, {"wp5Ammo", false},
        {"PlayerCurrentLives", true}, {"Mir", true}, {"mirSelect", true}, {"AdsVD", true}, {"startVideo", true},
    };
    for (const Case& c : cases) EXPECT_EQ(Keys::isKnownKey(c.key), c.known) << c.key;
}

TEST_F(ProgressKeysTest, CatalogueSpellsEveryKeyOnce) {
    std::set<std::string_view> texts;
    for (const Keys::Entry& e : Keys::catalogue()) EXPECT_TRUE(texts.insert(e.text).second) << e.text;
    // A numbered family must not swallow a fixed key: "level" + digits never reads as "LevelPassed".
    for (const Keys::Entry& e : Keys::catalogue()) {
        if (e.numbered) continue;
        int families = 0;
        // Adds 1 for each numbered entry whose prefix starts this fixed key. The comparison is
        // case-sensitive, so "level" does not match "LevelPassed".
        for (const Keys::Entry& n : Keys::catalogue()) families += n.numbered && std::string_view(e.text).starts_with(n.text);
        EXPECT_EQ(families, 0) << e.text;
    }
}

TEST_F(ProgressKeysTest, ReadsDefaultAndFollowTheStoredType) {
    EXPECT_EQ(Keys::LevelStars.read(3), 0);
    EXPECT_EQ(Keys::SVolumeM.read(), 0.0f);
    Keys::LevelStars.write(3, 2);
    Keys::SVolumeM.write(0.25f);
    // Reads the raw key, so the catalogue's spelling and stored type are checked too.
    EXPECT_EQ(rt::settings().getInt("Level_3"), 2);
    EXPECT_EQ(Keys::SVolumeM.read(), 0.25f);
    // An integer where a float is expected (or the reverse) matches nothing and reads the default.
    rt::settings().setInt("SVolumeS", 1);
    EXPECT_EQ(Keys::SVolumeS.read(), 0.0f);
    rt::settings().setFloat("lang", 1.0f);
    EXPECT_EQ(Keys::Lang.read(), 0);
}

} // namespace
