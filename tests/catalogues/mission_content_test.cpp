// The shipped missions and mystery boxes: every set can be shown and played, every mission counts an action
// the game reports, every box can pay, and the files are in the form the game's own writers give.
#include <gtest/gtest.h>

// GCC 12 warns inside its own <regex> when built with the sanitizers (a known false positive about a
// moved-from std::function); the warning is not about this file's code.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "catalogues/chest_tables.h"
#include "catalogues/prop_type_names.h"
#include "catalogues/task_target_names.h"
#include "catalogues/tasks_data.h"
#include "core/strings.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "tests/app/game_fixture.h"

namespace {
// The data folder is the source tree's data/.
const std::filesystem::path kSourceDir = std::filesystem::path(SIDETRACK_DATA_DIR).parent_path();

std::string ReadFile(const std::filesystem::path& path) {
    std::ostringstream s;
    s << std::ifstream(path).rdbuf();
    return s.str();
}

// The mission actions named in one source file: every `TaskTarget::Name`, and the names handed to a macro
// that pastes one of its parameters after `TaskTarget::` (the pickup counters report that way).
void CollectReportedTargets(const std::string& code, std::set<std::string>& found) {
    static const std::regex direct(R"(TaskTarget::(\w+))");
    for (std::sregex_iterator it(code.begin(), code.end(), direct), end; it != end; ++it)
        found.insert((*it)[1].str());

    static const std::regex define(R"(#define\s+(\w+)\(([^)]*)\)((?:[^\n]*\\\n)*[^\n]*))");
    for (std::sregex_iterator it(code.begin(), code.end(), define), end; it != end; ++it) {
        const std::string name = (*it)[1].str();
        const std::string params = (*it)[2].str();
        const std::string body = (*it)[3].str();
        std::vector<std::string> names;
        std::stringstream list(params);
        for (std::string p; std::getline(list, p, ',');)
            names.push_back(std::regex_replace(p, std::regex(R"(\s+)"), ""));
        for (size_t i = 0; i < names.size(); ++i) {
            if (!std::regex_search(body, std::regex("TaskTarget::" + names[i] + R"(\b)"))) continue;
            const std::regex use(R"((?:^|[^\w#])\b)" + name + R"(\(([^()\n]*)\))");
            for (std::sregex_iterator u(code.begin(), code.end(), use); u != end; ++u) {
                std::vector<std::string> args;
                std::stringstream a((*u)[1].str());
                for (std::string arg; std::getline(a, arg, ',');)
                    args.push_back(std::regex_replace(arg, std::regex(R"(\s+)"), ""));
                // The definition's own parameter list is not a use.
                if (args.size() == names.size() && args != names) found.insert(args[i]);
            }
        }
    }
}

// What the game's code reports: its .cpp files outside the tests and outside the mission logic and the
// catalogues, which only pass targets on.
std::set<std::string> ReportedTargets() {
    const std::set<std::string> skipped = {"tests", "catalogues", "progression", "data",
                                           "tools", "bench",      "scripts"};
    std::set<std::string> found;
    for (const auto& top : std::filesystem::directory_iterator(kSourceDir)) {
        const std::string dir = top.path().filename().string();
        if (!top.is_directory() || skipped.contains(dir) || dir.starts_with(".") || dir.starts_with("build"))
            continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(top.path()))
            if (entry.is_regular_file() && entry.path().extension() == ".cpp")
                CollectReportedTargets(ReadFile(entry.path()), found);
    }
    return found;
}

class MissionContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Any error logged while loading fails the test.
        Strings::SetLanguage("english");
        TasksData::LoadFiles();
        ASSERT_TRUE(Characters::LoadFile());
    }
};
}  // namespace

TEST(MissionSourceScan, FindsDirectReportsAndReportsThroughAMacro) {
    std::set<std::string> found;
    CollectReportedTargets(R"(
        tasks.PlayerDidThis(TaskTarget::GuardJump, 1, -1);
        #define COUNTER(name, prop, target)   \
            void Set_##name(int value) {      \
                Report(TaskTarget::target);   \
            }
        COUNTER(flypackPickups, flypack, Jetpack)
        COUNTER(coinMagnetsPickups, coinmagnet, Magnets)
        #define OTHER(a, b) Use(a, b)
        OTHER(x, Score)
    )",
                           found);
    EXPECT_TRUE(found.contains("GuardJump"));
    EXPECT_TRUE(found.contains("Jetpack"));
    EXPECT_TRUE(found.contains("Magnets"));
    EXPECT_FALSE(found.contains("Score")) << "a macro that reports nothing";
    EXPECT_FALSE(found.contains("flypack"));
}

