#pragma once
/// The advertising service, simulated locally: rewarded and interstitial advertisements with the
/// load / show lifecycle and events of a mobile ad network, and a full-screen overlay that counts
/// down while an ad "plays".
///
/// Events never fire inside the call that caused them: they are queued and delivered by
/// AdService::update(), which the engine calls once per frame between frames. An ad object that is
/// destroyed before its events fire is not called back. What a load or show does (fill or no fill,
/// delays, the reward) comes from content/config/ads.json, which also holds the ad unit
/// identifiers of the game's placements and the address of its store page.
#include "rt/core/Engine.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {

namespace detail {
struct AdSlot;
}

/// What the simulation does and the identifiers it hands out.
struct AdConfig {
    bool fill = true;                        ///< Whether a load succeeds.
    bool interstitialFill = true;            ///< Whether an interstitial may fill at all (with `fill`).
    float loadDelay = 0.5f;                  ///< Seconds (unscaled) from loadAd to its event.
    std::string failureMessage = "No fill";  ///< Message of a failed load.
    float showDuration = 5.0f;               ///< Seconds (unscaled) an ad stays on screen.
    std::string rewardType = "coins";
    double rewardAmount = 1.0;
    std::string levelResultInterstitial = "quillmoor.level-result.interstitial";
    std::string livesContinueRewarded = "quillmoor.lives-continue.rewarded";
    std::string shopRewarded = "quillmoor.shop.rewarded";
    std::string storeUrl = "https://store.example/quillmoor";
    /// Settings-store key of the interface language: non-zero shows the overlay in English, zero
    /// or absent in Russian (the game's fresh store is Russian).
    std::string languageKey = "lang";

    bool operator==(const AdConfig&) const = default;
};

/// What rewarded and interstitial ads share: the ad unit, loading, showing and the lifecycle events.
/// Ads are neither copied nor moved: queued events find their ad by its address.
class FullScreenAd {
public:
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    /// Requests an ad (the default request); ignored while a request is in flight.
    void loadAd();
    /// Whether a loaded ad is waiting to be shown.
    bool isLoaded() const;
    /// Shows the loaded ad (consuming it); without one, onAdFailedToShow follows.
    void show();
    const std::string& adUnitId() const;

    std::function<void()> onAdLoaded;
    std::function<void(std::string message)> onAdFailedToLoad;
    std::function<void()> onAdOpening;
    std::function<void(std::string message)> onAdFailedToShow;
    std::function<void()> onAdClosed;

protected:
    FullScreenAd(std::string adUnitId, bool rewarded);
    ~FullScreenAd();

private:
    std::shared_ptr<detail::AdSlot> slot_;
};

/// An ad that rewards the player for watching it to the end.
class RewardedAd : public FullScreenAd {
public:
    explicit RewardedAd(std::string adUnitId) : FullScreenAd(std::move(adUnitId), true) {}

    /// Fires after the ad played to its end, before onAdClosed.
    std::function<void(std::string type, double amount)> onUserEarnedReward;
};

/// An ad shown between screens, without a reward.
class InterstitialAd : public FullScreenAd {
public:
    explicit InterstitialAd(std::string adUnitId) : FullScreenAd(std::move(adUnitId), false) {}
};

/// The simulated ad network; one per process.
class AdService {
public:
    static AdService& instance();

    /// Reads the simulation and placement settings from a JSON file. A missing or malformed file,
    /// or a bad value, leaves the defaults in place (per value) with one log line.
    void configure(const std::string& path);
    /// Reads the settings file into out (defaults for what is missing or faulty); returns the
    /// line that says what was wrong, naming the file as `shown`, or empty when it is sound.
    static std::string readConfig(const std::string& path, const std::string& shown, AdConfig& out);
    void setConfig(AdConfig config) { config_ = std::move(config); }
    const AdConfig& config() const { return config_; }

    const std::string& levelResultInterstitialId() const { return config_.levelResultInterstitial; }
    const std::string& livesContinueRewardedId() const { return config_.livesContinueRewarded; }
    const std::string& shopRewardedId() const { return config_.shopRewarded; }
    const std::string& storeUrl() const { return config_.storeUrl; }

    /// In headless mode loads and shows resolve after `framesToResolve` update() calls (at least 1)
    /// instead of after seconds, so runs repeat exactly.
    void setHeadless(bool headless, int framesToResolve = 3);

    /// Advances loads and the showing ad by `unscaledDt` seconds (or one frame when headless) and
    /// delivers the events that are due. The ads service (makeAdsService) calls it once per frame,
    /// between frames.
    void update(float unscaledDt);

    /// Whether an ad covers the screen.
    bool overlayVisible() const { return showing_.active && showing_.opened; }
    /// Seconds (unscaled) until the showing ad closes; 0 when none shows.
    float overlayRemaining() const;
    /// The overlay's heading and its countdown line, in the interface language.
    std::string overlayTitle() const;
    std::string overlayCountdown(int seconds) const;

    /// Drops every pending request and the showing ad and restores the default configuration and
    /// timing (for tests and a fresh start).
    void reset();

private:
    friend class FullScreenAd;
    enum class Event { Loaded, FailedToLoad, Opening, FailedToShow, EarnedReward, Closed };
    struct PendingEvent {
        std::weak_ptr<detail::AdSlot> slot;
        Event event;
        std::string message;
    };
    struct Countdown {
        float seconds = 0.0f;
        int frames = 0;
    };
    struct Load {
        std::weak_ptr<detail::AdSlot> slot;
        Countdown left;
    };
    struct Showing {
        std::weak_ptr<detail::AdSlot> slot;
        bool active = false;
        bool opened = false;
        bool rewarded = false;
        Countdown left;
    };

    AdService() = default;
    void requestLoad(const std::shared_ptr<detail::AdSlot>& slot);
    void requestShow(const std::shared_ptr<detail::AdSlot>& slot);
    Countdown startCountdown(float seconds) const;
    bool advance(Countdown& countdown, float dt) const;
    void deliver(const PendingEvent& pending);

    AdConfig config_;
    bool headless_ = false;
    int framesToResolve_ = 3;
    std::vector<PendingEvent> queued_;
    std::vector<PendingEvent> delivering_;
    std::vector<Load> loads_;
    Showing showing_;
};

/// The engine service of the ads: advances AdService at the end of every frame, so advertisement
/// events arrive between frames, never inside a component's step. Lives for the program's run.
std::shared_ptr<Service> makeAdsService();

} // namespace rt
