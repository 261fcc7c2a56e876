#include "rt/core/Log.hpp"
#include "rt/platform/SettingsStore.hpp"
#include "support/ScopedEnv.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>

namespace fs = std::filesystem;

namespace {

// Returns an empty string if the file cannot be opened, so a missing file and an empty one look
// the same to the caller.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// ASSERT macros leave only this function, not the calling test; the test is still marked as
// failed.
void runSql(const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // The text is copied before sqlite3_free releases it, and the database is closed before the
    // check on rc, so a failing statement does not leave the handle open.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

using test::ScopedEnv;

// Each test gets a folder of its own, so files that appear next to the store, such as moved or
// write-ahead files, can be listed without picking up foreign ones.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::setLogEcho(false);
        rt::takeLogLines();
        std::string pattern = (fs::temp_directory_path() / "quillmoor-settings-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        path = (dir / "settings.db").string();
    }
    void TearDown() override {
        fs::remove_all(dir);
        rt::takeLogLines();
        rt::setLogEcho(true);
    }

    /// Files next to the store whose name starts with `prefix`.
    std::vector<std::string> filesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test.
            if (name.rfind(prefix, 0) == 0) {
                names.push_back(name);
            }
        }
        // Directory iteration has no defined order. Sorting lets two listings be compared, and
        // puts a moved store ahead of its own "-wal" companion because the shorter name sorts
        // first.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
    std::string path;
};

TEST_F(SettingsStoreTest, ValuesSurviveReopenExactly) {
    // The keys include two that differ only in case and underscore, an empty one and a non-ASCII
    // one, each of which must stay a separate entry.
    const std::vector<std::pair<std::string, int>> ints = {
        {"Level_5", 3}, {"level5", 700}, {"min", INT_MIN}, {"max", INT_MAX}, {"", 9}, {"Ключ", -1}};
    const std::vector<std::pair<std::string, float>> floats = {
        {"SVolumeM", 0.1f}, {"negativeZero", -0.0f}, {"largest", FLT_MAX}, {"smallest", FLT_TRUE_MIN},
        {"infinity", INFINITY}};
    {
        // The block ends the first store's life, so the second one has to read everything from
        // disk.
        rt::SettingsStore store;
        ASSERT_TRUE(store.open(path));
        for (const auto& [key, value] : ints) {
            store.setInt(key, value);
        }
        for (const auto& [key, value] : floats) {
            store.setFloat(key, value);
        }
        store.commit();
    }
    rt::SettingsStore store;
    ASSERT_TRUE(store.open(path));
    for (const auto& [key, value] : ints) {
        // 12345 is not among the stored values, so a lost key cannot pass by returning the
        // default.
        EXPECT_EQ(store.getInt(key, 12345), value) << key;
    }
    for (const auto& [key, value] : floats) {
        // Compares bits because -0.0f == 0.0f is true; an ordinary comparison would miss a lost
        // sign.
        EXPECT_EQ(std::bit_cast<uint32_t>(store.getFloat(key, 12345.0f)), std::bit_cast<uint32_t>(value)) << key;
    }
    EXPECT_TRUE(rt::takeLogLines().empty());
}

TEST_F(SettingsStoreTest, ReadingTheOtherTypeGivesTheDefault) {
    {
        rt::SettingsStore store;
        ASSERT_TRUE(store.open(path));
        store.setInt("asInt", 5);
        store.setFloat("asFloat", 2.5f);
        store.setInt("becomesFloat", 0);
        store.commit();
        const uint64_t commits = store.commitCount();
        store.setFloat("becomesFloat", 0.0f); // same number, other type: a real change
        store.commit();
        EXPECT_EQ(store.commitCount(), commits + 1);
    }
    rt::SettingsStore store;
    ASSERT_TRUE(store.open(path));
    EXPECT_EQ(store.getFloat("asInt", 9.5f), 9.5f);
    EXPECT_EQ(store.getInt("asFloat", 7), 7);
    EXPECT_EQ(store.getInt("asInt"), 5);
    EXPECT_EQ(store.getFloat("asFloat"), 2.5f);
    // The integer stored earlier was 0, so getting the default of 4 shows that the float replaced
    // it and did not end up beside it.
    EXPECT_EQ(store.getInt("becomesFloat", 4), 4);
    EXPECT_TRUE(store.hasKey("asInt"));
    EXPECT_TRUE(store.hasKey("asFloat"));
    EXPECT_FALSE(store.hasKey("ASINT"));
}

