#pragma once
/// The shop screen: ammunition packs for weapons 1, 4 and 3, the two extra skins and the choice of
/// skin, paid from the coin balance, and 250 coins for watching a rewarded advertisement. Every
/// label and button is refreshed from the settings store each frame; every sale and reward is
/// written to the store in the call that makes it, debit and goods together.
#include "level/AdFields.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/ui/Selectable.hpp"
#include "rt/ui/Text.hpp"

#include <memory>
#include <string>

class ShopControl : public rt::Component {
private:
    /// The shop's rewarded advertisement, made and loaded once on start.
    std::unique_ptr<rt::RewardedAd> rewardedAd;

public:
    rt::Ref<rt::Text> moneyAmountText;
    /// The coin balance. A level's coin counter copies its count here while the level runs; the
    /// shop takes the stored balance on start.
    static int moneyAmount;

private:
    /// Weapon 1's ammunition as last read.
    int wp1Ammo = 0;

public:
    rt::Ref<rt::Text> AmmoText;
    /// Buys a pack for weapon 1.
    rt::Ref<rt::Button> buyButton1;

private:
    /// Weapon 4's ammunition as last read.
    int wp4Ammo = 0;

public:
    rt::Ref<rt::Text> AmmoText2;
    /// Buys a pack for weapon 4.
    rt::Ref<rt::Button> buyButton2;

private:
    /// Weapon 3's ammunition as last read.
    int wp3Ammo = 0;

public:
    rt::Ref<rt::Text> AmmoText3;
    /// Buys a pack for weapon 3.
    rt::Ref<rt::Button> buyButton3;
    /// The worn skin as last read (0, 2 or 3).
    int SkinsSelektor = 0;
    /// 1 when the second / third skin is owned, as last read.
    int Skins_2 = 0;
    int Skins_3 = 0;
    /// Wears the first skin.
    rt::Ref<rt::Button> buyButton4;
    /// Price tag of the second skin, hidden once it is owned.
    rt::Ref<rt::GameObject> riflePrice5;
    /// Buys or wears the second skin.
    rt::Ref<rt::Button> buyButton5;
    rt::Ref<rt::GameObject> riflePrice6;
    rt::Ref<rt::Button> buyButton6;
    /// Owned markers of skins 1, 2 and 3.
    rt::Ref<rt::GameObject> ok_1;
    rt::Ref<rt::GameObject> ok_2;
    rt::Ref<rt::GameObject> ok_3;
    /// Shows the rewarded advertisement.
    rt::Ref<rt::Button> Ads;
    /// The store's "AdsVD" as read this frame.
    int AdsVD = 0;
    /// Labels of the owned markers: "Ok" on the worn skin, a check mark on an owned one.
    rt::Ref<rt::Text> OkText_1;
    rt::Ref<rt::Text> OkText_2;
    rt::Ref<rt::Text> OkText_3;
    /// The Ads button has been enabled for a loaded advertisement; cleared by a reward and when
    /// the advertisement closes.
    bool AdsLoad = false;

private:
    /// An advertisement was shown whose reward has not been granted yet. The network's earned
    /// and closed events may come in either order, and earned may repeat: only the first
    /// earned event of a show pays.
    bool rewardOwed = false;

public:
    void start() override;
    void update() override;

    /// Weapon 1: 150 coins for 20 shots, up to 60.
    void buyRifle1();
    /// Weapon 4: 150 coins for 10 shots, up to 30.
    void buyRifle2();
    /// Weapon 3: 150 coins for 5 shots, up to 20.
    void buyRifle3();
    /// Wears the first skin.
    void Skin_1();
    /// Wears the second skin, buying it for 600 coins the first time.
    void Skin_2();
    /// Wears the third skin, buying it for 700 coins the first time.
    void Skin_3();
    /// Shows the advertisement if one has loaded.
    void UserOptToWatchAd();
    /// Adds the advertisement's 250 coins without showing one.
    void GrantAdReward();
    void exitShop();

    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(std::string message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(std::string message);
    void HandleUserEarnedReward(std::string type, double amount);
    void HandleRewardedAdClosed();

    static void reflect(rt::Reflect<ShopControl>& r);
};
