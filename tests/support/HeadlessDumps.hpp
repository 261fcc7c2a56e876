#pragma once
// Runs the game as `quillmoor --headless` would with the given arguments, adding a dump file,
// and hands back the run's dumped states by frame.
#include "CommandLine.hpp"
#include "Headless.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace test {

inline std::map<int, rt::Json> headlessDumps(std::vector<std::string> args, const std::string& dumpName) {
    const std::string dump = tempDir() + "/" + dumpName;
    args.insert(args.end(), {"--dump", dump});
    std::string error;
    auto options = app::parseCommandLine(args, error);
    EXPECT_TRUE(options) << error;
    if (!options) return {};
    EXPECT_EQ(app::runHeadless(*options), 0);
    std::map<int, rt::Json> byFrame;
    std::ifstream in(dump);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        rt::Json state = rt::Json::parse(line);
        const int frame = state["frame"].get<int>();
        byFrame[frame] = std::move(state);
    }
    return byFrame;
}

} // namespace test