TEST_F(SettingsStoreTest, OnlyChangedValuesCostACommit) {
    rt::SettingsStore store;
    ASSERT_TRUE(store.open(path));
    // A commit with nothing pending does not count as one.
    store.commit();
    EXPECT_EQ(store.commitCount(), 0u);

    store.setInt("CoinAmount", 40);
    store.setFloat("SVolumeS", 0.75f);
    store.commit();
    EXPECT_EQ(store.commitCount(), 1u) << "changes of one frame go in one transaction";

    for (int frame = 0; frame < 10; ++frame) {
        store.setInt("CoinAmount", 40);
        store.setFloat("SVolumeS", 0.75f);
        store.commit();
    }
    EXPECT_EQ(store.commitCount(), 1u) << "rewriting the same values must not touch the file";

    store.setInt("CoinAmount", 35);
    store.commit();
    // The second call finds nothing left to write, so the count goes from 1 to 2 and not to 3.
    store.commit();
    EXPECT_EQ(store.commitCount(), 2u);
    store.close();

    rt::SettingsStore reopened;
    ASSERT_TRUE(reopened.open(path));
    EXPECT_EQ(reopened.getInt("CoinAmount"), 35);
    EXPECT_EQ(reopened.getFloat("SVolumeS"), 0.75f);
}

TEST_F(SettingsStoreTest, PendingChangesAreWrittenWhenTheStoreCloses) {
    {
        rt::SettingsStore store;
        ASSERT_TRUE(store.open(path));
        // There is no commit here on purpose: the destructor has to write the change.
        store.setInt("startVideo", 1);
    }
    rt::SettingsStore store;
    ASSERT_TRUE(store.open(path));
    EXPECT_EQ(store.getInt("startVideo"), 1);
}

TEST_F(SettingsStoreTest, DeleteAllReturnsEveryKeyToItsDefault) {
    rt::SettingsStore store;
    ASSERT_TRUE(store.open(path));
    store.setInt("Level_1", 3);
    store.setFloat("SVolumeM", 0.5f);
    store.commit();

    // The erase shows in reads at once, before any commit.
    store.deleteAll();
    EXPECT_FALSE(store.hasKey("Level_1"));
    EXPECT_EQ(store.getInt("Level_1", -1), -1);
    EXPECT_EQ(store.getFloat("SVolumeM"), 0.0f);
    store.setInt("lang", 1); // written after the erase in the same frame: it must survive
    store.commit();
    store.close();

    ASSERT_TRUE(store.open(path));
    EXPECT_FALSE(store.hasKey("Level_1"));
    EXPECT_FALSE(store.hasKey("SVolumeM"));
    EXPECT_EQ(store.getInt("lang"), 1);

    // Closes without a commit, so the erase itself has to be written by close. Opening the same
    // object again also shows that a closed store can be reused.
    store.deleteAll();
    store.close();
    ASSERT_TRUE(store.open(path));
    EXPECT_FALSE(store.hasKey("lang"));
    // Taken after the reopen, so the comparison covers only the erase of an already empty store.
    const uint64_t commits = store.commitCount();
    store.deleteAll();
    store.commit();
    EXPECT_EQ(store.commitCount(), commits) << "erasing an empty store changes nothing";
}

TEST_F(SettingsStoreTest, NanIsRefusedAndDoesNotBlockLaterCommits) {
    rt::SettingsStore store;
    ASSERT_TRUE(store.open(path));
    store.setFloat("SVolumeM", 0.5f);
    // The refused value leaves the pending 0.5 in place and costs one log line. The integer set
    // afterwards must still reach the file in the same commit.
    store.setFloat("SVolumeM", NAN);
    store.setInt("CoinAmount", 3);
    store.commit();
    EXPECT_EQ(store.getFloat("SVolumeM"), 0.5f);
    EXPECT_EQ(rt::takeLogLines().size(), 1u);
    store.close();
    ASSERT_TRUE(store.open(path));
    EXPECT_EQ(store.getInt("CoinAmount"), 3);
    EXPECT_EQ(store.getFloat("SVolumeM"), 0.5f);
}

/// A file that is not a valid store, made by `make` at the store's path.
struct DamagedFile {
    const char* name;
    std::function<void(const std::string& path)> make;
    // Asks the test to put a bogus "-wal" file next to the damaged one, to see that both are moved
    // together.
    bool strayWal = false;
};

// GoogleTest finds this function by argument lookup and prints the case name with it instead of
// the raw bytes of the struct.
void PrintTo(const DamagedFile& damaged, std::ostream* out) { *out << damaged.name; }

// The keys run from Level_0 to Level_(keys - 1). With 3 or more, Level_1 exists, which the damaged
// file test later expects to be absent. close writes the pending values.
void writeValidStore(const std::string& path, int keys) {
    rt::SettingsStore store;
    ASSERT_TRUE(store.open(path));
    for (int i = 0; i < keys; ++i) {
        store.setInt("Level_" + std::to_string(i), i);
    }
    store.close();
}

