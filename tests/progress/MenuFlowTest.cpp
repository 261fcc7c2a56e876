// The screens between the levels and how they hand over: the intro and the start screen in the
// stored language, the main menu's fades, the world menu's maps and arrows, and the loaders
// that leave for a level (at once, after a delay, behind a spinning cover).
#include "support/GameFixture.hpp"
#include "support/SceneDocuments.hpp"

#include "level/Fading_Mobile.hpp"
#include "progress/LoadLevelSelection_Mobile.hpp"
#include "progress/Loader.hpp"
#include "progress/MainManuControlScript.hpp"
#include "progress/MainMenu_Mobile.hpp"
#include "progress/PauseMenu_Mobile.hpp"
#include "progress/QuitButton_Mobile.hpp"
#include "progress/StartINTRO.hpp"
#include "progress/StartPlay.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/SceneManager.hpp"
#include "rt/platform/Ads.hpp"
#include "rt/platform/Application.hpp"
#include "rt/platform/SettingsStore.hpp"
#include "rt/ui/Selectable.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using test::component;
using test::node;
using test::refTo;

// Looks for a whole line that is equal to the given text; a line that merely contains it does not
// count.
bool logged(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

/// A menu scene outside the build list: the fader every menu has, then the given objects.
class MenuFlow : public test::GameFixture {
protected:
    // The quit request and the URL opener are reached through static calls and so outlast a test.
    // The opener in the store page test also captures a local vector by reference, which would
    // dangle if the opener stayed in place.
    void TearDown() override {
        rt::Application::clearQuitRequest();
        rt::Application::setUrlOpener({});
        GameFixture::TearDown();
    }

    // Takes the objects by value, so putting the fader in front leaves the caller's list alone.
    // The build index of -1 keeps the menu apart from built scenes, so a test can tell when one
    // has replaced it. `adjust` lets a test add to the scene what the document cannot describe.
    void loadMenu(rt::Json objects, const Adjust& adjust = {}) {
        objects.insert(objects.begin(), node("Fader", {component("Quillmoor::Fading_Mobile")}));
        loadDocument({{"name", "Menu"}, {"objects", std::move(objects)}}, "menu.json", -1, adjust);
    }

    template <class T>
    T& the(const std::string& path) {
        // A missing component ends the test with the object's path in the message instead of a
        // null dereference.
        T* found = object(path).getComponent<T>();
        if (!found) throw std::runtime_error("no component on " + path);
        return *found;
    }

    Quillmoor::Fading_Mobile& fader() { return the<Quillmoor::Fading_Mobile>("Fader"); }
    /// An inactive object in a running menu, to carry a component whose operations are called
    /// directly: it never steps, so it needs none of its scene references.
    rt::GameObject& holder() {
        // The reference belongs to the menu scene, so use it before running a frame in which a
        // load may replace that scene.
        rt::Json inactive = node("Holder");
        inactive["active"] = false;
        loadMenu({inactive});
        frames(1);
        return object("Holder");
    }
    // Reads the object's own flag, not the state it would inherit from a parent.
    bool active(const std::string& path) { return object(path).activeSelf(); }
};

// --- Intro and start screen -------------------------------------------------------------

class IntroLanguage : public MenuFlow, public ::testing::WithParamInterface<std::optional<int>> {};

TEST_P(IntroLanguage, ShowsTheEnglishPagesFromOneUp) {
    // The absent case leaves the key unwritten, which is not the same as storing 0, though both
    // must show the Russian pages.
    if (GetParam()) rt::settings().setInt("Language", *GetParam());
    // English needs a value of at least 1, so 1 and 2 give English, while 0, -1 and no value give
    // Russian.
    const bool english = GetParam().value_or(0) >= 1;
    rt::Json objects = rt::Json::array();
    rt::Json fields;
    for (const char* page : {"Ru2", "Ru3", "Ru4", "Ru5", "En2", "En3", "En4", "En5"}) {
        objects.push_back(node(page));
        // Each page object has the same name as the component field that refers to it, so one loop
        // builds both the objects and the references.
        fields[page] = refTo(page);
    }
    objects.push_back(node("Intro", {component("StartINTRO", fields)}));
    loadMenu(objects);
    frames(1);

    for (const char* page : {"Ru2", "Ru3", "Ru4", "Ru5"}) EXPECT_EQ(active(page), !english) << page;
    for (const char* page : {"En2", "En3", "En4", "En5"}) EXPECT_EQ(active(page), english) << page;
}

INSTANTIATE_TEST_SUITE_P(Stored, IntroLanguage, ::testing::Values(std::nullopt, 0, 1, 2, -1),
                         [](const auto& info) {
                             // Test names allow only letters, digits and underscores, so -1 cannot
                             // be written as a number.
                             if (!info.param) return std::string("Absent");
                             return *info.param < 0 ? std::string("Negative") : "Stored" + std::to_string(*info.param);
                         });

TEST_F(MenuFlow, LeavingTheIntroMarksItSeen) {
    // Needs no page references, because the component sits on the inactive holder and only this
    // operation is called.
    holder().addComponent<StartINTRO>()->ExitLevel();
    EXPECT_EQ(rt::settings().getInt("startVideo", 0), 1);
}

/// The start screen: language markers and buttons, and its 8 texts (0..3 Russian, 4..7 English).
class StartScreen : public MenuFlow {
protected:
    void load() {
        rt::Json objects = rt::Json::array();
        rt::Json texts = rt::Json::array();
        // The order of the references matters: the component tells the languages apart by position
        // in TextMenu, so Text0 to Text3 have to come before Text4 to Text7.
        for (int i = 0; i < 8; ++i) {
            objects.push_back(node("Text" + std::to_string(i)));
            texts.push_back(refTo("Text" + std::to_string(i)));
        }
        for (const char* name : {"EnObj", "RuObj", "AudioPanel"}) objects.push_back(node(name));
        objects.push_back(node("EnButton", {component("Button")}));
        objects.push_back(node("RuButton", {component("Button")}));
        objects.push_back(node("Start", {component("StartPlay", {{"AudioPanel", refTo("AudioPanel")},
                                                                   {"EnObj", refTo("EnObj")},
                                                                   {"RuObj", refTo("RuObj")},
                                                                   {"EnButton", refTo("EnButton")},
                                                                   {"RuButton", refTo("RuButton")},
                                                                   {"TextMenu", texts}})}));
        loadMenu(objects);
    }

    void expectLanguage(bool english) {
        EXPECT_EQ(active("EnObj"), english);
        EXPECT_EQ(active("RuObj"), !english);
        EXPECT_EQ(the<rt::Button>("EnButton").interactable, !english) << "the language in use is not offered";
        EXPECT_EQ(the<rt::Button>("RuButton").interactable, english);
        // The comparison covers both halves at once. With Russian expected, text 2 gives false ==
        // false and must be active, while text 5 gives true == false and must be hidden.
        for (int i = 0; i < 8; ++i) EXPECT_EQ(active("Text" + std::to_string(i)), (i >= 4) == english) << i;
    }
};

TEST_F(StartScreen, FollowsTheLanguageKeyEveryFrame) {
    load();
    frames(1);
    expectLanguage(false);

    rt::settings().setInt("lang", 1);
    frames(1);
    expectLanguage(true);

    // Values above 1 count as English too, the same rule the intro applies to its own key.
    rt::settings().setInt("lang", 3);
    frames(1);
    expectLanguage(true);

    // Going back to 0 shows that the screen keeps reading the key and does not settle on its first
    // change.
    rt::settings().setInt("lang", 0);
    frames(1);
    expectLanguage(false);
}

TEST_F(StartScreen, AudioPanelOpensAndCloses) {
    load();
    StartPlay& start = the<StartPlay>("Start");
    // The panel loads active, so closing it first means that both calls have to change something.
    start.AudioSettingsOf();
    EXPECT_FALSE(active("AudioPanel"));
    start.AudioSettingsOn();
    EXPECT_TRUE(active("AudioPanel"));
}

TEST_F(StartScreen, RateUsOpensTheConfiguredStorePage) {
    std::vector<std::string> opened;
    // Records the address in place of opening it, and returns true to report success.
    rt::Application::setUrlOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // Changes only the store address in a copy of the current configuration, so the other settings
    // stay as they were. It has to be in place before RateUs() is called.
    rt::AdConfig config = rt::AdService::instance().config();
    config.storeUrl = "https://store.example/elsewhere";
    rt::AdService::instance().setConfig(config);
    load();
    the<StartPlay>("Start").RateUs();
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/elsewhere"});
}

/// Every language choice, on the start screen and in the pause menu, writes both language keys.
struct LanguageChoice {
    const char* name;
    void (*choose)(rt::GameObject& holder);
    int value;
};

void PrintTo(const LanguageChoice& c, std::ostream* out) { *out << c.name; }

class LanguageChoices : public MenuFlow, public ::testing::WithParamInterface<LanguageChoice> {};

TEST_P(LanguageChoices, WriteTheInterfaceAndTheIntroLanguage) {
    rt::GameObject& languageHolder = holder();
    // 7 is neither of the values a choice writes, so a key that was skipped still reads 7 and
    // fails the check.
    rt::settings().setInt("lang", 7);
    rt::settings().setInt("Language", 7);
    GetParam().choose(languageHolder);
    EXPECT_EQ(rt::settings().getInt("lang", -1), GetParam().value);
    EXPECT_EQ(rt::settings().getInt("Language", -1), GetParam().value);
}

// English is stored as 1 and Russian as 0, whichever of the two screens makes the choice.
INSTANTIATE_TEST_SUITE_P(
    StartAndPause, LanguageChoices,
    ::testing::Values(
        LanguageChoice{"StartEnglish", [](rt::GameObject& o) { o.addComponent<StartPlay>()->English(); }, 1},
        LanguageChoice{"StartRussian", [](rt::GameObject& o) { o.addComponent<StartPlay>()->Russia(); }, 0},
        LanguageChoice{"PauseEnglish",
                       [](rt::GameObject& o) { o.addComponent<Quillmoor::PauseMenu_Mobile>()->English(); }, 1},
        LanguageChoice{"PauseRussian",
                       [](rt::GameObject& o) { o.addComponent<Quillmoor::PauseMenu_Mobile>()->Russia(); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

/// Operations that load a scene by a fixed name: the scene of that name in the game's build list
/// replaces the menu.
struct NamedLoad {
    const char* name;
    void (*run)(rt::GameObject& holder);
    const char* scene;
};

void PrintTo(const NamedLoad& c, std::ostream* out) { *out << c.name; }

class NamedLoads : public MenuFlow, public ::testing::WithParamInterface<NamedLoad> {};

TEST_P(NamedLoads, AskForTheirScene) {
    rt::GameObject& loadHolder = holder();
    rt::takeLogLines();
    GetParam().run(loadHolder);
    // The request only takes effect when a frame runs, so the active scene is checked after this
    // one.
    frames(1);
    // Looks the expected scene up by name and compares build indexes. The menu itself was loaded
    // with -1, so it can never match an entry of the list by accident.
    const rt::BuildEntry* asked = rt::SceneManager::entry(std::string_view(GetParam().scene));
    // Has to be an ASSERT: the next line dereferences the entry, and an EXPECT would carry on with
    // null.
    ASSERT_NE(asked, nullptr) << GetParam().scene;
    EXPECT_EQ(rt::SceneManager::activeBuildIndex(), asked->index);
}

// PlayGameDefault sets no field on the component it adds, so "Level" is the scene that component
// uses by default.
INSTANTIATE_TEST_SUITE_P(
    Menus, NamedLoads,
    ::testing::Values(
        NamedLoad{"IntroExit", [](rt::GameObject& o) { o.addComponent<StartINTRO>()->ExitLevel(); },
                  "LoadingToLevel1_Mobile"},
        NamedLoad{"StartPlay", [](rt::GameObject& o) { o.addComponent<StartPlay>()->ExitLevel(); }, "LevelSelect"},
        NamedLoad{"StartShop", [](rt::GameObject& o) { o.addComponent<StartPlay>()->ShopScene(); }, "ShopScene"},
        NamedLoad{"PlayGameDefault",
                  [](rt::GameObject& o) { o.addComponent<Corvane::Ledgeworks::LoadLevelSelection_Mobile>()->PlayGame(); },
                  "Level"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Main menu ------------------------------------------------------------------------------

class MainMenu : public MenuFlow {
protected:
    // Uses 4 lives and two different level names, so a test can tell which field a button used.
    // The frame lets the menu and its fader start before anything is pressed.
    Quillmoor::MainMenu_Mobile& load() {
        loadMenu({node("Menu", {component("Quillmoor::MainMenu_Mobile",
                                            {{"startLevel", "Level1"}, {"levelSelect", "Level2"}, {"playerLives", 4}})})});
        frames(1);
        return the<Quillmoor::MainMenu_Mobile>("Menu");
    }
};

// A button that leaves for a level, and the scene that must be standing once the fade has ended.
struct MenuStart {
    const char* name;
    void (*press)(Quillmoor::MainMenu_Mobile& menu);
    const char* scene;
};

void PrintTo(const MenuStart& c, std::ostream* out) { *out << c.name; }

class MainMenuStarts : public MainMenu, public ::testing::WithParamInterface<MenuStart> {};

TEST_P(MainMenuStarts, GrantTheLivesBeforeTheFadeThenLoadWhenItEnds) {
    Quillmoor::MainMenu_Mobile& menu = load();
    GetParam().press(menu);
    // No frame has run since the press, so the lives must have been written by the call itself.
    EXPECT_EQ(rt::settings().getInt("PlayerCurrentLives", 0), 4) << "written before the fade, so leaving keeps it";
    EXPECT_EQ(fader().fadeDir, 1);

    // 0.7 s is still inside the 0.8 s fade, and the further 0.2 s takes the total to 0.9 s, past
    // its end. The extra frame after that gives the requested load time to replace the menu.
    runFor(0.7f);
    EXPECT_EQ(scene().name(), "Menu") << "the fade takes 0.8 s";
    runFor(0.2f);
    frames(1);
    EXPECT_EQ(scene().name(), GetParam().scene);
}

INSTANTIATE_TEST_SUITE_P(Buttons, MainMenuStarts,
                         ::testing::Values(MenuStart{"NewGame", [](auto& m) { m.NewGame(); }, "Level1"},
                                           MenuStart{"LevelSelect", [](auto& m) { m.LevelSelect(); }, "Level2"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenu, QuitFadesThenSaysSoAndQuits) {
    Quillmoor::MainMenu_Mobile& menu = load();
    menu.QuitGame();
    EXPECT_EQ(fader().fadeDir, 1);
    // The default of -1 shows that the key was never written, which a default of 0 could not tell
    // from a stored 0.
    EXPECT_EQ(rt::settings().getInt("PlayerCurrentLives", -1), -1) << "quitting grants nothing";

    // Stops short of the fade's 0.8 s: neither the quit request nor the log line may come early,
    // and both must be there once the total is 0.9 s.
    runFor(0.7f);
    EXPECT_FALSE(rt::Application::quitRequested());
    EXPECT_FALSE(logged(rt::takeLogLines(), "Game Exited"));
    runFor(0.2f);
    EXPECT_TRUE(rt::Application::quitRequested());
    EXPECT_TRUE(logged(rt::takeLogLines(), "Game Exited"));
}

TEST_F(MenuFlow, QuitButtonQuitsAtOnceWhileTheFadeStarts) {
    loadMenu({node("Quit", {component("Quillmoor::QuitButton_Mobile")})});
    frames(1);
    // Unlike the main menu's quit, this one does not wait: no frame runs between the call and the
    // checks, so the request and the fade direction must both be set on return.
    the<Quillmoor::QuitButton_Mobile>("Quit").QuitGame();
    EXPECT_EQ(fader().fadeDir, 1);
    EXPECT_TRUE(rt::Application::quitRequested());
}

// --- World menu -----------------------------------------------------------------------------

constexpr std::array<const char*, 10> kWorldObjects{"levelMir",  "levelMir2", "levelMir3", "levelMir4", "ButtonM1",
                                                    "ButtonM2",  "ButtonM3",  "ButtonM2E", "ButtonM4",  "ButtonM3E"};
using Display = std::array<bool, 10>;

// Each flag stands for the object at the same position in kWorldObjects: the first four are the
// maps, the other six the arrows. This row shows levelMir with ButtonM2 as its only arrow.
constexpr Display kWorld1{1, 0, 0, 0, 0, 1, 0, 0, 0, 0};
constexpr Display kWorld2{0, 1, 0, 0, 1, 0, 1, 0, 0, 0};
// The second world as shown by ExitM2E(): the same map and arrows as kWorld2, with ButtonM4 active
// as well.
constexpr Display kWorld2Back{0, 1, 0, 0, 1, 0, 1, 0, 1, 0};
// Shows levelMir3 with the arrows ButtonM2E and ButtonM4.
constexpr Display kWorld3{0, 0, 1, 0, 0, 0, 0, 1, 1, 0};
// The last map has a single arrow, ButtonM3E.
constexpr Display kWorld4{0, 0, 0, 1, 0, 0, 0, 0, 0, 1};

class WorldMenu : public MenuFlow {
protected:
    /// Every map and arrow starts active, the designer state a display has to change.
    MainManuControlScript& load() {
        rt::Json objects = rt::Json::array();
        rt::Json fields;
        for (const char* name : kWorldObjects) {
            objects.push_back(node(name));
            // The component's fields carry the same names as the objects, so one list serves for
            // the references and for the checks in expectDisplay().
            fields[name] = refTo(name);
        }
        objects.push_back(node("WorldMenu", {component("MainManuControlScript", fields)}));
        loadMenu(objects);
        // The menu applies the stored world during this frame, so a test that wants a given world
        // must write mirSelect before it calls load().
        frames(1);
        return the<MainManuControlScript>("WorldMenu");
    }

    void expectDisplay(const Display& expected) {
        // Checks all ten objects, so an arrow left over from another world fails just as a missing
        // one does. The name in the message says which.
        for (size_t i = 0; i < kWorldObjects.size(); ++i) EXPECT_EQ(active(kWorldObjects[i]), expected[i]) << kWorldObjects[i];
    }
};

// An arrow's operation, the display it must leave and the world number it must store. Worlds are
// stored from 0, so ExitM3() stores 2.
struct WorldSwitch {
    const char* name;
    void (*press)(MainManuControlScript& menu);
    Display display;
    int stored;
};

void PrintTo(const WorldSwitch& c, std::ostream* out) { *out << c.name; }

class WorldSwitches : public WorldMenu, public ::testing::WithParamInterface<WorldSwitch> {};

TEST_P(WorldSwitches, ShowTheirMapAndArrowsAndRememberTheWorld) {
    MainManuControlScript& menu = load();
    GetParam().press(menu);
    expectDisplay(GetParam().display);
    EXPECT_EQ(rt::settings().getInt("mirSelect", -1), GetParam().stored);
}

// ExitM2() and ExitM2E() both store 1 but differ in ButtonM4, while ExitM3() and ExitM3E() give
// the same display. The stored number therefore does not tell which arrow was used.
INSTANTIATE_TEST_SUITE_P(
    Operations, WorldSwitches,
    ::testing::Values(WorldSwitch{"ExitM1", [](auto& m) { m.ExitM1(); }, kWorld1, 0},
                      WorldSwitch{"ExitM2", [](auto& m) { m.ExitM2(); }, kWorld2, 1},
                      WorldSwitch{"ExitM2E", [](auto& m) { m.ExitM2E(); }, kWorld2Back, 1},
                      WorldSwitch{"ExitM3", [](auto& m) { m.ExitM3(); }, kWorld3, 2},
                      WorldSwitch{"ExitM3E", [](auto& m) { m.ExitM3E(); }, kWorld3, 2},
                      WorldSwitch{"ExitM4", [](auto& m) { m.ExitM4(); }, kWorld4, 3}),
    [](const auto& info) { return std::string(info.param.name); });

struct StoredWorld {
    int stored;
    std::optional<Display> display; ///< none: the designer state stays
};

void PrintTo(const StoredWorld& c, std::ostream* out) { *out << "mirSelect " << c.stored; }

class WorldMenuOpening : public WorldMenu, public ::testing::WithParamInterface<StoredWorld> {};

TEST_P(WorldMenuOpening, OpensOnTheStoredWorld) {
    rt::settings().setInt("mirSelect", GetParam().stored);
    load();
    // A number outside 0 to 3 matches no world, so nothing is switched and all ten objects stay
    // active as loaded.
    expectDisplay(GetParam().display.value_or(Display{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    // Opening the menu must not rewrite the key, not even an unknown value. The default of -99 is
    // none of the tested values, so an erased key would not pass for the stored -1.
    EXPECT_EQ(rt::settings().getInt("mirSelect", -99), GetParam().stored);
}

// A stored 1 opens on kWorld2, without the additional arrow that ExitM2E() shows.
INSTANTIATE_TEST_SUITE_P(Values, WorldMenuOpening,
                         ::testing::Values(StoredWorld{0, kWorld1}, StoredWorld{1, kWorld2}, StoredWorld{2, kWorld3},
                                           StoredWorld{3, kWorld4}, StoredWorld{7, std::nullopt},
                                           StoredWorld{-1, std::nullopt}),
                         [](const auto& info) {
                             return info.param.stored < 0 ? std::string("Negative") : "Stored" + std::to_string(info.param.stored);
                         });

TEST_F(WorldMenu, ReopensOnTheWorldLastShown) {
    load().ExitM3();
    frames(1);
    // The second load builds a new scene with every object active again, so only the settings
    // store can carry the choice over.
    load();
    expectDisplay(kWorld3);
}

TEST_F(WorldMenu, StartsALevelByBuildIndexAndIgnoresOneNotBuilt) {
    MainManuControlScript& menu = load();
    // The argument is a build index, and 45 is not in the list. The frame gives a wrong load the
    // chance to show itself.
    menu.levelToLoad(45);
    frames(1);
    EXPECT_EQ(scene().name(), "Menu") << "a level not in the build list does not load";

    // Finds the menu again by name, which also shows that it is still there and working after the
    // refused request.
    the<MainManuControlScript>("WorldMenu").levelToLoad(2);
    frames(1);
    EXPECT_EQ(scene().buildIndex(), 2);
}

TEST_F(WorldMenu, ResetProgressErasesTheWholeStore) {
    MainManuControlScript& menu = load();
    rt::settings().setInt("Level_4", 3);
    rt::settings().setInt("CoinAmount", 120);
    rt::settings().setFloat("SVolumeM", 0.4f);
    // A key the menu has no part in goes too: the reset clears the store as a whole and does not
    // pick out progress keys. Callers lose volume and other settings along with it.
    rt::settings().setInt("someoneElsesKey", 1);
    menu.ResetProgress();
    int left = 0;
    // Counts whatever remains, so a leftover key of any name fails the test. The value parameter
    // is `auto` because the store holds both ints and floats.
    rt::settings().forEach([&left](const std::string&, auto) { ++left; });
    EXPECT_EQ(left, 0);
}

// --- Loaders --------------------------------------------------------------------------------

TEST_F(MenuFlow, DelayedLoadWritesTheAdFlagJustBeforeItLoads) {
    // Starts the flag at a value the loader does not write, so the moment it turns to 0 can be
    // seen.
    rt::settings().setInt("AdsVD", 7);
    loadMenu({node("Loader", {component("Corvane::Ledgeworks::LoadLevelSelection_Mobile",
                                          {{"sceneToLoad", "Level1"}, {"changeSceneDelay", 2}})})});
    frames(1);
    the<Corvane::Ledgeworks::LoadLevelSelection_Mobile>("Loader").loadScene();

    // Just short of the 2 s delay, neither the flag nor the scene may have changed.
    runFor(1.9f);
    EXPECT_EQ(rt::settings().getInt("AdsVD", -1), 7) << "untouched while the delay runs";
    EXPECT_EQ(scene().name(), "Menu");

    // Brings the total to the full 2 s, and one more frame lets the requested scene take the
    // menu's place.
    runFor(0.1f);
    frames(1);
    EXPECT_EQ(rt::settings().getInt("AdsVD", -1), 0);
    EXPECT_EQ(scene().name(), "Level1");
}

/// Notes the loading image's turn after the frame's routines have run.
class SpinWatch : public rt::Component {
public:
    rt::GameObject* image = nullptr;
    // Points to a vector the test fixture owns, so the recorded turns can still be read after the
    // level has replaced the scene holding this component.
    std::vector<float>* turns = nullptr;
    // Adds one entry per frame in the late step, when that frame's spin is already in the angle.
    void lateUpdate() override { turns->push_back(image->localEulerAngles().z); }
};

class SpinningLoad : public MenuFlow {
protected:
    Loader& load() {
        rt::Json cover = node("Cover");
        // Starts hidden, so that the loader has to switch the cover on itself.
        cover["active"] = false;
        loadMenu({cover, node("Spinner"),
                  node("Loader", {component("Loader", {{"GoFader", refTo("Cover")}, {"LoadingImg", refTo("Spinner")}})})},
                 [this](rt::Scene& s) {
                     // The watcher holds raw pointers to a scene object and to the fixture's
                     // vector, which a document cannot express, so it is added in code while the
                     // scene is being set up.
                     auto* watch = s.createObject("Watch")->addComponent<SpinWatch>();
                     watch->image = s.find("Spinner");
                     watch->turns = &turns;
                 });
        frames(1);
        return the<Loader>("Loader");
    }
    std::vector<float> turns;
};

TEST_F(SpinningLoad, CoversAtOnceThenSpinsWhileTheLevelLoads) {
    load().loadScene(3);
    EXPECT_TRUE(active("Cover"));

    // Drops the entries recorded while the menu was starting, so that only frames after the
    // request are judged.
    turns.clear();
    // The cover stands alone for this long: the menu is still the scene, and the image must not
    // have turned at all.
    runFor(1.45f);
    EXPECT_EQ(scene().name(), "Menu");
    EXPECT_TRUE(std::all_of(turns.begin(), turns.end(), [](float z) { return z == 0.0f; })) << "no spin during the cover";

    // Waits for the level by name with a limit of 10 frames, so the test does not depend on the
    // exact frame in which the load completes.
    ASSERT_TRUE(framesUntil([&] { return scene().name() == "Level3"; }, 10));
    // Must stop the test here if nothing was recorded, since back() on an empty vector is
    // undefined.
    ASSERT_FALSE(turns.empty());
    // The last entry comes from the old scene's final frame. Having been 0 until then, a value of
    // 6 means exactly one step of spin.
    EXPECT_NEAR(turns.back(), 6.0f, 1e-3f) << "6 degrees about the depth axis in the frame the load was pending";
}

TEST_F(SpinningLoad, ALevelNotBuiltKeepsTheCoverDownAndStaysPut) {
    // An index outside the build list has to be refused before the cover goes up; otherwise the
    // player would be left behind it with no level coming.
    load().loadScene(45);
    EXPECT_FALSE(active("Cover"));
    // Longer than the cover phase in the test above, so a load that was merely delayed would have
    // shown by now.
    runFor(2.0f);
    EXPECT_EQ(scene().name(), "Menu");
}

} // namespace
