#include "rt/core/Log.hpp"
#include "rt/platform/Application.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

namespace fs = std::filesystem;

namespace {

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::setLogEcho(false);
        rt::takeLogLines();
        rt::Application::setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            // Returning true makes openUrl report success for accepted addresses, so its result
            // can be compared directly with the expected one.
            return true;
        });
    }
    void TearDown() override {
        // The installed lambda captures this fixture and must be gone before the fixture is
        // destroyed.
        rt::Application::setUrlOpener({});
        rt::Application::clearQuitRequest();
        rt::takeLogLines();
        rt::setLogEcho(true);
    }
    std::vector<std::string> opened;
};

TEST_F(ApplicationTest, OpensOnlyPlainHttpsAddresses) {
    struct Case {
        std::string url;
        bool opens;
    };
    const Case cases[] = {
        {"https://store.example/quillmoor", true},
        {"https://example.com/path?a=1&b=2;c=%20#top", true},
        {"https://[2001:db8::1]:8443/", true},
        {"http://store.example/quillmoor", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"HTTPS://example.com", false},
        {" https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/a\tb", false},
        {"https://example.com/\nnext", false},
        {std::string("https://example.com/\0tail", 24), false},
        {"https://example.com/\"quoted\"", false},
        {"https://example.com/'quoted'", false},
        {"https://example.com/`id`", false},
        {"https://example.com/$(id)", false},
        {"https://example.com/\xd0\xba", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"https://-oProxyCommand=x", false},
        {"https://trusted.example@other.example/", false},
        {"https://user:secret@store.example", false},
        {"https://store.example/mail@home?to=a@b#c@d", true},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        opened.clear();
        EXPECT_EQ(rt::Application::openUrl(c.url), c.opens);
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.url} : std::vector<std::string>{});
        const std::vector<std::string> lines = rt::takeLogLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].find('\n'), std::string::npos) << "the log line must stay one line";
        EXPECT_NE(lines[0].find(c.opens ? "opening" : "refused"), std::string::npos) << lines[0];
    }
}

TEST_F(ApplicationTest, XdgOpenGetsTheAddressAsOneArgumentWithoutAShell) {
    std::string pattern = (fs::temp_directory_path() / "quillmoor-open-XXXXXX").string();
    // mkdtemp replaces the X characters in place, which is why the pattern is a writable string.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const fs::path output = dir / "arguments";
    // A stand-in xdg-open that records its arguments; through a shell, '&' and ';' would split the
    // address into several commands.
    {
        std::ofstream script(dir / "xdg-open");
        // The script writes the argument count, the first argument and a closing "end" line. It
        // has to manage with a PATH that holds only this folder, hence the absolute path of the
        // shell and nothing but printf, normally a shell builtin.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" end > '" << output.string() << "'\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    // Copied into a string because the pointer from getenv may no longer be valid after setenv.
    const std::optional<std::string> oldPath =
        std::getenv("PATH") ? std::optional<std::string>(std::getenv("PATH")) : std::nullopt;
    setenv("PATH", dir.c_str(), 1); // only the stand-in can be found: no real browser starts

    rt::Application::setUrlOpener({});
    const std::string url = "https://example.com/a?x=1&y=2;z=3#top";
    EXPECT_TRUE(rt::Application::openUrl(url));
    oldPath ? setenv("PATH", oldPath->c_str(), 1) : unsetenv("PATH");

    std::string recorded;
    // openUrl can return before the script has finished, so the output is polled for up to 500
    // times 10 ms, about 5 seconds. The "end" line shows that the file is complete.
    for (int attempt = 0; attempt < 500 && recorded.find("end\n") == std::string::npos; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(output);
        recorded.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    EXPECT_EQ(recorded, "1\n" + url + "\nend\n");
    fs::remove_all(dir);
}

TEST_F(ApplicationTest, QuitRaisesTheFlagTheLoopReads) {
    EXPECT_FALSE(rt::Application::quitRequested());
    rt::Application::quit();
    EXPECT_TRUE(rt::Application::quitRequested());
    EXPECT_EQ(rt::takeLogLines().size(), 1u);
}

} // namespace
