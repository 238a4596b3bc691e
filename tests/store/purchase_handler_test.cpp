// Buying with coins and keys: the price check, what is paid and unlocked, what the missions hear, what the
// not-enough popup says, and that a purchase reaches the save file whole.
#include "store/purchase_handler.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "catalogues/character_themes.h"
#include "catalogues/characters.h"
#include "catalogues/helmet_themes.h"
#include "catalogues/helmets.h"
#include "catalogues/tasks_data.h"
#include "catalogues/upgrades.h"
#include "core/strings.h"
#include "platform/application.h"
#include "platform/resources.h"
#include "profile/player_info.h"
#include "progression/tasks_manager.h"
#include "store/in_app_data.h"
#include "tests/profile/memory_file_system.h"
#include "tests/support/expect_log.h"

namespace {
using CT = Characters::CharacterType;

// Makes purchases through the store singletons against loaded catalogues and a profile kept in an
// in-memory file system, then checks results, balances, ownership, mission reports, popups and
// saved files. Each test begins from SetUp, which loads the catalogues, swaps in spending tasks
// and hooks the not-enough popup into a list. The table tests call Fresh at the top of each row,
// because the catalogues, the profile, the handler and the missions are process-wide and would
// otherwise carry one row's effects into the next. Balances and ownership are therefore set after
// Fresh, never before it.
class PurchaseHandlerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Application::SetPersistentDataPath("/save");
        ASSERT_TRUE(Characters::LoadFile());
        ASSERT_TRUE(CharacterThemes::LoadFile());
        ASSERT_TRUE(Helmets::Load());
        ASSERT_TRUE(HelmetThemes::Load());
        Upgrades::LoadFile();
        Strings::Load("english");
        // With background saving off, a save is in fs.files by the time the purchase returns. The
        // save test compares the file map straight after buying, without waiting for a writer
        // thread.
        PlayerInfo::SetSavesInBackground(false);
        PlayerInfo::ResetInstance();
        TasksManager::ResetInstance();
        // Three spending tasks far from done, so that every report shows as progress.
        TaskTemplate spend;
        spend.taskTarget = TaskTarget::SpendCoin;
        TaskTemplate keys;
        keys.taskTarget = TaskTarget::SpendKeys;
        TasksData::taskTemplates =
            std::map<TaskType, TaskTemplate>{{TaskType::SpendCoin, spend}, {TaskType::SpendKeys, keys}};
        // Each target is 1,000,000 coins, so a single purchase such as a 2,500 coin skip moves a
        // task's progress without finishing it. A finished task could be replaced, and its
        // progress could no longer be read.
        const TaskSet set = {Task(TaskType::SpendCoin, 1000000), Task(TaskType::SpendCoin, 1000000),
                             Task(TaskType::SpendCoin, 1000000)};
        // The same set fills both lists, so the three active tasks are alike whichever list they
        // are drawn from.
        TasksData::singleuseTasks = std::vector<TaskSet>{set};
        TasksData::repeatableTasks = std::vector<TaskSet>{set};
        // Targets() reads what is recorded here. The instance was reset above, so recording has to
        // be switched on again in every SetUp, after the task lists are filled.
        TasksManager::Instance().SetRecording(true);
        // The callback is static and captures this fixture, so it must not outlive it; TearDown
        // clears it.
        PurchaseHandler::showNotEnoughPopup = [this](int cost, bool keys) { popups.push_back({cost, keys}); };
    }
    // Everything undone here is static and would leak into the next test: the callback points into
    // this fixture, and the task lists are not the catalogue's own. Background saving is switched
    // back on last of all but the strings, once the profile instance has been reset.
    void TearDown() override {
        PurchaseHandler::showNotEnoughPopup = {};
        TasksData::taskTemplates = std::nullopt;
        TasksData::singleuseTasks = {};
        TasksData::repeatableTasks = {};
        TasksManager::ResetInstance();
        PlayerInfo::ResetInstance();
        PlayerInfo::SetSavesInBackground(true);
        Strings::Reset();
    }
    // A new session on an empty disk, for the next case of a table.
    void Fresh() {
        TearDown();
        // The disk is emptied after the old instances are dropped and before SetUp, so nothing the
        // last session wrote can be loaded by the new profile.
        fs.files.clear();
        popups.clear();
        // The handler's totals and the popup data live in these singletons. The tables expect
        // counts for one purchase only, so both start again with each row.
        PurchaseHandler::ResetInstance();
        InAppManager::ResetInstance();
        SetUp();
    }
    static PlayerInfo& Profile() { return PlayerInfo::Instance(); }
    // Returns the reported targets in the order they came. Tests compare the whole vector, so an
    // extra, missing or reordered report fails.
    static std::vector<TaskTarget> Targets() {
        std::vector<TaskTarget> out;
        for (const TasksManager::Report& r : TasksManager::Instance().reports()) out.push_back(r.target);
        return out;
    }
    // Drops the instances but leaves fs alone, so the next profile can only know what was saved. A
    // reference taken from Profile() before this call must not be used after it.
    static void Reload() {
        TasksManager::ResetInstance();
        PlayerInfo::ResetInstance();
    }
    // The arguments of one popup call. The cost is the full price, not the shortfall: with 1 key
    // held and 4 needed it is 4, while the popup's text speaks of 3.
    struct Popup {
        int cost;
        bool keys;
    };
    std::vector<Popup> popups;
    MemoryFileSystem fs;
    // Built from fs and so declared after it: members are destroyed in reverse order, which ends
    // this scope while fs still exists.
    ScopedFileSystem scoped{fs};
};

