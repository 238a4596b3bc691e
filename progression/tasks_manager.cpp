#include "progression/tasks_manager.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <functional>
#include <map>
#include <memory>

#include "catalogues/enum_names.h"
#include "core/strings.h"
#include "platform/log.h"
#include "platform/session_state.h"
#include "profile/player_info.h"
#include "profile/statistics.h"
#include "progression/reward_manager.h"

namespace {
std::unique_ptr<TasksManager>& Slot() {
    static SessionStatic<std::unique_ptr<TasksManager>> instance;
    return instance;
}

constexpr int kTasksPerSet = 3;

int AddClamped(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

PlayerInfo& Profile() {
    return PlayerInfo::Instance();
}

// The set at an index of the joined list (storyline sets, then repeatable sets); null when there is none.
const TaskSet* SetAt(int index) {
    const std::vector<TaskSet>& story = TasksData::singleuseTasks;
    const std::vector<TaskSet>& repeatable = TasksData::repeatableTasks;
    if (index < 0) return nullptr;
    const auto k = static_cast<size_t>(index);
    if (k < story.size()) return &story[k];
    if (k - story.size() < repeatable.size()) return &repeatable[k - story.size()];
    return nullptr;
}
}  // namespace

TasksManager& TasksManager::Instance() {
    if (!Slot()) {
        Slot() = std::make_unique<TasksManager>();
        // Room for any completion message, taken before the runs whose frames must not allocate.
        Slot()->message_.reserve(256);
        Slot()->StartFirstSetOfNewProfile();
    }
    return *Slot();
}

void TasksManager::ResetInstance() {
    // References obtained from Instance() dangle after this; the next Instance() call builds an
    // empty manager.
    Slot().reset();
}

void TasksManager::StartFirstSetOfNewProfile() const {
    // A new profile has no set yet; it starts on the first one as soon as there are missions. A save
    // without progress for every task of its set would leave those tasks unable to count.
    if (taskSetCount() == 0) return;
    PlayerInfo& profile = Profile();
    if (profile.currentTaskSet() == -1) profile.InitCurrentTaskSet(0, kTasksPerSet, true);
    profile.EnsureTaskProgressSlots(kTasksPerSet);
}

const TaskSet* TasksManager::CurrentSet() const {
    StartFirstSetOfNewProfile();
    const int count = taskSetCount();
    if (count == 0) return nullptr;
    // A profile from a game with more sets than this one plays the last set there is.
    const int index = std::min(currentTaskSet(), count - 1);
    const TaskSet* set = SetAt(index);
    if (set && checkedSet_ != index) {
        checkedSet_ = index;
        const std::optional<std::map<TaskType, TaskTemplate>>& templates = TasksData::taskTemplates;
        // Without templates at all the loader has already said so; a single type without one is a fault of
        // the mission files, told once when its set comes up.
        if (templates.has_value())
            for (const Task& t : *set)
                if (!TasksData::TemplateOf(t.type))
                    Log::Error("TasksManager: task set " + std::to_string(index) + " uses the task type " +
                               std::string(EnumName(t.type)) + ", which has no template; it cannot be done");
    }
    return set;
}

void TasksManager::PlayerDidThis(TaskTarget target, int magnitude, int taskToIgnore) {
    if (recording_ && reports_.size() < 4096) reports_.push_back({target, magnitude});
    const TaskSet* set = CurrentSet();
    if (!set) return;
    PlayerInfo& profile = Profile();
    const int setIndex = profile.currentTaskSet();
    for (int i = 0; i < kTasksPerSet; ++i) {
        // A completion that finished the set has moved on to the next one: this report was for the old.
        if (profile.currentTaskSet() != setIndex) return;
        if (i == taskToIgnore) continue;
        const Task& task = (*set)[static_cast<size_t>(i)];
        const TaskTemplate* t = TasksData::TemplateOf(task.type);
        if (!t || t->taskTarget != target) continue;
        if (t->singleRun && !inRun()) continue;
        const int aim = task.aim;
        int* run = runProgress_ ? runProgress_->data() : nullptr;  // single-run tasks count only in a run
        int base = profile.GetCurrentTaskProgress(i);
        // A completed single-run task keeps its saved value; an open one counts this run only.
        if (t->singleRun && base < aim) base = run[i];
        int value = AddClamped(base, magnitude);
        if (t->completeIfLess) {
            if (value > aim) {
                if (t->singleRun)
                    run[i] = value;
                else
                    profile.SetCurrentTaskProgress(i, value);
            } else {
                if (t->singleRun) run[i] = value;
                profile.SetCurrentTaskProgress(i, aim);
                Complete(i, 1.0f, false);
            }
        } else if (t->completeIfEqual) {
            // The exact-coins mission is told the run's coins once, at the game over: that is the count.
            if (target == TaskTarget::GetExactlyAmountOfCoins) value = magnitude;
            if (value == aim) {
                profile.SetCurrentTaskProgress(i, aim);
                Complete(i, 1.0f, false);
            }
        } else if (value < aim) {
            if (t->singleRun) {
                run[i] = value;
            } else {
                if (inRun()) run[i] = value;
                profile.SetCurrentTaskProgress(i, value);
            }
        } else {
            profile.SetCurrentTaskProgress(i, aim);  // never beyond the goal
            if (base < aim) Complete(i, 1.0f, false);
        }
    }
}

void TasksManager::RemoveProgressForThis(TaskTarget target) {
    ++removals_;
    const TaskSet* set = CurrentSet();
    if (!set) return;
    for (int i = 0; i < kTasksPerSet; ++i) {
        const TaskTemplate* t = TasksData::TemplateOf((*set)[static_cast<size_t>(i)].type);
        if (t && t->taskTarget == target) ResetProgressForTaskIndex(i);
    }
}

void TasksManager::ResetProgressForTaskIndex(int questIndex) {
    const TaskSet* set = CurrentSet();
    if (!set || questIndex < 0 || questIndex >= kTasksPerSet) return;
    PlayerInfo& profile = Profile();
    // A broken streak never undoes a completion.
    if (profile.GetCurrentTaskProgress(questIndex) >= (*set)[static_cast<size_t>(questIndex)].aim) return;
    profile.SetCurrentTaskProgress(questIndex, 0);
    if (runProgress_) (*runProgress_)[static_cast<size_t>(questIndex)] = 0;
}

void TasksManager::Complete(int task, float completedFactor, bool /*sendEvenIfInRun*/) {
    if (completedFactor != 1.0f) return;  // a progress report
    const TaskSet* set = CurrentSet();
    if (!set || task < 0 || task >= kTasksPerSet) return;
    PlayerInfo& profile = Profile();
    const Task& done = (*set)[static_cast<size_t>(task)];
    if (!onTaskComplete.Empty()) {
        const TaskTemplate* t = TasksData::TemplateOf(done.type);
        const TaskTemplate none;
        const TaskTemplate& tt = t ? *t : none;
        BuildCompletionMessage(done.aim == 1 ? tt.ultraShortDescriptionSingle : tt.ultraShortDescription,
                               done.aim);
        onTaskComplete(message_);
    }
    profile.stats().Increment(Stat::TaskCompleted);

    for (int i = 0; i < kTasksPerSet; ++i)
        if (profile.GetCurrentTaskProgress(i) < (*set)[static_cast<size_t>(i)].aim) return;

    // The whole set is done.
    const int current = profile.currentTaskSet();
    PlayerDidThis(TaskTarget::TaskSet, 1, -1);
    if (profile.currentTaskSet() != current) return;  // that report finished a set of its own
    if (runProgress_) runProgress_->fill(0);
    const int count = taskSetCount();
    const int story = taskSetStoryCount();
    const int repeatable = count - story;
    if (current + 1 > story) {
        if (inRun()) {
            // Waits in the queue for the run's save and its celebration after the run.
            RewardManager::AddRewardToUnlockInRun(CelebrationRewardOrigin::SuperChest);
        } else {
            RewardManager::AddRewardToUnlock(CelebrationRewardOrigin::SuperChest);
            if (const std::function<void()>& celebrate = queueCelebration; celebrate) celebrate();
        }
    }
    // After the storyline the repeatable sets come round again and again.
    int next = current + 1;
    if (current >= count - 1) next = std::clamp(current - repeatable + 1, story, count - 1);
    if (repeatable == 0 && next > count - 1) next = count - 1;
    profile.SetTaskCompletedSum(AddClamped(profile.taskCompletedSum(), 1));
    profile.InitCurrentTaskSet(next, kTasksPerSet, true);
    onTaskSetComplete();
    PlayerDidThis(TaskTarget::ReachTaskSet, 1, -1);
}

void TasksManager::SkipTask(int taskNumber) {
    if (taskNumber < 0 || taskNumber >= kTasksPerSet) return;
    PlayerInfo& profile = Profile();
    const int setIndex = profile.currentTaskSet();
    PlayerDidThis(TaskTarget::SkipTask, 1, -1);
    const TaskSet* set = CurrentSet();
    // The report may itself have finished the set; the skip was bought for a task of that set.
    if (!set || profile.currentTaskSet() != setIndex) return;
    const int aim = (*set)[static_cast<size_t>(taskNumber)].aim;
    if (profile.GetCurrentTaskProgress(taskNumber) >= aim) return;  // nothing left to skip
    profile.SetCurrentTaskProgress(taskNumber, aim);
    Complete(taskNumber, 1.0f, false);
}

void TasksManager::BuildCompletionMessage(LanguageKey key, int aim) {
    // Built in the kept buffer: a mission completed in a running frame must not allocate.
    message_.assign(Strings::Get(key));
    std::array<char, 16> digits{};
    const auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), aim);
    const std::string_view goal(digits.data(),
                                ec == std::errc() ? static_cast<size_t>(end - digits.data()) : 0);
    if (const size_t at = message_.find("{0}"); at != std::string::npos) message_.replace(at, 3, goal);
}

