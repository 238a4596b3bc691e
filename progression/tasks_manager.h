#pragma once
// progression/ is the progression layer: missions and rewards on top of the profile. It may include
// profile/, catalogues/, the text table and platform/; never the run, ui/ or app/.
//
// The missions: the player always works on one set of three tasks (storyline sets first, then the
// repeatable sets for ever); the set's index and each task's saved progress live in the profile. Everything
// a mission can count is reported here as it happens (PlayerDidThis); single-run tasks count in per-run
// counters that exist only while a run is on. Completing the third task moves the profile to the next set,
// which raises the score multiplier; a completed repeatable set queues a super mystery box.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "catalogues/task_target.h"
#include "catalogues/tasks_data.h"
#include "platform/event.h"
#include "platform/session_state.h"

struct TaskInfo {
    Task task;
    TaskTemplate templ;  // `template` is a keyword
    int progress = 0;
    bool complete = false;
};

class TasksManager {
  public:
    struct Report {
        TaskTarget target;
        int magnitude;
    };
    static TasksManager& Instance();
    static void ResetInstance();

    // A mission-relevant event; taskToIgnore is a task index (0..2) to leave out, -1 for none.
    void PlayerDidThis(TaskTarget target, int magnitude, int taskToIgnore);
    // Streak missions whose streak broke: every current incomplete task with this target goes back to 0.
    void RemoveProgressForThis(TaskTarget target);
    void ResetProgressForTaskIndex(int questIndex);
    // Completion of a task: announces it, counts it, and completes the set when all three are done. A
    // factor other than exactly 1 (a progress report) changes nothing.
    void Complete(int task, float completedFactor, bool sendEvenIfInRun);
    // A bought mission skip: the task is completed at once.
    void SkipTask(int taskNumber);
    // Whether the first current task with this target is still to do.
    [[nodiscard]] bool IsTaskTargetActive(TaskTarget target) const;
    // Landing notification of the character: a landing on the ground (local height below 1) breaks the
    // coins-without-touching-the-ground streak.
    void OnChangeIsCharacterOnGround(float localHeight);

    [[nodiscard]] TaskInfo GetTaskInfo(int taskNumber) const;
    [[nodiscard]] std::array<TaskInfo, 3> GetTaskInfo() const;

    // The profile's set index. Setting clamps to the sets there are and starts the set with zero progress.
    [[nodiscard]] int currentTaskSet() const;
    void SetCurrentTaskSet(int value);
    [[nodiscard]] int taskSetCount() const;
    [[nodiscard]] int taskSetStoryCount() const;

    // In a run from the in-run display's showing to the game over (or the return to the menu). Leaving a
    // run (not from the pause screen) completes the at-most tasks that stayed under their goal.
    [[nodiscard]] bool inRun() const { return runProgress_.has_value(); }
    void SetInRun(bool value);

    // What the layers above tell the missions (set at start-up by the run and the screens): whether the
    // pause screen is on top (a run left from it is abandoned, not ended), the whole seconds since the
    // runner last changed lane, and the request to show the celebration of a box queued outside a run.
    static inline SessionStatic<std::function<bool()>> isPauseScreenOnTop;
    static inline SessionStatic<std::function<int()>> secondsInLane;
    static inline SessionStatic<std::function<void()>> queueCelebration;

    // Completion message (the task's short text with its goal); a completed set.
    Event<const std::string&> onTaskComplete;
    Event<> onTaskSetComplete;

    // Recording for tests, kept small: the newest reports only.
    [[nodiscard]] const std::vector<Report>& reports() const { return reports_; }
    [[nodiscard]] int removals() const { return removals_; }
    void SetRecording(bool on) { recording_ = on; }

  private:
    // A new profile starts on the first set once there are sets; a set always has its three progress slots.
    void StartFirstSetOfNewProfile() const;
    // The current set of the joined list; null without mission data. Tells once per set of a task type
    // that has no template.
    [[nodiscard]] const TaskSet* CurrentSet() const;
    // The task's short text with its goal, into message_.
    void BuildCompletionMessage(LanguageKey key, int aim);

    std::optional<std::array<int, 3>> runProgress_;
    mutable int checkedSet_ = -1;
    std::string message_;  // the last completion message, reused
    std::vector<Report> reports_;
    int removals_ = 0;
    bool recording_ = false;
};
