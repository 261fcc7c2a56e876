// The shop: ammunition packs and skins sold through the settings store (debit and goods written
// in the call that sells them), the labels and buttons it refreshes every frame, and the rewarded
// advertisement that pays 250 coins once per show, whatever order its events come in.
#include "support/GameFixture.hpp"

#include "level/NumberOfCoins_Mobile.hpp"
#include "progress/ShopControl.hpp"
#include "rt/core/Engine.hpp"
#include "rt/core/Log.hpp"
#include "rt/platform/Ads.hpp"
#include "rt/platform/SettingsStore.hpp"
#include "rt/ui/Selectable.hpp"
#include "rt/ui/Text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using StoreValues = std::vector<std::pair<std::string, int>>;

// Opens the shop on a scene built in code, calls its sale and reward operations, and compares the
// settings store, the shared balance ShopControl::moneyAmount and the widgets with the expected
// result. Most tests begin with open(), which stores the starting values and runs the first frame.
// Sales are checked before any further frame, labels and buttons after one. The advertisement
// tests use the simulated service: loadAd() waits until an advertisement is ready, and the log
// lines counted here tell which events arrived.
size_t countLines(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

/// The shop screen with every partner it names, on a fresh scene.
class Shop : public test::GameFixture {
protected:
    /// Stores the values, opens the shop and runs its first frame. The class-wide balance holds
    /// what a level's coin counter left there, which the shop must not trust.
    void open(const StoreValues& stored) {
        // Written before the scene exists, so the shop's first frame already sees them. Keys that
        // are not listed stay unset and read as their default.
        for (const auto& [key, value] : stored) rt::settings().setInt(key, value);
        ShopControl::moneyAmount = 9999;

        auto built = std::make_unique<rt::Scene>("ShopScene", -1);
        rt::GameObject* root = built->createObject("Shop");
        shop = root->addComponent<ShopControl>();
        shop->moneyAmountText = text(*built, "Money");
        shop->AmmoText = text(*built, "Ammo1");
        shop->AmmoText2 = text(*built, "Ammo4");
        shop->AmmoText3 = text(*built, "Ammo3");
        shop->buyButton1 = button(*built, "Buy1");
        shop->buyButton2 = button(*built, "Buy2");
        shop->buyButton3 = button(*built, "Buy3");
        shop->buyButton4 = button(*built, "Buy4");
        shop->buyButton5 = button(*built, "Buy5");
        shop->buyButton6 = button(*built, "Buy6");
        shop->Ads = button(*built, "Ads");
        // Price tags start visible and the owned markers start hidden, as for skins not yet
        // bought, so that a purchase visibly changes both.
        shop->riflePrice5 = marker(*built, "Price5", true);
        shop->riflePrice6 = marker(*built, "Price6", true);
        shop->ok_1 = marker(*built, "Ok1", false);
        shop->ok_2 = marker(*built, "Ok2", false);
        shop->ok_3 = marker(*built, "Ok3", false);
        shop->OkText_1 = text(*built, "OkText1");
        shop->OkText_2 = text(*built, "OkText2");
        shop->OkText_3 = text(*built, "OkText3");
        // The shop's fields are filled in before the engine gets the scene, so its first frame
        // finds all the partners named above.
        rt::Engine::instance().setScene(std::move(built));
        frames(1);
    }

    rt::Text* text(rt::Scene& s, const std::string& name) {
        // The value of the assignment is the new pointer, so one statement files the widget under
        // its name for the checks and hands it to the shop.
        return texts[name] = s.createObject(name)->addComponent<rt::Text>();
    }
    rt::Button* button(rt::Scene& s, const std::string& name) {
        return buttons[name] = s.createObject(name)->addComponent<rt::Button>();
    }
    rt::GameObject* marker(rt::Scene& s, const std::string& name, bool active) {
        rt::GameObject* o = s.createObject(name);
        o->setActive(active);
        return objects[name] = o;
    }

    /// Runs frames until the shop's advertisement has loaded and enabled its button.
    void loadAd() {
        // Gives up after ten frames, so an advertisement that never loads fails the test instead
        // of hanging it. The failed assertion ends only this helper.
        ASSERT_TRUE(framesUntil([&] { return shop->AdsLoad; }, 10));
        ASSERT_TRUE(buttons["Ads"]->interactable);
    }

    // An unset key reads as 0. Refused sales rely on that: with 599 coins "skins_2" is never
    // written and is still expected to be 0.
    static int stored(const std::string& key) { return rt::settings().getInt(key); }

    ShopControl* shop = nullptr;
    std::map<std::string, rt::Text*> texts;
    std::map<std::string, rt::Button*> buttons;
    std::map<std::string, rt::GameObject*> objects;
};

// The operations the table calls, as plain functions: GCC's alignment check misreads calls through
// a table of member-function pointers.
void callBuyRifle1(ShopControl& shop) { shop.buyRifle1(); }
void callBuyRifle2(ShopControl& shop) { shop.buyRifle2(); }
void callBuyRifle3(ShopControl& shop) { shop.buyRifle3(); }
void callSkin1(ShopControl& shop) { shop.Skin_1(); }
void callSkin2(ShopControl& shop) { shop.Skin_2(); }
void callSkin3(ShopControl& shop) { shop.Skin_3(); }

// One row of the sales table. The first pair in the list of values after the sale has to be
// "CoinAmount", because the test also compares it with the shared balance.
struct Sale {
    const char* name;
    void (*operation)(ShopControl&);
    /// The button whose rule offers this sale.
    const char* button;
    StoreValues before;
    // Whether the button is interactable after the first frame. The operation is called either
    // way, so a row with false describes a refusal.
    bool offered;
    /// The store right after the call, before any further frame.
    StoreValues after;
};

void PrintTo(const Sale& sale, std::ostream* out) { *out << sale.name; }

class ShopSale : public Shop, public ::testing::WithParamInterface<Sale> {};

TEST_P(ShopSale, IsStoredInTheCallThatMakesIt) {
    const Sale& sale = GetParam();
    open(sale.before);
    // Read before the sale, so it reflects the stored starting values as the first frame of open()
    // saw them.
    EXPECT_EQ(buttons[sale.button]->interactable, sale.offered);

    // Called directly, past the button. A sale that is not offered must be refused by the
    // operation itself and leave coins and goods as they were.
    sale.operation(*shop);
    for (const auto& [key, value] : sale.after) EXPECT_EQ(stored(key), value) << key;
    // The shared balance has to match in the same call, and this also shows that the 9999 planted
    // by open() is gone.
    EXPECT_EQ(ShopControl::moneyAmount, sale.after.front().second);
}

// Each pack costs 150 coins: 20 rounds up to 60 for rifle 1, 10 up to 30 for rifle 2, 5 up to 20
// for rifle 3. A pack cut short costs the full price: with 300 coins and 50 rounds, rifle 1 ends
// at 150 coins and 60 rounds. The second skin costs 600 and the third 700, once; an owned skin is
// worn for nothing. The rows with 149, 599 and 699 coins sit one coin below a price.
INSTANTIATE_TEST_SUITE_P(
    Table, ShopSale,
    ::testing::Values(
        Sale{"Rifle1Pack", callBuyRifle1, "Buy1", {{"CoinAmount", 200}, {"wp1Ammo", 30}}, true,
             {{"CoinAmount", 50}, {"wp1Ammo", 50}}},
        Sale{"Rifle1CutShortAtItsLimit", callBuyRifle1, "Buy1", {{"CoinAmount", 300}, {"wp1Ammo", 50}}, true,
             {{"CoinAmount", 150}, {"wp1Ammo", 60}}},
        Sale{"Rifle1AtItsLimit", callBuyRifle1, "Buy1", {{"CoinAmount", 1000}, {"wp1Ammo", 60}}, false,
             {{"CoinAmount", 1000}, {"wp1Ammo", 60}}},
        Sale{"Rifle1TooFewCoins", callBuyRifle1, "Buy1", {{"CoinAmount", 149}, {"wp1Ammo", 0}}, false,
             {{"CoinAmount", 149}, {"wp1Ammo", 0}}},
        Sale{"Rifle2SellsWeapon4", callBuyRifle2, "Buy2",
             {{"CoinAmount", 150}, {"wp4Ammo", 10}, {"wp2Ammo", 5}}, true,
             {{"CoinAmount", 0}, {"wp4Ammo", 20}, {"wp2Ammo", 5}}},
        Sale{"Rifle2CutShortAtItsLimit", callBuyRifle2, "Buy2", {{"CoinAmount", 150}, {"wp4Ammo", 25}}, true,
             {{"CoinAmount", 0}, {"wp4Ammo", 30}}},
        Sale{"Rifle2AtItsLimit", callBuyRifle2, "Buy2", {{"CoinAmount", 500}, {"wp4Ammo", 30}}, false,
             {{"CoinAmount", 500}, {"wp4Ammo", 30}}},
        Sale{"Rifle2TooFewCoins", callBuyRifle2, "Buy2", {{"CoinAmount", 149}, {"wp4Ammo", 0}}, false,
             {{"CoinAmount", 149}, {"wp4Ammo", 0}}},
        Sale{"Rifle3SellsWeapon3", callBuyRifle3, "Buy3", {{"CoinAmount", 160}, {"wp3Ammo", 0}}, true,
             {{"CoinAmount", 10}, {"wp3Ammo", 5}, {"wp4Ammo", 0}}},
        Sale{"Rifle3CutShortAtItsLimit", callBuyRifle3, "Buy3", {{"CoinAmount", 150}, {"wp3Ammo", 18}}, true,
             {{"CoinAmount", 0}, {"wp3Ammo", 20}}},
        Sale{"Rifle3AtItsLimit", callBuyRifle3, "Buy3", {{"CoinAmount", 150}, {"wp3Ammo", 20}}, false,
             {{"CoinAmount", 150}, {"wp3Ammo", 20}}},
        Sale{"Rifle3TooFewCoins", callBuyRifle3, "Buy3", {{"CoinAmount", 149}, {"wp3Ammo", 0}}, false,
             {{"CoinAmount", 149}, {"wp3Ammo", 0}}},
        Sale{"Skin1IsFree", callSkin1, "Buy4", {{"CoinAmount", 0}, {"skinsSelektor", 3}, {"skins_3", 1}}, true,
             {{"CoinAmount", 0}, {"skinsSelektor", 0}, {"skins_3", 1}}},
        Sale{"Skin2BoughtTheFirstTime", callSkin2, "Buy5", {{"CoinAmount", 650}}, true,
             {{"CoinAmount", 50}, {"skinsSelektor", 2}, {"skins_2", 1}}},
        Sale{"Skin2TooFewCoins", callSkin2, "Buy5", {{"CoinAmount", 599}}, false,
             {{"CoinAmount", 599}, {"skinsSelektor", 0}, {"skins_2", 0}}},
        Sale{"Skin2OwnedIsWornForFree", callSkin2, "Buy5", {{"CoinAmount", 0}, {"skins_2", 1}}, true,
             {{"CoinAmount", 0}, {"skinsSelektor", 2}, {"skins_2", 1}}},
        Sale{"Skin3BoughtTheFirstTime", callSkin3, "Buy6",
             {{"CoinAmount", 700}, {"skinsSelektor", 2}, {"skins_2", 1}}, true,
             {{"CoinAmount", 0}, {"skinsSelektor", 3}, {"skins_3", 1}, {"skins_2", 1}}},
        Sale{"Skin3TooFewCoins", callSkin3, "Buy6", {{"CoinAmount", 699}}, false,
             {{"CoinAmount", 699}, {"skinsSelektor", 0}, {"skins_3", 0}}},
        Sale{"Skin3OwnedIsWornForFree", callSkin3, "Buy6", {{"CoinAmount", 0}, {"skins_3", 1}}, true,
             {{"CoinAmount", 0}, {"skinsSelektor", 3}, {"skins_3", 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Shop, TwoPressesInOneFrameSellOnlyUpToTheLimit) {
    // The first press takes the ammunition from 40 to 60 and the coins from 1000 to 850. The other
    // two find the limit reached and must take nothing, although no frame has run to disable the
    // button.
    open({{"CoinAmount", 1000}, {"wp1Ammo", 40}});
    shop->buyRifle1();
    shop->buyRifle1();
    shop->buyRifle1();
    EXPECT_EQ(stored("wp1Ammo"), 60);
    EXPECT_EQ(stored("CoinAmount"), 850) << "only the pack that reached the limit is paid for";
    // 850 less 600 leaves 250. The second call finds the skin owned and only wears it again.
    shop->Skin_2();
    shop->Skin_2();
    EXPECT_EQ(stored("CoinAmount"), 250) << "the second skin is paid for once";
}

TEST_F(Shop, LabelsMarksAndButtonsFollowTheStoreEachFrame) {
    // Three different ammunition counts, so that a label tied to the wrong weapon would show. The
    // 650 coins lie between the two skin prices, 600 and 700.
    open({{"CoinAmount", 650}, {"wp1Ammo", 7}, {"wp4Ammo", 8}, {"wp3Ammo", 9}});
    EXPECT_EQ(texts["Money"]->text, "650");
    EXPECT_EQ(texts["Ammo1"]->text, "7");
    EXPECT_EQ(texts["Ammo4"]->text, "8");
    EXPECT_EQ(texts["Ammo3"]->text, "9");
    EXPECT_EQ(texts["OkText1"]->text, "Ok") << "a fresh store wears the first skin";
    // The first skin's marker is still off here and comes on further down, once the second skin is
    // worn.
    EXPECT_FALSE(objects["Ok1"]->activeSelf());
    // The skin being worn cannot be chosen again, even though it is free.
    EXPECT_FALSE(buttons["Buy4"]->interactable);
    EXPECT_TRUE(buttons["Buy5"]->interactable);
    EXPECT_FALSE(buttons["Buy6"]->interactable) << "700 coins needed";

    shop->Skin_2();
    // The only widget checked before a frame runs; the labels, price tags and buttons are
    // refreshed in the frame that follows.
    EXPECT_TRUE(objects["Ok2"]->activeSelf()) << "the owned marker shows at once";
    frames(1);
    EXPECT_EQ(texts["Money"]->text, "50");
    EXPECT_EQ(texts["OkText2"]->text, "Ok");
    // An owned skin that is not worn shows the tick, the worn one shows "Ok".
    EXPECT_EQ(texts["OkText1"]->text, "\u2713");
    EXPECT_TRUE(objects["Ok1"]->activeSelf());
    // The price tag goes once its skin is owned; the third skin is unsold, so its tag stays.
    EXPECT_FALSE(objects["Price5"]->activeSelf());
    EXPECT_TRUE(objects["Price6"]->activeSelf());
    EXPECT_TRUE(buttons["Buy4"]->interactable);
    EXPECT_FALSE(buttons["Buy5"]->interactable) << "worn already";
    EXPECT_FALSE(buttons["Buy1"]->interactable) << "50 coins buy no pack";

    shop->Skin_1();
    frames(1);
    EXPECT_EQ(texts["OkText1"]->text, "Ok");
    EXPECT_EQ(texts["OkText2"]->text, "\u2713");
    // With 50 coins left the price of 600 is out of reach, so the button can only be on because
    // the skin is owned.
    EXPECT_TRUE(buttons["Buy5"]->interactable) << "owned, so free to wear again";
    EXPECT_EQ(texts["OkText3"]->text, "") << "an unowned skin keeps its label";
    EXPECT_FALSE(objects["Ok3"]->activeSelf());
}

TEST_F(Shop, TheSimulatedAdvertisementPaysItsFixedRewardOnce) {
    rt::AdConfig config = rt::AdService::instance().config();
    // Unlike the shop's own 250 on purpose: a payment based on the reported amount would not bring
    // 100 to 350.
    config.rewardAmount = 7.5;
    rt::AdService::instance().setConfig(config);
    open({{"CoinAmount", 100}});
    loadAd();
    // Drops the lines written while loading, so the counts below cover only the show.
    rt::takeLogLines();

    shop->UserOptToWatchAd();
    // Enough frames for the simulated show to open, report its reward and close.
    frames(10);
    // Taking the lines empties the log, so they are kept for three counts. The call further down
    // then sees only what the second attempt wrote.
    const auto lines = rt::takeLogLines();
    EXPECT_EQ(countLines(lines, "HandleRewardedAdOpening event received"), 1u);
    EXPECT_EQ(countLines(lines, "HandleRewardedAdRewarded event received for 7.5 coins"), 1u);
    EXPECT_EQ(countLines(lines, "HandleRewardedAdClosed event received"), 1u);
    EXPECT_EQ(stored("CoinAmount"), 350) << "250 whatever the network reports";
    EXPECT_EQ(texts["Money"]->text, "350");
    EXPECT_FALSE(buttons["Ads"]->interactable) << "one advertisement per visit";

    // The button is off by now, so the operation is called directly: without a loaded
    // advertisement it must open nothing and pay nothing.
    shop->UserOptToWatchAd();
    frames(10);
    EXPECT_EQ(countLines(rt::takeLogLines(), "HandleRewardedAdOpening event received"), 0u);
    EXPECT_EQ(stored("CoinAmount"), 350);
}

TEST_F(Shop, AnAdvertisementThatFailsToLoadLeavesItsButtonOff) {
    rt::AdConfig config = rt::AdService::instance().config();
    // Makes the simulated load fail with the message set next, which the shop is expected to
    // repeat in its log line.
    config.fill = false;
    config.failureMessage = "Nothing to show";
    rt::AdService::instance().setConfig(config);
    open({{"CoinAmount", 100}});
    frames(5);
    EXPECT_EQ(countLines(rt::takeLogLines(),
                         "HandleRewardedAdFailedToLoad event received with message: Nothing to show"),
              1u);
    EXPECT_FALSE(buttons["Ads"]->interactable);
    // Asks for the show although nothing was loaded; no opening may be logged and the 100 coins
    // must stay.
    shop->UserOptToWatchAd();
    frames(5);
    EXPECT_EQ(countLines(rt::takeLogLines(), "HandleRewardedAdOpening event received"), 0u);
    EXPECT_EQ(stored("CoinAmount"), 100);
}

enum class AdEvent { Earned, Closed };

// A sequence of events within one show and the total it should pay, however often the reward is
// reported.
struct EventOrder {
    const char* name;
    std::vector<AdEvent> events;
    int paid;
};

void PrintTo(const EventOrder& order, std::ostream* out) { *out << order.name; }

class ShopReward : public Shop, public ::testing::WithParamInterface<EventOrder> {};

// The network's events are delivered here by hand, right after a real show, so their order and
// repetition are the test's; no frame runs after the show, so the simulation adds none of its own.
TEST_P(ShopReward, PaysOncePerShowInAnyOrder) {
    open({{"CoinAmount", 100}});
    loadAd();
    shop->UserOptToWatchAd();
    for (const AdEvent event : GetParam().events) {
        if (event == AdEvent::Earned) {
            // Reports an amount of 1, while the expected payment is 250: the shop ignores what it
            // is told here.
            shop->HandleUserEarnedReward("coins", 1.0);
        } else {
            shop->HandleRewardedAdClosed();
        }
    }
    EXPECT_EQ(stored("CoinAmount"), 100 + GetParam().paid) << "stored in the handler that pays";
    EXPECT_EQ(ShopControl::moneyAmount, 100 + GetParam().paid);
    EXPECT_FALSE(shop->AdsLoad) << "the shown advertisement is used up";
}

// Earning twice must end at 350 coins, not 600. Closing before earning must still pay, since the
// reward may arrive late, and closing alone leaves the balance at 100.
INSTANTIATE_TEST_SUITE_P(Orders, ShopReward,
                         ::testing::Values(
                             EventOrder{"EarnedThenClosed", {AdEvent::Earned, AdEvent::Closed}, 250},
                             EventOrder{"ClosedThenEarned", {AdEvent::Closed, AdEvent::Earned}, 250},
                             EventOrder{"EarnedTwice", {AdEvent::Earned, AdEvent::Earned, AdEvent::Closed}, 250},
                             EventOrder{"EarnedAgainAfterClosing", {AdEvent::Earned, AdEvent::Closed, AdEvent::Earned}, 250},
                             EventOrder{"ClosedWithoutEarning", {AdEvent::Closed}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Shop, TheRewardOperationPaysWithoutAnAdvertisement) {
    open({{"CoinAmount", 10}});
    // Loaded first so that AdsLoad is true beforehand; the check at the end then shows that the
    // reward operation clears it.
    loadAd();
    shop->GrantAdReward();
    // 10 plus the fixed 250, stored within the call and without a show.
    EXPECT_EQ(stored("CoinAmount"), 260);
    EXPECT_FALSE(shop->AdsLoad);
}

TEST_F(Shop, LeavingLoadsTheMainMenu) {
    open({});
    // Clears the log, so a refusal counted below belongs to this request.
    rt::takeLogLines();
    shop->exitShop();
    // The scene change, or its refusal, is looked for only after this frame.
    frames(1);
    // Until the main menu is in the build list, the refused request names it in the log.
    const bool loaded = rt::Engine::instance().scene().name() == "MainMenu_Mobile";
    EXPECT_TRUE(loaded ||
                countLines(rt::takeLogLines(), "load scene: 'MainMenu_Mobile' is not in the build list") == 1u);
}

// No shop is in this scene. The level's counter alone loads the stored 40 into the shared static
// balance, and after AddPoints(5) and one more frame it must have carried the 45 there too.
TEST_F(Shop, ALevelsCoinCounterCarriesItsCountIntoTheBalance) {
    rt::settings().setInt("CoinAmount", 40);
    auto built = std::make_unique<rt::Scene>("Level", 1);
    rt::GameObject* counter = built->createObject("Coins");
    counter->addComponent<rt::Text>();
    counter->addComponent<Quillmoor::NumberOfCoins_Mobile>();
    rt::Engine::instance().setScene(std::move(built));
    frames(1);
    EXPECT_EQ(ShopControl::moneyAmount, 40);
    Quillmoor::NumberOfCoins_Mobile::AddPoints(5);
    frames(1);
    EXPECT_EQ(ShopControl::moneyAmount, 45);
}

} // namespace
