// The missions: how each kind of task counts, when it completes, and how finishing a set moves the player
// through the storyline into the repeatable sets (and pays a super box there).
#include "progression/tasks_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "catalogues/character_themes.h"
#include "catalogues/characters.h"
#include "catalogues/chest_tables.h"
#include "catalogues/upgrades.h"
#include "core/strings.h"
#include "platform/application.h"
#include "profile/player_info.h"
#include "tests/profile/memory_file_system.h"
#include "tests/support/expect_log.h"

namespace {
// Checks the mission rules by reporting events straight to TasksManager, with no game running. A
// test fills the static tables of TasksData through a fixture helper, opens a run with SetInRun if
// the rule needs one, and sends amounts with PlayerDidThis. Results are read in two places: the
// progress and statistics saved in PlayerInfo, and the live view from GetTaskInfo. Manager,
// profile and tables are shared statics, so the fixture's SetUp and TearDown rebuild them, and
// some tests call that pair themselves between cases.
struct Flags {
    bool singleRun = false;
    bool less = false;
    bool equal = false;
};

// The defaulted flags let a caller name just the ones it needs, as in {.singleRun = true, .less =
// true}; with none given the task is a plain cumulative one.
TaskTemplate Templ(TaskTarget target, Flags f = {}) {
    TaskTemplate t;
    t.taskTarget = target;
    t.singleRun = f.singleRun;
    t.completeIfLess = f.less;
    t.completeIfEqual = f.equal;
    return t;
}

// Task 0 is the one under test; tasks 1 and 2 (Jump, Roll) only finish a set when a test reports them.
TaskSet SetOf(TaskType first, int aim, int otherAims = 1000) {
    // The default goal of 1000 keeps tasks 1 and 2 open when task 0 completes. Otherwise the set
    // would finish, the next one would begin and task 0's saved progress would be back at 0 before
    // a test could read it.
    return {Task(first, aim), Task(TaskType::Jump, otherAims), Task(TaskType::Roll, otherAims)};
}

// Gives a test a fresh profile and manager, and stands in for the two hooks through which the
// manager asks about the pause screen and queues a celebration.
class TasksManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Application::SetPersistentDataPath("/save");
        ASSERT_TRUE(Characters::LoadFile());
        ASSERT_TRUE(CharacterThemes::LoadFile());
        Upgrades::LoadFile();
        PlayerInfo::ResetInstance();
        PlayerInfo::SetSavesInBackground(false);
        TasksManager::ResetInstance();
        // The hook reads the member when it is called, so a test may change pauseOnTop after the
        // manager exists.
        TasksManager::isPauseScreenOnTop = [this] { return pauseOnTop; };
        TasksManager::queueCelebration = [this] { ++celebrations; };
        templates = {{TaskType::Jump, Templ(TaskTarget::Jump)}, {TaskType::Roll, Templ(TaskTarget::Roll)}};
    }
    void TearDown() override {
        // Both hooks capture this fixture, so they must be emptied before it is destroyed.
        TasksManager::isPauseScreenOnTop = {};
        TasksManager::queueCelebration = {};
        TasksData::taskTemplates = std::nullopt;
        ChestTables::prizeTables = std::nullopt;
        TasksData::singleuseTasks = {};
        TasksData::repeatableTasks = {};
        TasksManager::ResetInstance();
        PlayerInfo::ResetInstance();
        PlayerInfo::SetSavesInBackground(true);
    }
    // One storyline set with task 0 of this template and aim, on a profile at that set.
    TasksManager& OneTask(TaskType type, const TaskTemplate& t, int aim, int saved = 0) {
        // An entry of the same type is replaced, otherwise the template joins Jump and Roll. The
        // tables are filled before Instance() is called, so the manager finds them in place.
        templates[type] = t;
        TasksData::taskTemplates = templates;
        TasksData::singleuseTasks = std::vector<TaskSet>{SetOf(type, aim)};
        TasksData::repeatableTasks = std::vector<TaskSet>{SetOf(TaskType::Jump, 5)};
        TasksManager& m = TasksManager::Instance();
        // Progress saved from earlier play is put in last; with saved 8 and a goal of 10, a test
        // starts two short of completion.
        PlayerInfo::Instance().SetCurrentTaskProgress(0, saved);
        return m;
    }
    // storyCount storyline sets and repeatCount repeatable sets of Jump/Roll/Score tasks of aim 1.
    TasksManager& Sets(int storyCount, int repeatCount) {
        // SetUp supplies templates for Jump and Roll only, and these sets need Score as well.
        templates[TaskType::Score] = Templ(TaskTarget::Score);
        TasksData::taskTemplates = templates;
        std::vector<TaskSet> story(static_cast<size_t>(storyCount), SetOf(TaskType::Score, 1, 1));
        std::vector<TaskSet> repeat(static_cast<size_t>(repeatCount), SetOf(TaskType::Score, 1, 1));
        TasksData::singleuseTasks = story;
        TasksData::repeatableTasks = repeat;
        return TasksManager::Instance();
    }
    static void FinishSet(TasksManager& m) {
        // The order matches tasks 0, 1 and 2 of a set from Sets(). Each has a goal of 1, so the
        // third report is the one that finishes the set. The -1 means that no task is left out of
        // the count.
        for (TaskTarget t : {TaskTarget::Score, TaskTarget::Jump, TaskTarget::Roll})
            m.PlayerDidThis(t, 1, -1);
    }
    // Counts completed tasks, not sets, and a skipped task is counted too.
    static int Completions() { return PlayerInfo::Instance().stats().Get(Stat::TaskCompleted); }
    // The progress of task 0 as the profile holds it. For a single-run task it stays 0 until
    // completion, while GetTaskInfo already shows the run's own count.
    static int Saved() { return PlayerInfo::Instance().GetCurrentTaskProgress(0); }

    std::map<TaskType, TaskTemplate> templates;
    bool pauseOnTop = false;
    int celebrations = 0;
    // Declared before the scope object that refers to it, so that it is destroyed after it.
    MemoryFileSystem fs;
    ScopedFileSystem scoped{fs};
};