// The cases range from bytes that are no database at all to real stores with a single thing wrong,
// so each check made on opening has to catch its own kind.
const DamagedFile kDamagedFiles[] = {
    {"garbage",
     [](const std::string& path) {
         std::string bytes;
         for (int i = 0; i < 5000; ++i) {
             // A fixed formula gives the same bytes on every run, starting with 13 and 151.
             bytes += static_cast<char>((i * 7919 + 13) % 251);
         }
         writeBytes(path, bytes);
     },
     true},
    {"truncated",
     [](const std::string& path) {
         writeValidStore(path, 2000);
         // The cut leaves the start of the file intact, so it still begins like a database while
         // later pages are gone.
         fs::resize_file(path, fs::file_size(path) / 2);
     }},
    {"foreignSchema",
     [](const std::string& path) { runSql(path, "CREATE TABLE scores(name TEXT, points INTEGER); "
                                                "INSERT INTO scores VALUES('a', 1);"); }},
    {"sameTableNameOtherColumns",
     [](const std::string& path) { runSql(path, "CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT);"); }},
    {"foreignApplicationId",
     [](const std::string& path) {
         // Apart from the changed id this is a complete store, so table checks alone would accept
         // it.
         writeValidStore(path, 3);
         runSql(path, "PRAGMA application_id=42;");
     }},
    {"newerSchemaVersion",
     [](const std::string& path) {
         writeValidStore(path, 3);
         runSql(path, "PRAGMA user_version=2;");
     }},
    {"textValue",
     [](const std::string& path) {
         writeValidStore(path, 3);
         runSql(path, "PRAGMA ignore_check_constraints=ON; INSERT INTO settings VALUES('lang', 'english');");
     }},
};

// Combines the temporary folder of the base fixture with one damage case for each test instance.
class DamagedFileTest : public SettingsStoreTest, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedFileTest, IsMovedAsideAndTheStoreStartsFresh) {
    const DamagedFile& damaged = GetParam();
    damaged.make(path);
    if (damaged.strayWal) {
        writeBytes(path + "-wal", "not a write-ahead log");
    }
    // Must be read after the damage is done and before open, which moves the file away.
    const std::string original = readBytes(path);
    // Building the damaged file may itself have opened a store, and any lines from that must not
    // enter the count below.
    rt::takeLogLines();

    rt::SettingsStore store;
    ASSERT_TRUE(store.open(path));
    const std::vector<std::string> aside = filesStartingWith("settings.db.corrupt-");
    // The list may also hold moved companion files, so only its first entry, the store itself, is
    // used.
    ASSERT_FALSE(aside.empty());
    const std::string asidePath = (dir / aside.front()).string();
    const std::vector<std::string> lines = rt::takeLogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(asidePath), std::string::npos) << lines[0];
    EXPECT_EQ(readBytes(asidePath), original) << "the damaged file must be kept as it was";
    if (damaged.strayWal) {
        // The companion keeps its suffix behind the new name, so the moved pair still belongs
        // together.
        EXPECT_EQ(readBytes(asidePath + "-wal"), "not a write-ahead log");
    }

    // Level_1 was in the files built from a valid store and lang in the one with the text value.
    // Neither may leak into the fresh store.
    EXPECT_FALSE(store.hasKey("Level_1"));
    EXPECT_FALSE(store.hasKey("lang"));
    store.setInt("lang", 1);
    store.close();
    ASSERT_TRUE(store.open(path));
    EXPECT_EQ(store.getInt("lang"), 1);
    EXPECT_TRUE(rt::takeLogLines().empty());
    // An unchanged listing means that the second open did not move anything aside again.
    EXPECT_EQ(filesStartingWith("settings.db.corrupt-"), aside) << "the fresh store must be valid";
}

