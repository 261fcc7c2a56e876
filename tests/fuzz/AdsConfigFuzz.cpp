// The advertisement settings (config/ads.json): any bytes give settings (defaults where faulty),
// never a crash; an ad is then loaded and shown under them.
#include "FuzzSupport.hpp"

#include "rt/platform/Ads.hpp"
#include "rt/platform/Application.hpp"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& folder = fuzz::content(QUILLMOOR_FUZZ_CONTENT "/content");
    fuzz::writeContent("config/ads.json", data, size);
    rt::AdService& ads = rt::AdService::instance();
    ads.reset();
    ads.setHeadless(true, 1);
    ads.configure(folder + "/config/ads.json");
    // Whatever the file says, the address the game would open is one it may open.
    if (!rt::Application::isOpenableUrl(ads.storeUrl())) std::abort();
    rt::RewardedAd ad(ads.shopRewardedId());
    ad.onAdLoaded = [&ad] { ad.show(); };
    ad.loadAd();
    for (int i = 0; i < 4; ++i) ads.update(1.0f / 60.0f);
    (void)ads.overlayTitle();
    ads.reset();
    fuzz::play(nullptr);
    return 0;
}
