// The player's controls: the runtime's control map between the keys pressed and the game keys
// read, the stored choice per action (its defaults, refusals, conflicts, damaged values), and a
// scripted run in which a remapped key is what jumps.
#include "OptionsFixtures.hpp"
#include "player/PlayerLevelFixture.hpp"

#include "Headless.hpp"
#include "options/ControlKeys.hpp"
#include "options/Options.hpp"
#include "progress/ProgressKeys.hpp"

#include "rt/input/Controls.hpp"
#include "rt/input/Recorder.hpp"
#include "rt/input/Script.hpp"

#include <gtest/gtest.h>

namespace {

namespace Controls = Quillmoor::ControlKeys;
using rt::GamepadButton;
using rt::Key;

/// One input step, as a frame's poll runs it.
void inputStep(const std::function<void()>& feed) {
    rt::InputFeed::beginFrame();
    feed();
    rt::InputFeed::finishFrame(1.0f / 60.0f);
}

class ControlsTest : public optionstest::StoreTest {
protected:
    const Controls::Action& action(std::string_view name) {
        const Controls::Action* found = Controls::find(name);
        if (!found) throw std::runtime_error("no action " + std::string(name));
        return *found;
    }
};

TEST_F(ControlsTest, AGameKeyIsHeldByTheKeysTheMapGivesIt) {
    rt::Controls::setKeySources(Key::Space, {Key::X});
    inputStep([] { rt::InputFeed::setKey(Key::Space, true); });
    EXPECT_FALSE(rt::Input::getKey(Key::Space)) << "Space no longer presses itself";
    inputStep([] { rt::InputFeed::setKey(Key::X, true); });
    EXPECT_TRUE(rt::Input::getKeyDown(Key::Space));
    EXPECT_TRUE(rt::Input::getKey(Key::X)) << "X still presses its own game key";
    EXPECT_EQ(rt::Input::pressedKey(), Key::X) << "the prompt sees the key as pressed";

    // Changed while held: the game key follows at once, with its edge.
    inputStep([] { rt::Controls::resetAll(); });
    EXPECT_TRUE(rt::Input::getKey(Key::Space)) << "Space has been held all along";
    inputStep([] { rt::Controls::setKeySources(Key::Space, {}); });
    EXPECT_TRUE(rt::Input::getKeyUp(Key::Space));
    inputStep([] {});
    EXPECT_EQ(rt::Input::pressedKey(), Key::None) << "only in the frame it went down";
}

TEST_F(ControlsTest, TheArrowAxesFollowTheMap) {
    rt::Controls::setKeySources(Key::Right, {Key::L});
    rt::Controls::setKeySources(Key::D, {Key::L});
    inputStep([] { rt::InputFeed::setKey(Key::Right, true); });
    EXPECT_EQ(rt::Input::getAxisRaw("Horizontal"), 0.0f);
    inputStep([] { rt::InputFeed::setKey(Key::L, true); });
    EXPECT_EQ(rt::Input::getAxisRaw("Horizontal"), 1.0f) << "menus navigate with the moved key too";
}

TEST_F(ControlsTest, APadButtonIsHeldByThePadButtonsTheMapGivesIt) {
    std::array<bool, static_cast<size_t>(GamepadButton::Count)> pad{};
    pad[static_cast<size_t>(GamepadButton::X)] = true;
    EXPECT_FALSE(rt::Controls::padHeld(GamepadButton::A, pad));
    EXPECT_TRUE(rt::Controls::padHeld(GamepadButton::X, pad));
    rt::Controls::setPadSources(GamepadButton::A, {GamepadButton::X});
    EXPECT_TRUE(rt::Controls::padHeld(GamepadButton::A, pad));
    rt::Controls::setPadSources(GamepadButton::A, {});
    EXPECT_FALSE(rt::Controls::padHeld(GamepadButton::A, pad));
}

TEST_F(ControlsTest, TheRecorderWritesKeysAsPressedSoTheReplayGoesThroughTheMapAgain) {
    rt::Controls::setKeySources(Key::Space, {Key::X});
    rt::InputRecorder recorder;
    recorder.start();
    inputStep([] { rt::InputFeed::setKey(Key::X, true); });
    recorder.stop();
    ASSERT_EQ(recorder.events().size(), 1u);
    EXPECT_EQ(recorder.events()[0].name, "X");
}

TEST_F(ControlsTest, AChosenKeyPressesEveryGameKeyOfItsActionAndIsStored) {
    const Controls::Action& jump = action("jump");
    EXPECT_EQ(Controls::keys(jump), (std::vector<Key>{Key::Space, Key::J}));
    ASSERT_EQ(Controls::assignKey(jump, Key::X), Controls::Change::Ok);
    EXPECT_EQ(rt::settings().getInt("opt_key_jump"), static_cast<int>(Key::X));
    for (Key gameKey : {Key::Space, Key::J}) {
        const auto sources = rt::Controls::keySources(gameKey);
        EXPECT_EQ(std::vector<Key>(sources.begin(), sources.end()), std::vector<Key>{Key::X}) << rt::keyName(gameKey);
    }
    ASSERT_EQ(Controls::assignPad(jump, GamepadButton::Y), Controls::Change::Ok);
    EXPECT_EQ(rt::settings().getInt("opt_pad_jump"), static_cast<int>(GamepadButton::Y) + 1);

    // The next start reads the same map from the store.
    rt::InputFeed::reset();
    EXPECT_EQ(rt::Controls::keySources(Key::Space)[0], Key::Space);
    Quillmoor::Options::apply();
    EXPECT_EQ(rt::Controls::keySources(Key::Space)[0], Key::X);
    EXPECT_EQ(rt::Controls::padSources(GamepadButton::A)[0], GamepadButton::Y);

    Controls::resetAll();
    EXPECT_EQ(Controls::keys(jump), (std::vector<Key>{Key::Space, Key::J}));
    EXPECT_EQ(Controls::padButton(jump), GamepadButton::A);
    EXPECT_EQ(rt::Controls::keySources(Key::J)[0], Key::J);
}

TEST_F(ControlsTest, NoChangeLeavesAnActionWithoutAKeyOrAButton) {
    const Controls::Action& jump = action("jump");
    const Controls::Action& confirm = action("confirm");
    EXPECT_EQ(Controls::assignKey(jump, Key::None), Controls::Change::Ok) << "the pad's A still jumps";
    EXPECT_EQ(Controls::assignPad(jump, std::nullopt), Controls::Change::LeavesNothing);
    EXPECT_EQ(Controls::padButton(jump), GamepadButton::A);
    EXPECT_EQ(Controls::assignKey(confirm, Key::None), Controls::Change::LeavesNothing) << "no pad button to fall back on";
    EXPECT_EQ(Controls::assignPad(confirm, GamepadButton::A), Controls::Change::NotAllowed);
    EXPECT_EQ(Controls::keys(confirm), std::vector<Key>{Key::Return});
    EXPECT_FALSE(rt::settings().hasKey("opt_key_confirm"));
}

TEST_F(ControlsTest, AKeyOrButtonTwoActionsShareShowsAsAConflictOnBoth) {
    for (const Controls::Action& a : Controls::all()) {
        EXPECT_FALSE(Controls::keyConflict(a) || Controls::padConflict(a)) << a.name << ": the defaults share nothing";
    }
    Controls::assignKey(action("jump"), Key::F);
    EXPECT_TRUE(Controls::keyConflict(action("jump")));
    EXPECT_TRUE(Controls::keyConflict(action("fire")));
    EXPECT_FALSE(Controls::keyConflict(action("run")));
    Controls::assignPad(action("back"), GamepadButton::Start);
    EXPECT_TRUE(Controls::padConflict(action("pause")));
    EXPECT_FALSE(Controls::keyConflict(action("pause")));
}

TEST_F(ControlsTest, DamagedStoredChoicesReadAsTheDefaultsWithOneLine) {
    struct Case {
        const char* key;
        int stored;
        const char* otherKey; ///< stored -1, or nothing
        std::vector<Key> reads;
        size_t lines;
    };
    const Case cases[] = {
        {"opt_key_fire", 9999, nullptr, {Key::F, Key::K}, 1},
        {"opt_key_fire", -2, nullptr, {Key::F, Key::K}, 1},
        {"opt_key_fire", static_cast<int>(Key::M), nullptr, {Key::M}, 0},
        {"opt_key_fire", -1, "opt_pad_fire", {Key::F, Key::K}, 1},
        {"opt_key_fullscreen", -1, nullptr, {Key::F11}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        rt::settings().deleteAll();
        logged().clear();
        rt::settings().setInt(c.key, c.stored);
        if (c.otherKey) rt::settings().setInt(c.otherKey, -1);
        const std::string name = std::string(c.key).substr(Controls::kKeyPrefix.size());
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Controls::keys(action(name)), c.reads);
        EXPECT_EQ(logged().size(), c.lines) << "one line, however often it is read";
    }
}

TEST_F(ControlsTest, EveryControlIsCataloguedUnderTheOptionsPrefix) {
    for (const Controls::Action& a : Controls::all()) {
        std::vector<const Quillmoor::OptionKeys::ChoiceKey*> keys{&a.keyOption};
        if (a.hasPad()) keys.push_back(a.padOption);
        for (const auto* key : keys) {
            EXPECT_TRUE(key->text.starts_with(Quillmoor::OptionKeys::kPrefix)) << key->text;
            EXPECT_TRUE(Quillmoor::ProgressKeys::isKnownKey(key->text)) << key->text;
        }
    }
}

// A scripted run on the test level: the script's key goes through the same map as a keyboard's.
struct ScriptCase {
    const char* name;
    bool jumpOnX;
    const char* scriptKey;
    bool jumps;
};
void PrintTo(const ScriptCase& c, std::ostream* out) { *out << c.name; }

class RemappedScript : public playertest::PlayerLevel, public ::testing::WithParamInterface<ScriptCase> {
protected:
    void TearDown() override {
        rt::settings().deleteAll();
        rt::InputFeed::reset();
        PlayerLevel::TearDown();
    }
};

TEST_P(RemappedScript, TheScriptsKeyDrivesWhatTheMapGivesIt) {
    const ScriptCase& c = GetParam();
    rt::settings().deleteAll();
    if (c.jumpOnX) Controls::assignKey(*Controls::find("jump"), Key::X);
    rt::InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse("40 tap " + std::string(c.scriptKey) + "\n", "jump.input", error)) << error;
    load();
    Quillmoor::Options::apply();
    rt::Engine::instance().addService(app::makeScriptedInput(std::move(script)));
    frames(39);
    ASSERT_TRUE(player().isGrounded);
    const float groundY = playerObject().position().y;
    float peakY = groundY;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        peakY = std::max(peakY, playerObject().position().y);
    }
    EXPECT_EQ(peakY - groundY > 0.5f, c.jumps) << "rose " << peakY - groundY;
}

INSTANTIATE_TEST_SUITE_P(Controls, RemappedScript,
                         ::testing::Values(ScriptCase{"DefaultSpaceJumps", false, "Space", true},
                                           ScriptCase{"DefaultXDoesNothing", false, "X", false},
                                           ScriptCase{"RemappedXJumps", true, "X", true},
                                           ScriptCase{"RemappedSpaceNoLongerJumps", true, "Space", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