// The case name becomes part of the test name, where GoogleTest accepts only letters, digits and
// underscores. New cases need names of that form.
INSTANTIATE_TEST_SUITE_P(Files, DamagedFileTest, ::testing::ValuesIn(kDamagedFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, UnwritableLocationKeepsTheStoreInMemory) {
    writeBytes(dir / "plainFile", "x");
    const std::string locations[] = {(dir / "plainFile" / "settings.db").string(), dir.string()};
    for (const std::string& location : locations) {
        SCOPED_TRACE(location);
        rt::SettingsStore store;
        EXPECT_FALSE(store.open(location));
        const std::vector<std::string> lines = rt::takeLogLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(location), std::string::npos) << lines[0];
        EXPECT_FALSE(store.persistent());

        store.setInt("CoinAmount", 12);
        store.setFloat("SVolumeM", 0.25f);
        store.commit();
        EXPECT_EQ(store.getInt("CoinAmount"), 12);
        EXPECT_EQ(store.getFloat("SVolumeM"), 0.25f);
        EXPECT_EQ(store.commitCount(), 0u);
        EXPECT_TRUE(rt::takeLogLines().empty()) << "memory-only commits stay quiet";
        store.close();
        // A folder never becomes a store; a path that could be written later is tried once more
        // at exit, and the loss is told when that fails too.
        const std::vector<std::string> closing = rt::takeLogLines();
        if (location == dir.string()) {
            EXPECT_TRUE(closing.empty()) << closing[0];
        } else {
            EXPECT_EQ(closing, std::vector<std::string>{"Settings store: " + location +
                                                        " could still not be written; this play's changes are lost"});
        }
    }
    EXPECT_TRUE(fs::is_directory(dir)) << "a folder must never be moved aside as a damaged store";
    EXPECT_TRUE(filesStartingWith("settings.db").empty());
}

// The journal's place taken by a folder: the file cannot be opened for writing, as on a
// read-only medium or a full disk, and the test needs no privileges to show it.
TEST_F(SettingsStoreTest, AStoreThatCannotBeWrittenReadsWhatItCanAndSavesOnceItCan) {
    {
        rt::SettingsStore store;
        ASSERT_TRUE(store.open(path));
        store.setInt("CoinAmount", 7);
        store.setFloat("SVolumeM", 0.5f);
        store.close();
    }
    const fs::path journal = path + "-wal";
    ASSERT_TRUE(fs::create_directory(journal));
    rt::takeLogLines();

    rt::SettingsStore store;
    EXPECT_FALSE(store.open(path));
    const std::vector<std::string> opening = rt::takeLogLines();
    ASSERT_EQ(opening.size(), 1u);
    EXPECT_NE(opening[0].find("cannot write " + path), std::string::npos) << opening[0];
    EXPECT_NE(opening[0].find("read 2 saved values"), std::string::npos) << opening[0];
    EXPECT_EQ(store.getInt("CoinAmount"), 7) << "the saved progress is read";
    EXPECT_EQ(store.getFloat("SVolumeM"), 0.5f);
    EXPECT_TRUE(store.savesFailing());

    store.setInt("CoinAmount", 9);
    for (int i = 0; i < 300; ++i) store.commit();
    EXPECT_TRUE(store.savesFailing()) << "still no journal";
    EXPECT_TRUE(rt::takeLogLines().empty()) << "failed retries stay quiet";

    fs::remove(journal);
    for (int i = 0; i < 300 && store.savesFailing(); ++i) store.commit();
    EXPECT_FALSE(store.savesFailing());
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(rt::takeLogLines(), std::vector<std::string>{"Settings store: " + path + " can be written again; saving"});
    store.close();

    rt::SettingsStore reopened;
    ASSERT_TRUE(reopened.open(path));
    EXPECT_EQ(reopened.getInt("CoinAmount"), 9);
    EXPECT_EQ(reopened.getFloat("SVolumeM"), 0.5f);
}

TEST_F(SettingsStoreTest, DefaultPathFollowsXdgDataHome) {
    struct Case {
        const char* dataHome;
        const char* home;
        std::string expected;
    };
    // Only an absolute XDG_DATA_HOME is used. A relative, empty or unset one leads to .local/share
    // below HOME.
    const Case cases[] = {
        {"/srv/data", "/home/ada", "/srv/data/quillmoor/settings.db"},
        {"relative/data", "/home/ada", "/home/ada/.local/share/quillmoor/settings.db"},
        {"", "/home/ada", "/home/ada/.local/share/quillmoor/settings.db"},
        {nullptr, "/home/ada", "/home/ada/.local/share/quillmoor/settings.db"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataHome ? c.dataHome : "(unset)");
        // Both guards live for one pass of the loop, so each case starts from the real
        // environment.
        ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(rt::SettingsStore::defaultPath(), c.expected);
    }

    // setenv copies the text, so the temporary path may be gone after this line. Neither this
    // folder nor the one below it exists yet, so open has to create both.
    ScopedEnv dataHome("XDG_DATA_HOME", (dir / "xdg").c_str());
    rt::SettingsStore store;
    // An empty path stands for the default one.
    ASSERT_TRUE(store.open(""));
    EXPECT_EQ(store.path(), (dir / "xdg" / "quillmoor" / "settings.db").string());
    EXPECT_TRUE(fs::is_regular_file(store.path()));
}

} // namespace
