// The player's window size and fullscreen come back from the settings store, and damaged values
// there never open an unusable window.
#include "WindowMemory.hpp"

#include "rt/platform/SettingsStore.hpp"

#include <gtest/gtest.h>

namespace {

class WindowMemory : public ::testing::Test {
protected:
    void TearDown() override { rt::settings().deleteAll(); }
};

TEST_F(WindowMemory, TheLastWindowOpensAgain) {
    app::rememberWindow({1000, 600}, true);
    rt::WindowOptions window;
    app::applyRememberedWindow(window);
    EXPECT_EQ(window.width, 1000);
    EXPECT_EQ(window.height, 600);
    EXPECT_TRUE(window.fullscreen);

    app::rememberWindow({1100, 620}, false);
    app::applyRememberedWindow(window);
    EXPECT_EQ(window.width, 1100);
    EXPECT_FALSE(window.fullscreen);
}

TEST_F(WindowMemory, NothingOrDamageKeepsTheDesignSize) {
    struct Case {
        const char* what;
        int width, height;
    } cases[] = {{"nothing stored", 0, 0}, {"negative", -5, 600}, {"past any display", 1000, 99999}};
    for (const Case& c : cases) {
        rt::settings().deleteAll();
        if (c.width != 0) {
            rt::settings().setInt("windowWidth", c.width);
            rt::settings().setInt("windowHeight", c.height);
        }
        rt::WindowOptions window;
        app::applyRememberedWindow(window);
        EXPECT_EQ(window.width, rt::kDesignWidth) << c.what;
        EXPECT_EQ(window.height, rt::kDesignHeight) << c.what;
        EXPECT_FALSE(window.fullscreen) << c.what;
    }
}

} // namespace
