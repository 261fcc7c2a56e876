// Where the time attack's labels and the frame-rate counter sit: on a desktop's 16:9 frame and on
// phones' wider screens each one fits its text in both languages and covers nothing else - the
// HUD, the boss's health bar, the on-screen controls, the level map's buttons and stars.
#include "support/LevelTestSupport.hpp"

#include "behaviours/FPSCounter.hpp"
#include "options/LevelTimer.hpp"
#include "options/OptionKeys.hpp"

#include "rt/ui/Layout.hpp"
#include "rt/ui/OnScreenControls.hpp"
#include "rt/ui/Selectable.hpp"
#include "rt/ui/Text.hpp"

#include <fstream>

namespace {

namespace Keys = Quillmoor::OptionKeys;

struct Screen {
    const char* name;
    rt::Vec2 size;
};
const Screen kScreens[] = {{"desktop 16:9", {1280.0f, 720.0f}},
                           {"phone 19.5:9", {2340.0f, 1080.0f}},
                           {"phone 20:9", {2400.0f, 1080.0f}}};

bool overlap(const rt::Rect& a, const rt::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string describe(const rt::Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + ")";
}

/// A design-space rectangle (GUI items, on-screen controls) on the screen it is stretched over.
rt::Rect designToScreen(const rt::Rect& r, const rt::Vec2& screen) {
    const float sx = screen.x / rt::kDesignWidth, sy = screen.y / rt::kDesignHeight;
    return {r.x * sx, r.y * sy, r.width * sx, r.height * sy};
}

/// Lays out text as the label would and returns how far its glyphs reach outside the label's box
/// (0 when it fits).
float overflow(const rt::Text& label, const std::string& text) {
    const rt::Vec2 box = label.gameObject().getComponent<rt::RectTransform>()->rect().size();
    rt::Fonts::LayoutOptions options;
    options.size = label.fontSize;
    options.bold = label.bold;
    options.alignment = label.alignment;
    options.wrap = label.wrap;
    std::vector<rt::Vertex> glyphs;
    rt::Fonts::layout(text, options, box, rt::Color(1.0f), glyphs);
    EXPECT_FALSE(glyphs.empty()) << text;
    float out = 0.0f;
    for (const rt::Vertex& v : glyphs) {
        out = std::max({out, -v.position.x, v.position.x - box.x, -v.position.y, v.position.y - box.y});
    }
    return out;
}

class HudLayout : public leveltest::LevelFixture {
protected:
    void TearDown() override {
        rt::UI::setScreenSize({static_cast<float>(rt::kDesignWidth), static_cast<float>(rt::kDesignHeight)});
        LevelFixture::TearDown();
    }

    /// The boss fight's health bar as its arena template places it, on a canvas of its own.
    void addBossBar() {
        std::ifstream in(rt::SceneLoader::resolveContentPath("templates/boss/arena.json"));
        const rt::Json arena = rt::Json::parse(in);
        for (const rt::Json& child : arena["children"]) {
            if (child.value("name", "") != "BossHud") continue;
            rt::GameObject* canvas = scene().createObject("BossHud");
            canvas->addComponent<rt::Canvas>();
            const rt::Json& bar = child["children"][0];
            rt::GameObject* object = scene().createObject(bar["name"].get<std::string>(), canvas);
            auto& placed = *object->addComponent<rt::RectTransform>();
            const rt::Json& f = bar["components"][0]["fields"];
            const auto vec = [](const rt::Json& j) { return rt::Vec2(j[0].get<float>(), j[1].get<float>()); };
            placed.anchorMin = vec(f["anchorMin"]);
            placed.anchorMax = vec(f["anchorMax"]);
            placed.pivot = vec(f["pivot"]);
            placed.anchoredPosition = vec(f["anchoredPosition"]);
            placed.sizeDelta = vec(f["sizeDelta"]);
        }
        ASSERT_NE(scene().find("BossHud/BossHealth"), nullptr);
    }

    /// What else the screen shows during play, by name.
    std::vector<std::pair<std::string, rt::Rect>> occupied(const rt::Vec2& screen) {
        std::vector<std::pair<std::string, rt::Rect>> out;
        for (const char* path : {"HUD/HealthBar", "HUD/Lives", "HUD/Lives/LifeIcon", "HUD/Score", "HUD/Coins",
                                 "HUD/Coins/CoinIcon", "HUD/LevelNumber", "HUD/WeaponHud/Weapon1Gui",
                                 "HUD/WeaponHud/Weapon1Bar", "BossHud/BossHealth"}) {
            out.emplace_back(path, object(path).getComponent<rt::RectTransform>()->screenRect());
        }
        const auto& controls = *object("Controls").getComponent<rt::OnScreenControls>();
        for (const auto* w : {&controls.leftPad, &controls.rightPad, &controls.jump, &controls.fire1, &controls.swr,
                              &controls.run, &controls.cancel}) {
            if (!w->enabled) continue;
            const rt::Rect around{w->position.x - w->radius, w->position.y - w->radius, 2 * w->radius, 2 * w->radius};
            out.emplace_back("an on-screen control", designToScreen(around, screen));
        }
        return out;
    }
};

TEST_F(HudLayout, TheLevelTimerAndTheFrameRateCounterCoverNothing) {
    Keys::LevelTimer.write(1);
    buildFrame(1, {{"showHud", true}});
    play();
    addBossBar();
    frames(2);
    const auto& timer = *object("HUD/LevelTimer").getComponent<Quillmoor::LevelTimer>();

    // The longest texts the labels show, in both languages.
    EXPECT_EQ(overflow(*timer.clock, "59:59.99"), 0.0f);
    for (const std::string& note : {timer.bestEn + " 59:59.99", timer.bestRu + " 59:59.99", timer.slowedEn,
                                    timer.slowedRu}) {
        EXPECT_EQ(overflow(*timer.note, note), 0.0f) << note;
    }

    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.name);
        rt::UI::setScreenSize(s.size);
        const std::pair<std::string, rt::Rect> ours[] = {
            {"the timer", timer.clock->gameObject().getComponent<rt::RectTransform>()->screenRect()},
            {"its note", timer.note->gameObject().getComponent<rt::RectTransform>()->screenRect()},
            {"the frame-rate counter", designToScreen(FPSCounter::kBox, s.size)},
        };
        for (const auto& [name, rect] : ours) {
            EXPECT_TRUE(rect.x >= 0.0f && rect.y >= 0.0f && rect.x + rect.width <= s.size.x &&
                        rect.y + rect.height <= s.size.y)
                << name << " on the screen " << describe(rect);
            for (const auto& [other, taken] : occupied(s.size)) {
                EXPECT_FALSE(overlap(rect, taken)) << name << " " << describe(rect) << " covers " << other << " "
                                                   << describe(taken);
            }
        }
        EXPECT_FALSE(overlap(ours[0].second, ours[2].second));
        EXPECT_FALSE(overlap(ours[1].second, ours[2].second));
    }
}

