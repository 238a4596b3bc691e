// The reward celebration in the booted game: each queued prize is revealed, paid into the profile exactly
// once, taken off the queue and saved, whatever the player taps meanwhile, and a celebration cut short
// (the application closed) leaves its reward queued for the next start.
#include "ui/celebration_popup.h"

#include <gtest/gtest.h>

#include <string>

#include "catalogues/chest_tables.h"
#include "platform/input.h"
#include "platform/time.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "profile/player_info.h"
#include "progression/reward_manager.h"
#include "tests/app/game_fixture.h"
#include "ui/celebration_popup_label_template.h"
#include "ui/ui_screen_controller.h"

namespace {

// Step limit for one reveal: 60 * 20 = 1200. It is a bound for StepUntil and not a wait, so a
// reveal that reaches its prompt sooner goes straight on, and one that hangs fails the assertion.
constexpr int kRevealFrames = 60 * 20;

// Fills in just the three fields shared by all prizes. A power-up, symbol or character prize also
// needs its powerupType or characterType, which the caller sets on the returned reward before
// queueing it.
CelebrationReward Prize(CelebrationRewardOrigin origin, CelebrationRewardType type, int amount) {
    CelebrationReward r;
    r.origin = origin;
    r.rewardType = type;
    r.amount = amount;
    return r;
}

// The helpers look the popup and controller up anew at each call and store neither, so they still
// work after a test calls Boot() a second time. Those holding ASSERT macros return void because
// GoogleTest requires it.
class CelebrationPopupTest : public game_test::GameFixture {
  protected:
    UIScreenController* ui() const { return UIScreenController::Instance(); }
    // Null when the cache holds no such screen or one of another type, hence the check in Open()
    // before the first use. The popup can be cached without being on screen, so its presence here
    // does not replace Showing().
    CelebrationPopup* popup() const {
        return dynamic_cast<CelebrationPopup*>(ui()->GetScreenFromCache("CelebrationPopup"));
    }
    bool Showing() const { return ui()->GetCurrentPopupName() == "CelebrationPopup"; }

    // Puts the reward among the profile's pending rewards without bringing the popup up. Tests can
    // therefore queue several prizes first and have one Open() celebrate them all.
    void Queue(const CelebrationReward& r) { RewardManager::AddChestToUnlock(r, true); }

