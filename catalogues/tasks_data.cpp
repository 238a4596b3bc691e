#include "catalogues/tasks_data.h"

#include <nlohmann/json.hpp>
#include <set>

#include "catalogues/json_fields.h"
#include "catalogues/task_target_names.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace {
using Json = nlohmann::ordered_json;
constexpr std::string_view kTemplatesName = "taskTemplates";
constexpr std::string_view kStorylineName = "storylineTasks";
constexpr std::string_view kRepeatableName = "repeatableTasks";
// Names errors raised while parsing a text that did not come from a named resource (tests, tools).
constexpr std::string_view kTaskFile = "Text/Task";

std::string ResourcePath(std::string_view name) {
    return std::string(TasksData::kFolder) + std::string(name);
}

// The resource's text, or nothing with "The file is not exist." logged. The resource loader would log a
// second line of its own for a missing file, so its existence is asked first.
std::optional<std::string> LoadMissionText(std::string_view name) {
    const std::string path = ResourcePath(name);
    if (!Resources::ResolvePath(path)) {
        Log::Error(path + ": The file is not exist.");
        return std::nullopt;
    }
    return Resources::LoadText(path);
}

Json ParseObjectText(std::string_view json, std::string_view what) {
    const Json j = JsonFields::ParseDocument(json, kTaskFile);
    if (j.is_discarded()) throw CatalogueLoadError(kTaskFile, std::string(what) + " is not valid JSON");
    if (!j.is_object()) throw CatalogueLoadError(kTaskFile, std::string(what) + " must be a JSON object");
    return j;
}

std::vector<TaskSet> ParseSetsIn(std::string_view text, std::string_view file) {
    const Json doc = JsonFields::ParseDocument(text, file);
    if (doc.is_discarded()) throw CatalogueLoadError(file, "the file is not valid JSON");
    if (!doc.is_array()) throw CatalogueLoadError(file, "the file must hold a JSON array of mission sets");
    std::vector<TaskSet> sets;
    sets.reserve(doc.size());
    for (size_t i = 0; i < doc.size(); ++i) {
        const std::string where = "mission set " + std::to_string(i);
        const Json inner = JsonFields::ParseNested(doc[i], file, where);
        if (!inner.is_array()) throw CatalogueLoadError(file, where + " must be a JSON array of missions");
        // The mission screen shows three missions; a set with more keeps its first three.
        if (inner.size() < 3)
            throw CatalogueLoadError(
                file, where + " holds " + std::to_string(inner.size()) + " missions, three are needed");
        TaskSet set;
        for (size_t t = 0; t < set.size(); ++t) {
            const std::string task = where + ", mission " + std::to_string(t);
            if (!inner[t].is_string()) throw CatalogueLoadError(file, task + " must be a JSON text");
            try {
                set[t] = Task::Parse(inner[t].get<std::string>());
            } catch (const CatalogueLoadError& e) {
                throw CatalogueLoadError(file, task + ": " + e.what());
            }
        }
        sets.push_back(set);
    }
    return sets;
}

std::map<TaskType, TaskTemplate> ParseTemplatesIn(std::string_view text, std::string_view file) {
    const Json doc = JsonFields::ParseDocument(text, file);
    if (doc.is_discarded()) throw CatalogueLoadError(file, "the file is not valid JSON");
    if (!doc.is_object())
        throw CatalogueLoadError(file, "the file must hold a JSON object naming the mission types");
    std::map<TaskType, TaskTemplate> templates;
    // The reader refuses a member listed twice, so each type arrives here once.
    for (const auto& [name, value] : doc.items()) {
        const auto type = ParseEnum<TaskType>(name);
        if (!type) throw CatalogueLoadError(file, "'" + name + "' is not a mission type");
        if (!value.is_string())
            throw CatalogueLoadError(file, "the template of '" + name + "' must be a JSON text");
        try {
            templates.emplace(*type, TaskTemplate::Parse(value.get<std::string>()));
        } catch (const CatalogueLoadError& e) {
            throw CatalogueLoadError(file, "the template of '" + name + "': " + e.what());
        }
    }
    return templates;
}

// Mission sets whose types have no template cannot be shown or counted; saying so at load names the
// culprit long before a player reaches the set.
void LogSetsWithoutTemplates(const std::vector<TaskSet>& sets, std::string_view list) {
    const auto& templates = TasksData::taskTemplates;
    if (!templates) return;
    std::set<TaskType> reported;
    for (size_t i = 0; i < sets.size(); ++i)
        for (const Task& task : sets[i])
            if (!templates->contains(task.type) && reported.insert(task.type).second)
                Log::Error(std::string(list) + " set " + std::to_string(i) + " uses the mission type '" +
                           std::string(EnumName(task.type)) + "', which has no template");
}

void CheckLists() {
    LogSetsWithoutTemplates(TasksData::singleuseTasks, ResourcePath(kStorylineName));
    LogSetsWithoutTemplates(TasksData::repeatableTasks, ResourcePath(kRepeatableName));
    // After the storyline the repeatable sets are played for ever; without one there is nowhere to go.
    if (TasksData::repeatableTasks.empty() && !TasksData::singleuseTasks.empty())
        Log::Error(ResourcePath(kRepeatableName) +
                   ": there are no repeatable mission sets to play after the storyline");
}
}  // namespace

