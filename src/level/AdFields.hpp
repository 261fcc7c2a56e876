#pragma once
/// The advertisements components own: their dump support (a dump shows the ad unit and whether an
/// ad is loaded; level data cannot set one, only null, the state before start, is accepted) and
/// the wiring of a rewarded ad's events to its owner's handlers.
#include "rt/core/Reflect.hpp"
#include "rt/platform/Ads.hpp"

#include <charconv>
#include <memory>
#include <string>
#include <type_traits>

namespace rt {

template <class Ad>
struct FieldCodec<std::unique_ptr<Ad>, std::enable_if_t<std::is_base_of_v<FullScreenAd, Ad>>> {
    static std::string read(const Json& j, std::unique_ptr<Ad>&, LoadContext&) {
        if (j.is_null()) return {};
        return "null (advertisements are made at run time), got " + detail::describe(j);
    }
    static Json write(const std::unique_ptr<Ad>& ad) {
        if (!ad) return nullptr;
        return Json{{"adUnitId", ad->adUnitId()}, {"loaded", ad->isLoaded()}};
    }
    /// A copy makes its own advertisement when it starts.
    static void copy(std::unique_ptr<Ad>& dst, const std::unique_ptr<Ad>&, LoadContext&) { dst.reset(); }
};

} // namespace rt

namespace Quillmoor {

/// A reward amount as the ad network's callers print it: the shortest text that reads back to the
/// same number ("1", "2.5").
inline std::string rewardAmountText(double amount) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, amount);
    return std::string(buffer, result.ptr);
}

/// A rewarded ad of this unit whose events call the owner's handlers (HandleRewardedAdLoaded,
/// HandleRewardedAdFailedToLoad, HandleRewardedAdOpening, HandleRewardedAdFailedToShow,
/// HandleUserEarnedReward, HandleRewardedAdClosed). The owner keeps the ad, so no event reaches
/// an owner that is gone.
template <class Owner>
std::unique_ptr<rt::RewardedAd> makeRewardedAd(const std::string& unit, Owner& owner) {
    auto ad = std::make_unique<rt::RewardedAd>(unit);
    ad->onAdLoaded = [&owner] { owner.HandleRewardedAdLoaded(); };
    ad->onAdFailedToLoad = [&owner](std::string message) { owner.HandleRewardedAdFailedToLoad(std::move(message)); };
    ad->onAdOpening = [&owner] { owner.HandleRewardedAdOpening(); };
    ad->onAdFailedToShow = [&owner](std::string message) { owner.HandleRewardedAdFailedToShow(std::move(message)); };
    ad->onUserEarnedReward = [&owner](std::string type, double amount) {
        owner.HandleUserEarnedReward(std::move(type), amount);
    };
    ad->onAdClosed = [&owner] { owner.HandleRewardedAdClosed(); };
    return ad;
}

} // namespace Quillmoor