    // Queues the celebration and waits until it is up.
    void Open() {
        ui()->QueueChest();
        // The order of the conditions matters: popup() is tested for null before isActive() is
        // called on it. The popup has to be both current and active, since the tests press its
        // buttons right after this.
        ASSERT_TRUE(StepUntil([this] { return Showing() && popup() && popup()->isActive(); }, 30));
    }
    // Presses nothing itself. At the prompt the current prize has already been paid, so the tests
    // check the profile right after this call and before the continue tap.
    void RevealUntilContinuePrompt() {
        ASSERT_TRUE(StepUntil([this] { return popup()->isWaitingForInput(); }, kRevealFrames))
            << "the reveal never reached its continue prompt";
    }
    // Taps through every box until the popup has closed.
    void TapThroughAll() {
        // One round handles one reward. The cap of 20 keeps a popup that will not close from
        // looping forever; the check after the loop then reports it.
        for (int guard = 0; guard < 20 && Showing(); ++guard) {
            // Three outcomes end this wait: the popup has closed, a box waits for its tap, or a
            // reveal is already running, as happens with unlocks, which have no box.
            ASSERT_TRUE(StepUntil(
                [this] {
                    return !Showing() || popup()->openButtonEnabled() || popup()->celebrationHasStarted();
                },
                120));
            if (!Showing()) break;
            // Skipped when the reveal has started by itself, because pressing a disabled
            // OpenButton returns false and would fail the expectation.
            if (popup()->openButtonEnabled()) {
                EXPECT_TRUE(UIScreenController::PressButton("OpenButton"));
            }
            RevealUntilContinuePrompt();
            EXPECT_TRUE(UIScreenController::PressButton("ContinueButton"));
            // Gives the continue tap time to close the popup or move on to the next reward before
            // the loop looks at Showing() again.
            Step(2);
        }
        EXPECT_FALSE(Showing());
    }
};

// A plain TEST without the fixture: the rules under test are static functions of the popup and
// need no booted game.
TEST(CelebrationPopupRules, JackpotsAndCountTimes) {
    struct Case {
        CelebrationRewardOrigin origin;
        int amount;
        bool jackpot;
    };
    // The great amount itself already counts as a jackpot, and one less does not. Each row is
    // judged by its own origin: the chest amount is a jackpot in a Chest but not in a SuperChest,
    // and a ChestMini has none even at the super amount. Rows three and four can hold together
    // only while the two great amounts differ.
    const Case cases[] = {
        {CelebrationRewardOrigin::Chest, ChestTables::chestGreatAmount, true},
        {CelebrationRewardOrigin::Chest, ChestTables::chestGreatAmount - 1, false},
        {CelebrationRewardOrigin::SuperChest, ChestTables::chestGreatAmount, false},
        {CelebrationRewardOrigin::SuperChest, ChestTables::superchestGreatAmount, true},
        {CelebrationRewardOrigin::ChestMini, ChestTables::superchestGreatAmount, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(CelebrationPopup::IsJackpot(Prize(c.origin, CelebrationRewardType::coins, c.amount)),
                  c.jackpot);
        // The same origin and amount paid in keys is no jackpot, so the reward type counts as well
        // as the number.
        EXPECT_FALSE(CelebrationPopup::IsJackpot(Prize(c.origin, CelebrationRewardType::keys, c.amount)));
    }
    // A mega jackpot needs strictly more than the super box's great amount.
    EXPECT_FALSE(CelebrationPopup::IsMegaJackpot(ChestTables::superchestGreatAmount));
    EXPECT_TRUE(CelebrationPopup::IsMegaJackpot(ChestTables::superchestGreatAmount + 1));
    // The count-up time runs from 1.5 at no coins to 4.0 at 100000 and stays there for larger
    // prizes. Small prizes stay near the lower end: a straight line between the two would give 1.5
    // + 2.5 * 500 / 100000 = 1.5125 for 500 coins, inside the 0.02 tolerance below.
    EXPECT_FLOAT_EQ(CelebrationPopup::CoinCountTime(100000), 4.0f);
    EXPECT_FLOAT_EQ(CelebrationPopup::CoinCountTime(900000), 4.0f);
    EXPECT_FLOAT_EQ(CelebrationPopup::CoinCountTime(0), 1.5f);
    EXPECT_NEAR(CelebrationPopup::CoinCountTime(500), 1.5f, 0.02f);
}

TEST_F(CelebrationPopupTest, ABoxBobsOpensOnATapPaysOnceAndCloses) {
    PlayerInfo& profile = PlayerInfo::Instance();
    const int coins = profile.GetAmountOfCoins();
    Queue(Prize(CelebrationRewardOrigin::Chest, CelebrationRewardType::coins, 2500));
    Open();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "the celebration runs at normal speed";
    CelebrationPopup* p = popup();
    // Long enough to show that the box does not open without a tap.
    Step(30);
    // Idle: the box waits for its tap, nothing is paid yet.
    EXPECT_TRUE(p->openButtonEnabled());
    EXPECT_FALSE(p->celebrationHasStarted());
    EXPECT_EQ(p->tapLabel()->text, "Tap to open");
    EXPECT_EQ(profile.GetAmountOfCoins(), coins);

    ASSERT_TRUE(UIScreenController::PressButton("OpenButton"));
    EXPECT_TRUE(p->celebrationHasStarted());
    EXPECT_FALSE(p->openButtonEnabled());
    // Taps during the reveal open nothing more and fast-forward it.
    EXPECT_FALSE(UIScreenController::PressButton("OpenButton"));
    // Opening the box does not allow fast-forward at once; the test waits until the popup reports
    // that the time scale may be changed.
    ASSERT_TRUE(StepUntil([p] { return p->maySetTimeScale(); }, 120));
    // ContinueButton has two roles. During the reveal it speeds up time, and at the prompt it ends
    // the current reward, which is why the same press further down closes the popup.
    EXPECT_TRUE(UIScreenController::PressButton("ContinueButton"));
    EXPECT_FLOAT_EQ(Time::timeScale(), CelebrationPopup::kFastForward);
    RevealUntilContinuePrompt();
    // Reaching the prompt has to restore normal speed by itself, as the time scale is global and
    // would otherwise stay raised for the rest of the game.
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(p->tapLabel()->text, "Tap to continue");
    // Payout, removal from the queue and saving are all complete at the prompt, before the
    // continue tap. Closing the application here can then neither lose the prize nor pay it again.
    EXPECT_EQ(profile.GetAmountOfCoins(), coins + 2500);
    EXPECT_TRUE(profile.pendingRewards().empty());
    EXPECT_FALSE(profile.dirty()) << "the payout is saved at once";
    // The count-up ends on the full amount.
    ASSERT_TRUE(StepUntil([p] { return p->rewardLabel()->bigText() == "2,500 Coins"; }, 300));

    ASSERT_TRUE(UIScreenController::PressButton("ContinueButton"));
    ASSERT_TRUE(StepUntil([this] { return !Showing(); }, 10));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    // Extra steps after closing, so that a late second payout or a popup that comes back would
    // show up in the checks below.
    Step(120);
    EXPECT_EQ(profile.GetAmountOfCoins(), coins + 2500);
    EXPECT_FALSE(Showing()) << "nothing left to celebrate";
}

TEST_F(CelebrationPopupTest, EachKindOfPrizeIsPaidIntoTheProfile) {
    PlayerInfo& profile = PlayerInfo::Instance();
    struct Case {
        CelebrationReward reward;
        // Empty where the exact wording is not compared; the label must then merely show some
        // text.
        std::string big;
    };
    CelebrationReward boosters = Prize(CelebrationRewardOrigin::Chest, CelebrationRewardType::powerup, 2);
    boosters.powerupType = PropType::scorebooster;
    CelebrationReward symbols = Prize(CelebrationRewardOrigin::SuperChest, CelebrationRewardType::symbol, 3);
    symbols.characterType = Characters::CharacterType::gumbo;
    const Case cases[] = {
        {Prize(CelebrationRewardOrigin::SuperChest, CelebrationRewardType::keys, 3), "3 Keys"},
        {Prize(CelebrationRewardOrigin::ChestMini, CelebrationRewardType::keys, 1), "1 Key"},
        {boosters, ""},
        {symbols, ""},
    };
    // All rounds share one profile, so the balances are read again at the start of each. The
    // second key prize is measured from the balance left by the first: 3 more keys, then 1 more.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.reward.rewardType)));
        const int keys = profile.GetAmountOfKeys();
        const int boost = profile.GetUpgradeAmount(PropType::scorebooster);
        const int gumbo = profile.GetCollectedSymbols(Characters::CharacterType::gumbo);
        Queue(c.reward);
        Open();
        if (popup()->openButtonEnabled()) {
            ASSERT_TRUE(UIScreenController::PressButton("OpenButton"));
        }
        RevealUntilContinuePrompt();
        if (!c.big.empty()) {
            EXPECT_EQ(popup()->rewardLabel()->bigText(), c.big);
        }
        EXPECT_FALSE(popup()->rewardLabel()->bigText().empty());
        const int paid = c.reward.amount;
        const CelebrationRewardType t = c.reward.rewardType;
        // All three balances are checked for every prize, so a payout that lands in the wrong one
        // fails too. For the 3 keys the expected changes are +3 keys, +0 boosters and +0 symbols.
        EXPECT_EQ(profile.GetAmountOfKeys(), keys + (t == CelebrationRewardType::keys ? paid : 0));
        EXPECT_EQ(profile.GetUpgradeAmount(PropType::scorebooster),
                  boost + (t == CelebrationRewardType::powerup ? paid : 0));
        EXPECT_EQ(profile.GetCollectedSymbols(Characters::CharacterType::gumbo),
                  gumbo + (t == CelebrationRewardType::symbol ? paid : 0));
        EXPECT_TRUE(profile.pendingRewards().empty());
        ASSERT_TRUE(UIScreenController::PressButton("ContinueButton"));
        ASSERT_TRUE(StepUntil([this] { return !Showing(); }, 10));
        Step(10);
    }
}

TEST_F(CelebrationPopupTest, SeveralBoxesComeToTheFrontInTurn) {
    PlayerInfo& profile = PlayerInfo::Instance();
    const int coins = profile.GetAmountOfCoins();
    const int keys = profile.GetAmountOfKeys();
    Queue(Prize(CelebrationRewardOrigin::Chest, CelebrationRewardType::coins, 700));
    Queue(Prize(CelebrationRewardOrigin::SuperChest, CelebrationRewardType::keys, 2));
    Open();
    // Both rewards are taken into the same celebration when it opens, so the second needs no
    // further QueueChest().
    ASSERT_EQ(popup()->rewardsToUnlock().size(), 2u);
    ASSERT_TRUE(UIScreenController::PressButton("OpenButton"));
    RevealUntilContinuePrompt();
    EXPECT_EQ(profile.GetAmountOfCoins(), coins + 700);
    EXPECT_EQ(profile.GetAmountOfKeys(), keys) << "the second box is not paid before it is opened";
    ASSERT_TRUE(UIScreenController::PressButton("ContinueButton"));
    // With a reward left over, the continue tap leads to the next box and leaves the popup open.
    ASSERT_TRUE(StepUntil([this] { return popup()->openButtonEnabled(); }, 60));
    // The index counts from zero, so 1 is the key prize queued second.
    EXPECT_EQ(popup()->currentReward(), 1);
    EXPECT_TRUE(Showing());
    TapThroughAll();
    EXPECT_EQ(profile.GetAmountOfCoins(), coins + 700);
    EXPECT_EQ(profile.GetAmountOfKeys(), keys + 2);
    EXPECT_TRUE(profile.pendingRewards().empty());
}

TEST_F(CelebrationPopupTest, UnlocksRevealAtOnceWithoutABox) {
    CelebrationReward unlock =
        Prize(CelebrationRewardOrigin::CharacterUnlock, CelebrationRewardType::character, 0);
    unlock.characterType = Characters::CharacterType::bexa;
    Queue(unlock);
    Open();
    EXPECT_TRUE(popup()->celebrationHasStarted()) << "no box to tap";
    EXPECT_FALSE(popup()->openButtonEnabled());
    RevealUntilContinuePrompt();
    EXPECT_NE(popup()->rewardLabel()->bigText().find("unlocked"), std::string::npos)
        << popup()->rewardLabel()->bigText();
    EXPECT_TRUE(PlayerInfo::Instance().pendingRewards().empty());
    ASSERT_TRUE(UIScreenController::PressButton("ContinueButton"));
    ASSERT_TRUE(StepUntil([this] { return !Showing(); }, 10));
}

TEST_F(CelebrationPopupTest, AFingerTapOpensTheBoxAndAResumeCompletesAHeldTap) {
    Queue(Prize(CelebrationRewardOrigin::Chest, CelebrationRewardType::keys, 1));
    Open();
    Step(5);
    // The button is fetched so that the test can send it separate pointer events; PressButton
    // would leave no moment with the finger still held down.
    UIButton* open = UIButton::Find("OpenButton");
    ASSERT_NE(open, nullptr);
    // The finger goes down on the box and the application goes to the background with it held.
    open->OnPointerDown(Vector2(0.0f));
    Step(3);
    EXPECT_FALSE(popup()->celebrationHasStarted()) << "a held finger does not open the box yet";
    // Resuming has to finish the held tap, since the release may not arrive after a stay in the
    // background.
    UIScreenController::OnApplicationResumed();
    EXPECT_TRUE(popup()->celebrationHasStarted());
    // The finger's own release and click afterwards change nothing.
    open->OnPointerUp(true);
    // By now the button's tap has been used up, so the late click must neither restart the reveal
    // nor disturb the payout.
    open->OnPointerClick();
    RevealUntilContinuePrompt();
    EXPECT_TRUE(PlayerInfo::Instance().pendingRewards().empty());
    // A real tap on the continue button.
    UIButton* cont = UIButton::Find("ContinueButton");
    ASSERT_NE(cont, nullptr);
    // Down, up, click is the order in which a finger tap reaches a button.
    cont->OnPointerDown(Vector2(0.0f));
    cont->OnPointerUp(true);
    cont->OnPointerClick();
    ASSERT_TRUE(StepUntil([this] { return !Showing(); }, 10));
}

TEST_F(CelebrationPopupTest, ARewardSettledElsewhereMeanwhileIsNotPaidAgain) {
    PlayerInfo& profile = PlayerInfo::Instance();
    const int coins = profile.GetAmountOfCoins();
    Queue(Prize(CelebrationRewardOrigin::ChestMini, CelebrationRewardType::coins, 400));
    Open();
    ASSERT_TRUE(UIScreenController::PressButton("OpenButton"));
    // Far enough for the reveal to be running but short of its payout, as the balance of exactly
    // 400 more after the manual payout confirms.
    Step(10);
    // The main menu's settling pays plain rewards itself while the celebration is still revealing.
    const std::vector<CelebrationReward> queued = profile.pendingRewards();
    ASSERT_EQ(queued.size(), 1u);
    // The queue was copied above, so the reward passed in stays valid whatever the payout does to
    // the profile's own list. When the reveal reaches its payout it must notice that this reward
    // is settled.
    ui()->PayoutCelebrationReward(queued.front());
    EXPECT_EQ(profile.GetAmountOfCoins(), coins + 400);
    RevealUntilContinuePrompt();
    EXPECT_EQ(profile.GetAmountOfCoins(), coins + 400) << "paid twice";
    ASSERT_TRUE(UIScreenController::PressButton("ContinueButton"));
    ASSERT_TRUE(StepUntil([this] { return !Showing(); }, 10));
    Step(60);
    EXPECT_EQ(profile.GetAmountOfCoins(), coins + 400);
}

TEST_F(CelebrationPopupTest, AClosedApplicationKeepsTheUnpaidRewardAndNeverPaysItTwice) {
    int coins = PlayerInfo::Instance().GetAmountOfCoins();
    Queue(Prize(CelebrationRewardOrigin::Chest, CelebrationRewardType::coins, 1200));
    Queue(Prize(CelebrationRewardOrigin::SuperChest, CelebrationRewardType::keys, 4));
    int keys = PlayerInfo::Instance().GetAmountOfKeys();
    Open();
    ASSERT_TRUE(UIScreenController::PressButton("OpenButton"));
    Step(20);  // opened, not yet paid
    EXPECT_EQ(PlayerInfo::Instance().GetAmountOfCoins(), coins);

    // The application goes mid-reveal: both rewards are still queued after the next start, and the
    // main menu brings their celebration up by itself.
    Boot();
    // A pointer and not a reference, because it has to be fetched again after each Boot().
    PlayerInfo* profile = &PlayerInfo::Instance();
    ASSERT_EQ(profile->pendingRewards().size(), 2u);
    EXPECT_EQ(profile->GetAmountOfCoins(), coins);
    // No QueueChest() here: the game has to find the pending rewards by itself. The limit is wide
    // because the start-up and the way to the main menu come first.
    ASSERT_TRUE(StepUntil([this] { return Showing() && popup()->openButtonEnabled(); }, 600))
        << "the waiting boxes were not celebrated after the start";
    ASSERT_TRUE(UIScreenController::PressButton("OpenButton"));
    RevealUntilContinuePrompt();
    EXPECT_EQ(profile->GetAmountOfCoins(), coins + 1200);

    // It goes again after the first payout, before the continue tap: that prize is not paid again.
    Boot();
    profile = &PlayerInfo::Instance();
    EXPECT_EQ(profile->GetAmountOfCoins(), coins + 1200);
    // Of the two rewards just the keys remain, which shows that the removal of the coins was saved
    // along with their payout.
    ASSERT_EQ(profile->pendingRewards().size(), 1u);
    EXPECT_EQ(profile->pendingRewards().front().rewardType, CelebrationRewardType::keys);
    ASSERT_TRUE(StepUntil([this] { return Showing(); }, 600));
    TapThroughAll();
    EXPECT_EQ(profile->GetAmountOfCoins(), coins + 1200);
    EXPECT_EQ(profile->GetAmountOfKeys(), keys + 4);
    EXPECT_TRUE(profile->pendingRewards().empty());
}

TEST_F(CelebrationPopupTest, ClosedMidRevealAndShownAgainThePrizeIsPaidOnce) {
    PlayerInfo& profile = PlayerInfo::Instance();
    const int keys = profile.GetAmountOfKeys();
    Queue(Prize(CelebrationRewardOrigin::Chest, CelebrationRewardType::keys, 5));
    Open();
    ASSERT_TRUE(UIScreenController::PressButton("OpenButton"));
    // Fast-forward is switched on before closing so that the test can see the close undo it.
    ASSERT_TRUE(StepUntil([this] { return popup()->maySetTimeScale(); }, 120));
    ASSERT_TRUE(UIScreenController::PressButton("ContinueButton"));
    ASSERT_FLOAT_EQ(Time::timeScale(), CelebrationPopup::kFastForward);
    // Closed before the payout: no fast-forward is left behind, and the box is still waiting.
    ui()->ClosePopup();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    // Far more steps than a closed popup needs, to prove that an interrupted reveal does not go on
    // in the background and pay.
    Step(300);
    EXPECT_EQ(profile.GetAmountOfKeys(), keys);
    ASSERT_EQ(profile.pendingRewards().size(), 1u);
    // Shown again, it is revealed from the start and paid once.
    if (!Showing()) Open();
    TapThroughAll();
    EXPECT_EQ(profile.GetAmountOfKeys(), keys + 5);
    EXPECT_TRUE(profile.pendingRewards().empty());
    // Asks for a celebration once more with the queue empty; the prize already paid must not
    // return.
    ui()->QueueChest();
    Step(300);
    EXPECT_EQ(profile.GetAmountOfKeys(), keys + 5);
}

TEST_F(CelebrationPopupTest, TheBackKeyOpensTheBoxFastForwardsAndContinues) {
    // Press and release get a step each, so the game sees them as two separate changes and the
    // next call counts as a new press.
    auto backKey = [this] {
        Input::KeyEvent(Key::Escape, true);
        Step();
        Input::KeyEvent(Key::Escape, false);
        Step();
    };
    PlayerInfo& profile = PlayerInfo::Instance();
    const int keys = profile.GetAmountOfKeys();
    Queue(Prize(CelebrationRewardOrigin::Chest, CelebrationRewardType::keys, 2));
    Open();
    Step(5);
    // The same key does three things depending on the popup's state: it opens a waiting box,
    // speeds up a running reveal, and continues at the prompt.
    backKey();
    EXPECT_TRUE(popup()->celebrationHasStarted());
    ASSERT_TRUE(StepUntil([this] { return popup()->maySetTimeScale(); }, 120));
    backKey();
    EXPECT_FLOAT_EQ(Time::timeScale(), CelebrationPopup::kFastForward);
    RevealUntilContinuePrompt();
    EXPECT_EQ(profile.GetAmountOfKeys(), keys + 2);
    backKey();
    EXPECT_FALSE(Showing()) << "the back key counts as the continue tap";
    EXPECT_EQ(profile.GetAmountOfKeys(), keys + 2);
}

TEST_F(CelebrationPopupTest, ThePrizeWordsSayWhatWasWonAndWhatIsStillMissing) {
    Queue(Prize(CelebrationRewardOrigin::Chest, CelebrationRewardType::keys, 1));
    Open();
    CelebrationPopupLabelTemplate* label = popup()->rewardLabel();
    ASSERT_NE(label, nullptr);
    PlayerInfo& profile = PlayerInfo::Instance();
    const Characters::CharacterType gumbo = Characters::CharacterType::gumbo;
    const Characters::Model* model = Characters::Find(gumbo);
    ASSERT_NE(model, nullptr);
    const std::string name = CelebrationPopupLabelTemplate::CharacterName(gumbo);
    const int have = profile.GetCollectedSymbols(gumbo);
    const int price = model->Price;
    // Keeps the three amounts below distinct and positive. With 10 symbols still missing they
    // would be 1, 9 and 10, giving "9 more", "1 more" and the unlock text.
    ASSERT_GT(price - have, 3);
    struct Case {
        int amount;
        std::string sub;
    };
    const Case cases[] = {
        {1, "Collect " + std::to_string(price - have - 1) + " more to unlock " + name},
        {price - have - 1, "Collect 1 more to unlock " + name},
        {price - have, "You unlocked " + name + "!"},
    };
    for (const Case& c : cases) {
        // The label is driven directly and pays nothing. It adds the amount to the symbols already
        // in the profile, so the count read once before the loop holds for all cases.
        label->SetupSymbol(gumbo, c.amount);
        EXPECT_EQ(label->subText(), c.sub);
        EXPECT_EQ(label->bigText(),
                  std::to_string(c.amount) + "x " + CelebrationPopupLabelTemplate::SymbolName(gumbo));
        EXPECT_FLOAT_EQ(label->Alpha(), 0.0f) << "every setup starts transparent";
    }
    label->SetupKeys(1);
    EXPECT_EQ(label->bigText(), "1 Key");
    label->SetupKeys(2);
    EXPECT_EQ(label->bigText(), "2 Keys");
    // SetupCoins() prepares the coin wording and UpdateCoins() supplies the number, so the two go
    // in this order.
    label->SetupCoins();
    label->UpdateCoins(1234567, false);
    EXPECT_EQ(label->bigText(), "1,234,567 Coins");
    EXPECT_FALSE(label->megaJackpotShown());
    // The flag decides on the mega jackpot display, not the amount: 400000 with true shows it,
    // while the larger 1234567 with false did not.
    label->UpdateCoins(400000, true);
    EXPECT_TRUE(label->megaJackpotShown());
    EXPECT_EQ(label->bigText(), "400,000 Coins");
}

// Asking for a celebration with no pending reward must not leave an empty popup in the player's
// way, nor a changed time scale.
TEST_F(CelebrationPopupTest, NothingToCelebrateClosesAtOnce) {
    ui()->QueueChest();
    ASSERT_TRUE(StepUntil([this] { return !Showing(); }, 5));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
