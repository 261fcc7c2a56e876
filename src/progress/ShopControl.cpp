#include "progress/ShopControl.hpp"

#include "progress/ProgressKeys.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/SceneManager.hpp"

#include <algorithm>

namespace Keys = Quillmoor::ProgressKeys;

int ShopControl::moneyAmount = 0;

namespace {

struct AmmoPack {
    const Keys::IntKey* key;
    int shots;
    int limit;
};

struct SkinOffer {
    int skin;
    int price;
    const Keys::IntKey* ownedKey;
};

constexpr int kAmmoPrice = 150;
constexpr int kAdReward = 250;

// The pack names do not follow the weapon numbers: the second pack is weapon 4's.
constexpr AmmoPack kRifle1{&Keys::Wp1Ammo, 20, 60};
constexpr AmmoPack kRifle2{&Keys::Wp4Ammo, 10, 30};
constexpr AmmoPack kRifle3{&Keys::Wp3Ammo, 5, 20};

constexpr SkinOffer kSkin2{2, 600, &Keys::Skins2Bought};
constexpr SkinOffer kSkin3{3, 700, &Keys::Skins3Bought};

constexpr const char* kWornMark = "Ok";
constexpr const char* kOwnedMark = "\u2713";

bool canSell(const AmmoPack& pack, int count) {
    return ShopControl::moneyAmount >= kAmmoPrice && count < pack.limit;
}

/// Stores the balance, so a sale's debit lands in the same commit as its goods.
void storeBalance() { Keys::CoinAmount.write(ShopControl::moneyAmount); }

/// Sells one pack; lastRead is the shop's field for that weapon's count.
void sellAmmo(const AmmoPack& pack, int& lastRead) {
    // The buttons are refreshed once a frame, so a second press in the same frame, or a call bound
    // elsewhere, could otherwise pay for shots over the limit or overdraw the balance. The count
    // comes from the store, which already holds any earlier sale of this frame.
    lastRead = pack.key->read();
    if (!canSell(pack, lastRead)) return;
    // A pack that crosses the limit is cut short and still costs the full price.
    ShopControl::moneyAmount -= kAmmoPrice;
    lastRead = std::min(lastRead + pack.shots, pack.limit);
    pack.key->write(lastRead);
    storeBalance();
}

/// Sells a skin the first time and wears it from then on; owned is the shop's field for it.
void sellSkin(const SkinOffer& offer, int& owned, rt::GameObject& ownedMarker) {
    owned = offer.ownedKey->read();
    if (owned == 1) {
        Keys::SkinsSelektor.write(offer.skin);
        return;
    }
    // Like the ammunition, refused rather than overdrawn when the balance falls short.
    if (ShopControl::moneyAmount < offer.price) return;
    ShopControl::moneyAmount -= offer.price;
    Keys::SkinsSelektor.write(offer.skin);
    owned = 1;
    offer.ownedKey->write(owned);
    storeBalance();
    ownedMarker.setActive(true);
}

/// "Ok" on the worn skin; an owned skin that is not worn shows its marker with a check mark; an
/// unowned one is left as it is.
void showSkinMark(int skin, int worn, bool owned, rt::GameObject& marker, rt::Text& label) {
    if (worn == skin) {
        label.text = kWornMark;
    } else if (owned) {
        marker.setActive(true);
        label.text = kOwnedMark;
    }
}

} // namespace

void ShopControl::start() {
    rewardedAd = Quillmoor::makeRewardedAd(rt::AdService::instance().shopRewardedId(), *this);
    rewardedAd->loadAd();
    moneyAmount = Keys::CoinAmount.read();
}

void ShopControl::update() {
    if (!AdsLoad) {
        if (rewardedAd->isLoaded()) {
            Ads->interactable = true;
            AdsLoad = true;
        } else {
            Ads->interactable = false;
        }
    }
    AdsVD = Keys::AdsVD.read();

    storeBalance();
    moneyAmountText->text = std::to_string(moneyAmount);

    wp1Ammo = Keys::Wp1Ammo.read();
    AmmoText->text = std::to_string(wp1Ammo);
    buyButton1->interactable = canSell(kRifle1, wp1Ammo);
    wp4Ammo = Keys::Wp4Ammo.read();
    AmmoText2->text = std::to_string(wp4Ammo);
    buyButton2->interactable = canSell(kRifle2, wp4Ammo);
    wp3Ammo = Keys::Wp3Ammo.read();
    AmmoText3->text = std::to_string(wp3Ammo);
    buyButton3->interactable = canSell(kRifle3, wp3Ammo);

    SkinsSelektor = Keys::SkinsSelektor.read();
    Skins_2 = Keys::Skins2Bought.read();
    Skins_3 = Keys::Skins3Bought.read();
    buyButton4->interactable = SkinsSelektor == 2 || SkinsSelektor == 3;
    buyButton5->interactable =
        (SkinsSelektor == 0 || SkinsSelektor == 3) && (moneyAmount >= kSkin2.price || Skins_2 == 1);
    buyButton6->interactable =
        (SkinsSelektor == 0 || SkinsSelektor == 2) && (moneyAmount >= kSkin3.price || Skins_3 == 1);
    if (Skins_2 == 1) riflePrice5->setActive(false);
    if (Skins_3 == 1) riflePrice6->setActive(false);

    showSkinMark(0, SkinsSelektor, true, *ok_1, *OkText_1);
    showSkinMark(2, SkinsSelektor, Skins_2 == 1, *ok_2, *OkText_2);
    showSkinMark(3, SkinsSelektor, Skins_3 == 1, *ok_3, *OkText_3);
}

