/*
 * Turns a JSON list of award texts into the table of daily awards and gives the player the row for
 * the current streak. A load replaces the table as a whole or leaves it alone, and the lookups
 * return pointers into it. Taking an award runs through one callback, which records the day in the
 * profile before it pays or queues a box. With a popup hook set, the callback goes to the
 * free-reward manager to run later; without one it runs at once, and coins and keys are then paid
 * here.
 */
#include "progression/daily_landing_awards.h"

#include <nlohmann/json.hpp>

#include "catalogues/task_target.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "profile/player_info.h"
#include "progression/free_reward_manager.h"
#include "progression/named_values.h"
#include "progression/reward_manager.h"
#include "progression/tasks_manager.h"

namespace {
using Json = nlohmann::ordered_json;
using RewardType = DailyLandingAward::DailyLandingRewardType;

// A name's place in the list is cast to the enumeration value, so the order must stay that of
// DailyLandingRewardType: "Keys" at place 2 gives Keys = 2.
constexpr std::string_view kTypeNames[] = {"Coins", "Chest", "Keys"};
constexpr std::string_view kChestTypeNames[] = {"Normal", "Super", "Mini"};

void ParseError(std::string_view entry) {
    Log::Error(std::string(DailyLandingAwards::kResource) + ": " + std::string(entry) + " Parse Error.");
}

// Coins and keys straight into the profile: the path for a session without the free-reward popup.
void PayDirectly(PlayerInfo& profile, const DailyLandingAward& award) {
    // An Amount of 0 passes parsing, so it is stopped here before it reaches the profile or the
    // session totals.
    if (award.Amount < 1) return;
    if (award.type == RewardType::Coins) {
        profile.AddCoins(award.Amount);
        DailyLandingAwards::coinsPaid = DailyLandingAwards::coinsPaid + award.Amount;
    }
    if (award.type == RewardType::Keys) {
        profile.AddKeys(award.Amount);
        DailyLandingAwards::keysPaid = DailyLandingAwards::keysPaid + award.Amount;
    }
}
}  // namespace

