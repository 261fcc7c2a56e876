#include "rt/platform/Ads.hpp"

#include "rt/core/Log.hpp"
#include "rt/core/SceneLoader.hpp"
#include "rt/core/Time.hpp"
#include "rt/platform/Application.hpp"
#include "rt/platform/SettingsStore.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string_view>

namespace rt {

namespace detail {
/// An ad's state as the service sees it. The service keeps only weak references, and the ad clears
/// `owner` when it is destroyed, so an event for a vanished ad (even one destroyed by an earlier
/// callback of the same update) finds nobody to call.
struct AdSlot {
    FullScreenAd* owner;
    std::string adUnitId;
    bool rewarded;
    bool loading = false;
    bool loaded = false;
};
} // namespace detail

namespace {

// Callbacks often destroy the ad that raised them; calling a copy keeps the running function alive.
template <typename Callback, typename... Args>
void callOnCopy(const Callback& callback, Args&&... args) {
    // An unset callback is skipped, so an ad may leave events unhandled.
    if (callback) {
        Callback copy = callback;
        copy(std::forward<Args>(args)...);
    }
}

constexpr double kMaxSeconds = 3600.0;

/// Reads the configuration's values one by one, collecting what it had to ignore.
class ConfigReader {
public:
    explicit ConfigReader(const nlohmann::json& doc) : doc_(doc) {}

    void flag(const char* key, bool& out) {
        const auto* value = find(key);
        if (!value) {
            return;
        }
        if (value->is_boolean()) {
            out = value->get<bool>();
        } else {
            reject(key, "expects true or false");
        }
    }
    void seconds(const char* key, float& out) {
        const auto* value = find(key);
        if (!value) {
            return;
        }
        // The range is tested on the double, before narrowing to float; a rejected value leaves
        // out untouched, so the default stays.
        if (value->is_number() && value->get<double>() >= 0.0 && value->get<double>() <= kMaxSeconds) {
            out = value->get<float>();
        } else {
            reject(key, "expects seconds from 0 to 3600");
        }
    }
    void amount(const char* key, double& out) {
        const auto* value = find(key);
        if (!value) {
            return;
        }
        if (value->is_number() && std::isfinite(value->get<double>())) {
            out = value->get<double>();
        } else {
            reject(key, "expects a number");
        }
    }
    void text(const char* key, std::string& out) {
        const auto* value = find(key);
        if (!value) {
            return;
        }
        if (value->is_string() && !value->get_ref<const std::string&>().empty()) {
            out = value->get<std::string>();
        } else {
            reject(key, "expects a non-empty string");
        }
    }
    void address(const char* key, std::string& out) {
        const auto* value = find(key);
        if (!value) {
            return;
        }
        if (value->is_string() && Application::isOpenableUrl(value->get_ref<const std::string&>())) {
            out = value->get<std::string>();
        } else {
            reject(key, "expects a plain https address");
        }
    }
    // The list has to name every key that configure reads: a key read but not listed would take
    // effect and still be logged as ignored.
    void rejectUnknown(std::initializer_list<std::string_view> known) {
        for (const auto& [key, value] : doc_.items()) {
            if (std::find(known.begin(), known.end(), key) == known.end()) {
                reject(key, "unknown key");
            }
        }
    }
    const std::string& problems() const { return problems_; }

private:
    const nlohmann::json* find(const char* key) const {
        const auto found = doc_.find(key);
        return found == doc_.end() ? nullptr : &*found;
    }
    void reject(std::string_view key, std::string_view why) {
        problems_ += problems_.empty() ? "" : ", ";
        problems_.append(key).append(" (").append(why).append(")");
    }