void ShopControl::buyRifle1() { sellAmmo(kRifle1, wp1Ammo); }

void ShopControl::buyRifle2() { sellAmmo(kRifle2, wp4Ammo); }

void ShopControl::buyRifle3() { sellAmmo(kRifle3, wp3Ammo); }

void ShopControl::Skin_1() { Keys::SkinsSelektor.write(0); }

void ShopControl::Skin_2() { sellSkin(kSkin2, Skins_2, *ok_2); }

void ShopControl::Skin_3() { sellSkin(kSkin3, Skins_3, *ok_3); }

void ShopControl::UserOptToWatchAd() {
    // Before start there is no advertisement yet, as there is none loaded after a show.
    if (!rewardedAd || !rewardedAd->isLoaded()) return;
    rewardOwed = true;
    rewardedAd->show();
}

void ShopControl::GrantAdReward() {
    moneyAmount += kAdReward;
    storeBalance();
    AdsLoad = false;
}

void ShopControl::exitShop() { rt::SceneManager::loadScene("MainMenu_Mobile"); }

void ShopControl::HandleRewardedAdLoaded() { rt::log("HandleRewardedAdLoaded event received"); }

void ShopControl::HandleRewardedAdFailedToLoad(std::string message) {
    rt::log("HandleRewardedAdFailedToLoad event received with message: " + message);
}

void ShopControl::HandleRewardedAdOpening() { rt::log("HandleRewardedAdOpening event received"); }

void ShopControl::HandleRewardedAdFailedToShow(std::string message) {
    rt::log("HandleRewardedAdFailedToShow event received with message: " + message);
    rewardOwed = false;
}

void ShopControl::HandleUserEarnedReward(std::string type, double amount) {
    rt::log("HandleRewardedAdRewarded event received for " + Quillmoor::rewardAmountText(amount) + " " + type);
    // The network's amount is only logged: the shop's reward is fixed.
    if (!rewardOwed) return;
    rewardOwed = false;
    GrantAdReward();
}

void ShopControl::HandleRewardedAdClosed() {
    rt::log("HandleRewardedAdClosed event received");
    // The ad was used up by the show: without this an ad closed unrewarded would leave the button
    // enabled with nothing to show. A reward arriving after the close is still owed.
    AdsLoad = false;
}

void ShopControl::reflect(rt::Reflect<ShopControl>& r) {
    r.field("rewardedAd", &ShopControl::rewardedAd)
        .field("moneyAmountText", &ShopControl::moneyAmountText)
        .field("wp1Ammo", &ShopControl::wp1Ammo)
        .field("AmmoText", &ShopControl::AmmoText)
        .field("buyButton1", &ShopControl::buyButton1)
        .field("wp4Ammo", &ShopControl::wp4Ammo)
        .field("AmmoText2", &ShopControl::AmmoText2)
        .field("buyButton2", &ShopControl::buyButton2)
        .field("wp3Ammo", &ShopControl::wp3Ammo)
        .field("AmmoText3", &ShopControl::AmmoText3)
        .field("buyButton3", &ShopControl::buyButton3)
        .field("SkinsSelektor", &ShopControl::SkinsSelektor)
        .field("Skins_2", &ShopControl::Skins_2)
        .field("Skins_3", &ShopControl::Skins_3)
        .field("buyButton4", &ShopControl::buyButton4)
        .field("riflePrice5", &ShopControl::riflePrice5)
        .field("buyButton5", &ShopControl::buyButton5)
        .field("riflePrice6", &ShopControl::riflePrice6)
        .field("buyButton6", &ShopControl::buyButton6)
        .field("ok_1", &ShopControl::ok_1)
        .field("ok_2", &ShopControl::ok_2)
        .field("ok_3", &ShopControl::ok_3)
        .field("Ads", &ShopControl::Ads)
        .field("AdsVD", &ShopControl::AdsVD)
        .field("OkText_1", &ShopControl::OkText_1)
        .field("OkText_2", &ShopControl::OkText_2)
        .field("OkText_3", &ShopControl::OkText_3)
        .field("AdsLoad", &ShopControl::AdsLoad)
        .field("rewardOwed", &ShopControl::rewardOwed)
        .op("buyRifle1", &ShopControl::buyRifle1)
        .op("buyRifle2", &ShopControl::buyRifle2)
        .op("buyRifle3", &ShopControl::buyRifle3)
        .op("Skin_1", &ShopControl::Skin_1)
        .op("Skin_2", &ShopControl::Skin_2)
        .op("Skin_3", &ShopControl::Skin_3)
        .op("UserOptToWatchAd", &ShopControl::UserOptToWatchAd)
        .op("GrantAdReward", &ShopControl::GrantAdReward)
        .op("exitShop", &ShopControl::exitShop)
        .op("HandleRewardedAdLoaded", &ShopControl::HandleRewardedAdLoaded)
        .op("HandleRewardedAdFailedToLoad", &ShopControl::HandleRewardedAdFailedToLoad)
        .op("HandleRewardedAdOpening", &ShopControl::HandleRewardedAdOpening)
        .op("HandleRewardedAdFailedToShow", &ShopControl::HandleRewardedAdFailedToShow)
        .op("HandleRewardedAdClosed", &ShopControl::HandleRewardedAdClosed);
}
