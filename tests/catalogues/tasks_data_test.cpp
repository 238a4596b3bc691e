// The mission catalogue: tasks and templates in their nested text form, the three-task sets, the loaders'
// behaviour for missing and broken files, and the writers' round trip.
#include "catalogues/tasks_data.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "catalogues/catalogue_load_error.h"
#include "platform/resources.h"
#include "tests/support/expect_log.h"

namespace {
using Json = nlohmann::ordered_json;

// A set file: each set a JSON text holding an array of task texts.
std::string SetFile(const std::vector<std::vector<Json>>& sets) {
    // Each level is dumped to text before it goes into the level above, so a task becomes a JSON
    // string inside a set, and the set a JSON string inside the file. Reading it back takes three
    // parses. Pushing the values without dump() would give plain nested arrays, a form that
    // MalformedSetFilesThrow expects to be refused.
    Json outer = Json::array();
    for (const auto& set : sets) {
        Json inner = Json::array();
        for (const Json& task : set) inner.push_back(task.dump());
        outer.push_back(inner.dump());
    }
    return outer.dump();
}

// A template file: each member's value the template object as a JSON text.
std::string TemplateFile(const std::vector<std::pair<std::string, Json>>& templates) {
    Json doc = Json::object();
    // A name given twice overwrites its earlier value here, so this function cannot produce a file
    // with a repeated member; the test for that case spells out its text by hand.
    for (const auto& [name, t] : templates) doc[name] = t.dump();
    return doc.dump();
}

// The type is any text and is not checked against TaskType, which lets the tests write unknown
// names such as "Hop". The ordered JSON type keeps "type" ahead of "goal" in the dumped text.
Json T(const char* type, int goal) {
    return {{"type", type}, {"goal", goal}};
}

// Score is left out on purpose of use: the tests below look it up to see a null template, and put
// it in a set to provoke the missing-template log. Adding it here would break them.
const std::string kJumpRollCoin = TemplateFile({{"Jump", {{"taskTarget", "Jump"}}},
                                                {"Roll", {{"taskTarget", "Roll"}}},
                                                {"EarnCoin", {{"taskTarget", "EarnCoin"}}}});
// All three types have templates in kJumpRollCoin, so loading the two together raises no
// missing-template error. The goals differ, so a task in the wrong position shows up in a
// comparison.
const std::string kOneSet = SetFile({{T("Jump", 5), T("Roll", 6), T("EarnCoin", 70)}});

// A data folder of its own, so that files can be missing or broken.
class MissionFilesTest : public ::testing::Test {
  protected:
    // The current data folder must be read before SetDataDirectory replaces it, or TearDown would
    // have nothing to go back to. The process id and test name in the path keep test processes
    // running side by side out of each other's files, and remove_all clears what an interrupted
    // run with the same id may have left.
    void SetUp() override {
        previousDataDir_ = Resources::DataDirectory();
        data_ = std::filesystem::temp_directory_path() /
                ("sidetrack_missions_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_ / "Text/Task");
        Resources::SetDataDirectory(data_.string());
    }
    // Resources is pointed back before the folder is deleted, so it is not left naming a path that
    // is gone. The static lists and templates in TasksData are not reset here; what a test loaded
    // stays for later tests in the same process.
    void TearDown() override {
        Resources::SetDataDirectory(previousDataDir_);
        std::filesystem::remove_all(data_);
    }
    // The name comes without its extension, as the loaders' messages give it. The temporary stream
    // closes at the end of the statement, so the text is on disk before a loader is called.
    // Writing the same name again replaces the file.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(data_ / "Text/Task" / (name + ".json")) << text;
    }

    std::string previousDataDir_;
    std::filesystem::path data_;
};
}  // namespace

TEST(TaskRecords, TaskFieldsDefaultsAndTextForm) {
    const Task jump = Task::Parse(R"({"type":"Jump","goal":50})");
    EXPECT_EQ(jump, Task(TaskType::Jump, 50));
    // The exact text is compared, so the member order and the absence of spaces are part of the
    // form.
    EXPECT_EQ(Task::ToJson(jump), R"({"type":"Jump","goal":50})");
    EXPECT_EQ(Task::Parse(Task::ToJson(jump)), jump);

    // Absent members stay at their zero values.
    EXPECT_EQ(Task::Parse(R"({"type":"Roll"})"), Task(TaskType::Roll, 0));
    EXPECT_EQ(Task::Parse(R"({"goal":7})"), Task(TaskType::none, 7));
    EXPECT_EQ(Task::Parse("{}"), Task());
    // The last member and a negative goal are whole 32-bit values.
    EXPECT_EQ(Task::Parse(R"({"type":"DuelFriends","goal":-2147483648})"),
              Task(TaskType::DuelFriends, INT32_MIN));
}

