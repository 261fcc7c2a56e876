// The in-level hint sign on its real template: it shows the hint of the stored language every
// frame and, when told to, goes away at the player's touch.
#include "support/GameFixture.hpp"

#include "progress/Help.hpp"
#include "rt/core/Engine.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/SceneLoader.hpp"
#include "rt/physics/Physics.hpp"
#include "rt/platform/SettingsStore.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// The tests build a scene in which the sign and a visitor's body overlap from the start, then
// check which hint is active or whether the sign has gone. The lookup by path gives null once the
// sign is removed, so hint(), which dereferences it, may be called only while the sign stands. The
// language comes from the settings store, which is changed while the scene runs, without a reload.
class HintSign : public test::GameFixture {
protected:
    /// The sign at the origin and, standing on it, a body tagged visitorTag.
    void load(bool coll, const std::string& visitorTag) {
        // Both objects sit at the origin and the visitor has no gravity, so they touch without
        // moving and stay in contact.
        rt::Json doc = rt::Json::parse(R"({
          "name": "Hints",
          "objects": [
            {"template": "templates/menus/hint_sign.json", "position": [0, 0]},
            {"name": "Visitor", "position": [0, 0], "components": [
              {"type": "Body", "fields": {"type": "dynamic", "gravityScale": 0}},
              {"type": "BoxCollider", "fields": {"size": [0.8, 1.6]}}]}
          ]})");
        // Filled in after parsing because the raw string cannot take the parameters. Index 0 is
        // the sign and index 1 the visitor, in the order of the list above.
        doc["objects"][0]["overrides"] = {{"Help.coll", coll}};
        doc["objects"][1]["tag"] = visitorTag;
        loadDocument(doc, "hints.json");
    }
    rt::GameObject* sign() { return rt::Engine::instance().scene().findPath("HintSign"); }
    rt::GameObject& hint(const char* name) { return *sign()->findChild(std::string("HintCanvas/") + name); }
};

TEST_F(HintSign, FollowsTheLanguageKeyEveryFrame) {
    load(false, "Untagged");
    frames(1);
    EXPECT_TRUE(hint("HintRu").activeSelf()) << "a fresh store is Russian";
    EXPECT_FALSE(hint("HintEn").activeSelf());

    // 1 selects English and 0 Russian. A missing key gives the same result as 0, as the first
    // check shows.
    rt::settings().setInt("lang", 1);
    frames(1);
    EXPECT_TRUE(hint("HintEn").activeSelf());
    EXPECT_FALSE(hint("HintRu").activeSelf());

    rt::settings().setInt("lang", 0);
    frames(1);
    EXPECT_TRUE(hint("HintRu").activeSelf());
    EXPECT_FALSE(hint("HintEn").activeSelf());
}

struct TouchCase {
    const char* name;
    bool coll;
    const char* tag;
    bool removed;
};

void PrintTo(const TouchCase& c, std::ostream* out) { *out << c.name; }

class HintSignTouch : public HintSign, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(HintSignTouch, GoesAwayOnlyWhenThePlayerTouchesASignThatAllowsIt) {
    load(GetParam().coll, GetParam().tag);
    // Ten frames leave time for the contact to be reported and the removal to take effect; the
    // cases where the sign stays wait just as long.
    frames(10);
    EXPECT_EQ(sign() == nullptr, GetParam().removed);
}

// The second and third cases each change one condition of the first, which shows that removal
// needs both coll and the Player tag.
INSTANTIATE_TEST_SUITE_P(Cases, HintSignTouch,
                         ::testing::Values(TouchCase{"PlayerRemovesIt", true, "Player", true},
                                           TouchCase{"CollOffStays", false, "Player", false},
                                           TouchCase{"OthersLeaveIt", true, "Enemy", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HintSign, RemovingTheComponentTakesTheSignAway) {
    load(false, "Untagged");
    frames(1);
    // Only the component is destroyed here, not its object. The sign's object must follow by the
    // next frame.
    rt::Engine::instance().scene().destroy(sign()->getComponent<Help>());
    frames(1);
    EXPECT_EQ(sign(), nullptr);
}

} // namespace
