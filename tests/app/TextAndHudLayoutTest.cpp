// Every scene of the build list, in both interface languages: each text fits its rectangle and
// its panel's frame, no two texts of a panel run into each other, each shown text is in the shown
// language (the advertisement overlay's too), and the level HUD's elements never cover each other.
#include "support/GameFixture.hpp"

#include "level/LevelControlScript.hpp"
#include "options/ControlBinding.hpp"
#include "progress/ProgressKeys.hpp"
#include "weapons/Weapon1_Mobile.hpp"
#include "rt/core/Engine.hpp"
#include "rt/core/GameObject.hpp"
#include "rt/core/SceneLoader.hpp"
#include "rt/platform/Ads.hpp"
#include "rt/render/Sprite.hpp"
#include "rt/ui/Graphic.hpp"
#include "rt/ui/Layout.hpp"
#include "rt/ui/Selectable.hpp"
#include "rt/ui/Text.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace Keys = Quillmoor::ProgressKeys;

struct SceneEntry {
    int index;
    std::string file;
};

std::vector<SceneEntry> buildList() {
    rt::LoadReport report;
    const rt::Json list = rt::SceneLoader::readJson(rt::SceneLoader::contentFolder() + "/build.json", "build.json", report);
    std::vector<SceneEntry> out;
    std::set<std::string> seen;
    for (const rt::Json& s : list.at("scenes")) {
        const std::string file = s.at("file").get<std::string>();
        if (seen.insert(file).second) out.push_back({s.at("index").get<int>(), file});
    }
    return out;
}

std::string pathOf(const rt::GameObject& object) {
    std::string path = object.name();
    for (const rt::GameObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// The ink of a text laid out in its own rectangle, in pixels from the rectangle's top-left.
struct Ink {
    rt::Vec2 min{0.0f};
    rt::Vec2 max{0.0f};
    bool any = false;
};

Ink inkOf(const rt::Text& text, const rt::Vec2& box) {
    rt::Fonts::LayoutOptions options;
    options.size = text.fontSize;
    options.bold = text.bold;
    options.alignment = text.alignment;
    options.lineSpacing = text.lineSpacing;
    options.wrap = text.wrap;
    std::vector<rt::Vertex> vertices;
    rt::Fonts::layout(text.text, options, box, rt::Color(1.0f), vertices);
    Ink ink;
    for (const rt::Vertex& v : vertices) {
        ink.min = ink.any ? glm::min(ink.min, v.position) : v.position;
        ink.max = ink.any ? glm::max(ink.max, v.position) : v.position;
        ink.any = true;
    }
    return ink;
}

// A lone "x" before a count ("x 3") is a sign, not a word.
// Key and pad button legends are printed in Latin letters on Russian keyboards and pads too: the
// cells of the controls page and the prompt's key.
bool namesKeys(const rt::GameObject& object) {
    const rt::GameObject* parent = object.parent();
    return object.name() == "KeyLegend" || (parent && parent->getComponent<Quillmoor::ControlBinding>());
}

bool hasLatin(const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) continue;
        const bool loneX = c == 'x' && (i == 0 || s[i - 1] == ' ') && (i + 1 == s.size() || s[i + 1] == ' ');
        if (!loneX) return true;
    }
    return false;
}
// Cyrillic letters are two-byte UTF-8 sequences led by 0xD0..0xD3.
bool hasCyrillic(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0xD0 && c <= 0xD3) return true;
    return false;
}

enum class Language { Both, Russian, English };

// The scenes keep each translated text twice, in objects named ...Ru and ...En (with a page
// number after it in the intro): the object or one above it says which language a text is for.
Language ownLanguage(const rt::GameObject& object) {
    std::string name = object.name();
    while (!name.empty() && name.back() >= '0' && name.back() <= '9') name.pop_back();
    if (name.ends_with("Ru")) return Language::Russian;
    if (name.ends_with("En")) return Language::English;
    return Language::Both;
}

Language languageOf(const rt::GameObject& object) {
    for (const rt::GameObject* o = &object; o; o = o->parent())
        if (ownLanguage(*o) != Language::Both) return ownLanguage(*o);
    return Language::Both;
}

// The panel a text belongs to: the nearest object above it with an image that is not a button.
const rt::GameObject* panelOf(const rt::GameObject& object) {
    for (const rt::GameObject* o = object.parent(); o; o = o->parent()) {
        if (o->getComponent<rt::Image>() && !o->getComponent<rt::Selectable>()) return o;
    }
    return nullptr;
}

// What a text shows with: null while it is on screen, else the hidden object that brings it
// when shown (a closed panel, another page). Objects that only follow the language do not count.
const rt::GameObject* shownWith(const rt::GameObject& object) {
    const rt::GameObject* hidden = nullptr;
    for (const rt::GameObject* o = &object; o; o = o->parent())
        if (!o->activeSelf() && ownLanguage(*o) == Language::Both) hidden = o;
    return hidden;
}