TEST_F(TasksManagerTest, EachModeCountsAndCompletesAsItShould) {
    // The saved and the shown progress are expected separately because they part ways for
    // single-run tasks: two coins in an open run are shown as 2 and saved as 0.
    struct Case {
        const char* what;
        TaskType type;
        TaskTemplate templ;
        int aim, saved;
        bool inRun;
        std::vector<int> reports;
        int expectSaved, expectShown, expectCompletions;
    };
    const TaskTarget coin = TaskTarget::EarnCoin;
    // In the first row 8 + 5 = 13 is cut to the goal of 10 and completes the task; the second 5
    // finds it complete and adds nothing. In exact mode 49 misses, and each 50 matches, giving two
    // completions, whereas 2 and 3 are never added up to 5. In the at-most rows 20 is below 30, so
    // the goal itself, 30, is saved as the mark of completion, while 40 is shown but not saved.
    const Case cases[] = {
        {"cumulative clamps at its goal and completes once",
         TaskType::EarnCoin,
         Templ(coin),
         10,
         8,
         false,
         {5, 5},
         10,
         10,
         1},
        {"cumulative counts outside a run too",
         TaskType::EarnCoin,
         Templ(coin),
         10,
         0,
         false,
         {3, 4},
         7,
         7,
         0},
        {"single-run counts in the run only",
         TaskType::EarnCoinSingleRun,
         Templ(coin, {.singleRun = true}),
         3,
         0,
         true,
         {1, 1},
         0,
         2,
         0},
        {"single-run completes within one run",
         TaskType::EarnCoinSingleRun,
         Templ(coin, {.singleRun = true}),
         3,
         0,
         true,
         {1, 1, 1},
         3,
         3,
         1},
        {"single-run outside a run is ignored",
         TaskType::EarnCoinSingleRun,
         Templ(coin, {.singleRun = true}),
         3,
         0,
         false,
         {5},
         0,
         0,
         0},
        {"exact mode takes the amount itself and completes on every match",
         TaskType::GetExactlyAmountOfCoins,
         Templ(TaskTarget::GetExactlyAmountOfCoins, {.equal = true}),
         50,
         0,
         true,
         {49, 50, 50},
         50,
         50,
         2},
        {"exact mode keeps no count between reports",
         TaskType::Score,
         Templ(TaskTarget::Score, {.equal = true}),
         5,
         0,
         true,
         {2, 3},
         0,
         0,
         0},
        {"at most: under the goal completes at once",
         TaskType::CoinsWithMagnet,
         Templ(coin, {.singleRun = true, .less = true}),
         30,
         0,
         true,
         {20},
         30,
         30,
         1},
        {"at most: over the goal only counts",
         TaskType::CoinsWithMagnet,
         Templ(coin, {.singleRun = true, .less = true}),
         30,
         0,
         true,
         {40},
         0,
         40,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row needs its own profile and manager, or completions and progress from the row
        // before would be counted again.
        TearDown();
        SetUp();
        TasksManager& m = OneTask(c.type, c.templ, c.aim, c.saved);
        if (c.inRun) m.SetInRun(true);
        const TaskTarget target = c.templ.taskTarget;
        for (int r : c.reports) m.PlayerDidThis(target, r, -1);
        EXPECT_EQ(Saved(), c.expectSaved);
        EXPECT_EQ(m.GetTaskInfo(0).progress, c.expectShown);
        EXPECT_EQ(Completions(), c.expectCompletions);
        // A report of another target or for an ignored task changes nothing.
        m.PlayerDidThis(TaskTarget::Letters, 1, -1);
        // The last argument names task 0 as the one to leave out. In the second row the saved 7
        // would otherwise become 8.
        m.PlayerDidThis(target, 1, 0);
        EXPECT_EQ(Saved(), c.expectSaved);
        EXPECT_EQ(Completions(), c.expectCompletions);
    }
}

TEST_F(TasksManagerTest, SingleRunCountersStartAgainWithEveryRun) {
    // The type says jump but the template's target is Score, and the reports below count: matching
    // goes by the template's target and not by the type.
    TasksManager& m = OneTask(TaskType::JumpSingleRun, Templ(TaskTarget::Score, {.singleRun = true}), 3);
    m.SetInRun(true);
    m.PlayerDidThis(TaskTarget::Score, 1, -1);
    m.PlayerDidThis(TaskTarget::Score, 1, -1);
    EXPECT_EQ(m.GetTaskInfo(0).progress, 2);
    m.SetInRun(false);
    EXPECT_EQ(m.GetTaskInfo(0).progress, 0);
    m.SetInRun(true);
    EXPECT_EQ(m.GetTaskInfo(0).progress, 0);
    // If the 2 from the first run had survived, this report would reach the goal of 3 and save it.
    // The count is 1, so nothing is saved.
    m.PlayerDidThis(TaskTarget::Score, 1, -1);
    EXPECT_EQ(Saved(), 0);
}

TEST_F(TasksManagerTest, AnAtMostTaskUntouchedInARunCompletesAtItsEndUnlessLeftFromThePause) {
    const TaskTemplate atMost = Templ(TaskTarget::CoinsWithMagnet, {.singleRun = true, .less = true});
    {
        TasksManager& m = OneTask(TaskType::CoinsWithMagnet, atMost, 30);
        m.SetInRun(true);
        // No report came, so the count is 0, which is below 30. The check at the run's end
        // completes the task and saves the goal, 30.
        m.SetInRun(false);
        EXPECT_EQ(Saved(), 30);
        EXPECT_EQ(Completions(), 1);
    }
    TearDown();
    SetUp();
    {
        TasksManager& m = OneTask(TaskType::CoinsWithMagnet, atMost, 30);
        m.SetInRun(true);
        // Must be set before the run is closed. The count is 0 as in the block above, so the pause
        // screen alone makes the difference.
        pauseOnTop = true;  // abandoned
        m.SetInRun(false);
        EXPECT_EQ(Saved(), 0);
        EXPECT_EQ(Completions(), 0);
    }
    TearDown();
    SetUp();
    {
        TasksManager& m = OneTask(TaskType::CoinsWithMagnet, atMost, 30);
        m.SetInRun(true);
        m.PlayerDidThis(TaskTarget::CoinsWithMagnet, 40, -1);
        m.SetInRun(false);  // 40 is not below 30
        EXPECT_EQ(Saved(), 0);
        EXPECT_EQ(Completions(), 0);
    }
}

TEST_F(TasksManagerTest, AStreakBreakResetsOnlyAnOpenTask) {
    TasksManager& m = OneTask(TaskType::EarnCoinWithoutTouchingGround,
                              Templ(TaskTarget::EarnCoinWithoutTouchingGround), 10, 6);
    m.SetInRun(true);
    m.OnChangeIsCharacterOnGround(3.0f);  // landing on a train keeps the streak
    EXPECT_EQ(Saved(), 6);
    // Ground at height 0 breaks the streak: the saved 6 goes back to 0, but the task stays open
    // and its target active.
    m.OnChangeIsCharacterOnGround(0.0f);
    EXPECT_EQ(Saved(), 0);
    EXPECT_TRUE(m.IsTaskTargetActive(TaskTarget::EarnCoinWithoutTouchingGround));
    m.PlayerDidThis(TaskTarget::EarnCoinWithoutTouchingGround, 10, -1);
    // The 10 just reported reached the goal, and a completed task keeps its progress when the
    // streak is removed.
    m.RemoveProgressForThis(TaskTarget::EarnCoinWithoutTouchingGround);
    EXPECT_EQ(Saved(), 10);
    EXPECT_TRUE(m.GetTaskInfo(0).complete);
    EXPECT_FALSE(m.IsTaskTargetActive(TaskTarget::EarnCoinWithoutTouchingGround));
    // This target is in no task of the set, whereas the one above is inactive because its task is
    // complete.
    EXPECT_FALSE(m.IsTaskTargetActive(TaskTarget::OneOfEachPowerup));
}

TEST_F(TasksManagerTest, FinishingAStorylineSetMovesOnWithoutABox) {
    TasksManager& m = Sets(10, 2);
    EXPECT_EQ(m.currentTaskSet(), 0);  // a new profile starts on the first set
    m.SetCurrentTaskSet(4);
    // Recording has to be on before the set is finished, since the reports the manager makes
    // itself at that moment are looked up below.
    m.SetRecording(true);
    int setsDone = 0;
    m.onTaskSetComplete.Subscribe([&setsDone] { ++setsDone; });
    FinishSet(m);
    EXPECT_EQ(m.currentTaskSet(), 5);
    // The raw multiplier is one above the set index here: set 5 gives 6.
    EXPECT_EQ(PlayerInfo::Instance().rawMultiplier(), 6);
    EXPECT_EQ(setsDone, 1);
    // The new set also has goals of 1, so progress carried over from the old set would make its
    // tasks look complete at once.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(PlayerInfo::Instance().GetCurrentTaskProgress(i), 0);
    EXPECT_TRUE(PlayerInfo::Instance().pendingRewards().empty());
    EXPECT_EQ(celebrations, 0);
    int taskSet = 0, reach = 0;
    for (const auto& r : m.reports()) {
        // A comparison adds 1 when it holds, so both sums count matching reports; each kind must
        // have been made exactly once for one finished set.
        taskSet += r.target == TaskTarget::TaskSet;
        reach += r.target == TaskTarget::ReachTaskSet;
    }
    EXPECT_EQ(taskSet, 1);
    EXPECT_EQ(reach, 1);
}

TEST_F(TasksManagerTest, TheStorylineLeadsIntoTheRepeatableSetsWhichPayASuperBoxAndComeRound) {
    // The indexes run on through both tables: 0 and 1 are the storyline, 2 and 3 the repeatable
    // sets.
    TasksManager& m = Sets(2, 2);
    m.SetCurrentTaskSet(1);  // the last storyline set
    FinishSet(m);
    // Index 2 is already repeatable, but the set just finished belonged to the storyline, so no
    // box is due.
    EXPECT_EQ(m.currentTaskSet(), 2);
    EXPECT_TRUE(PlayerInfo::Instance().pendingRewards().empty());

    FinishSet(m);  // the first repeatable set
    EXPECT_EQ(m.currentTaskSet(), 3);
    ASSERT_EQ(PlayerInfo::Instance().pendingRewards().size(), 1u);
    EXPECT_EQ(PlayerInfo::Instance().pendingRewards()[0].origin, CelebrationRewardOrigin::SuperChest);
    EXPECT_EQ(celebrations, 1);

    // The last set wraps to the first repeatable one; in a run the box waits for the run's end.
    std::vector<std::vector<PrizeEntry>> tables(static_cast<size_t>(ChestType::Count));
    // The Super table gets one entry, so keys are the only prize that a draw from it can give.
    PrizeEntry keys;
    keys.itemType = CelebrationRewardType::keys;
    keys.weight = 1.0f;
    tables[static_cast<size_t>(ChestType::Super)] = {keys};
    ChestTables::prizeTables = tables;
    m.SetInRun(true);
    FinishSet(m);
    // Index 3 is the last set, and the next is 2 rather than 0: the storyline is not played again.
    EXPECT_EQ(m.currentTaskSet(), 2);
    EXPECT_EQ(PlayerInfo::Instance().pendingRewards().size(), 2u);
    // The second box is in the profile, but no new celebration was queued because a run is open.
    EXPECT_EQ(celebrations, 1);
}

TEST_F(TasksManagerTest, SkippingATaskCompletesItAndASetIndexOutOfRangeIsClamped) {
    TasksManager& m = Sets(3, 2);
    // Three storyline and two repeatable sets make five, so valid indexes are 0 to 4: 100 becomes
    // 4 and -5 becomes 0.
    m.SetCurrentTaskSet(100);
    EXPECT_EQ(m.currentTaskSet(), 4);
    m.SetCurrentTaskSet(-5);
    EXPECT_EQ(m.currentTaskSet(), 0);
    m.SkipTask(1);
    EXPECT_TRUE(m.GetTaskInfo(1).complete);
    EXPECT_EQ(Completions(), 1);
    m.SkipTask(1);  // nothing left to skip
    EXPECT_EQ(Completions(), 1);
    // With task 1 skipped already, these two close the set, so skipping moves the player on just
    // as playing does.
    m.SkipTask(0);
    m.SkipTask(2);
    EXPECT_EQ(m.currentTaskSet(), 1);
}

TEST_F(TasksManagerTest, WithoutMissionDataNothingHappens) {
    // No table has been filled here, so there are no sets and an index such as 0 or 3 points at
    // nothing. The calls must return without touching the profile.
    TasksManager& m = TasksManager::Instance();
    m.SetInRun(true);
    m.PlayerDidThis(TaskTarget::EarnCoin, 5, -1);
    m.RemoveProgressForThis(TaskTarget::EarnCoin);
    m.SkipTask(0);
    m.Complete(0, 1.0f, false);
    m.SetCurrentTaskSet(3);
    m.SetInRun(false);
    EXPECT_EQ(m.taskSetCount(), 0);
    // Asking for a task that does not exist gives an empty one of type none.
    EXPECT_EQ(m.GetTaskInfo(0).task.type, TaskType::none);
    EXPECT_FALSE(m.IsTaskTargetActive(TaskTarget::EarnCoin));
    EXPECT_EQ(Completions(), 0);
}

TEST_F(TasksManagerTest, ASetUsingATypeWithoutTemplateIsToldOnce) {
    TasksData::taskTemplates = templates;  // no template for Score
    TasksData::singleuseTasks = std::vector<TaskSet>{SetOf(TaskType::Score, 1)};
    TasksData::repeatableTasks = std::vector<TaskSet>{SetOf(TaskType::Score, 1)};
    // Set up before the manager is created, so the message is caught whether it comes on creation
    // or with the first report.
    ExpectLogError expect("which has no template");
    TasksManager& m = TasksManager::Instance();
    m.PlayerDidThis(TaskTarget::Score, 5, -1);
    // The second report must not log again, or a broken set would write an error for each event in
    // a run.
    m.PlayerDidThis(TaskTarget::Score, 5, -1);
    EXPECT_EQ(expect.Count(), 1);
    EXPECT_EQ(Saved(), 0);
}

TEST_F(TasksManagerTest, ASaveWithoutProgressForItsSetStillCounts) {
    ProfileData damaged = PlayerInfo::Instance().data();
    damaged._currentTaskSet = 0;
    // A set has three tasks, so the entries for tasks 1 and 2 are absent. The profile is damaged
    // before the manager is first taken, so the manager has to cope with it from the start.
    damaged._currentTaskProgress = std::vector<int>{4};  // only one task's progress survived
    PlayerInfo::Instance().ReplaceData(damaged);
    TasksManager& m = Sets(1, 1);
    // Jump is task 1, beyond the end of the saved list. It must still complete, and the 4 of task
    // 0 must survive. Roll stays open, so the set does not move on and clear them.
    m.PlayerDidThis(TaskTarget::Jump, 1, -1);
    EXPECT_TRUE(m.GetTaskInfo(1).complete);
    EXPECT_EQ(PlayerInfo::Instance().GetCurrentTaskProgress(0), 4);
}

TEST_F(TasksManagerTest, ACompletionAnnouncesTheShortTextWithItsGoal) {
    Strings::Load("english");
    TaskTemplate t = Templ(TaskTarget::EarnCoin);
    t.ultraShortDescription = LanguageKey::SLIDEIN_LETTERS_COMPLETE_COINS;  // "... You won {0} coins!"
    t.ultraShortDescriptionSingle = LanguageKey::SLIDEIN_NEW_MULTIPLIER;    // "... x{0}"
    std::vector<std::string> said;
    // A goal of 80 takes the general text and a goal of 1 the single form; the goal fills the {0}
    // in both.
    for (const int aim : {80, 1}) {
        TearDown();
        SetUp();
        Strings::Load("english");
        TasksManager& m = OneTask(TaskType::EarnCoin, t, aim);
        m.onTaskComplete.Subscribe([&said](const std::string& text) { said.push_back(text); });
        m.PlayerDidThis(TaskTarget::EarnCoin, aim, -1);
    }
    // The list holds its own copies of the texts, so the strings can be dropped before the checks.
    Strings::Reset();
    ASSERT_EQ(said.size(), 2u);
    EXPECT_NE(said[0].find("You won 80 coins"), std::string::npos) << said[0];
    EXPECT_NE(said[1].find("x1"), std::string::npos) << said[1];
}
}  // namespace
