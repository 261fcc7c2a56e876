#include "support/FaultWatch.hpp"

#include "rt/core/Log.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace test {
namespace {

// Collects the stopped call points of the running test through the log's observer, so lines a
// test takes for its own checks are still seen.
class FaultWatch : public ::testing::EmptyTestEventListener {
public:
    static std::vector<ExpectStopped*>& expectations() {
        static std::vector<ExpectStopped*> active;
        return active;
    }

    void OnTestStart(const ::testing::TestInfo&) override {
        unexpected().clear();
        rt::setLogObserver(&observe);
    }

    // Listeners hear a test's end before the result printer does, so this failure still counts
    // for the test and is printed with it.
    void OnTestEnd(const ::testing::TestInfo&) override {
        rt::setLogObserver(nullptr);
        const auto& lines = unexpected();
        if (lines.empty()) return;
        std::string shown;
        constexpr size_t kShownLines = 8;
        for (size_t i = 0; i < std::min(lines.size(), kShownLines); ++i) shown += "\n  " + lines[i];
        if (lines.size() > kShownLines) shown += "\n  ...";
        ADD_FAILURE() << lines.size() << " call point(s) stopped without the test expecting it:" << shown;
    }

private:
    static std::vector<std::string>& unexpected() {
        static std::vector<std::string> lines;
        return lines;
    }

    static void observe(std::string_view text) {
        if (text.find(kStoppedMarker) == std::string_view::npos) return;
        const std::string line(text);
        for (ExpectStopped* expectation : expectations()) {
            if (expectation->consume(line)) return;
        }
        unexpected().push_back(line);
    }
};

const auto* const faultWatch = [] {
    auto* watch = new FaultWatch;
    ::testing::UnitTest::GetInstance()->listeners().Append(watch);
    return watch;
}();

} // namespace

ExpectStopped::ExpectStopped(std::string text) : text_(std::move(text)) {
    FaultWatch::expectations().push_back(this);
}

ExpectStopped::~ExpectStopped() {
    auto& active = FaultWatch::expectations();
    active.erase(std::remove(active.begin(), active.end(), this), active.end());
    EXPECT_GT(seen_, 0) << "no call point stopped with \"" << text_ << "\"";
}

bool ExpectStopped::consume(const std::string& line) {
    if (line.find(text_) == std::string::npos) return false;
    ++seen_;
    return true;
}

} // namespace test
