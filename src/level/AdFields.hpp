#pragma once
/// Dump support for the advertisements components own: a dump shows the ad unit and whether
/// an ad is loaded; level data cannot set one (only null, the state before start, is accepted).
#include "rt/core/Reflect.hpp"
#include "rt/platform/Ads.hpp"

#include <memory>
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