Task Task::Parse(std::string_view json) {
    const Json j = ParseObjectText(json, "a mission");
    const JsonFields f(j, kTaskFile);
    Task task;
    f.Enum("type", task.type);
    f.Int("goal", task.aim);
    return task;
}

std::string Task::ToJson(const Task& task) {
    Json j = Json::object();
    j["type"] = std::string(EnumName(task.type));
    j["goal"] = task.aim;
    return j.dump();
}

TaskTemplate TaskTemplate::Parse(std::string_view json) {
    const Json j = ParseObjectText(json, "a mission template");
    const JsonFields f(j, kTaskFile);
    TaskTemplate t;
    f.Key("description", t.description);
    f.Key("descriptionSingle", t.descriptionSingle);
    f.Key("ultraShortDescription", t.ultraShortDescription);
    f.Key("ultraShortDescriptionSingle", t.ultraShortDescriptionSingle);
    f.Enum("taskTarget", t.taskTarget);
    f.Bool("singleRun", t.singleRun);
    f.Bool("completeIfLess", t.completeIfLess);
    f.Bool("completeIfEqual", t.completeIfEqual);
    return t;
}

std::string TaskTemplate::ToJson(const TaskTemplate& t) {
    Json j = Json::object();
    j["description"] = std::string(LanguageKeyName(t.description));
    j["descriptionSingle"] = std::string(LanguageKeyName(t.descriptionSingle));
    j["ultraShortDescription"] = std::string(LanguageKeyName(t.ultraShortDescription));
    j["ultraShortDescriptionSingle"] = std::string(LanguageKeyName(t.ultraShortDescriptionSingle));
    j["taskTarget"] = std::string(EnumName(t.taskTarget));
    j["singleRun"] = t.singleRun;
    j["completeIfLess"] = t.completeIfLess;
    j["completeIfEqual"] = t.completeIfEqual;
    return j.dump();
}

void TasksData::LoadFiles() {
    LoadRepeatableTasks();
    LoadStorylineTasks();
    LoadTaskTemplates();
    CheckLists();
}

void TasksData::LoadRepeatableTasks() {
    LoadDyadicArrayFile(repeatableTasks, kRepeatableName);
}

void TasksData::LoadStorylineTasks() {
    LoadDyadicArrayFile(singleuseTasks, kStorylineName);
}

void TasksData::LoadTaskTemplates() {
    const auto text = LoadMissionText(kTemplatesName);
    if (!text) return;
    // Parsed whole before it replaces anything: a broken file leaves the templates as they were.
    taskTemplates = ParseTemplatesIn(*text, ResourcePath(kTemplatesName));
}

void TasksData::LoadDyadicArrayFile(std::vector<TaskSet>& sets, std::string_view name) {
    const auto text = LoadMissionText(name);
    if (!text) {
        sets.clear();
        return;
    }
    sets = ParseSetsIn(*text, ResourcePath(name));
}

void TasksData::LoadFromText(std::string_view templates, std::string_view storyline,
                             std::string_view repeatable) {
    // All three parsed before any is kept, so that a fault in one leaves the catalogue as it was.
    std::vector<TaskSet> repeatableSets = ParseSetsIn(repeatable, ResourcePath(kRepeatableName));
    std::vector<TaskSet> storylineSets = ParseSetsIn(storyline, ResourcePath(kStorylineName));
    std::map<TaskType, TaskTemplate> parsed = ParseTemplatesIn(templates, ResourcePath(kTemplatesName));
    repeatableTasks = std::move(repeatableSets);
    singleuseTasks = std::move(storylineSets);
    taskTemplates = std::move(parsed);
    CheckLists();
}

std::vector<TaskSet> TasksData::ParseSets(std::string_view text) {
    return ParseSetsIn(text, kTaskFile);
}

std::map<TaskType, TaskTemplate> TasksData::ParseTemplates(std::string_view text) {
    return ParseTemplatesIn(text, kTaskFile);
}

const TaskTemplate* TasksData::TemplateOf(TaskType type) {
    const std::optional<std::map<TaskType, TaskTemplate>>& templates = taskTemplates;
    if (!templates) return nullptr;
    const auto it = templates->find(type);
    return it == templates->end() ? nullptr : &it->second;
}

// The files keep one set or template per line, so that a change to the missions reads as a small diff.
std::string TasksData::SetsToText(const std::vector<TaskSet>& sets) {
    Json outer = Json::array();
    for (const TaskSet& set : sets) {
        Json inner = Json::array();
        for (const Task& task : set) inner.push_back(Task::ToJson(task));
        outer.push_back(inner.dump());
    }
    return outer.dump(2) + "\n";
}

std::string TasksData::TemplatesToText(const std::map<TaskType, TaskTemplate>& templates) {
    Json doc = Json::object();
    for (const auto& [type, t] : templates) doc[std::string(EnumName(type))] = TaskTemplate::ToJson(t);
    return doc.dump(2) + "\n";
}