// Vela costs 25,000 coins, sorel 90 keys, bexa is unlocked with symbols; marlo's first outfit costs 8,000
// coins and his second 60 keys; the flypack's first tier 1,000 coins.
TEST_F(PurchaseHandlerTest, ThePriceCheckPaysExactlyWhatIsOwedOrOpensThePopupWithTheShortfall) {
    enum class Kind { Character, Upgrade };
    // One purchase with the balances before and after it. Theme 0 is the character itself and
    // higher numbers are outfits; upgrade rows ignore both character and theme and always buy the
    // flypack.
    struct Case {
        const char* what;
        Kind kind;
        CT character;
        int theme;
        int coins, keys;
        PurchaseResult result;
        int coinsLeft, keysLeft;
        const char* popupText;  // empty: no popup
    };
    // Rows sit on both sides of each price. With 24,999 coins against 25,000 the purchase is
    // refused, both balances stay, and the text asks for 1 more coin. The 500 keys in that row,
    // like the 99,999 coins beside 89 keys, show that one currency never makes up for the other.
    const Case cases[] = {
        {"coins, exactly the price", Kind::Character, CT::vela, 0, 25000, 7, PurchaseResult::Success, 0, 7,
         ""},
        {"coins, more than the price", Kind::Character, CT::vela, 0, 30000, 0, PurchaseResult::Success, 5000,
         0, ""},
        {"coins, one short", Kind::Character, CT::vela, 0, 24999, 500, PurchaseResult::NotEnough, 24999, 500,
         "You need 1 more coin."},
        {"coins, two short", Kind::Character, CT::vela, 0, 24998, 0, PurchaseResult::NotEnough, 24998, 0,
         "You need 2 more coins."},
        {"keys, exactly the price", Kind::Character, CT::sorel, 0, 100, 90, PurchaseResult::Success, 100, 0,
         ""},
        {"keys, one short", Kind::Character, CT::sorel, 0, 99999, 89, PurchaseResult::NotEnough, 99999, 89,
         "You need 1 more key."},
        {"keys, two short", Kind::Character, CT::sorel, 0, 0, 88, PurchaseResult::NotEnough, 0, 88,
         "You need 2 more keys."},
        {"outfit in keys", Kind::Character, CT::marlo, 2, 0, 61, PurchaseResult::Success, 0, 1, ""},
        {"outfit in coins", Kind::Character, CT::marlo, 1, 8000, 0, PurchaseResult::Success, 0, 0, ""},
        {"symbols are not sold", Kind::Character, CT::bexa, 0, 99999, 999, PurchaseResult::NotForSale, 99999,
         999, ""},
        {"upgrade, exactly the price", Kind::Upgrade, CT::none, 0, 1000, 3, PurchaseResult::Success, 0, 3,
         ""},
        {"upgrade, one short", Kind::Upgrade, CT::none, 0, 999, 3, PurchaseResult::NotEnough, 999, 3,
         "You need 1 more coin."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Profile().amountOfCoins = c.coins;
        Profile().amountOfKeys = c.keys;
        PurchaseHandler& shop = PurchaseHandler::Instance();
        const PurchaseResult r = c.kind == Kind::Character ? shop.PurchaseCharacter(c.character, c.theme)
                                                           : shop.PurchaseUpgrade(PropType::flypack);
        EXPECT_EQ(r, c.result);
        EXPECT_EQ(Profile().GetAmountOfCoins(), c.coinsLeft);
        EXPECT_EQ(Profile().GetAmountOfKeys(), c.keysLeft);
        // Only a success counts, and the spent totals must match what left the balance: 30,000
        // coins with 5,000 left gives 25,000, and a refusal gives 0.
        EXPECT_EQ(shop.purchasesMade, r == PurchaseResult::Success ? 1 : 0);
        EXPECT_EQ(shop.coinsSpent, c.coins - c.coinsLeft);
        EXPECT_EQ(shop.keysSpent, c.keys - c.keysLeft);
        const InAppManagerPopupData* data = InAppManager::Instance().GetPopupData();
        // An empty text covers both successes and items that are not sold: neither may open the
        // popup or even prepare its data.
        if (std::string(c.popupText).empty()) {
            EXPECT_TRUE(popups.empty());
            EXPECT_EQ(data, nullptr);
        } else {
            ASSERT_EQ(popups.size(), 1u);
            ASSERT_NE(data, nullptr);
            // The full stop in the expected text matters: "1 more coin." is not found in "1 more
            // coins.", so a wrong plural fails.
            EXPECT_NE(data->popupDescription.find(c.popupText), std::string::npos) << data->popupDescription;
            EXPECT_EQ(popups[0].keys, !data->isCoinsPack);
            EXPECT_EQ(data->popupTitle, popups[0].keys ? "Not Enough Keys" : "Not Enough Coins");
        }
        // Owning a character and owning an outfit are stored separately: the first is a complete
        // symbol collection, the second an unlocked theme. Refused rows must leave either one
        // unowned.
        if (c.kind == Kind::Character && c.theme == 0) {
            EXPECT_EQ(Profile().IsCollectionComplete(c.character), c.result == PurchaseResult::Success);
        } else if (c.kind == Kind::Character) {
            EXPECT_EQ(Profile().IsThemeUnlockedForCharacter(c.character, c.theme),
                      c.result == PurchaseResult::Success);
        }
    }
}

// A price below 1 would pass any balance check and then add coins when it is taken away.
TEST_F(PurchaseHandlerTest, APurchaseWithoutAValidPriceFailsAndPaysNothing) {
    // The shipped catalogue's record `name` of `member` with its `field` changed.
    auto changed = [](std::string_view resource, const char* member, const char* field,
                      nlohmann::json value) {
        nlohmann::json catalogue = nlohmann::json::parse(*Resources::LoadText(resource));
        // Each catalogue member is itself JSON text held in a string. The record is therefore
        // parsed a second time here and dumped back to a string before the whole catalogue is
        // dumped.
        nlohmann::json record = nlohmann::json::parse(catalogue[member].get<std::string>());
        record[field] = std::move(value);
        catalogue[member] = record.dump();
        return catalogue.dump();
    };
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::function<PurchaseResult()> buy;
    };
    const Case cases[] = {
        {"a free upgrade",
         [&] { Upgrades::LoadFromText(changed(Upgrades::kResource, "skiptask1", "pricesRaw", "0")); },
         [] { return PurchaseHandler::Instance().PurchaseUpgrade(PropType::skiptask1); }},
        {"every tier bought",
         [] {
             // A new profile stands on tier 0, so numberOfTiers - 1 steps reach the last one. With
             // 5 tiers, 4 steps lead to tier 4, and no further tier is left to have a price.
             for (int i = 0; i < Upgrades::Find(PropType::flypack)->numberOfTiers - 1; ++i)
                 Profile().IncreasePowerupTier(PropType::flypack);
         },
         [] { return PurchaseHandler::Instance().PurchaseUpgrade(PropType::flypack); }},
        {"a negative character price",
         [&] {
             // With 100 coins, a price of -500 would pass a plain balance check and leave 100 +
             // 500 = 600. The checks below want exactly 100.
             ASSERT_TRUE(Characters::LoadFromText(changed(Characters::kResource, "vela", "Price", -500)));
         },
         [] { return PurchaseHandler::Instance().PurchaseCharacter(CT::vela, 0); }},
        {"a negative board price",
         [&] {
             // The helmets take their records and their order as two texts; only the price record
             // is changed, and the order is passed as shipped.
             ASSERT_TRUE(Helmets::LoadFromText(changed(Helmets::path, "hopper", "price", -1),
                                               *Resources::LoadText(Helmets::kOrderResource)));
         },
         [] { return PurchaseHandler::Instance().PurchaseHelmetTheme(Helmets::HelmType::hopper, 0); }},
        {"no board charges", [] {}, [] { return PurchaseHandler::Instance().PurchaseHelmet(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh reloads the catalogues, which removes the price the previous row changed. It must
        // come before prepare, or it would undo this row's change as well.
        Fresh();
        c.prepare();
        Profile().amountOfCoins = 100;
        {
            // A bad price is logged as an error, which fails a test that does not announce it. The
            // inner braces end the expectation right after the purchase, and its destructor fails
            // the test if no such line came.
            ExpectLogError expect("refused");
            EXPECT_EQ(c.buy(), PurchaseResult::BadPrice);
        }
        EXPECT_EQ(Profile().GetAmountOfCoins(), 100);
        EXPECT_EQ(PurchaseHandler::Instance().coinsSpent, 0);
        EXPECT_EQ(PurchaseHandler::Instance().purchasesMade, 0);
        EXPECT_TRUE(Targets().empty());
        EXPECT_TRUE(popups.empty());
        // A character is owned by collecting symbols, so 0 shows that not even part of vela was
        // credited. Every row checks this, whatever it tries to buy.
        EXPECT_EQ(Profile().GetCollectedSymbols(CT::vela), 0);
        EXPECT_FALSE(Profile().IsHelmetUnlocked(Helmets::HelmType::hopper));
    }
}

// The order of reports is part of the expectation. Characters and outfits bought with coins report
// the spending first and their own target second, upgrades the other way round, and the purchases
// made with keys here report the spending alone.
TEST_F(PurchaseHandlerTest, EachPurchaseTellsTheMissionsWhatWasSpentAndBought) {
    using T = TaskTarget;
    struct Case {
        const char* what;
        std::function<PurchaseResult()> buy;
        std::vector<TaskTarget> reports;
    };
    // The handler is looked up at each purchase: every case starts a new session.
    auto shop = []() -> PurchaseHandler& { return PurchaseHandler::Instance(); };
    const Case cases[] = {
        // Wendel reports his own mission target when bought with coins, outfits included.
        {"character in coins",
         [&] { return shop().PurchaseCharacter(CT::wendel, 0); },
         {T::SpendCoin, T::HaveCaspar}},
        {"outfit in coins",
         [&] { return shop().PurchaseCharacter(CT::marlo, 1); },
         {T::SpendCoin, T::HaveBarlow}},
        {"outfit in keys", [&] { return shop().PurchaseCharacter(CT::marlo, 2); }, {T::SpendKeys}},
        {"character in keys", [&] { return shop().PurchaseCharacter(CT::sorel, 0); }, {T::SpendKeys}},
        {"helmet theme in keys",
         [&] { return shop().PurchaseHelmetTheme(Helmets::HelmType::normal, 2); },
         {T::SpendKeys}},
        {"helmet in coins",
         [&] { return shop().PurchaseHelmetTheme(Helmets::HelmType::hopper, 0); },
         {T::SpendCoin}},
        {"tier",
         [&] { return shop().PurchaseUpgrade(PropType::coinmagnet); },
         {T::HaveUpgrades, T::SpendCoin}},
        {"large headstart",
         [&] { return shop().PurchaseUpgrade(PropType::headstart2000); },
         {T::HaveHeadStartLarge, T::SpendCoin}},
        {"mystery box",
         [&] { return shop().PurchaseUpgrade(PropType::chest); },
         {T::BuyMysterybox, T::SpendCoin}},
        {"board charges", [&] { return shop().PurchaseHelmet(3); }, {T::SpendCoin}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        // Both balances are ample, so each row reaches the reports instead of stopping at the
        // price check.
        Profile().amountOfCoins = 1000000;
        Profile().amountOfKeys = 1000;
        ASSERT_EQ(c.buy(), PurchaseResult::Success);
        EXPECT_EQ(Targets(), c.reports);
    }
}

// A skip costs 2,500 coins, and this spending counts towards the two other tasks. Buying the skip
// for task 1 leaves the progress at 2,500, 0 and 2,500.
TEST_F(PurchaseHandlerTest, ASkipIsPaidForEveryTaskButTheOneItSkips) {
    const PropType skips[] = {PropType::skiptask1, PropType::skiptask2, PropType::skiptask3};
    for (int skipped = 0; skipped < 3; ++skipped) {
        SCOPED_TRACE(skipped);
        Fresh();
        Profile().amountOfCoins = 10000;
        ASSERT_EQ(PurchaseHandler::Instance().PurchaseUpgrade(skips[skipped]), PurchaseResult::Success);
        EXPECT_EQ(Profile().GetAmountOfCoins(), 7500);
        for (int task = 0; task < 3; ++task)
            EXPECT_EQ(Profile().GetCurrentTaskProgress(task), task == skipped ? 0 : 2500) << task;
    }
}

TEST_F(PurchaseHandlerTest, WhatWasBoughtAndItsPriceReachTheSaveTogether) {
    Profile().amountOfCoins = 100000;
    Profile().amountOfKeys = 200;
    // Read instead of assumed, so the final check holds whatever number of boards a new profile
    // starts with.
    const int boards = Profile().GetUpgradeAmount(PropType::helmet);
    // Puts the starting balances on disk, which gives the file comparison below a known state from
    // before the purchase.
    Profile().Save();
    // Whenever the balance changes mid-purchase, the file must still hold the profile from before it: a
    // game closed at that moment keeps its coins and loses nothing it paid for.
    std::vector<std::map<std::string, MemoryFileSystem::File>> filesSeenWhilePaying;
    // Copies the whole file map at each balance change, because fs.files itself goes on changing
    // as the purchase proceeds.
    auto token = Profile().onCoinsChanged.Subscribe([&] { filesSeenWhilePaying.push_back(fs.files); });
    const auto before = fs.files;
    PurchaseHandler& shop = PurchaseHandler::Instance();
    ASSERT_EQ(shop.PurchaseCharacter(CT::vela, 0), PurchaseResult::Success);
    ASSERT_FALSE(filesSeenWhilePaying.empty());
    // The first copy was taken while vela was being paid for. It must equal the files from before,
    // and the next check shows that the purchase then saved by itself, with no call to Save here.
    EXPECT_TRUE(filesSeenWhilePaying.front() == before);
    EXPECT_FALSE(fs.files == before);
    // An outfit can be bought without its character: nothing here has unlocked bexa, who is not
    // sold for coins or keys.
    ASSERT_EQ(shop.PurchaseCharacter(CT::bexa, 1), PurchaseResult::Success);
    ASSERT_EQ(shop.PurchaseHelmetTheme(Helmets::HelmType::skimmer, 0), PurchaseResult::Success);
    ASSERT_EQ(shop.PurchaseHelmetTheme(Helmets::HelmType::skimmer, 2), PurchaseResult::Success);
    ASSERT_EQ(shop.PurchaseUpgrade(PropType::supershoes), PurchaseResult::Success);
    ASSERT_EQ(shop.PurchaseUpgrade(PropType::scorebooster), PurchaseResult::Success);
    ASSERT_EQ(shop.PurchaseHelmet(2), PurchaseResult::Success);
    Profile().onCoinsChanged.Unsubscribe(token);
    // Nothing may be left waiting for a later save, since the reload below would lose it.
    EXPECT_FALSE(Profile().dirty());
    // The terms follow the purchases in order, leaving out the one paid in keys: 55,500 coins are
    // spent and 44,500 remain. The keys go from 200 to 175.
    const int coins = 100000 - 25000 - 8500 - 15000 - 1000 - 3000 - 2 * 1500;
    EXPECT_EQ(shop.coinsSpent, 100000 - coins);
    EXPECT_EQ(shop.keysSpent, 25);
    EXPECT_EQ(shop.purchasesMade, 7);

    Reload();
    PlayerInfo& p = Profile();
    EXPECT_EQ(p.GetAmountOfCoins(), coins);
    EXPECT_EQ(p.GetAmountOfKeys(), 175);
    EXPECT_TRUE(p.IsCollectionComplete(CT::vela));
    EXPECT_TRUE(p.IsThemeUnlockedForCharacter(CT::bexa, 1));
    EXPECT_TRUE(p.IsHelmetUnlocked(Helmets::HelmType::skimmer));
    // Purchase numbers are one ahead of theme indexes, because 0 buys the helmet itself. Purchase
    // 2 is therefore the theme at index 1.
    EXPECT_TRUE(p.helmetUserData().IsThemeOwned(
        Helmets::HelmType::skimmer, HelmetThemes::GetThemeIdentifier(Helmets::HelmType::skimmer, 1)));
    EXPECT_EQ(p.GetCurrentTier(PropType::supershoes), 1);
    EXPECT_EQ(p.GetUpgradeAmount(PropType::scorebooster), 1);
    EXPECT_EQ(p.GetUpgradeAmount(PropType::helmet), boards + 2);
}

// A listener of the balance or of the missions that buys again would pay from a half-done purchase.
TEST_F(PurchaseHandlerTest, APurchaseStartedWhileOneIsBeingPaidIsTurnedAway) {
    // Enough for the 1,000 coin tier and also for vela at 25,000, so her refusal inside the
    // listener cannot come from a lack of coins.
    Profile().amountOfCoins = 50000;
    PurchaseHandler& shop = PurchaseHandler::Instance();
    std::vector<PurchaseResult> inner;
    // Tries every way of buying from inside the payment for the coinmagnet, since each entry point
    // has to refuse by itself.
    auto token = Profile().onCoinsChanged.Subscribe([&] {
        inner.push_back(shop.PurchaseUpgrade(PropType::flypack));
        inner.push_back(shop.PurchaseCharacter(CT::vela, 0));
        inner.push_back(shop.PurchaseHelmetTheme(Helmets::HelmType::hopper, 0));
        inner.push_back(shop.PurchaseHelmet(1));
    });
    EXPECT_EQ(shop.PurchaseUpgrade(PropType::coinmagnet), PurchaseResult::Success);
    // The listener must be gone before the last purchase of the test, or that payment would set
    // off the four attempts again.
    Profile().onCoinsChanged.Unsubscribe(token);
    // Exactly four results also means that the balance change was announced once; an inner
    // purchase that got through would have announced another.
    EXPECT_EQ(inner, std::vector<PurchaseResult>(4, PurchaseResult::Busy));
    EXPECT_EQ(Profile().GetAmountOfCoins(), 49000);
    EXPECT_EQ(Profile().GetCurrentTier(PropType::flypack), 0);
    EXPECT_FALSE(Profile().IsCollectionComplete(CT::vela));
    EXPECT_EQ(shop.purchasesMade, 1);
    // Once paid, the next purchase goes through.
    EXPECT_EQ(shop.PurchaseUpgrade(PropType::flypack), PurchaseResult::Success);
}

TEST_F(PurchaseHandlerTest, AnUpgradeTierLengthensThePowerUpAndRaisesTheNextPrice) {
    Profile().amountOfCoins = 100000;
    PurchaseHandler& shop = PurchaseHandler::Instance();
    std::vector<PropType> announced;
    shop.onUpgradePurchase.Subscribe([&](PropType t) { announced.push_back(t); });
    const float before = Profile().GetPowerupDuration(PropType::coinmagnet);
    // The price depends on the tier the profile has reached, so the same call gives 1,000 now and
    // 2,000 once the first tier is bought.
    EXPECT_EQ(PurchaseHandler::UpgradePrice(PropType::coinmagnet), 1000);
    ASSERT_EQ(shop.PurchaseUpgrade(PropType::coinmagnet), PurchaseResult::Success);
    EXPECT_GT(Profile().GetPowerupDuration(PropType::coinmagnet), before);
    EXPECT_EQ(PurchaseHandler::UpgradePrice(PropType::coinmagnet), 2000);
    EXPECT_EQ(announced, std::vector<PropType>{PropType::coinmagnet});
}

// Nothing is paid for what cannot be bought or is owned already: ravi's symbols count towards gumbo, so
// buying ravi would only ever fill gumbo's collection.
TEST_F(PurchaseHandlerTest, WhatIsNotSoldOrOwnedAlreadyIsRefusedWithAWarning) {
    using H = Helmets::HelmType;
    struct Case {
        const char* what;
        std::function<void()> own;  // what the player has before
        std::function<PurchaseResult()> buy;
    };
    auto shop = []() -> PurchaseHandler& { return PurchaseHandler::Instance(); };
    // The rows fall into two groups: things with no price in coins or keys, and things made the
    // player's own by the row's first function. For the helmet outfit the unlocked index is 0 and
    // the purchase number 1, which name the same theme.
    const Case cases[] = {
        {"a free helmet", [] {}, [&] { return shop().PurchaseHelmetTheme(H::classic, 0); }},
        {"a free character", [] {}, [&] { return shop().PurchaseCharacter(CT::marlo, 0); }},
        {"a character of symbols", [] {}, [&] { return shop().PurchaseCharacter(CT::bexa, 0); }},
        {"a character that cannot be owned", [] {}, [&] { return shop().PurchaseCharacter(CT::ravi, 0); }},
        {"a character owned", [] { Profile().CollectSymbol(CT::vela, 25000); },
         [&] { return shop().PurchaseCharacter(CT::vela, 0); }},
        {"an outfit owned", [] { Profile().UnlockTheme(CT::marlo, 1); },
         [&] { return shop().PurchaseCharacter(CT::marlo, 1); }},
        {"a helmet owned", [] { Profile().UnlockHelmet(H::hopper); },
         [&] { return shop().PurchaseHelmetTheme(H::hopper, 0); }},
        {"a helmet outfit owned",
         [] { Profile().UnlockTheme(H::normal, HelmetThemes::GetThemeIdentifier(H::normal, 0)); },
         [&] { return shop().PurchaseHelmetTheme(H::normal, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        c.own();
        // Plenty of both currencies, so a refusal can only be about the item and not about the
        // balance.
        Profile().amountOfCoins = 100000;
        Profile().amountOfKeys = 1000;
        // Unlike a bad price, this refusal must not log an error: no expectation is in scope here,
        // so an error line would fail the test, while a warning does not.
        EXPECT_EQ(c.buy(), PurchaseResult::NotForSale);
        EXPECT_EQ(Profile().GetAmountOfCoins(), 100000);
        EXPECT_EQ(Profile().GetAmountOfKeys(), 1000);
        EXPECT_EQ(Profile().GetCollectedSymbols(CT::gumbo), 0);
        EXPECT_TRUE(Targets().empty());
        EXPECT_TRUE(popups.empty());
    }
}

// Holding 1 key of the 4 needed, the popup is handed the whole cost of 4, and its text names the 3
// that are missing.
TEST_F(PurchaseHandlerTest, TheSaveMeKeyButtonOpensThePopupForTheMissingKeys) {
    Profile().amountOfKeys = 1;
    PurchaseHandler::Instance().PurchaseKeysIfNeeded(4);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_TRUE(popups[0].keys);
    EXPECT_EQ(popups[0].cost, 4);
    EXPECT_NE(InAppManager::Instance().GetPopupData()->popupDescription.find("3 more keys"),
              std::string::npos);
}
}  // namespace