TEST(TaskRecords, TemplateFieldsDefaultsAndTextForm) {
    // Only a target: a cumulative mission, done when the count reaches the goal, with no texts.
    const TaskTemplate bare = TaskTemplate::Parse(R"({"taskTarget":"Jump"})");
    EXPECT_EQ(bare.taskTarget, TaskTarget::Jump);
    EXPECT_FALSE(bare.singleRun);
    EXPECT_FALSE(bare.completeIfLess);
    EXPECT_FALSE(bare.completeIfEqual);
    EXPECT_EQ(bare.description, LanguageKey::NULL_KEY);
    EXPECT_EQ(bare.descriptionSingle, LanguageKey::NULL_KEY);
    EXPECT_EQ(bare.ultraShortDescription, LanguageKey::NULL_KEY);
    EXPECT_EQ(bare.ultraShortDescriptionSingle, LanguageKey::NULL_KEY);

    // Every text key and the target get a value other than the default, so a member the writer or
    // reader skips or swaps makes a comparison below fail.
    TaskTemplate full;
    full.description = LanguageKey::TASK_DESC_GET_EXACTLY_AMOUNT_OF_COINS;
    full.descriptionSingle = LanguageKey::TASK_DESC_GET_EXACTLY_AMOUNT_OF_COINS_ONE;
    full.ultraShortDescription = LanguageKey::TASK_SHORT_GET_EXACTLY_AMOUNT_OF_COINS;
    full.ultraShortDescriptionSingle = LanguageKey::TASK_SHORT_GET_EXACTLY_AMOUNT_OF_COINS_ONE;
    full.taskTarget = TaskTarget::GetExactlyAmountOfCoins;
    full.singleRun = true;
    full.completeIfLess = false;
    full.completeIfEqual = true;
    // Members that are false are written out too, as completeIfLess shows, and the order is fixed.
    EXPECT_EQ(TaskTemplate::ToJson(full),
              R"({"description":"TASK_DESC_GET_EXACTLY_AMOUNT_OF_COINS",)"
              R"("descriptionSingle":"TASK_DESC_GET_EXACTLY_AMOUNT_OF_COINS_ONE",)"
              R"("ultraShortDescription":"TASK_SHORT_GET_EXACTLY_AMOUNT_OF_COINS",)"
              R"("ultraShortDescriptionSingle":"TASK_SHORT_GET_EXACTLY_AMOUNT_OF_COINS_ONE",)"
              R"("taskTarget":"GetExactlyAmountOfCoins","singleRun":true,"completeIfLess":false,)"
              R"("completeIfEqual":true})");
    EXPECT_EQ(TaskTemplate::Parse(TaskTemplate::ToJson(full)), full);
    // A template with nothing set must also survive the trip, which covers the NULL_KEY texts and
    // the default target.
    EXPECT_EQ(TaskTemplate::Parse(TaskTemplate::ToJson(TaskTemplate{})), TaskTemplate{});
}

TEST(TaskRecords, MalformedRecordsThrow) {
    // The goal 2147483648 is one above the largest 32-bit value. Wrapped, it would turn into
    // -2147483648, which the reader accepts as a goal in its own right, so it has to be refused
    // and not converted.
    const char* tasks[] = {
        "",                                  // not JSON
        "[1]",                               // not an object
        R"({"type":"jump"})",                // names are exact, letter case included
        R"({"type":"Flying"})",              // no such type
        R"({"type":3})",                     // a name, not a number
        R"({"goal":1.5})",                   // a whole number
        R"({"goal":"5"})",                   // a number, not a text
        R"({"goal":2147483648})",            // outside 32 bits
        R"({"type":"Jump","type":"Roll"})",  // a member twice
    };
    for (const char* text : tasks) {
        SCOPED_TRACE(text);
        EXPECT_THROW((void)Task::Parse(text), CatalogueLoadError);
    }
    const char* templates[] = {
        "nope",
        R"("Jump")",
        R"({"taskTarget":"jump"})",
        R"({"taskTarget":"Flying"})",
        R"({"description":"NO_SUCH_TEXT"})",
        R"({"description":"task_desc_jump"})",  // text keys are exact too
        R"({"singleRun":1})",
        R"({"completeIfEqual":"true"})",
    };
    for (const char* text : templates) {
        SCOPED_TRACE(text);
        EXPECT_THROW((void)TaskTemplate::Parse(text), CatalogueLoadError);
    }
}

