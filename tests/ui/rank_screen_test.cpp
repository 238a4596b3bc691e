// The ranking screen in the booted game: reached from the main menu and back, the loading popup while the
// local ranking service answers, the message each kind of answer slides in, a dismissed loading popup
// silencing a later answer, the two views and their tabs, and what the rows show.
#include "ui/rank_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/sprite_sheet.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_toggle.h"
#include "profile/player_info.h"
#include "store/local_ranking_service.h"
#include "tests/app/game_fixture.h"
#include "tests/support/expect_log.h"
#include "ui/rank_cell.h"
#include "ui/top_run_scroll_view.h"
#include "ui/ui_screen_controller.h"

namespace {

using Reply = LocalRankingService::Reply;

// Opens the ranking screen in a booted game and compares its result, its message, its rows and the
// stored record with what the local service was told to answer. A test that wants a particular
// answer installs it with Answer, then calls Open, then AwaitReply, and only then reads the
// screen. The service and the player's profile are shared state outside the screen, so runs are
// recorded before opening and a changed service counts for the next opening. The last test needs
// no game: it checks the command-line words that choose an answer.
class Ranking : public game_test::GameFixture {
  protected:
    // Waits until the main menu is on top, so that a test pushes its screens onto a settled menu.
    // The null check comes first because the waiting condition reads ui on every step.
    void SetUp() override {
        GameFixture::SetUp();
        ui = UIScreenController::Instance();
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(StepUntil([this] { return ui->GetTopScreenName() == "FrontUI"; }, 120));
    }
    // Sets the local service's answer for this session.
    static void Answer(Reply reply) {
        // The reply is set while the service is still held here; after the move the pointer is
        // empty and the ranking service owns the object.
        auto service = std::make_unique<LocalRankingService>();
        service->reply = reply;
        UseService(std::move(service));
    }
    static void UseService(std::unique_ptr<LocalRankingService> s) { RankingService::Set(std::move(s)); }
    // Uses EXPECT and not ASSERT because it returns a value, and a fatal assertion needs a void
    // function. The result is null if the cached screen is not a RankScreen.
    RankScreen* Open() {
        ui->PushScreen("RankScreen");
        Step(1);
        EXPECT_EQ(ui->GetTopScreenName(), "RankScreen");
        return dynamic_cast<RankScreen*>(ui->GetScreenFromCache("RankScreen"));
    }
    // Steps until the answer has come (the service waits a little, as a server would).
    void AwaitReply(RankScreen& rank) {
        // The wait ends when result leaves None, so it relies on a newly opened screen starting
        // from None; a result kept from an earlier opening would end it at once. A failure here
        // leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(StepUntil([&] { return rank.result != RankScreen::PullListResult::None; }, 120));
        Step(1);
    }
    void RecordRuns(std::initializer_list<int> scores) {
        for (int s : scores) PlayerInfo::Instance().RecordTopRun(s);
    }
    // A missing label gives a text that no check expects, so the comparison fails with a readable
    // message instead of reading through null.
    static std::string LabelText(UILabel* label) { return label ? label->text : "<no label>"; }

