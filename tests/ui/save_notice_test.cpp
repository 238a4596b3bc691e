// The real game on a disk that refuses its saves: the player is told, plays on, and the coins of the run
// reach the disk once it takes writes again.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "core/save_me_manager.h"
#include "core/strings.h"
#include "platform/application.h"
#include "platform/log.h"
#include "platform/ui/ui_label.h"
#include "profile/player_info.h"
#include "tests/app/game_fixture.h"
#include "tests/support/expect_log.h"
#include "ui/game_over_screen.h"
#include "ui/ui_save_notice.h"
#include "ui/ui_screen_controller.h"

namespace {

class SaveNoticeInGame : public game_test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        SaveMeManager::Reset();
        ui = UIScreenController::Instance();
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(StepUntil([this] { return ui->GetTopScreenName() == "FrontUI"; }, 120));
        Transform* t = ui->transform().Find("NoticeAnchor/SaveNotice");
        ASSERT_NE(t, nullptr);
        notice = t->gameObject.GetComponent<UISaveNotice>();
        ASSERT_NE(notice, nullptr);
        ASSERT_NE(notice->label(), nullptr);
        ASSERT_FALSE(notice->showing());
    }
    // Folders where the five slot files go: no save can land (as on a full or read-only disk).
    void BlockSlots(bool blocked) {
        for (int s = 0; s < 5; ++s) {
            const auto slot =
                std::filesystem::path(game_test::TestDataDir()) / ("playerdata." + std::to_string(s));
            std::error_code ec;
            std::filesystem::remove_all(slot, ec);
            if (blocked) std::filesystem::create_directory(slot, ec);
        }
    }
    // Steps until the game-over screen has paid the run.
    void RunAndCrashUntilPaid(int coins) {
        ASSERT_TRUE(UIScreenController::PressButton("PlayButton"));
        ASSERT_TRUE(StepUntil([this] { return game->IsRunningStateCurrent(); }, 600));
        Step(30);
        GameStats::Instance().SetCoins(coins);
        game->OnCriticalHit(Character_CriticalHitType::Train);
        ASSERT_TRUE(StepUntil([this] { return ui->GetCurrentPopupName() == "SaveMePopup"; }, 600));
        ASSERT_TRUE(StepUntil([this] { return UIScreenController::PressButton("CancelButton"); }, 180));
        ASSERT_TRUE(StepUntil([this] { return ui->GetTopScreenName() == "GameoverUI"; }, 120));
        auto* over = dynamic_cast<GameOverScreen*>(ui->GetScreenFromCache("GameoverUI"));
        ASSERT_NE(over, nullptr);
        ASSERT_TRUE(StepUntil([over] { return over->payouts() > 0; }, 300));
    }
    // Frames until the notice shows; the writer thread takes the disk's time, not the frames'.
    bool StepUntilNoticeShows() {
        for (int i = 0; i < 3000; ++i) {
            if (notice->showing()) return true;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return notice->showing();
    }
    UIScreenController* ui = nullptr;
    UISaveNotice* notice = nullptr;
};

TEST_F(SaveNoticeInGame, ARefusedSaveIsShownWithoutStoppingTheGameAndTheCoinsAreSavedWhenTheDiskComesBack) {
    PlayerInfo& profile = PlayerInfo::Instance();
    const int before = profile.GetAmountOfCoins();
    LogCapture log;
    ExpectLogError expect("Error saving player info: All attempts to write failed");
    BlockSlots(true);
    RunAndCrashUntilPaid(37);
    ASSERT_TRUE(StepUntilNoticeShows()) << "the player is told";
    EXPECT_EQ(notice->label()->text, Strings::Get(std::string_view("SAVE_NOTICE_FAILED")));
    EXPECT_FALSE(notice->label()->text.empty());
    EXPECT_GT(notice->alpha(), 0.0f);
    EXPECT_TRUE(log.Contains("Error saving player info: All attempts to write failed"));
    EXPECT_EQ(profile.GetAmountOfCoins(), before + 37);
    EXPECT_TRUE(profile.dirty());
    // Nothing waits for the player: the game-over screen is still in charge and the notice goes by itself.
    EXPECT_EQ(ui->GetTopScreenName(), "GameoverUI");
    EXPECT_TRUE(ui->IsPopupQueueEmpty());
    Step(static_cast<int>((UISaveNotice::kShownSeconds + 0.1f) / game_test::kFrame));
    EXPECT_FALSE(notice->showing());
    EXPECT_TRUE(notice->label()->text.empty());

    // The disk takes writes again; the next save point (here the window losing focus) writes the coins.
    BlockSlots(false);
    Application::OnApplicationPause(true);
    Application::OnApplicationPause(false);
    ASSERT_TRUE(StepUntilNoticeShows());
    EXPECT_EQ(notice->label()->text, Strings::Get(std::string_view("SAVE_NOTICE_RECOVERED")));
    EXPECT_FALSE(profile.dirty());
    int errors = 0;
    for (const auto& line : log.Lines()) {
        if (line.level != LogLevel::Error) continue;
        ++errors;
        EXPECT_NE(line.text.find("Error saving player info"), std::string::npos) << line.text;
    }
    EXPECT_GE(errors, 1);
    PlayerInfo::ResetInstance();
    EXPECT_EQ(PlayerInfo::Instance().GetAmountOfCoins(), before + 37);
}

}  // namespace