    // Held by reference, so the document must outlive the reader.
    const nlohmann::json& doc_;
    std::string problems_;
};

} // namespace

FullScreenAd::FullScreenAd(std::string adUnitId, bool rewarded)
    : slot_(std::make_shared<detail::AdSlot>(detail::AdSlot{this, std::move(adUnitId), rewarded})) {}

FullScreenAd::~FullScreenAd() { slot_->owner = nullptr; }

void FullScreenAd::loadAd() { AdService::instance().requestLoad(slot_); }

bool FullScreenAd::isLoaded() const { return slot_->loaded; }

void FullScreenAd::show() { AdService::instance().requestShow(slot_); }

const std::string& FullScreenAd::adUnitId() const { return slot_->adUnitId; }

AdService& AdService::instance() {
    static AdService service;
    return service;
}

std::string AdService::readConfig(const std::string& path, const std::string& shown, AdConfig& out) {
    out = AdConfig{};
    std::ifstream file(path, std::ios::binary);
    std::error_code ec;
    const std::string fallback = "; using the default ad settings";
    if (!file || std::filesystem::is_directory(path, ec)) return "cannot read " + shown + fallback;
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    const nlohmann::json doc = SceneLoader::parseJson(text.str(), error);
    if (doc.is_discarded()) return shown + ": " + error + fallback;
    if (!doc.is_object()) return shown + " is not a JSON object" + fallback;
    ConfigReader reader(doc);
    reader.flag("fill", out.fill);
    reader.flag("interstitialFill", out.interstitialFill);
    reader.seconds("loadDelay", out.loadDelay);
    reader.text("failureMessage", out.failureMessage);
    reader.seconds("showDuration", out.showDuration);
    reader.text("rewardType", out.rewardType);
    reader.amount("rewardAmount", out.rewardAmount);
    reader.text("levelResultInterstitial", out.levelResultInterstitial);
    reader.text("livesContinueRewarded", out.livesContinueRewarded);
    reader.text("shopRewarded", out.shopRewarded);
    reader.address("storeUrl", out.storeUrl);
    reader.text("languageKey", out.languageKey);
    reader.rejectUnknown({"fill", "interstitialFill", "loadDelay", "failureMessage", "showDuration", "rewardType",
                          "rewardAmount", "levelResultInterstitial", "livesContinueRewarded", "shopRewarded",
                          "storeUrl", "languageKey"});
    if (!reader.problems().empty()) return shown + ": ignored " + reader.problems() + "; those keep their defaults";
    return {};
}

void AdService::configure(const std::string& path) {
    if (const std::string problem = readConfig(path, path, config_); !problem.empty()) log("Ads: " + problem);
}

void AdService::setHeadless(bool headless, int framesToResolve) {
    headless_ = headless;
    // At least one frame, because overlayRemaining divides by this count.
    framesToResolve_ = std::max(1, framesToResolve);
}

void AdService::reset() {
    for (const Load& load : loads_) {
        if (const auto slot = load.slot.lock()) {
            // The load is about to be dropped; an ad that outlives the reset with this flag still
            // set would have every later loadAd ignored.
            slot->loading = false;
        }
    }
    config_ = AdConfig{};
    headless_ = false;
    framesToResolve_ = 3;
    queued_.clear();
    loads_.clear();
    showing_ = Showing{};
}

// Fills in both units; advance then uses frames when headless and seconds otherwise.
AdService::Countdown AdService::startCountdown(float seconds) const { return {seconds, framesToResolve_}; }

// Returns true once the countdown has run out. Headless, a count of 3 goes 2, 1, 0 and ends on the
// third call whatever dt is. Otherwise a negative or non-finite dt counts as no time, and a
// countdown of 0 seconds ends on the first call.
bool AdService::advance(Countdown& countdown, float dt) const {
    if (headless_) {
        return --countdown.frames <= 0;
    }
    countdown.seconds -= std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
    return countdown.seconds <= 0.0f;
}

std::string AdService::overlayTitle() const {
    // Zero selects Russian, any other value English; overlayCountdown follows the same rule.
    return settings().getInt(config_.languageKey) != 0 ? "Advertisement" : "Реклама";
}

std::string AdService::overlayCountdown(int seconds) const {
    const std::string count = std::to_string(seconds);
    return settings().getInt(config_.languageKey) != 0 ? "Closes in " + count + " s" : "Закроется через " + count + " с";
}

float AdService::overlayRemaining() const {
    if (!overlayVisible()) {
        return 0.0f;
    }
    if (headless_) {
        // Scales frames left to seconds: with a showDuration of 6 and 2 of 3 frames left, the
        // result is 4.
        return config_.showDuration * static_cast<float>(std::max(0, showing_.left.frames)) /
               static_cast<float>(framesToResolve_);
    }
    return std::max(0.0f, showing_.left.seconds);
}

void AdService::requestLoad(const std::shared_ptr<detail::AdSlot>& slot) {
    // One load per ad at a time: a repeated request neither restarts the countdown nor adds a
    // second event.
    if (slot->loading) {
        return;
    }
    slot->loading = true;
    loads_.push_back({slot, startCountdown(config_.loadDelay)});
}

void AdService::requestShow(const std::shared_ptr<detail::AdSlot>& slot) {
    // Tested before the loaded flag, so a refused ad keeps its load and can be shown later.
    // Showing the ad that is already on screen is refused here too.
    if (showing_.active) {
        queued_.push_back({slot, Event::FailedToShow, "Another ad is already showing"});
        return;
    }
    if (!slot->loaded) {
        queued_.push_back({slot, Event::FailedToShow, "The ad has not loaded"});
        return;
    }
    slot->loaded = false;
    queued_.push_back({slot, Event::Opening, {}});
    // Marked active at once, so a second show in the same frame is refused; the countdown is left
    // for update to start.
    showing_ = Showing{slot, true, false, slot->rewarded, {}};
}

// Order matters: queued events first, then finished loads, then the showing ad, and callbacks
// last, when the lists and showing_ are settled. Headless with 3 frames, the first update after
// show delivers Opening and starts the countdown, and the fourth delivers Closed.
void AdService::update(float unscaledDt) {
    if (queued_.empty() && loads_.empty() && !showing_.active) {
        return;
    }
    // Events raised by the calls of the last frame go first; requests made by the callbacks below
    // land in queued_ and wait for the next update.
    delivering_.swap(queued_);
    for (auto load = loads_.begin(); load != loads_.end();) {
        if (!advance(load->left, unscaledDt)) {
            ++load;
            continue;
        }
        // When the ad is gone, its load is erased without an event.
        if (const auto slot = load->slot.lock()) {
            // Turning fill off fails every load; interstitialFill affects only ads that are not
            // rewarded.
            const bool fills = config_.fill && (slot->rewarded || config_.interstitialFill);
            slot->loading = false;
            slot->loaded = fills;
            delivering_.push_back(fills ? PendingEvent{slot, Event::Loaded, {}}
                                        : PendingEvent{slot, Event::FailedToLoad, config_.failureMessage});
        }
        load = loads_.erase(load);
    }
    if (showing_.active) {
        if (!showing_.opened) {
            // The first update only starts the countdown, so the frame in which show was called is
            // not taken off the display time.
            showing_.opened = true;
            showing_.left = startCountdown(config_.showDuration);
        } else if (advance(showing_.left, unscaledDt)) {
            // The reward goes out ahead of Closed, so a close handler can already rely on it.
            if (showing_.rewarded) {
                delivering_.push_back({showing_.slot, Event::EarnedReward, config_.rewardType});
            }
            delivering_.push_back({showing_.slot, Event::Closed, {}});
            // Cleared before the callbacks run, so onAdClosed can show another loaded ad straight
            // away.
            showing_ = Showing{};
        }
    }
    for (const PendingEvent& pending : delivering_) {
        deliver(pending);
    }
    // Must be empty before the next swap, or delivered events would return to queued_ and fire
    // again.
    delivering_.clear();
}

void AdService::deliver(const PendingEvent& pending) {
    // The lock keeps the slot alive through the call even if the callback destroys the ad; ad
    // itself must not be touched after its callback returns.
    const auto slot = pending.slot.lock();
    if (!slot || !slot->owner) {
        return;
    }
    FullScreenAd& ad = *slot->owner;
    switch (pending.event) {
    case Event::Loaded:
        callOnCopy(ad.onAdLoaded);
        break;
    case Event::FailedToLoad:
        callOnCopy(ad.onAdFailedToLoad, pending.message);
        break;
    case Event::Opening:
        callOnCopy(ad.onAdOpening);
        break;
    case Event::FailedToShow:
        callOnCopy(ad.onAdFailedToShow, pending.message);
        break;
    case Event::EarnedReward:
        // Only RewardedAd creates rewarded slots.
        callOnCopy(static_cast<RewardedAd&>(ad).onUserEarnedReward, pending.message, config_.rewardAmount);
        break;
    case Event::Closed:
        callOnCopy(ad.onAdClosed);
        break;
    }
}

namespace {
class AdsService : public Service {
public:
    // Unscaled time keeps ad countdowns independent of the game's time scale.
    void endFrame() override { AdService::instance().update(Time::unscaledDeltaTime()); }
    void reset() override { AdService::instance().reset(); }
};
} // namespace

std::shared_ptr<Service> makeAdsService() { return std::make_shared<AdsService>(); }

} // namespace rt