// The panel art's body and inner line start 22 px into its 192 px sprite, which panels stretch:
// text and labelled buttons belong inside that line.
constexpr float kPanelFrameShare = 14.0f / 192.0f;

rt::Rect insidePanelFrame(const rt::GameObject& panel) {
    const rt::Rect r = rt::UI::screenRect(rt::uiFrame(panel));
    const float dx = r.width * kPanelFrameShare;
    const float dy = r.height * kPanelFrameShare;
    return {r.x + dx, r.y + dy, r.width - 2 * dx, r.height - 2 * dy};
}

bool isFramedPanel(const rt::GameObject* panel) {
    const auto* image = panel ? panel->getComponent<rt::Image>() : nullptr;
    return image && image->sprite.name() == "ui/panel";
}

bool within(const rt::Rect& inner, const rt::Rect& outer) {
    const float slack = 1.0f;
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

// Texts closer than this read as one run of words.
constexpr float kTextGap = 10.0f;

rt::Rect grown(const rt::Rect& r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

bool overlap(const rt::Rect& a, const rt::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Panels are told apart by their art, so the generated sprite catalogue is loaded.
class TextAndHudLayoutTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        const std::string manifest = rt::Engine::assetDir() + "/sprites.json";
        if (!std::filesystem::is_regular_file(manifest)) GTEST_SKIP() << "a build without generated art";
        for (const auto& fault : rt::SpriteCatalog::load(manifest)) ADD_FAILURE() << fault;
    }
    void TearDown() override {
        rt::SpriteCatalog::clear();
        GameFixture::TearDown();
    }

    // Sets the language and lets every language switch take it; returns each text as shown.
    std::map<const rt::GameObject*, std::string> runIn(int lang) {
        Keys::Lang.write(lang);
        frames(3);
        std::map<const rt::GameObject*, std::string> texts;
        for (const auto& object : scene().objects())
            if (auto* text = object->getComponent<rt::Text>()) texts[object.get()] = text->text;
        return texts;
    }

    // Each text's ink fits its rectangle, and no two texts of one panel shown in one language
    // touch each other.
    void expectTextsFitApart(const std::string& file, int lang) {
        const Language shown = lang != 0 ? Language::English : Language::Russian;
        struct Placed {
            const rt::GameObject* object;
            const rt::GameObject* panel;
            const rt::GameObject* shownWith;
            const rt::Canvas* canvas;
            rt::Rect ink;
        };
        std::vector<Placed> placed;
        for (const auto& object : scene().objects()) {
            const auto* text = object->getComponent<rt::Text>();
            if (!text || text->text.empty()) continue;
            const rt::UIFrame frame = rt::uiFrame(*object);
            if (!frame.canvas) continue;
            const rt::Vec2 box = frame.rect.size();
            const Ink ink = inkOf(*text, box);
            if (!ink.any) continue;
            const float slack = 1.0f;
            EXPECT_TRUE(ink.min.x >= -slack && ink.min.y >= -slack && ink.max.x <= box.x + slack &&
                        ink.max.y <= box.y + slack)
                << file << " lang " << lang << ": \"" << text->text << "\" at " << pathOf(*object) << " needs ["
                << ink.min.x << ".." << ink.max.x << "] x [" << ink.min.y << ".." << ink.max.y << "] in a " << box.x
                << " x " << box.y << " box";
            const Language language = languageOf(*object);
            if (language != Language::Both && language != shown) continue;
            const rt::Rect onScreen = rt::UI::screenRect(frame);
            const float scale = box.x > 0.0f ? onScreen.width / box.x : 1.0f;
            placed.push_back({object.get(), panelOf(*object), shownWith(*object), frame.canvas,
                              {onScreen.x + ink.min.x * scale, onScreen.y + ink.min.y * scale,
                               (ink.max.x - ink.min.x) * scale, (ink.max.y - ink.min.y) * scale}});
        }
        for (const Placed& p : placed) {
            if (!isFramedPanel(p.panel)) continue;
            EXPECT_TRUE(within(p.ink, insidePanelFrame(*p.panel)))
                << file << " lang " << lang << ": " << pathOf(*p.object) << " crosses the frame of " << pathOf(*p.panel);
            // A labelled button sits inside the frame too.
            for (const rt::GameObject* o = p.object->parent(); o && o != p.panel; o = o->parent()) {
                if (!o->getComponent<rt::Selectable>()) continue;
                EXPECT_TRUE(within(rt::UI::screenRect(rt::uiFrame(*o)), insidePanelFrame(*p.panel)))
                    << file << ": " << pathOf(*o) << " crosses the frame of " << pathOf(*p.panel);
            }
        }
        for (size_t i = 0; i < placed.size(); ++i) {
            for (size_t j = i + 1; j < placed.size(); ++j) {
                const Placed& a = placed[i];
                const Placed& b = placed[j];
                if (a.canvas != b.canvas || a.panel != b.panel || a.shownWith != b.shownWith) continue;
                EXPECT_FALSE(overlap(grown(a.ink, kTextGap), b.ink)) << file << " lang " << lang << ": " << pathOf(*a.object)
                                                    << " touches " << pathOf(*b.object);
            }
        }
    }
};

TEST_F(TextAndHudLayoutTest, EveryTextFitsAndSpeaksTheChosenLanguageInEveryScene) {
    // The language buttons name each language in its own script; the shop's worn-skin mark is
    // the same "Ok" in both.
    const std::set<std::string> sameInBoth{"English", "Русский", "Ok"};
    for (const SceneEntry& entry : buildList()) {
        SCOPED_TRACE(entry.file);
        loadFile(entry.file, entry.index);
        const auto russian = runIn(0);
        expectTextsFitApart(entry.file, 0);
        const auto english = runIn(1);
        expectTextsFitApart(entry.file, 1);
        for (const auto& [object, ru] : russian) {
            const std::string& en = english.at(object);
            const Language language = languageOf(*object);
            if (namesKeys(*object)) continue;
            if (language != Language::English && !sameInBoth.contains(ru))
                EXPECT_FALSE(hasLatin(ru)) << entry.file << ": \"" << ru << "\" at " << pathOf(*object)
                                           << " is shown in Russian";
            if (language != Language::Russian && !sameInBoth.contains(en))
                EXPECT_FALSE(hasCyrillic(en)) << entry.file << ": \"" << en << "\" at " << pathOf(*object)
                                              << " is shown in English";
        }
    }
}

TEST_F(TextAndHudLayoutTest, HudElementsNeverCoverEachOtherInEitherLanguage) {
    loadFile("levels/level1.tmj", 1);
    for (int lang : {0, 1}) {
        SCOPED_TRACE(lang);
        runIn(lang);
        // Every HUD element on screen, each weapon's card and ammunition bar shown at once (only
        // the selected weapon's are, so the four weapons may share one slot).
        struct Element {
            std::string path;
            rt::Rect rect;
            int weapon;
        };
        std::vector<Element> elements;
        auto add = [&](rt::GameObject& o, int weapon) {
            elements.push_back({pathOf(o), rt::UI::screenRect(rt::uiFrame(o)), weapon});
        };
        for (rt::GameObject* child : object("HUD").children()) {
            if (child->name() == "WeaponHud") continue;
            // The low-health warning blinks over the health bar's own heart.
            if (child->name() != "LowHealthIndicator") add(*child, 0);
        }
        for (rt::GameObject* icon : {&object("HUD/Lives/LifeIcon"), &object("HUD/Coins/CoinIcon")}) add(*icon, 0);
        for (int w = 1; w <= 4; ++w) {
            for (const char* part : {"Gui", "Bar"}) {
                const auto found = live("Weapon" + std::to_string(w) + part);
                ASSERT_EQ(found.size(), 1u);
                add(*found.front(), w);
            }
        }
        const rt::Rect heart = rt::UI::screenRect(rt::uiFrame(object("HUD/HealthBar/HeartIcon")));
        const rt::Rect warning = rt::UI::screenRect(rt::uiFrame(object("HUD/LowHealthIndicator")));
        EXPECT_TRUE(within(warning, heart)) << "the low-health warning sits on the health bar's heart";

        auto isIconOf = [](const Element& icon, const Element& owner) {
            return icon.path.rfind(owner.path + "/", 0) == 0;
        };
        for (size_t i = 0; i < elements.size(); ++i) {
            for (size_t j = i + 1; j < elements.size(); ++j) {
                const Element& a = elements[i];
                const Element& b = elements[j];
                if (a.weapon && b.weapon && a.weapon != b.weapon) continue;
                if (isIconOf(a, b) || isIconOf(b, a)) continue;
                EXPECT_FALSE(overlap(a.rect, b.rect)) << a.path << " covers " << b.path;
            }
        }
    }
}

TEST_F(TextAndHudLayoutTest, TheAdvertisementOverlaySpeaksTheChosenLanguage) {
    const rt::AdService& ads = rt::AdService::instance();
    Keys::Lang.write(0);
    EXPECT_EQ(ads.overlayTitle(), "Реклама");
    EXPECT_EQ(ads.overlayCountdown(3), "Закроется через 3 с");
    Keys::Lang.write(1);
    EXPECT_EQ(ads.overlayTitle(), "Advertisement");
    EXPECT_EQ(ads.overlayCountdown(3), "Closes in 3 s");
}

TEST_F(TextAndHudLayoutTest, WeaponCardsHideWithTheHudOnTheResultPanel) {
    loadFile("levels/level1.tmj", 1);
    frames(3);
    auto* weapon = scene().findObjectOfType<Quillmoor::Weapon1_Mobile>();
    weapon->weapon1AmmoAmount = 20;
    weapon->gotWeapon1 = true;
    weapon->wp1Selected = true;
    frames(2);
    ASSERT_TRUE(weapon->weapon1Gui->activeInHierarchy()) << "a held weapon shows its card";
    LevelControlScript::instance->youWin();
    frames(2);
    EXPECT_FALSE(weapon->weapon1Gui->activeInHierarchy()) << pathOf(*weapon->weapon1Gui);
}

} // namespace