TEST_F(MissionContentTest, EverySetHasThreeMissionsOnReportedActionsWithTheirTexts) {
    const std::vector<TaskSet>& storyline = TasksData::singleuseTasks;
    const std::vector<TaskSet>& repeatable = TasksData::repeatableTasks;
    EXPECT_GE(storyline.size(), 12u);
    EXPECT_GE(repeatable.size(), 20u);
    EXPECT_GE(storyline.size() + repeatable.size(), 30u);

    const std::set<std::string> reported = ReportedTargets();
    ASSERT_FALSE(reported.empty()) << "the source tree was not found under " << kSourceDir;
    std::vector<TaskSet> all = storyline;
    all.insert(all.end(), repeatable.begin(), repeatable.end());
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE("set " + std::to_string(i + 1) +
                     (i < storyline.size() ? " (storyline)" : " (repeatable)"));
        // The score multiplier is the set's number, up to 30.
        const int multiplier = std::min<int>(static_cast<int>(i) + 1, 30);
        std::set<TaskType> types;
        std::set<TaskTarget> targets;
        for (const Task& task : all[i]) {
            SCOPED_TRACE(std::string(EnumName(task.type)));
            const TaskTemplate* t = TasksData::TemplateOf(task.type);
            ASSERT_NE(t, nullptr);
            EXPECT_GT(task.aim, 0);
            types.insert(task.type);
            targets.insert(t->taskTarget);
            EXPECT_TRUE(reported.contains(std::string(EnumName(t->taskTarget))))
                << "nothing in the game reports " << EnumName(t->taskTarget);

            for (LanguageKey key : {t->description, t->descriptionSingle, t->ultraShortDescription,
                                    t->ultraShortDescriptionSingle}) {
                ASSERT_NE(key, LanguageKey::NULL_KEY);
                EXPECT_FALSE(Strings::Get(key).empty()) << LanguageKeyName(key);
            }
            // The goal must show in the text the player reads.
            if (task.aim != 1) {
                EXPECT_NE(Strings::Get(t->description).find("{0}"), std::string::npos);
                EXPECT_NE(Strings::Get(t->ultraShortDescription).find("{0}"), std::string::npos);
            }
            if (EnumName(task.type).ends_with("SingleRun")) {
                EXPECT_TRUE(t->singleRun);
                EXPECT_NE(Strings::Get(t->description).find("one run"), std::string::npos);
            }
            // Within reach of a run of a few minutes: up to about 600 coins and 6000 meters.
            if (task.type == TaskType::EarnCoinSingleRun) {
                EXPECT_LE(task.aim, 600);
            }
            if (task.type == TaskType::ScoreSingleRun) {
                EXPECT_LE(task.aim, 6000 * multiplier);
            }
        }
        EXPECT_EQ(types.size(), 3u) << "three different missions";
        EXPECT_EQ(targets.size(), 3u) << "one action counting for two missions of a set";
        // One moment of play reported as each of these: a set with two of them counts it twice.
        using TT = TaskTarget;
        const std::set<TT> sameEvent[] = {
            {TT::DodgeBarriers, TT::RollUnderBarriers, TT::JumpBarriers},
            {TT::Score, TT::NoCoinsWithoutScore, TT::NoJumpsWithoutScore, TT::NoRollsWithoutScore,
             TT::NoPowerUpsWithoutScore, TT::ScoreWithScorebooster},
            {TT::CrashTrains, TT::DieToTrain},
            {TT::PickUpPowerJumpers, TT::PickUpPowerJumpersSingleRun},
        };
        for (const std::set<TT>& group : sameEvent)
            EXPECT_LE(std::count_if(targets.begin(), targets.end(), [&](TT t) { return group.contains(t); }),
                      1);
    }
    // The first sets teach the basics: nothing that needs a bought item or the daily word.
    for (size_t i = 0; i < 6 && i < storyline.size(); ++i)
        for (const Task& task : storyline[i])
            for (TaskTarget late : {TaskTarget::Letters, TaskTarget::Headstart, TaskTarget::ScoreBooster,
                                    TaskTarget::Helmet, TaskTarget::HelmetExpire, TaskTarget::SpendKeys})
                EXPECT_NE(TasksData::TemplateOf(task.type)->taskTarget, late) << "storyline set " << i + 1;
}

