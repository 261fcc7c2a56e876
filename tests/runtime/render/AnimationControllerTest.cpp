// The animation controller: transitions, triggers, playback speed, events, tracks and assets.
#include "rt/core/Engine.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/SceneLoader.hpp"
#include "rt/render/Animation.hpp"
#include "rt/render/SpriteRenderer.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

// Fixed length of one engine step. Step counts turn into clip times through it: 6 steps are 0.1 s,
// 30 are 0.5 s and 60 are 1 s.
constexpr float kFrame = 1.0f / 60.0f;

/// Counts the operations animation events call on it.
class StepCounter : public rt::Component {
public:
    int steps = 0;
    int added = 0;
    void Step() { ++steps; }
    void Add(int amount) { added += amount; }
    static void reflect(rt::Reflect<StepCounter>& r) { r.op("Step", &StepCounter::Step).op("Add", &StepCounter::Add); }
};

// Stand and Air show one frame each; Run loops four frames at 10 per second (0.4 s) with two
// events; Hurt is one frame that does not loop (0.1 s) and returns to Stand when played out.
const char* kHeroAsset = R"({
  "parameters": [
    {"name": "Grounded", "type": "bool", "default": true},
    {"name": "Run", "type": "trigger"},
    {"name": "Hit", "type": "trigger"}
  ],
  "states": [
    {"name": "Stand", "frames": ["f0"]},
    {"name": "Run", "frames": "walk", "fps": 10,
     "events": [{"time": 0.26, "operation": "Step"}, {"time": 0.31, "operation": "Add", "arg": 3}]},
    {"name": "Air", "frames": ["f2"], "events": [{"time": 0.05, "operation": "Missing"}]},
    {"name": "Hurt", "frames": ["f3"], "fps": 10, "loop": false}
  ],
  "transitions": [
    {"from": "any", "to": "Hurt", "conditions": [{"parameter": "Hit", "mode": "trigger"}]},
    {"from": "Hurt", "to": "Stand", "exitTime": 1},
    {"from": "Stand", "to": "Run", "conditions": [{"parameter": "Run", "mode": "trigger"}]},
    {"from": ["Stand", "Run"], "to": "Air", "conditions": [{"parameter": "Grounded", "mode": "false"}]},
    {"from": "Air", "to": "Stand", "conditions": [{"parameter": "Grounded", "mode": "true"}]}
  ]
})";

