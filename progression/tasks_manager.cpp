#include "progression/tasks_manager.h"

#include <memory>

#include "platform/session_state.h"

namespace {
std::unique_ptr<TasksManager>& Slot() {
    static SessionStatic<std::unique_ptr<TasksManager>> instance;
    return instance;
}
}  // namespace

TasksManager& TasksManager::Instance() {
    if (!Slot()) Slot() = std::make_unique<TasksManager>();
    return *Slot();
}

void TasksManager::ResetInstance() {
    Slot().reset();
}

void TasksManager::PlayerDidThis(TaskTarget target, int magnitude, int taskToIgnore) {
    if (recording_ && reports_.size() < 4096) reports_.push_back({target, magnitude});
}

void TasksManager::RemoveProgressForThis(TaskTarget target) {
    ++removals_;
}

bool TasksManager::IsTaskTargetActive(TaskTarget) const {
    return false;
}

// The mission logic proper arrives with the mission files; until then no task moves.
void TasksManager::ResetProgressForTaskIndex(int) {}
void TasksManager::Complete(int, float, bool) {}
void TasksManager::SkipTask(int) {}
void TasksManager::OnChangeIsCharacterOnGround(float) {}
TaskInfo TasksManager::GetTaskInfo(int) const {
    return {};
}
std::array<TaskInfo, 3> TasksManager::GetTaskInfo() const {
    return {};
}
int TasksManager::currentTaskSet() const {
    return 0;
}
void TasksManager::SetCurrentTaskSet(int) {}
int TasksManager::taskSetCount() const {
    return 0;
}
int TasksManager::taskSetStoryCount() const {
    return 0;
}
void TasksManager::SetInRun(bool value) {
    if (value)
        runProgress_ = std::array<int, 3>{};
    else
        runProgress_.reset();
}
