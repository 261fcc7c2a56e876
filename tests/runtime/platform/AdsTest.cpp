#include "rt/core/Log.hpp"
#include "rt/platform/Ads.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The recording lambdas capture this fixture, so ads must not outlive it. The tests keep to that
// by holding their ads as locals of the test body, which are destroyed before TearDown runs.
class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::setLogEcho(false);
        // Discards lines left over from earlier code, so that a later count of log lines covers
        // this test alone.
        rt::takeLogLines();
        service().reset();
    }
    void TearDown() override {
        service().reset();
        rt::takeLogLines();
        rt::setLogEcho(true);
    }

    static rt::AdService& service() { return rt::AdService::instance(); }

    // Fields not set here keep the defaults of AdConfig. The reward recorded as "coins:1" in the
    // tests below comes from those defaults.
    void useConfig(bool fill, float loadDelay, float showDuration) {
        rt::AdConfig config;
        config.fill = fill;
        config.loadDelay = loadDelay;
        config.showDuration = showDuration;
        service().setConfig(config);
    }

    /// Makes every event of `ad` append a line to `events`.
    void record(rt::FullScreenAd& ad, const std::string& prefix = "") {
        ad.onAdLoaded = [this, prefix] { events.push_back(prefix + "loaded"); };
        ad.onAdFailedToLoad = [this, prefix](std::string message) { events.push_back(prefix + "failedToLoad:" + message); };
        ad.onAdOpening = [this, prefix] { events.push_back(prefix + "opening"); };
        ad.onAdFailedToShow = [this, prefix](std::string message) { events.push_back(prefix + "failedToShow:" + message); };
        ad.onAdClosed = [this, prefix] { events.push_back(prefix + "closed"); };
    }
    void record(rt::RewardedAd& ad, const std::string& prefix = "") {
        // The cast selects the overload for the base class. Without it the call would resolve to
        // this same function and recurse without end.
        record(static_cast<rt::FullScreenAd&>(ad), prefix);
        ad.onUserEarnedReward = [this, prefix](std::string type, double amount) {
            // The amount is cut to an int to keep the text short: 1.0 becomes "1", where to_string
            // on the double would give "1.000000".
            events.push_back(prefix + "reward:" + type + ":" + std::to_string(static_cast<int>(amount)));
        };
    }

    // All recorded ads of a test append here, so the order of events between two ads can be
    // checked too. The prefix tells them apart.
    std::vector<std::string> events;
};

TEST_F(AdsTest, LoadResultArrivesFromUpdateOnceTheDelayHasPassed) {
    for (const bool fill : {true, false}) {
        SCOPED_TRACE(fill ? "fill" : "no fill");
        // Both passes run inside one test body, so SetUp covers only the first; the second needs
        // its own reset and an empty event list.
        service().reset();
        events.clear();
        useConfig(fill, 0.5f, 5.0f);
        rt::RewardedAd ad("unit");
        record(ad);
        ad.loadAd();
        ad.loadAd(); // a second request while one is in flight is ignored
        EXPECT_TRUE(events.empty()) << "no event inside loadAd";
        // Two steps of 0.2 add up to 0.4, still short of the 0.5 delay. The third step reaches 0.6
        // and delivers the result.
        service().update(0.2f);
        service().update(0.2f);
        EXPECT_TRUE(events.empty());
        EXPECT_FALSE(ad.isLoaded());
        service().update(0.2f);
        EXPECT_EQ(events, std::vector<std::string>{fill ? "loaded" : "failedToLoad:No fill"});
        EXPECT_EQ(ad.isLoaded(), fill);
        // If the second loadAd had been queued rather than ignored, its result would show up here
        // as another event.
        service().update(1.0f);
        EXPECT_EQ(events.size(), 1u);
    }
}

TEST_F(AdsTest, RewardedAdOpensRewardsThenClosesWhileTheOverlayCountsDown) {
    useConfig(true, 0.0f, 1.0f);
    rt::RewardedAd ad("unit");
    record(ad);
    ad.loadAd();
    // Even with a delay of zero the result waits for an update, so this call is needed before the
    // ad counts as loaded.
    service().update(0.1f);
    ASSERT_TRUE(ad.isLoaded());

    ad.show();
    EXPECT_FALSE(ad.isLoaded()) << "showing consumes the ad";
    EXPECT_EQ(events, std::vector<std::string>{"loaded"}) << "no event inside show";
    // The update that opens the overlay does not use up any display time: after a step of 0.1 the
    // full 1.0 is still left.
    service().update(0.1f);
    EXPECT_EQ(events.back(), "opening");
    EXPECT_TRUE(service().overlayVisible());
    EXPECT_FLOAT_EQ(service().overlayRemaining(), 1.0f);
    service().update(0.6f);
    EXPECT_FLOAT_EQ(service().overlayRemaining(), 0.4f);
    EXPECT_EQ(events.back(), "opening");
    // The second step of 0.6 exceeds the 0.4 still left. Reward and close both arrive in this one
    // update, reward first, and the remaining time ends at exactly 0 instead of -0.2.
    service().update(0.6f);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "reward:coins:1", "closed"}));
    EXPECT_FALSE(service().overlayVisible());
    EXPECT_EQ(service().overlayRemaining(), 0.0f);
}

