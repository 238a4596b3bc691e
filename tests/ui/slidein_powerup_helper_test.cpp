// The start-of-run buttons on the in-run display: shown only for what the player owns, each press uses
// one from the profile, the headstart button starts the headstart, and they go after five seconds or
// when the run ends.
#include "ui/slidein_powerup_helper.h"

#include <gtest/gtest.h>

#include "core/game.h"
#include "core/game_stats.h"
#include "platform/ui/ui_button.h"
#include "powerups/flypack.h"
#include "profile/player_info.h"
#include "tests/app/game_fixture.h"

namespace {

using game_test::kFrame;

// Each test states what the player owns through StartWith, then checks the buttons by slot: 0 is
// the headstart, 1 the score booster.
class SlideinPowerups : public game_test::GameFixture {
  protected:
    // Owned amounts set before the run starts, then the run to its first running frames.
    void StartWith(int headstarts, int boosters) {
        PlayerInfo& profile = PlayerInfo::Instance();
        profile.SetUpgradeAmount(PropType::headstart2000, headstarts);
        profile.SetUpgradeAmount(PropType::scorebooster, boosters);
        StartRunningSettled();
        Step(2);
        helper = SlideinPowerupHelper::instance;
        ASSERT_NE(helper, nullptr);
    }
    // Null until StartWith has run; every call looks it up again, so a test that boots repeatedly
    // works with the current session's helper.
    SlideinPowerupHelper* helper = nullptr;
};

TEST_F(SlideinPowerups, OnlyOwnedPowerupsSlideInAndAllGoAfterFiveSeconds) {
    // All four combinations of owning and not owning, so neither slot can depend on the other: {0,
    // 2} must show slot 1 alone.
    const struct {
        int headstarts, boosters;
        bool headstartShown, boosterShown;
    } cases[] = {{0, 0, false, false}, {1, 0, true, false}, {0, 2, false, true}, {3, 1, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.headstarts) + " headstarts, " + std::to_string(c.boosters) +
                     " boosters");
        // A fresh boot per case keeps the previous run and its elapsed display time out of this
        // one.
        Boot();
        StartWith(c.headstarts, c.boosters);
        EXPECT_EQ(helper->IsShown(0), c.headstartShown);
        EXPECT_EQ(helper->IsShown(1), c.boosterShown);
        EXPECT_FALSE(game->isReadyForSlideinPowerups) << "the display took the flag";
        // The cast drops any fraction of a frame, and the two extra frames carry the run past the
        // limit: at 60 frames a second, five seconds become about 300 steps plus 2.
        Step(static_cast<int>(SlideinPowerupHelper::kHideAfterSeconds / kFrame) + 2);
        EXPECT_FALSE(helper->IsShown(0));
        EXPECT_FALSE(helper->IsShown(1));
    }
}

TEST_F(SlideinPowerups, PressingTheHeadstartUsesOneAndStartsIt) {
    StartWith(1, 0);
    ASSERT_TRUE(helper->IsShown(0));
    int changes = 0;
    PlayerInfo::Instance().onPowerupAmountChanged.Subscribe([&] { ++changes; });
    Flypack* flypack = Flypack::Instance();
    ASSERT_NE(flypack, nullptr);
    UIButton* button = UIButton::Find("HeadstartButton");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->Click());
    EXPECT_EQ(PlayerInfo::Instance().GetUpgradeAmount(PropType::headstart2000), 0);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(PlayerInfo::Instance().dirty());
    EXPECT_TRUE(flypack->headStart);
    // The item spent is headstart2000, but the flypack runs under the separate type headstart.
    EXPECT_EQ(flypack->powerType, PropType::headstart);
    EXPECT_FALSE(helper->IsShown(0)) << "the only one owned is used";
    EXPECT_FALSE(button->Click()) << "a hidden button takes no press";
    // The refused press must leave the count at 0, not take it to -1.
    EXPECT_EQ(PlayerInfo::Instance().GetUpgradeAmount(PropType::headstart2000), 0);
}

TEST_F(SlideinPowerups, PressingTheScoreBoosterUsesOneAndBoostsTheRun) {
    StartWith(0, 2);
    ASSERT_FALSE(GameStats::Instance().scoreBoosterActivated());
    UIButton* button = UIButton::Find("ScoreboosterButton");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->Click());
    EXPECT_TRUE(GameStats::Instance().scoreBoosterActivated());
    EXPECT_EQ(PlayerInfo::Instance().GetUpgradeAmount(PropType::scorebooster), 1);
    // One booster is still owned here, so the button goes because it was used, not because the
    // stock ran out.
    EXPECT_FALSE(helper->IsShown(1));
}

TEST_F(SlideinPowerups, TheRunEndingHidesThem) {
    StartWith(2, 2);
    ASSERT_TRUE(helper->IsShown(0));
    // No frame is stepped after the hit, so the buttons must be hidden within this call.
    game->OnCriticalHit(Character_CriticalHitType::Barrier);
    ASSERT_TRUE(game->isDead);
    EXPECT_FALSE(helper->IsShown(0));
    EXPECT_FALSE(helper->IsShown(1));
    // The timed hide must be dropped too, with nothing left waiting to fire after the run.
    EXPECT_FALSE(helper->hidePending());
}

}  // namespace