// Each test gets a fresh engine whose scene holds one object with a renderer, a StepCounter and a
// controller. The controller has no asset until the test calls useHero() or setController(). The
// raw pointers are borrowed from the scene, which the engine owns once SetUp has handed it over,
// so they must not be used after a reset or after another scene is set.
class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::setLogEcho(false);
        rt::Engine::instance().reset();
        rt::Registry::global().add<StepCounter>("Test::StepCounter");
        rt::registerAnimation(rt::Registry::global());
        // The catalogue has to be loaded before a test parses an asset, because parsing checks
        // frame names against it and reports unknown ones as faults.
        loadTestSprites();
        // Taking the lines also removes them, so tests that count log lines start from an empty
        // log.
        rt::takeLogLines();
        auto scene = std::make_unique<rt::Scene>("animation", -1);
        hero = scene->createObject("Hero");
        renderer = hero->addComponent<rt::SpriteRenderer>();
        counter = hero->addComponent<StepCounter>();
        anim = hero->addComponent<rt::AnimationController>();
        rt::Engine::instance().setScene(std::move(scene));
    }
    void TearDown() override {
        rt::Engine::instance().reset();
        // The catalogue and the asset cache are shared by the whole process and would otherwise
        // carry test data over into the next test.
        rt::SpriteCatalog::clear();
        rt::AnimationControllerAsset::clearCache();
        std::filesystem::remove_all(spriteDir);
        rt::takeLogLines();
        rt::setLogEcho(true);
    }

    void loadTestSprites() {
        // The process id keeps test processes that run at the same time out of each other's files.
        // Tests within one process reuse the path one after another, as TearDown removes it.
        spriteDir = std::filesystem::temp_directory_path() / ("quillmoor-anim-" + std::to_string(::getpid()));
        const auto& dir = spriteDir;
        std::filesystem::create_directories(dir);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before load() below opens the same file.
        std::ofstream(dir / "sprites.json") << R"({"sprites": {
            "f0": {"atlas": "a.png", "rect": [0, 0, 8, 8]}, "f1": {"atlas": "a.png", "rect": [8, 0, 8, 8]},
            "f2": {"atlas": "a.png", "rect": [16, 0, 8, 8]}, "f3": {"atlas": "a.png", "rect": [24, 0, 8, 8]},
            "w0": {"atlas": "a.png", "rect": [0, 8, 8, 8]}, "w1": {"atlas": "a.png", "rect": [8, 8, 8, 8]},
            "w2": {"atlas": "a.png", "rect": [16, 8, 8, 8]}, "w3": {"atlas": "a.png", "rect": [24, 8, 8, 8]}},
            "animations": {"walk": ["w0", "w1", "w2", "w3"]}})";
        ASSERT_TRUE(rt::SpriteCatalog::load((dir / "sprites.json").string()).empty());
    }

    // Parses an asset that is expected to have no faults. The macro evaluates the streamed message
    // only on failure, so faults.front() is not reached while the list is empty.
    static rt::AnimationControllerAssetPtr parse(const std::string& text) {
        std::vector<std::string> faults;
        auto asset = rt::AnimationControllerAsset::parse(rt::Json::parse(text), "test", "test.json", faults);
        EXPECT_TRUE(faults.empty()) << faults.front();
        return asset;
    }

    // Puts the controller into Stand, the first state listed. Grounded defaults to true, so the
    // controller stays there until a test changes a parameter or calls play().
    void useHero() { anim->setController(parse(kHeroAsset)); }

    // Runs the whole engine, not just the controller. Parameters set before the call are seen by
    // the first of these steps.
    static void frames(int count) {
        for (int i = 0; i < count; ++i) rt::Engine::instance().frame(kFrame);
    }

    std::filesystem::path spriteDir;
    rt::GameObject* hero = nullptr;
    rt::SpriteRenderer* renderer = nullptr;
    StepCounter* counter = nullptr;
    rt::AnimationController* anim = nullptr;
};

TEST_F(AnimationTest, BoolConditionMovesBetweenStatesBothWays) {
    useHero();
    // Checked before any step has run: setting the controller enters the first state and shows its
    // frame immediately.
    EXPECT_EQ(anim->currentState(), "Stand");
    EXPECT_EQ(renderer->sprite.name(), "f0");
    anim->setBool("Grounded", false);
    frames(1);
    EXPECT_EQ(anim->currentState(), "Air");
    EXPECT_EQ(renderer->sprite.name(), "f2");
    // Grounded is still false, and the only ways out of Air are Grounded being true or the Hit
    // trigger.
    frames(5);
    EXPECT_EQ(anim->currentState(), "Air") << "the bool holds the state";
    anim->setBool("Grounded", true);
    frames(1);
    EXPECT_EQ(anim->currentState(), "Stand");
    // A transition from a list of states leaves each of them.
    anim->play("Run");
    anim->setBool("Grounded", false);
    frames(1);
    EXPECT_EQ(anim->currentState(), "Air");
}

TEST_F(AnimationTest, TriggerWaitsForATransitionAndIsTakenOnce) {
    useHero();
    anim->setBool("Grounded", false);
    frames(1);
    anim->setTrigger("Run");
    frames(3);
    EXPECT_EQ(anim->currentState(), "Air") << "no transition from Air uses Run";
    EXPECT_TRUE(anim->getTrigger("Run")) << "an unused trigger stays set";

    anim->setBool("Grounded", true);
    // Run is already set when the character lands, yet this step ends in Stand and only the next
    // one reaches Run. A step therefore follows one transition here, not the chain from Air
    // through Stand to Run.
    frames(1);
    EXPECT_EQ(anim->currentState(), "Stand");
    frames(1);
    EXPECT_EQ(anim->currentState(), "Run");
    EXPECT_FALSE(anim->getTrigger("Run")) << "the transition consumed it";

    anim->play("Stand");
    // Two steps give a leftover trigger time to act. Grounded is true and Run was cleared when it
    // was taken, so no transition out of Stand applies.
    frames(2);
    EXPECT_EQ(anim->currentState(), "Stand") << "a consumed trigger does not fire again";

    anim->setTrigger("Run");
    anim->resetTrigger("Run");
    frames(1);
    EXPECT_EQ(anim->currentState(), "Stand");
}