TEST(TaskSets, SetsHoldTheFirstThreeTasksInFileOrder) {
    EXPECT_TRUE(TasksData::ParseSets("[]").empty());
    // The first set has four tasks and the reader drops the last, Score 900. In the second set the
    // empty object still takes its place as a default Task, so JumpTrain stays at index 2 and does
    // not move up.
    const auto sets =
        TasksData::ParseSets(SetFile({{T("Jump", 5), T("Roll", 6), T("EarnCoin", 70), T("Score", 900)},
                                      {T("Score", 1000), Json::object(), T("JumpTrain", 3)}}));
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0],
              (TaskSet{Task(TaskType::Jump, 5), Task(TaskType::Roll, 6), Task(TaskType::EarnCoin, 70)}));
    EXPECT_EQ(sets[1], (TaskSet{Task(TaskType::Score, 1000), Task(), Task(TaskType::JumpTrain, 3)}));
}

TEST(TaskSets, MalformedSetFilesThrow) {
    // The rows break the nesting one level deeper at a time: the file, the set's text, the array
    // within it, the number of tasks, the form of a task, and last its type name. The row with a
    // bare Jump object has three elements, so it is the missing text layer that fails, not the
    // count.
    const std::string files[] = {
        "",
        "{}",                                                  // not an array
        "[[1,2,3]]",                                           // a set must be a JSON text
        R"(["not json"])",                                     // ... holding JSON
        R"(["{\"a\":1}"])",                                    // ... an array
        SetFile({{T("Jump", 5), T("Roll", 6)}}),               // of three tasks at least
        R"(["[{\"type\":\"Jump\"},\"{}\",\"{}\"]"])",          // each a JSON text
        SetFile({{T("Jump", 5), T("Roll", 6), T("Hop", 1)}}),  // naming a type
    };
    for (const std::string& text : files) {
        SCOPED_TRACE(text);
        EXPECT_THROW((void)TasksData::ParseSets(text), CatalogueLoadError);
    }
    // A template file: an object of texts, each type once.
    const std::string templates[] = {
        "[]",
        R"({"Jump":{"taskTarget":"Jump"}})",
        TemplateFile({{"Hop", {{"taskTarget", "Jump"}}}}),
        R"({"Jump":"{}","Jump":"{}"})",
        TemplateFile({{"Jump", {{"taskTarget", 5}}}}),
    };
    for (const std::string& text : templates) {
        SCOPED_TRACE(text);
        EXPECT_THROW((void)TasksData::ParseTemplates(text), CatalogueLoadError);
    }
}

TEST(TaskSets, LoadingFromTextsKeepsTheCatalogueWhenAnyTextIsBroken) {
    // The arguments are the templates, the storyline and the repeatable sets, in that order. This
    // load succeeds and gives the state that the failing load below must leave alone.
    TasksData::LoadFromText(kJumpRollCoin, kOneSet,
                            SetFile({{T("Roll", 1), T("Jump", 2), T("EarnCoin", 3)}}));
    ASSERT_EQ(TasksData::singleuseTasks.size(), 1u);
    ASSERT_EQ(TasksData::repeatableTasks.size(), 1u);
    ASSERT_NE(TasksData::TemplateOf(TaskType::Jump), nullptr);
    EXPECT_EQ(TasksData::TemplateOf(TaskType::Jump)->taskTarget, TaskTarget::Jump);
    EXPECT_EQ(TasksData::TemplateOf(TaskType::Score), nullptr);

    // The repeatable text is broken: nothing of the three is taken.
    EXPECT_THROW(TasksData::LoadFromText(TemplateFile({{"Score", Json::object()}}), "[]", "[1]"),
                 CatalogueLoadError);
    // The storyline text of the failed call was a valid "[]", and its template text a valid Score
    // entry. Had either been stored before the third text was parsed, the size would be 0 here, or
    // Score would have a template.
    EXPECT_EQ(TasksData::singleuseTasks.size(), 1u);
    EXPECT_NE(TasksData::TemplateOf(TaskType::Jump), nullptr);
    EXPECT_EQ(TasksData::TemplateOf(TaskType::Score), nullptr);
}

TEST(TaskSets, SetsWhoseTypesLackTemplatesOrThatEndWithoutRepeatableSetsAreLogged) {
    {
        // A missing template is logged and does not throw, unlike a malformed text. The braces
        // limit each expected error to the one load it belongs to. Jump and Roll have templates
        // and the repeatable list is filled, so Score is the only cause.
        ExpectLogError expect("uses the mission type 'Score', which has no template");
        TasksData::LoadFromText(kJumpRollCoin, SetFile({{T("Jump", 1), T("Score", 2), T("Roll", 3)}}),
                                kOneSet);
    }
    {
        ExpectLogError expect("no repeatable mission sets to play after the storyline");
        TasksData::LoadFromText(kJumpRollCoin, kOneSet, "[]");
    }
    // No storyline at all is fine: play starts with the first repeatable set.
    TasksData::LoadFromText(kJumpRollCoin, "[]", kOneSet);
    EXPECT_TRUE(TasksData::singleuseTasks.empty());
    EXPECT_EQ(TasksData::repeatableTasks.size(), 1u);
}

