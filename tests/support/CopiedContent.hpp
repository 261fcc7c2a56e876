#pragma once
// Tests that change content files work on a copy of a content folder in the test's temporary
// folder, with the game's types registered; the engine gets back the options it had when the test
// ends, so later tests see the content they expect.
#include "Registration.hpp"
#include "support/TestSupport.hpp"

#include "rt/core/Engine.hpp"
#include "rt/core/Log.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace test {

class CopiedContentTest : public ::testing::Test {
protected:
    /// Copies the folder `from` to a folder `name` in the temporary folder, replacing an older copy.
    void copyContent(const std::string& from, const std::string& name) {
        static bool registered = false;
        if (!registered) {
            app::registerAll(rt::Registry::global());
            registered = true;
        }
        rt::setLogEcho(false);
        saved_ = rt::Engine::instance().options();
        content_ = std::filesystem::path(tempDir()) / name;
        std::filesystem::remove_all(content_);
        std::filesystem::copy(from, content_, std::filesystem::copy_options::recursive);
    }
    /// Boots the engine headless on the copy; returns the boot's fault lines.
    std::vector<std::string> bootCopy() {
        rt::Engine::instance().reset();
        rt::EngineOptions options;
        options.headless = true;
        options.contentDir = content_.string();
        return rt::Engine::instance().boot(options);
    }
    void TearDown() override {
        rt::Engine::instance().reset();
        rt::Engine::instance().boot(saved_);
        rt::takeLogLines();
        rt::setLogEcho(true);
    }

    std::filesystem::path content_;

private:
    rt::EngineOptions saved_;
};

} // namespace test
