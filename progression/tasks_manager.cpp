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