bool TasksManager::IsTaskTargetActive(TaskTarget target) const {
    const TaskSet* set = CurrentSet();
    if (!set) return false;
    for (int i = 0; i < kTasksPerSet; ++i) {
        const Task& task = (*set)[static_cast<size_t>(i)];
        const TaskTemplate* t = TasksData::TemplateOf(task.type);
        if (t && t->taskTarget == target) return Profile().GetCurrentTaskProgress(i) < task.aim;
    }
    return false;
}

void TasksManager::OnChangeIsCharacterOnGround(float localHeight) {
    if (localHeight < 1.0f) RemoveProgressForThis(TaskTarget::EarnCoinWithoutTouchingGround);
}

TaskInfo TasksManager::GetTaskInfo(int taskNumber) const {
    TaskInfo info;
    const TaskSet* set = CurrentSet();
    if (!set || taskNumber < 0 || taskNumber >= kTasksPerSet) return info;
    info.task = (*set)[static_cast<size_t>(taskNumber)];
    if (const TaskTemplate* t = TasksData::TemplateOf(info.task.type)) info.templ = *t;
    info.progress = Profile().GetCurrentTaskProgress(taskNumber);
    info.complete = info.progress >= info.task.aim;
    if (!info.complete && info.templ.singleRun && runProgress_)
        info.progress = (*runProgress_)[static_cast<size_t>(taskNumber)];
    return info;
}