TEST_F(AnimationTest, AnyStateTransitionLeavesEveryStateButDoesNotRestartItsTarget) {
    useHero();
    for (const char* from : {"Stand", "Run", "Air"}) {
        SCOPED_TRACE(from);
        // Grounded has to suit the state being tested. With false, Stand and Run would also
        // qualify for Air, and with true, Air would also qualify for Stand, so Hit would no longer
        // be the only transition whose conditions hold.
        anim->setBool("Grounded", std::string(from) != "Air");
        // From the second pass on the controller is still in Hurt, so play() is what moves it to
        // the next starting state.
        anim->play(from);
        anim->setTrigger("Hit");
        frames(1);
        EXPECT_EQ(anim->currentState(), "Hurt");
        EXPECT_FALSE(anim->getTrigger("Hit"));
    }
    // Two steps bring Hurt to about 0.033 s of its 0.1 s clip, so it is still running when Hit is
    // set again.
    frames(2);
    const float before = anim->stateTime();
    anim->setTrigger("Hit");
    frames(1);
    EXPECT_EQ(anim->currentState(), "Hurt");
    EXPECT_GT(anim->stateTime(), before) << "Hurt went on instead of restarting";
    // The "any" transition is not followed when its target is already the current state, and a
    // trigger is cleared only by a transition that uses it.
    EXPECT_TRUE(anim->getTrigger("Hit"));
}

TEST_F(AnimationTest, ExitTimeWaitsUntilTheClipHasPlayed) {
    useHero();
    anim->setTrigger("Hit");
    frames(1);
    ASSERT_EQ(anim->currentState(), "Hurt");
    frames(4); // 0.067 s of a 0.1 s clip
    EXPECT_EQ(anim->currentState(), "Hurt");
    // Seven steps after entering make 0.117 s, past the end of the 0.1 s clip. The exitTime of 1
    // therefore counts in clip lengths: as seconds it would still be far off.
    frames(3);
    EXPECT_EQ(anim->currentState(), "Stand");
}

TEST_F(AnimationTest, PlaySwitchesAtOnceAndUnknownStatesAreLoggedOnce) {
    useHero();
    anim->play("Air");
    EXPECT_EQ(anim->currentState(), "Air");
    EXPECT_EQ(renderer->sprite.name(), "f2") << "the first frame shows without waiting for a step";
    // Empties the log so that the count below covers only the two calls with the unknown name.
    rt::takeLogLines();
    anim->play("Swim");
    anim->play("Swim");
    EXPECT_EQ(anim->currentState(), "Air");
    const auto lines = rt::takeLogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no state 'Swim'"), std::string::npos) << lines[0];
}

TEST_F(AnimationTest, SpeedScalesPlaybackAndZeroHoldsTheFrame) {
    struct Case {
        float speed;
        int steps;
        int frame;
    };
    // Run shows a new frame every 0.1 s; a frame step is 1/60 s.
    const Case cases[] = {{1.0f, 3, 0}, {1.0f, 6, 1}, {2.0f, 3, 1}, {2.0f, 6, 2}, {0.5f, 12, 1}, {0.0f, 30, 0}};
    useHero();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << ", " << c.steps << " steps");
        anim->speed = c.speed;
        // Playing the state that is already current restarts it. Without that, the third case
        // would begin at 0.1 s or later, where the second one stopped, and show frame 2 instead of
        // 1.
        anim->play("Run");
        frames(c.steps);
        EXPECT_EQ(anim->frameIndex(), c.frame);
        EXPECT_EQ(renderer->sprite.name(), "w" + std::to_string(c.frame));
    }
}