    UIScreenController* ui = nullptr;
};

TEST_F(Ranking, OpensFromTheMainMenuShowsTheLoadingPopupAndGoesBack) {
    PlayerInfo::Instance().SetTutorialCompleted(true);
    ui->PushScreen("TopRunUI");
    ui->BackToPrevious();  // a visit with the tutorial done shows the menu's corner buttons
    Step(60);
    ASSERT_TRUE(UIScreenController::PressButton("TopRunButton")) << "the main menu offers the ranking";
    Step(1);
    EXPECT_EQ(ui->GetTopScreenName(), "RankScreen");
    EXPECT_EQ(ui->GetCurrentPopupName(), "RankLoadingPopup");
    auto* rank = dynamic_cast<RankScreen*>(ui->GetScreenFromCache("RankScreen"));
    ASSERT_NE(rank, nullptr);
    AwaitReply(*rank);
    EXPECT_TRUE(ui->IsPopupQueueEmpty()) << "the answer closes the loading popup";
    EXPECT_EQ(rank->result, RankScreen::PullListResult::NoData) << "no run of the player's own yet";
    EXPECT_EQ(rank->shownTip(), "No runs ranked yet. Be the first!");
    ASSERT_TRUE(UIScreenController::PressButton("BackButton"));
    EXPECT_EQ(ui->GetTopScreenName(), "FrontUI");

    // Left while it still waits: the loading popup goes with the screen and the answer is not waited for.
    rank = Open();
    EXPECT_EQ(ui->GetCurrentPopupName(), "RankLoadingPopup");
    ui->PushScreen("FrontUI");
    EXPECT_TRUE(ui->IsPopupQueueEmpty());
    // Leaving the screen must also drop the request itself, or its answer could still arrive with
    // the main menu on top.
    EXPECT_FALSE(RankingService::Current().pending());
}

TEST_F(Ranking, EachAnswerSlidesInItsMessageAndOnlyTheListChangesWhatIsShown) {
    RecordRuns({3000, 12000, 7000});
    struct Case {
        Reply reply;
        RankScreen::PullListResult result;
        const char* tip;
        const char* expectLog;
    };
    // The failing answers come first, so a count of 0 shows that they stored nothing. After the
    // successful one the profile could still hold its four entries.
    const Case cases[] = {
        {Reply::NetError, RankScreen::PullListResult::NetError, "Net Error", ""},
        {Reply::DataError, RankScreen::PullListResult::DataError, "Data Error.", "not a list of entries"},
        {Reply::ServerError, RankScreen::PullListResult::ServerError,
         "The rankings are being counted. Try again later.", ""},
        {Reply::List, RankScreen::PullListResult::Success, "Get Successed.", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        Answer(c.reply);
        // Lives for one round and is filled only when the case names a log text. It is set up
        // before the screen opens so that it is in place when the answer arrives.
        std::optional<ExpectLogError> expect;
        if (*c.expectLog) expect.emplace(c.expectLog);
        RankScreen* rank = Open();
        ASSERT_NE(rank, nullptr);
        AwaitReply(*rank);
        EXPECT_EQ(rank->result, c.result);
        EXPECT_EQ(rank->shownTip(), c.tip);
        EXPECT_TRUE(ui->IsPopupQueueEmpty());
        // The two fours count different things. The stored list has the player's own entry and the
        // three runs; the table has one separator and the three runs, as the player's own entry is
        // shown in a cell of its own.
        const size_t stored = PlayerInfo::Instance().topRunData()._pendingTopRun.list.size();
        EXPECT_EQ(stored, c.result == RankScreen::PullListResult::Success ? 4u : 0u);
        EXPECT_EQ(rank->highScore->ShownRows().size(), stored ? 4u : 0u) << "a separator and three runs";
        // Back to the menu, so that the next round's push is a fresh opening with a request of its
        // own.
        ui->PushScreen("FrontUI");
    }
}

TEST_F(Ranking, ADismissedLoadingPopupLetsALaterAnswerBeStoredButSaysNothing) {
    RecordRuns({5000});
    RankScreen* rank = Open();
    ASSERT_EQ(ui->GetCurrentPopupName(), "RankLoadingPopup");
    Input::KeyEvent(Key::Escape, true);
    Step(1);
    Input::KeyEvent(Key::Escape, false);
    EXPECT_TRUE(ui->IsPopupQueueEmpty());
    EXPECT_EQ(ui->GetTopScreenName(), "RankScreen") << "the back key closed the popup only";
    // Dismissing the popup sets this flag. It holds back the message but not the answer: the one
    // recorded run still becomes two stored entries, the player's own and the run.
    EXPECT_TRUE(rank->cancleShow);
    AwaitReply(*rank);
    EXPECT_EQ(rank->result, RankScreen::PullListResult::Success);
    EXPECT_EQ(PlayerInfo::Instance().topRunData()._pendingTopRun.list.size(), 2u);
    EXPECT_EQ(rank->shownTip(), "");
    // Nothing is waiting to slide in either, so the message was dropped and not merely delayed.
    EXPECT_EQ(rank->queuedTips(), 0u);

    // An answer that never comes: the popup closes by itself after its wait.
    auto silent = std::make_unique<LocalRankingService>();
    // A delay far longer than the test steps through, so only the popup's own timeout can close
    // it.
    silent->replyDelaySeconds = 1e9f;
    RankingService::Set(std::move(silent));
    // The ranking screen is still on top from the first half; it has to be left and opened again
    // for the new service to be asked.
    ui->PushScreen("FrontUI");
    rank = Open();
    ASSERT_EQ(ui->GetCurrentPopupName(), "RankLoadingPopup");
    // Turns seconds into steps at sixty a second, with five to spare: a timeout of 10 seconds
    // would give 605 steps.
    Step(static_cast<int>(RankScreen::kLoadingTimeoutSeconds * 60) + 5);
    EXPECT_TRUE(ui->IsPopupQueueEmpty());
}

TEST_F(Ranking, TheTabsSwitchBetweenTheListAndTheMedals) {
    TopRunData& record = PlayerInfo::Instance().topRunData();
    record.hasGoldMedal = 4;
    // A negative amount stands for no known count and is shown as dashes. The three amounts
    // differ, so a label filled from the wrong medal would be noticed.
    record.hasSliverMedal = -1;
    record.hasBronzeMedal = 12;
    RankScreen* rank = Open();
    ASSERT_TRUE(rank && rank->highScore && rank->medal && rank->toggleScore && rank->toggleMedal);
    AwaitReply(*rank);
    // The pair is list first, medals second, read afresh from the screen at each call.
    const auto views = [&] {
        return std::pair{rank->highScore->gameObject().activeSelf(), rank->medal->gameObject().activeSelf()};
    };
    EXPECT_EQ(rank->Type(), RankScreen::RankPopupType::HighScore);
    EXPECT_EQ(views(), std::pair(true, false));
    EXPECT_TRUE(rank->toggleScore->value);
    ASSERT_TRUE(UIScreenController::PressButton("MedalTab"));
    EXPECT_EQ(rank->Type(), RankScreen::RankPopupType::Medal);
    EXPECT_EQ(views(), std::pair(false, true));
    EXPECT_FALSE(rank->toggleScore->value);
    EXPECT_EQ(LabelText(rank->medal->titleLbl), "My Medals");
    EXPECT_EQ(LabelText(rank->medal->goldAmountLbl), "4");
    EXPECT_EQ(LabelText(rank->medal->sliverAmountLbl), "--");
    EXPECT_EQ(LabelText(rank->medal->bronzeAmountLbl), "12");
    ASSERT_TRUE(UIScreenController::PressButton("MedalTab")) << "the shown tab pressed again";
    EXPECT_EQ(rank->Type(), RankScreen::RankPopupType::Medal);
    EXPECT_TRUE(rank->toggleMedal->value);
    ASSERT_TRUE(UIScreenController::PressButton("ScoreTab"));
    EXPECT_EQ(views(), std::pair(true, false));
    EXPECT_EQ(LabelText(rank->highScore->titleLbl), "High Score");
    // None is a state of its own: both views are hidden and the score tab is off, unlike the two
    // tab states, which show one view each.
    rank->ChangeState(RankScreen::RankPopupType::None);
    EXPECT_EQ(views(), std::pair(false, false));
    EXPECT_FALSE(rank->toggleScore->value);
    ui->PushScreen("FrontUI");
    EXPECT_EQ(rank->Type(), RankScreen::RankPopupType::None);
}

TEST_F(Ranking, RowsShowRankNameScoreMedalAndCountry) {
    TopRunData record;
    // The first entry is the player's own and goes to the separate cell, not into the rows. Its
    // rank of 201 is just past the last one written as a number: 200 stays "200", 201 becomes
    // "200+".
    record._pendingTopRun.list.push_back(TopRun{"Me", 201, 4321, "NOSET"});
    const char* const names[] = {"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9", "P10", "P11", "P12"};
    for (int r = 1; r <= 12; ++r)
        record._pendingTopRun.list.push_back(TopRun{names[r - 1], r, 100000 - r, r == 2 ? "" : "SE"});
    RankScreen* rank = Open();
    // The service's answer is let in first; one that came after FillTable could replace the rows
    // under test.
    AwaitReply(*rank);
    rank->highScore->FillTable(record);
    const std::vector<const TopRunCell*> rows = rank->highScore->ShownRows();
    // Separators before the first, fourth and eleventh player.
    ASSERT_EQ(rows.size(), 15u);
    // A null row marks a separator. Ranks 1 to 3 take rows 1 to 3, ranks 4 to 10 rows 5 to 11, and
    // ranks 11 and 12 rows 13 and 14, which with three separators makes 15.
    for (size_t tip : {0u, 4u, 12u}) EXPECT_EQ(rows[tip], nullptr) << tip;
    struct Case {
        size_t row;
        const char* rank;
        const char* medal;
    };
    // These ranks lie on both sides of each medal boundary: 3 is the last gold, 4 the first
    // silver, 10 the last silver and 11 the first bronze.
    for (const Case& c : {Case{3, "3", "icon_gold"}, Case{5, "4", "icon_silver"},
                          Case{11, "10", "icon_silver"}, Case{13, "11", "icon_bronze"}}) {
        SCOPED_TRACE(c.rank);
        ASSERT_NE(rows[c.row], nullptr);
        EXPECT_EQ(LabelText(rows[c.row]->rankLbl), c.rank);
        EXPECT_EQ(rows[c.row]->iconSpr->spriteIndex(), SpriteSheet::Shared().Find(c.medal));
    }
    EXPECT_EQ(LabelText(rows[1]->playerNamelbl), "P1");
    EXPECT_EQ(LabelText(rows[1]->scroeLbl), "99,999");
    // No flag sprite for the country: its code is written instead; none at all without a code.
    EXPECT_EQ(LabelText(rows[1]->coutryLbl), "SE");
    EXPECT_EQ(LabelText(rows[2]->coutryLbl), "");
    const MyRankCell* mine = rank->highScore->myRankCell();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(LabelText(mine->rankLbl), "200+");
    EXPECT_EQ(LabelText(mine->scoreLbl), "4,321");
    EXPECT_EQ(MyRankCell::RankText(200), "200");

    // An unranked player and a shorter list: the placeholders, and rows of the longer list put away.
    record._pendingTopRun.list.resize(3);
    // Only the rank is changed; the entry keeps its score of 4321, so the score's dashes below
    // come from the missing rank.
    record._pendingTopRun.list[0].rank = -1;
    rank->highScore->FillTable(record);
    // Three entries are left: the player's own, and ranks 1 and 2, which make two rows under one
    // separator.
    EXPECT_EQ(rank->highScore->ShownRows().size(), 3u);
    EXPECT_EQ(LabelText(mine->rankLbl), "--");
    EXPECT_EQ(LabelText(mine->scoreLbl), "-----");
}

TEST_F(Ranking, AFinishedRunJoinsThePlayersBestRuns) {
    ASSERT_TRUE(UIScreenController::PressButton("PlayButton"));
    ASSERT_TRUE(StepUntil([this] { return game->IsRunningStateCurrent(); }, 600));
    // Gives the run time to earn a score, which the last checks need to be above zero.
    Step(120);
    game->OnCriticalHit(Character_CriticalHitType::Train);
    ASSERT_TRUE(StepUntil([this] { return ui->GetCurrentPopupName() == "SaveMePopup"; }, 600));
    // Escape turns down the save-me offer, and the run then ends at the game-over screen.
    Input::KeyEvent(Key::Escape, true);
    Step(1);
    Input::KeyEvent(Key::Escape, false);
    ASSERT_TRUE(StepUntil([this] { return ui->GetTopScreenName() == "GameoverUI"; }, 120));
    const TopRunData& record = PlayerInfo::Instance().topRunData();
    ASSERT_EQ(record.bestRuns.list.size(), 1u);
    const GameStats& stats = GameStats::Instance();
    // The recorded score is the run's score plus its coins converted to score, so comparing with
    // score() alone would fail once coins add anything.
    EXPECT_EQ(record.bestRuns.list[0].highestScore,
              stats.score() + GameStats::CoinToScoreConversion(stats.coins()));
    EXPECT_GT(record.bestRuns.list[0].highestScore, 0);
    EXPECT_EQ(record.bestRuns.list[0].rank, 1);
}

}  // namespace

namespace {

TEST(RankingReplyOption, TheCommandLineNamesEveryLocalAnswerAndRefusesOthers) {
    const struct {
        const char* name;
        Reply reply;
    } names[] = {{"list", Reply::List},
                 {"net-error", Reply::NetError},
                 {"data-error", Reply::DataError},
                 {"no-data", Reply::NoData},
                 {"server-error", Reply::ServerError}};
    for (const auto& n : names) {
        std::string error;
        // Parse keeps the answer as a word and ReplyNamed turns it into the enum value, so both
        // steps have to know the same names.
        const std::optional<Options> o = Options::Parse({"--ranking-reply", n.name}, error);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(LocalRankingService::ReplyNamed(*o->rankingReply), n.reply);
    }
    // One word that names no answer, and the option with its value left out. Both must give no
    // options and an error that names the option.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--ranking-reply", "success"},
                                                std::vector<std::string>{"--ranking-reply"}}) {
        std::string error;
        EXPECT_FALSE(Options::Parse(bad, error));
        EXPECT_NE(error.find("--ranking-reply"), std::string::npos) << error;
    }
}

}  // namespace