std::array<TaskInfo, 3> TasksManager::GetTaskInfo() const {
    return {GetTaskInfo(0), GetTaskInfo(1), GetTaskInfo(2)};
}

int TasksManager::currentTaskSet() const {
    return Profile().currentTaskSet();
}

void TasksManager::SetCurrentTaskSet(int value) {
    if (value == currentTaskSet()) return;
    const int count = taskSetCount();
    if (count == 0) return;  // no missions to move to
    Profile().InitCurrentTaskSet(std::clamp(value, 0, count - 1), kTasksPerSet, true);
}

int TasksManager::taskSetCount() const {
    const std::vector<TaskSet>& story = TasksData::singleuseTasks;
    const std::vector<TaskSet>& repeatable = TasksData::repeatableTasks;
    return static_cast<int>(story.size() + repeatable.size());
}

int TasksManager::taskSetStoryCount() const {
    const std::vector<TaskSet>& story = TasksData::singleuseTasks;
    return static_cast<int>(story.size());
}

void TasksManager::SetInRun(bool value) {
    if (value) {
        runProgress_ = std::array<int, 3>{};
        return;
    }
    if (!runProgress_) return;
    const std::function<bool()>& pauseOnTop = isPauseScreenOnTop;
    const bool abandoned = pauseOnTop && pauseOnTop();
    if (!abandoned) {
        // A run that really ended completes the at-most missions that stayed under their goal.
        PlayerInfo& profile = Profile();
        const int setIndex = profile.currentTaskSet();
        const TaskSet* set = CurrentSet();
        for (int i = 0; set && i < kTasksPerSet && profile.currentTaskSet() == setIndex; ++i) {
            const Task& task = (*set)[static_cast<size_t>(i)];
            const TaskTemplate* t = TasksData::TemplateOf(task.type);
            if (!t || !t->singleRun || !t->completeIfLess) continue;
            if ((*runProgress_)[static_cast<size_t>(i)] >= task.aim) continue;
            profile.SetCurrentTaskProgress(i, task.aim);
            Complete(i, 1.0f, false);
        }
    }
    if (const std::function<int()>& seconds = secondsInLane; seconds) {
        PlayerDidThis(TaskTarget::StayInOneLane, seconds(), -1);
        RemoveProgressForThis(TaskTarget::StayInOneLane);
    }
    runProgress_.reset();
}
