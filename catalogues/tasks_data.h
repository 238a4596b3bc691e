#pragma once
// The missions as data: a task is a type and a goal; a type's template says what is counted, whether within
// one run, how the count meets the goal and which texts describe it. Tasks come in sets of three: the
// storyline sets are played once in order, the repeatable sets after them for ever.
//
// Resources (JSON inside JSON texts, as the mission files have always been written):
//   "Text/Task/taskTemplates"   object: TaskType name -> text of a template object
//   "Text/Task/storylineTasks"  array of texts, each an array of three texts, each a task object
//   "Text/Task/repeatableTasks" the same
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogues/task_target.h"
#include "catalogues/task_type.h"
#include "core/language_key.h"
#include "platform/session_state.h"

struct Task {
    TaskType type = TaskType::none;
    int32_t aim = 0;

    Task() = default;
    Task(TaskType t, int32_t a) : type(t), aim(a) {}
    // A JSON object with the optional members "type" (a TaskType name) and "goal" (an integer). Anything
    // else (not JSON, not an object, an unknown name, a goal that is not an integer) throws
    // CatalogueLoadError.
    [[nodiscard]] static Task Parse(std::string_view json);
    // {"type": name, "goal": aim}, in that order.
    [[nodiscard]] static std::string ToJson(const Task& task);
    friend bool operator==(const Task&, const Task&) = default;
};

struct TaskTemplate {
    LanguageKey description = LanguageKey::NULL_KEY;
    LanguageKey descriptionSingle = LanguageKey::NULL_KEY;  // for a goal of exactly 1
    LanguageKey ultraShortDescription = LanguageKey::NULL_KEY;
    LanguageKey ultraShortDescriptionSingle = LanguageKey::NULL_KEY;
    TaskTarget taskTarget = TaskTarget::none;
    bool singleRun = false;        // the count restarts at 0 with every run
    bool completeIfLess = false;   // done when the count is at most the goal
    bool completeIfEqual = false;  // done only when the count equals the goal

    // The eight optional members; the same errors as Task::Parse.
    [[nodiscard]] static TaskTemplate Parse(std::string_view json);
    // All eight members, in the order above.
    [[nodiscard]] static std::string ToJson(const TaskTemplate& t);
    friend bool operator==(const TaskTemplate&, const TaskTemplate&) = default;
};

using TaskSet = std::array<Task, 3>;

class TasksData {
  public:
    static constexpr std::string_view kFolder = "Text/Task/";

    // Absent until the templates were loaded.
    static inline SessionStatic<std::optional<std::map<TaskType, TaskTemplate>>> taskTemplates;
    static inline SessionStatic<std::vector<TaskSet>> singleuseTasks;   // the storyline sets, in play order
    static inline SessionStatic<std::vector<TaskSet>> repeatableTasks;  // the repeatable sets, in play order

    // Repeatable sets, storyline sets, then templates. A missing resource is logged ("The file is not
    // exist.") and leaves that list empty (the templates absent); malformed contents throw
    // CatalogueLoadError, which start-up reports. LoadFiles and LoadFromText then log, as errors, a type
    // used by a set that has no template, and a storyline without repeatable sets to follow it.
    static void LoadFiles();
    static void LoadRepeatableTasks();
    static void LoadStorylineTasks();
    static void LoadTaskTemplates();
    static void LoadDyadicArrayFile(std::vector<TaskSet>& sets, std::string_view name);

    // The same from texts (tests, tools): the three resources' contents.
    static void LoadFromText(std::string_view templates, std::string_view storyline,
                             std::string_view repeatable);
    [[nodiscard]] static std::vector<TaskSet> ParseSets(std::string_view text);
    [[nodiscard]] static std::map<TaskType, TaskTemplate> ParseTemplates(std::string_view text);

    // The template of a type; null when the templates are absent or the type has none.
    [[nodiscard]] static const TaskTemplate* TemplateOf(TaskType type);

    // Development-time writers: the resources' texts (a tool writes them into the source tree; the game
    // never writes into its data folder).
    [[nodiscard]] static std::string SetsToText(const std::vector<TaskSet>& sets);
    [[nodiscard]] static std::string TemplatesToText(const std::map<TaskType, TaskTemplate>& templates);
};