// Each member is read on its own, so a bad one does not spoil the others. An entry with type Keys
// and Amount -3 gives Keys with the default Amount of 1, and is logged once.
DailyLandingAward DailyLandingAwards::ParseAward(std::string_view entry) {
    DailyLandingAward award;
    // With exceptions turned off, malformed text comes back as a discarded value, which fails the
    // object test below.
    const Json doc = Json::parse(entry, nullptr, false);
    if (!doc.is_object()) {
        ParseError(entry);
        return award;
    }
    bool bad = false;
    if (const auto t = doc.find("type"); t != doc.end() && !named_values::Parse(*t, kTypeNames, award.type))
        bad = true;
    if (const auto a = doc.find("Amount"); a != doc.end()) {
        // The range is tested in 64 bits before the value is narrowed to int. A number written
        // with a fraction, such as 5.0, does not count as an integer and is refused.
        if (a->is_number_integer() && a->get<int64_t>() >= 0 && a->get<int64_t>() <= 1'000'000'000)
            award.Amount = a->get<int>();
        else
            bad = true;
    }
    if (const auto c = doc.find("chestType");
        c != doc.end() && !named_values::Parse(*c, kChestTypeNames, award.chestType))
        bad = true;
    if (bad) ParseError(entry);
    return award;
}

std::string DailyLandingAwards::AwardToJson(const DailyLandingAward& award) {
    Json o = Json::object();
    o["type"] = named_values::Name(award.type, kTypeNames);
    o["Amount"] = award.Amount;
    o["chestType"] = named_values::Name(award.chestType, kChestTypeNames);
    return o.dump();
}

bool DailyLandingAwards::LoadFile() {
    const std::optional<std::string> text = Resources::LoadText(kResource);
    if (!text) {
        Log::Error(std::string(kResource) + ": The file is not exist.");
        return false;
    }
    return LoadFromText(*text);
}

bool DailyLandingAwards::LoadFromText(std::string_view text) {
    const Json doc = Json::parse(text, nullptr, false);
    if (!doc.is_array()) {
        Log::Error(std::string(kResource) + ": expected a JSON array of award texts; the table is unchanged");
        return false;
    }
    std::vector<DailyLandingAward> table;
    table.reserve(doc.size());
    for (const Json& element : doc) {
        if (element.is_string())
            table.push_back(ParseAward(element.get_ref<const std::string&>()));
        else {
            // A bad element still takes a row, with default values, because a row's position is
            // its day: dropping element 3 would move day 4's award to day 3.
            ParseError(element.dump());
            table.emplace_back();
        }
    }
    // This ends the life of the old rows, so a pointer from the lookups must not be held across a
    // load.
    awards = std::move(table);
    return true;
}

// Each award is dumped to text and added as a string, not as an object, because LoadFromText
// accepts only string elements.
std::string DailyLandingAwards::ToJson() {
    Json list = Json::array();
    for (const DailyLandingAward& a : static_cast<const std::vector<DailyLandingAward>&>(awards))
        list.push_back(AwardToJson(a));
    return list.dump();
}

// In a table of 7 rows, day 1 is element 0 and day 7 is element 6; days 0 and 8 give null.
const DailyLandingAward* DailyLandingAwards::GetDailyLandingAwardByID(int dayId) {
    const std::vector<DailyLandingAward>& table = awards;
    if (dayId < 1 || static_cast<size_t>(dayId) > table.size()) return nullptr;
    return &table[static_cast<size_t>(dayId - 1)];
}

const DailyLandingAward* DailyLandingAwards::AwardForStreak(int inRow) {
    const std::vector<DailyLandingAward>& table = awards;
    const std::optional<size_t> i = PlayerInfo::DailyLandingAwardIndex(inRow, table.size());
    return i ? &table[*i] : nullptr;
}

// True means that the award was offered, not that it was taken: with a popup, the day is recorded
// when the callback runs.
bool DailyLandingAwards::ReceiveDailyLandingPayout(PlayerInfo& profile, std::function<void()> refreshed) {
    if (!profile.CanReceiveDailyLandingPayout()) return false;
    const DailyLandingAward* found = AwardForStreak(profile.dailyLandingInRow());
    if (!found) {
        Log::Error(std::string(kResource) + ": no award to give (the table is empty)");
        return false;
    }
    // Copied because the callback may run long after this call, when a new load may have replaced
    // the row behind the pointer.
    const DailyLandingAward award = *found;
    // Settled once and captured, so that the callback pays in the way that matches how the gift
    // was handed over.
    const bool viaPopup = static_cast<bool>(
        static_cast<const std::function<void(const std::string&)>&>(FreeRewardManager::pushPopup));
    // Taking the gift: the day is recorded once; what it pays beyond coins and keys (a box) is queued here,
    // the popup having paid the coins or keys it showed.
    auto taken = [award, viaPopup, refreshed = std::move(refreshed)] {
        PlayerInfo& p = PlayerInfo::Instance();
        // This comes before any payment: a refusal ends the callback with nothing paid, queued,
        // counted or saved.
        if (!p.CompleteDailyLandingPayout()) return;
        if (!viaPopup) PayDirectly(p, award);
        if (award.type == RewardType::Chest)
            RewardManager::AddRewardToUnlock(award.chestType == ChestType::Normal
                                                 ? CelebrationRewardOrigin::Chest
                                                 : CelebrationRewardOrigin::SuperChest);
        awardsTaken = awardsTaken + 1;
        // The save follows the payment so that it includes it, and the caller's action runs last,
        // when the profile is up to date.
        p.SaveIfDirty();
        if (refreshed) refreshed();
    };
    FreeRewardManager::Instance().SetFreeRewardType(award, viaPopup ? std::function<void()>(taken) : nullptr);
    TasksManager& tasks = TasksManager::Instance();
    tasks.PlayerDidThis(TaskTarget::DailyQuests, 1, -1);
    tasks.PlayerDidThis(TaskTarget::DailyQuestInRow, 1, -1);
    if (!viaPopup) taken();
    return true;
}

// Both tests are needed: a count of 0 removes no progress when the profile reports today through
// isToday.
void DailyLandingAwards::CheckIfWeShouldRemoveProgressForDailyQuestInRow(PlayerInfo& profile) {
    bool isToday = false;
    if (profile.GetDailyLandingDaysInRow(isToday) == 0 && !isToday)
        TasksManager::Instance().RemoveProgressForThis(TaskTarget::DailyQuestInRow);
}
