// The missions in a real run: the in-run display opens the run's counting, the run's score reaches a
// mission, and the run's end closes it.
#include <gtest/gtest.h>

#include "tests/app/game_fixture.h"

namespace {
using game_test::GameFixture;

// Plays the missions through the game itself: the fixture starts a run and steps its frames, and
// the UI controller ends it. Each test fills the static tables of TasksData before it takes the
// manager, then reads counters from TasksManager and PlayerInfo on both sides of the run's end.
// How the run is left matters, because leaving from the pause screen and a game over give
// different results.
class TasksInRunTest : public GameFixture {};

TEST_F(TasksInRunTest, ARunCountsItsScoreForTheMissionsAndItsEndStopsTheRunCounters) {
    TaskTemplate score;
    score.taskTarget = TaskTarget::Score;
    TaskTemplate scoreInRun = score;
    scoreInRun.singleRun = true;
    TasksData::taskTemplates =
        std::map<TaskType, TaskTemplate>{{TaskType::Score, score}, {TaskType::ScoreSingleRun, scoreInRun}};
    // The goal of 1000000 is meant to stay out of reach of 240 steps, so the counters are read
    // while the tasks are still open.
    const TaskSet set = {Task(TaskType::Score, 1000000), Task(TaskType::ScoreSingleRun, 1000000),
                         Task(TaskType::Score, 1000000)};
    TasksData::singleuseTasks = std::vector<TaskSet>{set};
    TasksData::repeatableTasks = std::vector<TaskSet>{set};
    TasksManager& tasks = TasksManager::Instance();
    EXPECT_FALSE(tasks.inRun());

    StartRunningSettled();
    Step(240);
    EXPECT_TRUE(tasks.inRun());
    EXPECT_GT(PlayerInfo::Instance().GetCurrentTaskProgress(0), 0);
    EXPECT_GT(tasks.GetTaskInfo(1).progress, 0);
    EXPECT_EQ(PlayerInfo::Instance().GetCurrentTaskProgress(1), 0);  // single-run: counted in the run only

    if (UIScreenController* ui = UIScreenController::Instance()) ui->GoToMainMenuFromGame();
    EXPECT_FALSE(tasks.inRun());
    EXPECT_EQ(tasks.GetTaskInfo(1).progress, 0);
}

TEST_F(TasksInRunTest, AnAtMostMissionCompletesWhenTheRunEndsButNotWhenItIsLeftFromThePause) {
    TaskTemplate noLetters;
    noLetters.taskTarget = TaskTarget::Letters;  // nothing in this run picks up letters
    noLetters.singleRun = true;
    noLetters.completeIfLess = true;
    TasksData::taskTemplates = std::map<TaskType, TaskTemplate>{{TaskType::Letters, noLetters}};
    const TaskSet set = {Task(TaskType::Letters, 5), Task(TaskType::Letters, 5), Task(TaskType::Letters, 5)};
    // With two storyline sets, finishing the first shows up as index 1.
    TasksData::singleuseTasks = std::vector<TaskSet>{set, set};
    TasksData::repeatableTasks = std::vector<TaskSet>{set};
    TasksManager& tasks = TasksManager::Instance();
    UIScreenController* ui = UIScreenController::Instance();
    ASSERT_NE(ui, nullptr);

    StartRunningSettled();
    Step(30);
    ASSERT_TRUE(tasks.inRun());
    // The pause screen has to be on top at the moment the run is left, since that marks it as
    // abandoned.
    ui->PushScreen("PauseUI");
    Step(2);
    ASSERT_EQ(ui->GetTopScreenName(), "PauseUI");
    ui->GoToMainMenuFromGame();
    EXPECT_EQ(tasks.currentTaskSet(), 0);
    EXPECT_FALSE(tasks.GetTaskInfo(0).complete);

    Step(30);
    StartRunningSettled();
    Step(30);
    ASSERT_TRUE(tasks.inRun());
    // A game over settles the tasks: 0 letters is below 5, so all three complete.
    ui->GameOverTriggered();
    EXPECT_FALSE(tasks.inRun());
    EXPECT_EQ(tasks.currentTaskSet(), 1);  // all three stayed under their goal
}
}  // namespace