TEST_F(MissionContentTest, EveryBoxCanPayAndTheSymbolWeightsNeedNoRepair) {
    LogCapture log;
    ASSERT_TRUE(ChestTables::LoadFile());
    for (const LogCapture::Line& line : log.Lines()) ADD_FAILURE() << "logged at load: " << line.text;

    // The mean coin prize, so that the boxes can be compared.
    double meanCoins[static_cast<int>(ChestType::Count)] = {};
    for (int k = 0; k < static_cast<int>(ChestType::Count); ++k) {
        SCOPED_TRACE("box " + std::to_string(k));
        const std::vector<PrizeEntry>* table = ChestTables::Table(static_cast<ChestType>(k));
        ASSERT_NE(table, nullptr);
        std::set<CelebrationRewardType> kinds;
        bool paysWithoutSymbols = false;
        double coinWeight = 0.0, coinSum = 0.0;
        for (const PrizeEntry& row : *table) {
            EXPECT_GT(row.weight, 0.0f);
            EXPECT_GE(row.min, 1);
            EXPECT_GE(row.max, row.min);
            kinds.insert(row.itemType);
            if (row.itemType != CelebrationRewardType::symbol && row.weight > 0.0f) paysWithoutSymbols = true;
            if (row.itemType == CelebrationRewardType::powerup) {
                EXPECT_TRUE(row.propType == PropType::helmet || row.propType == PropType::headstart2000 ||
                            row.propType == PropType::scorebooster)
                    << EnumName(row.propType);
            } else {
                EXPECT_EQ(row.propType, PropType::_notset);
            }
            if (row.itemType == CelebrationRewardType::coins) {
                coinWeight += row.weight;
                coinSum += row.weight * (row.max > row.min ? (row.min + row.max - 1) / 2.0 : row.min);
            }
        }
        EXPECT_TRUE(paysWithoutSymbols);
        EXPECT_EQ(kinds, (std::set<CelebrationRewardType>{
                             CelebrationRewardType::coins, CelebrationRewardType::powerup,
                             CelebrationRewardType::symbol, CelebrationRewardType::keys}));
        meanCoins[k] = coinSum / coinWeight;
    }
    EXPECT_GT(meanCoins[static_cast<int>(ChestType::Super)], meanCoins[static_cast<int>(ChestType::Normal)]);
    EXPECT_GT(meanCoins[static_cast<int>(ChestType::Normal)], meanCoins[static_cast<int>(ChestType::Mini)]);

    for (const auto& [type, model] : Characters::characterData()) {
        SCOPED_TRACE(std::string(EnumName(type)));
        if (model.unlockType == Characters::UnlockType::symbols)
            EXPECT_GE(ChestTables::SymbolWeight(type), 1);
        else
            EXPECT_EQ(ChestTables::SymbolWeight(type), 0);
    }
}

TEST_F(MissionContentTest, ShippedFilesAreWhatTheGamesWritersGive) {
    // So that the generator and the game agree on the form: a file the game reads and writes back is the
    // same file.
    ASSERT_TRUE(ChestTables::LoadFile());
    const auto text = [](std::string_view path) { return Resources::LoadText(path).value_or(""); };
    const std::string folder(TasksData::kFolder);
    EXPECT_EQ(TasksData::SetsToText(TasksData::singleuseTasks), text(folder + "storylineTasks"));
    EXPECT_EQ(TasksData::SetsToText(TasksData::repeatableTasks), text(folder + "repeatableTasks"));
    ASSERT_TRUE(TasksData::taskTemplates.has_value());
    EXPECT_EQ(TasksData::TemplatesToText(*TasksData::taskTemplates), text(folder + "taskTemplates"));
    EXPECT_EQ(ChestTables::PrizeTablesToText(), text(ChestTables::kPrizeResource));
    EXPECT_EQ(ChestTables::SymbolWeightsToText(), text(ChestTables::kSymbolResource));
    // Every mission type has a template, so that a set may use any of them once the game reports it.
    EXPECT_EQ(TasksData::taskTemplates->size(), static_cast<size_t>(EnumCount<TaskType>() - 1));
}

namespace {
class StartUpCataloguesTest : public game_test::GameFixture {};
}  // namespace

TEST_F(StartUpCataloguesTest, TheGameStartsWithItsMissionsAndPrizeTablesLoaded) {
    // Booting logs no error (the fixture fails on one); the catalogues are then in place for the missions
    // and the boxes.
    EXPECT_GE(TasksData::singleuseTasks.size(), 12u);
    EXPECT_GE(TasksData::repeatableTasks.size(), 20u);
    EXPECT_NE(TasksData::TemplateOf(TaskType::EarnCoin), nullptr);
    for (ChestType type : {ChestType::Normal, ChestType::Super, ChestType::Mini})
        EXPECT_NE(ChestTables::Table(type), nullptr);
    EXPECT_GE(ChestTables::SymbolWeight(Characters::CharacterType::bexa), 1);
}