TEST_F(AnimationTest, DisabledControllerHoldsItsFrameAndState) {
    useHero();
    anim->play("Run");
    anim->setEnabled(false);
    anim->setTrigger("Hit");
    // Half a second is longer than Run's 0.4 s loop and would pass the Step event at 0.26 s, so a
    // clip that kept running would show in the frame or in the counter.
    frames(30);
    EXPECT_EQ(anim->currentState(), "Run");
    EXPECT_EQ(anim->frameIndex(), 0);
    EXPECT_EQ(counter->steps, 0);
    anim->setEnabled(true);
    // Hit was stored while the controller was disabled, and the first step after enabling it
    // evaluates the transitions again.
    frames(1);
    EXPECT_EQ(anim->currentState(), "Hurt") << "the trigger set while disabled is still there";
}

TEST_F(AnimationTest, EventsCallOperationsByNameWhenTheClipPassesTheirTime) {
    useHero();
    anim->play("Run");
    frames(15); // 0.25 s
    EXPECT_EQ(counter->steps, 0);
    frames(1); // 0.267 s passes the event at 0.26
    EXPECT_EQ(counter->steps, 1);
    frames(2); // 0.3 s
    EXPECT_EQ(counter->added, 0);
    frames(1); // 0.317 s
    EXPECT_EQ(counter->added, 3) << "the event's argument reaches the operation";
    // This makes 39 steps since play(). The second loop raises Step at 0.4 + 0.26 = 0.66 s, which
    // the 40th step passes at 0.667 s.
    frames(20); // 0.65 s: the second loop's event is at 0.66
    EXPECT_EQ(counter->steps, 1);
    frames(1);
    EXPECT_EQ(counter->steps, 2) << "a looping clip raises its events on every loop";

    rt::takeLogLines();
    // Without this, Air would return to Stand on the first step and never reach its event at 0.05
    // s.
    anim->setBool("Grounded", false);
    anim->play("Air");
    frames(10);
    // Restarting Air takes the clip past the same event again, 10 steps being 0.167 s, yet the log
    // must still hold a single line.
    anim->play("Air");
    frames(10);
    const auto lines = rt::takeLogLines();
    ASSERT_EQ(lines.size(), 1u) << "an event without a target is reported once";
    EXPECT_NE(lines[0].find("'Missing'"), std::string::npos) << lines[0];
}

TEST_F(AnimationTest, PropertyTracksInterpolateScaleColourAndPosition) {
    // Keys are pairs of time and value. The state has no frames, so its tracks alone drive the
    // object, and "loop": false lets the last key hold once the clip is over.
    anim->setController(parse(R"({"states": [{"name": "Pulse", "loop": false, "tracks": {
        "scale": [[0, [1, 1]], [1, [3, 5]]],
        "color": [[0, [1, 1, 1, 1]], [1, [0, 0.5, 1, 0]]],
        "position": [[0, [0, 0]], [1, [2, 4]]]}}]})"));
    // The z values differ from the defaults, so a track that overwrote z along with x and y would
    // be noticed.
    hero->setLocalScale(rt::Vec3(1, 1, 7));
    hero->setLocalPosition(rt::Vec3(0, 0, 9));
    // Half a second is half way between the keys: scale y is (1 + 5) / 2 = 3 and green is (1 +
    // 0.5) / 2 = 0.75.
    frames(30);
    EXPECT_NEAR(hero->localScale().x, 2.0f, 1e-3f);
    EXPECT_NEAR(hero->localScale().y, 3.0f, 1e-3f);
    EXPECT_EQ(hero->localScale().z, 7.0f) << "a two-component key leaves z alone";
    EXPECT_NEAR(hero->localPosition().x, 1.0f, 1e-3f);
    EXPECT_NEAR(hero->localPosition().y, 2.0f, 1e-3f);
    EXPECT_EQ(hero->localPosition().z, 9.0f);
    EXPECT_NEAR(renderer->color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(renderer->color.g, 0.75f, 1e-3f);
    EXPECT_NEAR(renderer->color.a, 0.5f, 1e-3f);
    // The total is now 1.5 s, past the last key at 1 s. A looping clip would be half way again and
    // give a y of 3.
    frames(60);
    EXPECT_NEAR(hero->localScale().y, 5.0f, 1e-3f) << "the last key holds";
}

