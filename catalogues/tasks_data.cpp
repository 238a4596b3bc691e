#include "catalogues/tasks_data.h"

// Loading arrives with the mission files; until then there are no missions.
Task Task::Parse(std::string_view) {
    return {};
}
std::string Task::ToJson(const Task&) {
    return "{}";
}
TaskTemplate TaskTemplate::Parse(std::string_view) {
    return {};
}
std::string TaskTemplate::ToJson(const TaskTemplate&) {
    return "{}";
}
void TasksData::LoadFiles() {}
void TasksData::LoadRepeatableTasks() {}
void TasksData::LoadStorylineTasks() {}
void TasksData::LoadTaskTemplates() {}
void TasksData::LoadDyadicArrayFile(std::vector<TaskSet>& sets, std::string_view) {
    sets.clear();
}
void TasksData::LoadFromText(std::string_view, std::string_view, std::string_view) {}
std::vector<TaskSet> TasksData::ParseSets(std::string_view) {
    return {};
}
std::map<TaskType, TaskTemplate> TasksData::ParseTemplates(std::string_view) {
    return {};
}
const TaskTemplate* TasksData::TemplateOf(TaskType type) {
    const std::optional<std::map<TaskType, TaskTemplate>>& templates = taskTemplates;
    if (!templates) return nullptr;
    const auto it = templates->find(type);
    return it == templates->end() ? nullptr : &it->second;
}
std::string TasksData::SetsToText(const std::vector<TaskSet>&) {
    return "[]";
}
std::string TasksData::TemplatesToText(const std::map<TaskType, TaskTemplate>&) {
    return "{}";
}
