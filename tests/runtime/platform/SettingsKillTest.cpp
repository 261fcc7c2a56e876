// A writer process is killed at random moments while it commits; every reopen must find a valid
// store (nothing moved aside) holding at least the last commit the writer reported.
#include "rt/core/Log.hpp"
#include "rt/platform/SettingsStore.hpp"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 40;
constexpr int kMaxLifetimeMs = 30;

// Runs in the forked child until it is killed: each frame raises a counter and a copy of it, commits,
// and reports the committed value through the pipe.
[[noreturn]] void runCounterWriter(const std::string& path, int reportFd) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    rt::SettingsStore store;
    if (!store.open(path)) {
        _exit(2);
    }
    int counter = store.getInt("counter");
    for (;;) {
        ++counter;
        store.setInt("counter", counter);
        store.setInt("counterCopy", counter);
        const uint64_t before = store.commitCount();
        store.commit();
        if (store.commitCount() != before + 1) {
            _exit(3);
        }
        if (write(reportFd, &counter, sizeof counter) != sizeof counter) {
            _exit(4);
        }
    }
}

/// Reads reports until `deadline` (or end of pipe when none is given) and returns the last one.
int readReports(int fd, int last, std::chrono::steady_clock::time_point deadline, bool untilEnd) {
    char buffer[4096];
    size_t pending = 0; // bytes of a report cut in two by the pipe
    for (;;) {
        int timeoutMs = -1;
        if (!untilEnd) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                return last;
            }
            timeoutMs = static_cast<int>(left.count());
        }
        pollfd request{fd, POLLIN, 0};
        if (poll(&request, 1, timeoutMs) <= 0) {
            continue;
        }
        const ssize_t got = read(fd, buffer + pending, sizeof buffer - pending);
        if (got <= 0) {
            return last;
        }
        const size_t total = pending + static_cast<size_t>(got);
        const size_t whole = total / sizeof(int) * sizeof(int);
        if (whole > 0) {
            std::memcpy(&last, buffer + whole - sizeof(int), sizeof(int));
        }
        pending = total - whole;
        std::memmove(buffer, buffer + whole, pending);
    }
}

TEST(SettingsKillTest, KilledWriterNeverCorruptsTheFileNorLosesAReportedCommit) {
    rt::setLogEcho(false);
    rt::takeLogLines();
    std::string pattern = (fs::temp_directory_path() / "quillmoor-kill-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const std::string path = (dir / "settings.db").string();

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> lifetimeUs(0, kMaxLifetimeMs * 1000);

    int lastReported = 0;
    for (int round = 0; round < kRounds && !HasFailure(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            runCounterWriter(path, fds[1]);
        }
        close(fds[1]);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(lifetimeUs(random));
        lastReported = readReports(fds[0], lastReported, deadline, false);
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        lastReported = readReports(fds[0], lastReported, deadline, true);
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself with status " << status;

        rt::SettingsStore store;
        ASSERT_TRUE(store.open(path));
        EXPECT_TRUE(rt::takeLogLines().empty());
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "settings.db" || name == "settings.db-wal" || name == "settings.db-shm") << name;
        }
        const int counter = store.getInt("counter");
        EXPECT_GE(counter, lastReported) << "a reported commit was lost";
        EXPECT_LE(counter, lastReported + 1) << "the store holds a value that was never written";
        EXPECT_EQ(store.getInt("counterCopy"), counter) << "one frame's keys must land together";
        store.close();
        // The next writer continues from what is stored, which may be one commit past the last
        // report; that value is durable now, so it becomes the base of the next round's bounds.
        lastReported = counter;
    }
    EXPECT_GT(lastReported, 0) << "the writer never got to commit";
    fs::remove_all(dir);
    rt::setLogEcho(true);
}

} // namespace