TEST_F(AnimationTest, NumericConditionsCompareWithTheirThreshold) {
    struct Case {
        const char* type;
        const char* mode;
        float threshold;
        float value;
        bool moves;
    };
    // The pairs with equal numbers fix the boundaries: "greater" and "less" are strict, so 5
    // against a threshold of 5 does not move.
    const Case cases[] = {
        {"float", "greater", 5.0f, 5.0f, false}, {"float", "greater", 5.0f, 5.5f, true},
        {"float", "less", 0.0f, -0.1f, true},    {"float", "less", 0.0f, 0.0f, false},
        {"int", "equals", 2, 2, true},           {"int", "equals", 2, 3, false},
        {"int", "notEqual", 2, 3, true},         {"int", "notEqual", 2, 2, false},
        {"int", "greater", 2, 3, true},          {"int", "less", 2, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.mode << " " << c.threshold << " with " << c.value);
        // A new controller on each pass starts again in A, even if the case before ended in B.
        // std::to_string writes the threshold with decimals, such as 2.000000, so int parameters
        // must accept that form too.
        anim->setController(parse(std::string(R"({"parameters": [{"name": "N", "type": ")") + c.type + R"("}],
            "states": [{"name": "A"}, {"name": "B"}],
            "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "N", "mode": ")" + c.mode +
                                  R"(", "value": )" + std::to_string(c.threshold) + "}]}]}"));
        // The setter has to match the declared type, because a parameter is looked up by name and
        // type together.
        if (std::string(c.type) == "int") anim->setInteger("N", static_cast<int>(c.value));
        else anim->setFloat("N", c.value);
        frames(1);
        EXPECT_EQ(anim->currentState(), c.moves ? "B" : "A");
    }
}

TEST_F(AnimationTest, ResetUnusedTriggersClearsWhatAStepDidNotTake) {
    anim->setController(parse(R"({"resetUnusedTriggers": true,
        "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Ready", "type": "bool"}],
        "states": [{"name": "A"}, {"name": "B"}],
        "transitions": [{"from": "A", "to": "B", "conditions": [
            {"parameter": "Go", "mode": "trigger"}, {"parameter": "Ready", "mode": "true"}]}]})"));
    anim->setTrigger("Go");
    // The transition needs both conditions and Ready is still false, so it is not taken and the
    // step clears Go at its end.
    frames(1);
    EXPECT_FALSE(anim->getTrigger("Go"));
    anim->setBool("Ready", true);
    frames(1);
    EXPECT_EQ(anim->currentState(), "A") << "the old trigger is gone";
    // Ready stays true from before, so a fresh Go completes the pair and the next step moves to B.
    anim->setTrigger("Go");
    frames(1);
    EXPECT_EQ(anim->currentState(), "B");
}

TEST_F(AnimationTest, UnknownParametersAreLoggedOnceAndIgnored) {
    useHero();
    anim->setBool("Flying", true);
    anim->setBool("Flying", true);
    anim->setTrigger("Grounded"); // a bool, not a trigger
    EXPECT_FALSE(anim->getBool("Flying"));
    EXPECT_TRUE(anim->getBool("Grounded"));
    // Four calls used a wrong name or type, but there are only two lines: the second setBool and
    // the getBool for Flying add nothing after the first report.
    const auto lines = rt::takeLogLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("no bool parameter 'Flying'"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("no trigger parameter 'Grounded'"), std::string::npos) << lines[1];
}