TEST_F(AdsTest, InterstitialClosesWithoutReward) {
    useConfig(true, 0.0f, 1.0f);
    rt::InterstitialAd ad("unit");
    record(ad);
    ad.loadAd();
    service().update(0.1f);
    ad.show();
    // The first step opens the ad, the next two use up its 1.0 seconds, and the last two show that
    // nothing follows the close.
    for (int frame = 0; frame < 5; ++frame) {
        service().update(0.5f);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(AdsTest, ShowFailsOnTheNextUpdateWhenNotLoadedOrAnotherAdShows) {
    useConfig(true, 0.0f, 1.0f);
    rt::InterstitialAd first("first");
    rt::RewardedAd second("second");
    record(first, "first.");
    record(second, "second.");

    // This ad was never asked to load, so the refusal is about its own state and not about another
    // ad.
    second.show();
    EXPECT_TRUE(events.empty());
    service().update(0.1f);
    EXPECT_EQ(events, std::vector<std::string>{"second.failedToShow:The ad has not loaded"});

    events.clear();
    first.loadAd();
    second.loadAd();
    service().update(0.1f);
    first.show();
    second.show();
    // Show requests are handled in the order they were made: the first ad takes the overlay, and
    // the second finds it occupied within the same update.
    service().update(0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"first.loaded", "second.loaded", "first.opening",
                                                "second.failedToShow:Another ad is already showing"}));
    EXPECT_TRUE(second.isLoaded()) << "a refused show keeps the ad";
}

TEST_F(AdsTest, HeadlessResolvesAfterAFixedNumberOfUpdates) {
    useConfig(true, 100.0f, 100.0f);
    // Three updates now settle a load or end a display, whatever time they carry. The 100 second
    // settings would otherwise decide: the 1000 second step below would finish the load at once.
    service().setHeadless(true, 3);
    rt::RewardedAd ad("unit");
    record(ad);
    ad.loadAd();
    service().update(1000.0f);
    service().update(0.0f);
    EXPECT_TRUE(events.empty()) << "frame counts, not seconds, decide";
    service().update(0.0f);
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});

    ad.show();
    service().update(0.0f);
    EXPECT_EQ(events.back(), "opening");
    EXPECT_FLOAT_EQ(service().overlayRemaining(), 100.0f);
    // The opening update is not one of the three. These two leave the overlay up although 2000
    // seconds have passed, and the third one, with zero time, closes it.
    service().update(1000.0f);
    service().update(1000.0f);
    EXPECT_TRUE(service().overlayVisible());
    EXPECT_EQ(events.back(), "opening");
    service().update(0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "reward:coins:1", "closed"}));
}

TEST_F(AdsTest, DestroyedAdIsNeverCalledBack) {
    useConfig(true, 0.0f, 1.0f);
    auto loading = std::make_unique<rt::RewardedAd>("loading");
    record(*loading, "loading.");
    loading->loadAd();
    auto refused = std::make_unique<rt::InterstitialAd>("refused");
    record(*refused, "refused.");
    refused->show();
    // Both ads die with an outcome still pending, one a load and the other a refused show. The
    // updates that follow must drop both.
    loading.reset();
    refused.reset();

    auto showing = std::make_unique<rt::RewardedAd>("showing");
    record(*showing, "showing.");
    showing->loadAd();
    service().update(0.1f);
    showing->show();
    service().update(0.1f);
    // Here the overlay is already up. It still has to run out and disappear, but the reward and
    // close events no longer have a receiver.
    showing.reset();
    for (int frame = 0; frame < 5; ++frame) {
        service().update(0.5f);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"showing.loaded", "showing.opening"}));
    EXPECT_FALSE(service().overlayVisible());
}

TEST_F(AdsTest, CallbackMayDestroyItsAdAndLoadAReplacement) {
    useConfig(true, 0.0f, 0.5f);
    auto ad = std::make_unique<rt::RewardedAd>("unit");
    std::unique_ptr<rt::RewardedAd> replacement;
    record(*ad);
    // The lambda goes on using its captures after ad.reset() has destroyed the ad whose member it
    // was assigned to. The test therefore requires the service to keep the running callable alive
    // independently of the ad.
    ad->onUserEarnedReward = [this, &ad, &replacement](std::string, double) {
        events.push_back("reward");
        ad.reset();
        replacement = std::make_unique<rt::RewardedAd>("unit");
        replacement->onAdLoaded = [this] { events.push_back("replacement.loaded"); };
        // A load requested from inside an update is not answered by that same update, even with a
        // zero delay. The check after the 0.5 step sees no replacement event; the next update
        // brings it.
        replacement->loadAd();
    };
    ad->loadAd();
    service().update(0.1f);
    ad->show();
    service().update(0.1f);
    service().update(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "reward"}))
        << "the closed event of the destroyed ad must not be delivered";
    service().update(0.1f);
    EXPECT_EQ(events.back(), "replacement.loaded");
}

class AdConfigTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        // The process id keeps test processes that run side by side from sharing one file.
        file = fs::temp_directory_path() / ("quillmoor-ads-" + std::to_string(getpid()) + ".json");
    }
    void TearDown() override {
        fs::remove(file);
        AdsTest::TearDown();
    }
    fs::path file;
};

TEST_F(AdConfigTest, BadFilesAndValuesFallBackToDefaultsWithOneLogLine) {
    const std::string deep = "{\"fill\": " + std::string(300, '[') + std::string(300, ']') + "}";
    struct Case {
        const char* name;
        const char* contents; // nullptr: no file
        std::vector<std::string> namedInLog;
    };
    const Case cases[] = {
        {"missing file", nullptr, {}},
        {"not JSON", "{\"fill\": tru", {}},
        {"not an object", "[1, 2]", {}},
        {"number past a double", "{\"loadDelay\": 1e999}", {"number overflow"}},
        {"nested too deep", deep.c_str(), {"nest deeper"}},
        
        {"store address hiding its host",
         R"({"storeUrl": "https://trusted.example@other.example/"})", {"storeUrl"}},
        {"bad values",
         R"({"fill": "yes", "loadDelay": -1, "showDuration": "long", "rewardType": "", "bogus": 1,
             "storeUrl": "http://example.com", "rewardAmount": 25, "shopRewarded": "shop-unit"})",
         {"fill", "loadDelay", "showDuration", "rewardType", "bogus", "storeUrl"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(file);
        if (c.contents) {
            std::ofstream(file) << c.contents;
        }
        service().setConfig(rt::AdConfig{.fill = false, .rewardAmount = 99.0});
        service().configure(file.string());
        const std::vector<std::string> lines = rt::takeLogLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
        for (const std::string& key : c.namedInLog) {
            EXPECT_NE(lines[0].find(key), std::string::npos) << key << " in " << lines[0];
        }
        rt::AdConfig expected;
        if (std::string(c.name) == "bad values") {
            expected.rewardAmount = 25.0;
            expected.shopRewarded = "shop-unit";
        }
        EXPECT_EQ(service().config(), expected);
    }
}

TEST_F(AdConfigTest, ShippedConfigurationKeepsTheDefaultsButFillsNoInterstitial) {
    const fs::path shipped = fs::path(QUILLMOOR_TEST_DATA) / ".." / ".." / "content" / "config" / "ads.json";
    service().configure(shipped.string());
    EXPECT_TRUE(rt::takeLogLines().empty());
    rt::AdConfig expected;
    expected.interstitialFill = false;
    EXPECT_EQ(service().config(), expected);
    EXPECT_EQ(service().storeUrl(), "https://store.example/quillmoor");
}

TEST_F(AdConfigTest, InterstitialFillFailsInterstitialsAndLeavesRewardedAdsToFill) {
    struct Case {
        bool fill;
        bool interstitialFill;
        bool interstitialLoads;
        bool rewardedLoads;
    };
    // An interstitial loads only if both switches are on, while a rewarded ad follows fill alone.
    // The third case shows that interstitialFill cannot override a global fill of false.
    for (const Case& c : {Case{true, true, true, true}, Case{true, false, false, true}, Case{false, true, false, false}}) {
        SCOPED_TRACE(std::string("fill ") + (c.fill ? "on" : "off") + ", interstitialFill " + (c.interstitialFill ? "on" : "off"));
        std::ofstream(file) << R"({"fill": )" << (c.fill ? "true" : "false") << R"(, "interstitialFill": )"
                            << (c.interstitialFill ? "true" : "false") << R"(, "loadDelay": 0})";
        service().configure(file.string());
        EXPECT_TRUE(rt::takeLogLines().empty());
        events.clear();
        rt::InterstitialAd between("between");
        rt::RewardedAd rewarded("rewarded");
        record(between, "between.");
        record(rewarded, "rewarded.");
        between.loadAd();
        rewarded.loadAd();
        // The file sets loadDelay to 0, so an update of no length is enough to settle both loads.
        service().update(0.0f);
        EXPECT_EQ(between.isLoaded(), c.interstitialLoads);
        EXPECT_EQ(rewarded.isLoaded(), c.rewardedLoads);
        // The interstitial was requested first, so its event comes first.
        EXPECT_EQ(events.front(), c.interstitialLoads ? "between.loaded" : "between.failedToLoad:No fill");
    }
}

TEST_F(AdConfigTest, ValuesFromTheFileDriveTheSimulation) {
    std::ofstream(file) << R"({"fill": false, "loadDelay": 0, "failureMessage": "Network error",
                              "rewardType": "gems", "rewardAmount": 3, "storeUrl": "https://example.com/q"})";
    service().configure(file.string());
    EXPECT_TRUE(rt::takeLogLines().empty());
    EXPECT_EQ(service().storeUrl(), "https://example.com/q");
    rt::RewardedAd ad("unit");
    record(ad);
    ad.loadAd();
    // The configured failureMessage takes the place of the "No fill" text seen with the default
    // settings.
    service().update(0.0f);
    EXPECT_EQ(events, std::vector<std::string>{"failedToLoad:Network error"});
}

} // namespace