TEST(TaskSets, WritersGiveTextsTheLoaderReadsBackTheSame) {
    // Parsing sets does not consult the templates, so types without one can be used here, as can
    // the none type and a negative goal.
    const std::vector<TaskSet> sets = {
        {Task(TaskType::Jump, 50), Task(TaskType::ScoreSingleRun, 20000), Task(TaskType::none, 0)},
        {Task(TaskType::GetExactlyAmountOfCoins, 77), Task(TaskType::DuelFriends, -1),
         Task(TaskType::Roll, 1)},
    };
    EXPECT_EQ(TasksData::ParseSets(TasksData::SetsToText(sets)), sets);
    // An empty list still gives a complete file, ending in a newline.
    EXPECT_EQ(TasksData::SetsToText({}), "[]\n");
    // The outer array holds texts of arrays of texts, as the shipped files do.
    const Json written = Json::parse(TasksData::SetsToText(sets));
    ASSERT_TRUE(written.is_array() && written[0].is_string());
    // One parse opens the set's text and gives an array whose first element is again a text,
    // compared here without parsing it further.
    EXPECT_EQ(Json::parse(written[0].get<std::string>())[0].get<std::string>(),
              R"({"type":"Jump","goal":50})");

    // Roll sets only its target and TimeDeath also a flag and a text key, so the map comparison
    // covers both default and filled members.
    std::map<TaskType, TaskTemplate> templates;
    templates[TaskType::Roll].taskTarget = TaskTarget::Roll;
    templates[TaskType::TimeDeath].taskTarget = TaskTarget::TimeDeath;
    templates[TaskType::TimeDeath].singleRun = true;
    templates[TaskType::TimeDeath].description = LanguageKey::TASK_DESC_TIME_DEATH;
    EXPECT_EQ(TasksData::ParseTemplates(TasksData::TemplatesToText(templates)), templates);
}

TEST_F(MissionFilesTest, MissingFilesAreLoggedAndLeaveTheirListsEmpty) {
    // Loaded once; then the files go.
    Write("taskTemplates", kJumpRollCoin);
    Write("storylineTasks", kOneSet);
    Write("repeatableTasks", kOneSet);
    TasksData::LoadFiles();
    ASSERT_EQ(TasksData::singleuseTasks.size(), 1u);
    ASSERT_EQ(TasksData::repeatableTasks.size(), 1u);
    EXPECT_EQ(TasksData::repeatableTasks[0][2], Task(TaskType::EarnCoin, 70));
    // The whole folder goes, so all three loads in LoadFiles find nothing, which gives the count
    // of 3 below.
    std::filesystem::remove_all(data_ / "Text/Task");
    {
        ExpectLogError expect("The file is not exist.");
        TasksData::LoadFiles();
        EXPECT_EQ(expect.Count(), 3) << "one line per file, none from the resource loader beside it";
    }
    // The set lists are emptied by a missing file, while the templates keep their earlier content;
    // the two cases differ and both are relied on here.
    EXPECT_TRUE(TasksData::singleuseTasks.empty());
    EXPECT_TRUE(TasksData::repeatableTasks.empty());
    // A missing template file leaves the templates that were loaded.
    EXPECT_NE(TasksData::TemplateOf(TaskType::Jump), nullptr);
}

// The first checks need a process in which no templates have been loaded yet, because a missing
// file does not clear those already there.
TEST_F(MissionFilesTest, TemplatesAreAbsentUntilLoadedAndBrokenFilesThrowToStartUp) {
    {
        ExpectLogError expect("Text/Task/taskTemplates: The file is not exist.");
        TasksData::LoadTaskTemplates();
    }
    EXPECT_FALSE(TasksData::taskTemplates.has_value());
    EXPECT_EQ(TasksData::TemplateOf(TaskType::Jump), nullptr);

    // An empty object is a valid template file. It moves taskTemplates from no value to an empty
    // map, two states that callers can tell apart.
    Write("taskTemplates", "{}");
    TasksData::LoadTaskTemplates();
    ASSERT_TRUE(TasksData::taskTemplates.has_value()) << "present, if empty";
    EXPECT_TRUE(TasksData::taskTemplates->empty());

    Write("storylineTasks", SetFile({{T("Jump", 5), T("Roll", 6)}}));
    // The exception is caught by hand because its message is checked as well: it must name the
    // file and the set, counted from 0. ADD_FAILURE is reached only if the load returns normally.
    try {
        TasksData::LoadStorylineTasks();
        ADD_FAILURE() << "a set of two tasks must not load";
    } catch (const CatalogueLoadError& e) {
        EXPECT_NE(std::string(e.what()).find("Text/Task/storylineTasks"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("mission set 0"), std::string::npos) << e.what();
    }
}
