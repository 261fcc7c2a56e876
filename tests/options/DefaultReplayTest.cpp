// With every option at its default the level replays play exactly as a build without options:
// their dumps match, line for line and byte for byte, the fingerprints in
// tests/data/options/default-replays.txt (first written by a build without options). The options
// screen's own objects, the level map's best times and the "opt_" keys are left out of the
// comparison: they are what the options add, not how the level plays. A change meant to alter how levels play writes the
// fingerprints anew: run this test with QUILLMOOR_WRITE_REPLAY_REFERENCE=1 and review the diff.
#include "support/TestSupport.hpp"

#include "options/ControlKeys.hpp"
#include "options/OptionKeys.hpp"

#include "rt/core/Engine.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/platform/SettingsStore.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Reference {
    std::string level;
    std::string frames;
    std::string dumpAt;
    std::vector<std::string> prints;
};

std::vector<Reference> readReferences() {
    std::ifstream in(QUILLMOOR_TEST_DATA "/options/default-replays.txt");
    std::vector<Reference> out;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        Reference r;
        words >> r.level >> r.frames >> r.dumpAt;
        for (std::string print; words >> print;) r.prints.push_back(print);
        out.push_back(r);
    }
    return out;
}

std::string fingerprint(const std::string& text) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (const unsigned char c : text) h = (h ^ c) * 0x100000001b3ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

/// The options button and screen, wherever a menu places them, and the level map's best times.
bool addedByOptions(const std::string& path) {
    std::istringstream names(path);
    for (std::string name; std::getline(names, name, '/');) {
        if (name == "OptionsPanel" || name == "OptionsButton") return true;
        if (name == "BestTimes" || name == "BestTime") return true;
    }
    return false;
}

/// A dump line without what the options add; unchanged when there is nothing to leave out.
std::string withoutOptions(const std::string& line) {
    rt::Json state = rt::Json::parse(line);
    bool removed = false;
    rt::Json& objects = state["objects"];
    for (auto it = objects.begin(); it != objects.end();) {
        if (addedByOptions((*it)["path"].get<std::string>())) {
            it = objects.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    for (auto it = state["settings"].begin(); it != state["settings"].end();) {
        if (it.key().starts_with(Quillmoor::OptionKeys::kPrefix)) {
            it = state["settings"].erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    return removed ? state.dump() : line;
}

class DefaultReplay : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // The reference was played with the generated art: sprite names are part of the dump.
        if (!std::filesystem::is_regular_file(rt::Engine::assetDir() + "/sprites.json")) {
            GTEST_SKIP() << "a build without generated art";
        }
    }

    /// Plays the replay in a process of its own, as a player's run starts: nothing carries over
    /// from an earlier level.
    std::vector<std::string> replay(const Reference& r, const std::string& saveFile) {
        const std::string dump = test::tempDir() + "/level" + r.level + ".jsonl";
        std::string command = std::string(QUILLMOOR_BINARY) + " --headless --level " + r.level + " --frames " + r.frames +
                              " --dump-at " + r.dumpAt + " --input " QUILLMOOR_TEST_DATA "/levels/level" + r.level +
                              ".input --dump " + dump;
        if (!saveFile.empty()) command += " --save " + saveFile;
        EXPECT_EQ(std::system((command + " >/dev/null 2>&1").c_str()), 0) << command;
        std::ifstream in(dump);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

void writeReferences(const std::vector<Reference>& references) {
    std::ofstream out(QUILLMOOR_TEST_DATA "/options/default-replays.txt");
    out << "# level frames dump-at, then one fingerprint per dump line (DefaultReplayTest.cpp writes them)\n";
    for (const Reference& r : references) {
        out << r.level << ' ' << r.frames << ' ' << r.dumpAt;
        for (const std::string& print : r.prints) out << ' ' << print;
        out << '\n';
    }
}

TEST_P(DefaultReplay, LevelsPlayAsWithoutOptions) {
    const bool storedDefaults = GetParam();
    std::vector<Reference> references = readReferences();
    ASSERT_EQ(references.size(), 3u);
    if (!storedDefaults && std::getenv("QUILLMOOR_WRITE_REPLAY_REFERENCE")) {
        for (Reference& r : references) {
            r.prints.clear();
            for (const std::string& line : replay(r, "")) r.prints.push_back(fingerprint(withoutOptions(line)));
        }
        writeReferences(references);
        GTEST_SKIP() << "wrote the replay fingerprints anew";
    }
    for (const Reference& r : references) {
        std::string saveFile;
        if (storedDefaults) {
            // Every option written at its default, as a player who visited the screen and changed nothing.
            saveFile = test::tempDir() + "/defaults" + r.level + ".db";
            ASSERT_TRUE(rt::settings().open(saveFile));
            for (const auto* key : Quillmoor::OptionKeys::all()) key->write(key->defaultValue);
            Quillmoor::ControlKeys::resetAll();
            rt::settings().close();
        }
        const std::vector<std::string> lines = replay(r, saveFile);
        ASSERT_EQ(lines.size(), r.prints.size()) << "level " << r.level;
        EXPECT_EQ(rt::Json::parse(lines.back())["settings"].contains("opt_speed"), storedDefaults);
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string played = withoutOptions(lines[i]);
            if (fingerprint(played) == r.prints[i]) continue;
            const std::string kept = "/tmp/quillmoor-options-level" + r.level + "-line" + std::to_string(i + 1) + ".json";
            std::ofstream(kept) << played << '\n';
            ADD_FAILURE() << "level " << r.level << ", dump line " << i + 1 << " differs from the reference; kept in "
                          << kept;
        }
    }
    rt::settings().close();
    rt::settings().deleteAll();
}

INSTANTIATE_TEST_SUITE_P(Options, DefaultReplay, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "EveryOptionStoredAtDefault" : "NoOptionStored"; });

} // namespace
