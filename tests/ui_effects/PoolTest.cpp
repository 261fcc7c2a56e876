// The object pool: counts, callbacks, reuse, and a repeated release of the last element.
#include "rt/core/Log.hpp"
#include "ui_effects/ObjectPool_Mobile.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Scratch {
    std::vector<int> values;
};

TEST(ObjectPool, CountsFollowGetAndReleaseAndReleasedElementsAreReused) {
    ObjectPool_Mobile<Scratch> pool(nullptr, nullptr);
    Scratch* first = pool.Get();
    EXPECT_EQ(pool.countAll, 1);
    EXPECT_EQ(pool.countActive(), 1);
    EXPECT_EQ(pool.countInactive(), 0);
    pool.Release(first);
    EXPECT_EQ(pool.countActive(), 0);
    EXPECT_EQ(pool.countInactive(), 1);

    EXPECT_EQ(pool.Get(), first) << "the released element comes back";
    Scratch* second = pool.Get();
    EXPECT_NE(second, first);
    EXPECT_EQ(pool.countAll, 2);
    pool.Release(second);
    pool.Release(first);
    EXPECT_EQ(pool.Get(), first) << "last released, first handed out";
}

TEST(ObjectPool, CallbacksRunOnEveryGetAndRelease) {
    std::vector<std::string> calls;
    ObjectPool_Mobile<Scratch> pool([&](Scratch& s) { calls.push_back("get " + std::to_string(s.values.size())); },
                                    [&](Scratch& s) {
                                        calls.push_back("release " + std::to_string(s.values.size()));
                                        s.values.clear();
                                    });
    Scratch* s = pool.Get();
    s->values = {1, 2, 3};
    pool.Release(s);
    pool.Get();
    EXPECT_EQ(calls, (std::vector<std::string>{"get 0", "release 3", "get 0"}));
}

TEST(ObjectPool, ReleasingTheLastReleasedElementAgainIsReportedAndDoesNotHandItOutTwice) {
    rt::setLogEcho(false);
    rt::takeLogLines();
    int releases = 0;
    ObjectPool_Mobile<Scratch> pool(nullptr, [&](Scratch&) { ++releases; });
    Scratch* s = pool.Get();
    pool.Release(s);
    pool.Release(s);
    EXPECT_EQ(rt::takeLogLines(),
              (std::vector<std::string>{"Internal error. Trying to destroy object that is already released to pool."}));
    EXPECT_EQ(pool.countInactive(), 1);
    EXPECT_EQ(releases, 1);
    Scratch* a = pool.Get();
    Scratch* b = pool.Get();
    EXPECT_NE(a, b) << "two borrowers never share an element";
    rt::setLogEcho(true);
}

} // namespace