TEST_F(HudLayout, BestTimesOnTheLevelMapSitBesideTheStarsClearOfTheNextButton) {
    Keys::BestTime.write(1, 59 * 60000 + 59990);
    Keys::BestTime.write(7, 43180);
    loadFile("scenes/level_map.json", 66);
    frames(2);
    const std::string page = "LevelMap/Pages/Book/World1/";
    const auto& label = *object(page + "Level_1/BestTime").getComponent<rt::Text>();
    EXPECT_EQ(label.text, "59:59.99");
    EXPECT_EQ(overflow(label, label.text), 0.0f);
    EXPECT_EQ(object(page + "Level_7/BestTime").getComponent<rt::Text>()->text, "0:43.18");
    EXPECT_EQ(object(page + "Level_2").findChild("BestTime"), nullptr) << "no best time, no label";

    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.name);
        rt::UI::setScreenSize(s.size);
        const rt::Rect shown = label.gameObject().getComponent<rt::RectTransform>()->screenRect();
        // The next level's button as it grows when selected.
        const rt::GameObject& next = object(page + "Level_2");
        rt::Rect button = next.getComponent<rt::RectTransform>()->screenRect();
        const float grow = next.getComponent<rt::Button>()->selectedScale;
        button = {button.center().x - button.width * grow / 2, button.center().y - button.height * grow / 2,
                  button.width * grow, button.height * grow};
        EXPECT_FALSE(overlap(shown, button)) << describe(shown) << " " << describe(button);
        for (const char* star : {"Star0", "Star1", "Star2"}) {
            const rt::Rect taken = object(page + "Level_1/" + star).getComponent<rt::RectTransform>()->screenRect();
            EXPECT_FALSE(overlap(shown, taken)) << star;
        }
        const rt::Rect below = object(page + "Level_6").getComponent<rt::RectTransform>()->screenRect();
        EXPECT_FALSE(overlap(shown, below));
    }
}

} // namespace
