// A store that cannot write its file puts one line on screen, once a run, for a few seconds.
#include "SaveNotice.hpp"
#include "support/GameFixture.hpp"
#include "support/TestSupport.hpp"

#include "rt/core/Log.hpp"
#include "rt/platform/SettingsStore.hpp"
#include "rt/render/Draw.hpp"
#include "rt/ui/Gui.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class SaveNoticeTest : public test::GameFixture {
protected:
    void TearDown() override {
        rt::settings().close();
        test::GameFixture::TearDown();
    }

    // GUI items drawn above every panel this frame: the notice's band and its text.
    static int noticeItems() {
        rt::DrawList list;
        rt::Gui::submit(list);
        int count = 0;
        for (const rt::DrawItem& item : list.items()) count += item.space == rt::DrawSpace::Gui && item.depth <= -100000.0f;
        return count;
    }

    // A saved store whose journal cannot be created: it opens for reading only.
    std::string unwritableStore() {
        const std::string path = test::tempDir() + "/settings.db";
        fs::remove_all(path + "-wal");
        rt::settings().open(path);
        rt::settings().setInt("CoinAmount", 4);
        rt::settings().close();
        fs::create_directory(path + "-wal");
        return path;
    }
};

TEST_F(SaveNoticeTest, ShowsOnceWhenProgressCannotBeSaved) {
    frames(2);
    EXPECT_EQ(noticeItems(), 0) << "a store in memory by choice is no fault";

    const std::string path = unwritableStore();
    EXPECT_FALSE(rt::settings().open(path));
    rt::takeLogLines();
    EXPECT_EQ(rt::settings().getInt("CoinAmount"), 4);
    frames(1);
    EXPECT_GE(noticeItems(), 2) << "a band and its line";
    runFor(app::kSaveNoticeSeconds + 0.5f);
    frames(1);
    EXPECT_EQ(noticeItems(), 0) << "gone after its seconds";

    // Failing again in the same run shows nothing more.
    rt::settings().close();
    EXPECT_FALSE(rt::settings().open(path));
    rt::takeLogLines();
    frames(2);
    EXPECT_EQ(noticeItems(), 0);
}

} // namespace
