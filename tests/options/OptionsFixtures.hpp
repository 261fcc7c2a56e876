#pragma once
// Fixtures shared by the option tests: an empty settings store whose log lines are kept, and a
// loaded screen or level with key presses and button clicks as a player makes them.
#include "support/LevelTestSupport.hpp"
#include "support/TestSupport.hpp"

#include "rt/core/Log.hpp"
#include "rt/input/Input.hpp"
#include "rt/platform/SettingsStore.hpp"
#include "rt/ui/UI.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace optionstest {

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::registerTestTypes();
        test::freshScene();
        rt::settings().close();
        rt::settings().deleteAll();
        rt::InputFeed::reset();
        logged().clear();
        rt::setLogObserver([](std::string_view line) { logged().emplace_back(line); });
    }
    void TearDown() override {
        rt::setLogObserver(nullptr);
        rt::settings().deleteAll();
        rt::InputFeed::reset();
    }
    static std::vector<std::string>& logged() {
        static std::vector<std::string> lines;
        return lines;
    }
};

class ScreenTest : public leveltest::LevelFixture {
protected:
    void TearDown() override {
        rt::InputFeed::reset();
        LevelFixture::TearDown();
    }
    /// Down in one frame, up in the next.
    void key(rt::Key k) {
        rt::InputFeed::setKey(k, true);
        frames(1);
        rt::InputFeed::setKey(k, false);
        frames(1);
    }
    void click(const std::string& path) { ASSERT_TRUE(rt::UI::clickPath(path)) << path; }
};

} // namespace optionstest