TEST_F(AnimationTest, FaultyAssetsNameWhatIsWrong) {
    struct Case {
        const char* document;
        const char* fault;
    };
    // Each document contains one mistake, and the second string is a part of the message it must
    // produce. Transitions from A to A are not a mistake in themselves: those cases fail on their
    // conditions.
    const Case cases[] = {
        {R"({"states": []})", "at least one state"},
        {R"({"states": [{"name": "A", "frames": ["f0", "nope"]}]})", "sprite catalogue, got 'nope'"},
        {R"({"states": [{"name": "A", "fps": 0}]})", "state 'A': field 'fps'"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "not used by another state"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "Z", "exitTime": 1}]})", "field 'to'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})", "conditions or an exitTime"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A",
            "conditions": [{"parameter": "X", "mode": "true"}]}]})", "a declared parameter, got 'X'"},
        {R"({"parameters": [{"name": "B", "type": "bool"}], "states": [{"name": "A"}],
            "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "B", "mode": "greater", "value": 1}]}]})",
         "true or false for parameter 'B'"},
        {R"({"parameters": [{"name": "N", "type": "float"}], "states": [{"name": "A"}],
            "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "N", "mode": "less"}]}]})",
         "a number to compare with"},
        {R"({"parameters": [{"name": "N", "type": "double"}], "states": [{"name": "A"}]})", "bool, int, float or trigger"},
        {R"({"states": [{"name": "A", "tracks": {"scale": [[0, [1]]]}}]})", "track 'scale'[0]"},
        {R"({"states": [{"name": "A", "events": [{"time": 1}]}]})", "events[0]"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "field 'defaultState'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        std::vector<std::string> faults;
        rt::AnimationControllerAsset::parse(rt::Json::parse(c.document), "bad", "bad.json", faults);
        // Exactly one fault shows that a mistake does not set off further messages. The check also
        // has to stop the test, since the lines below read faults[0].
        ASSERT_EQ(faults.size(), 1u);
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // the file name as a prefix.
        EXPECT_EQ(faults[0].rfind("bad.json: ", 0), 0u) << faults[0];
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
    }
}

TEST_F(AnimationTest, PlayerAssetLoadsByNameAndFollowsEachSkinsTriggers) {
    // The shipped asset, read without the art catalogue (its frame names cannot be confirmed),
    // from the game's own content folder whatever an earlier test booted.
    rt::EngineOptions shipped;
    shipped.headless = true;
    for (const auto& line : rt::Engine::instance().boot(shipped)) ADD_FAILURE() << line;
    rt::SpriteCatalog::clear();
    rt::LoadReport report;
    auto scene = rt::SceneLoader::loadDocument(rt::Json::parse(R"({"objects": [
        {"name": "PlayerGraphics", "components": [{"type": "AnimationController", "fields": {"controller": "player"}}]},
        {"name": "Broken", "components": [{"type": "AnimationController", "fields": {"controller": "../player"}}]}]})"),
        "scenes/test.json", -1, report);
    ASSERT_TRUE(scene);
    ASSERT_EQ(report.faults.size(), 1u);
    EXPECT_NE(report.faults[0].line.find("Broken"), std::string::npos) << report.faults[0];
    rt::Engine::instance().setScene(std::move(scene));
    auto* player = rt::find("PlayerGraphics")->getComponent<rt::AnimationController>();
    ASSERT_TRUE(player->controller);
    EXPECT_EQ(player->controller->name, "player");

    for (const std::string suffix : {"", "_2", "_3"}) {
        SCOPED_TRACE("skin suffix '" + suffix + "'");
        // The character fires its skin's triggers every frame; the state follows the latest one.
        auto step = [&](const std::string& trigger, bool grounded, int count = 1) {
            for (int i = 0; i < count; ++i) {
                player->setTrigger(trigger + suffix);
                player->setBool("Grounded", grounded);
                frames(1);
            }
        };
        step("Stand", true, 2);
        EXPECT_EQ(player->currentState(), "Stand" + suffix);
        step("Run", true, 3);
        EXPECT_EQ(player->currentState(), "Run" + suffix);
        step("GoUp", false, 3);
        EXPECT_EQ(player->currentState(), "GoUp" + suffix);
        step("Stand", false, 3);
        EXPECT_EQ(player->currentState(), "Fall" + suffix);
        step("Stand", true);
        EXPECT_EQ(player->currentState(), "Land" + suffix);
        step("Stand", true, 30);
        EXPECT_EQ(player->currentState(), "Stand" + suffix);
        player->setTrigger("Hit");
        step("Run", true);
        EXPECT_EQ(player->currentState(), "Hit" + suffix) << "Hit wins over the skin's triggers";
        step("Run", true, 5);
        EXPECT_EQ(player->currentState(), "Hit" + suffix) << "the hurt pose plays out";
        step("Run", true, 30);
        EXPECT_EQ(player->currentState(), "Run" + suffix);
    }
}

} // namespace
