/*
 * Decides which word a calendar day has and pays the reward when the word is completed. The reward
 * ladder and the word list are loaded separately, and a load that fails leaves its table alone.
 * RefreshWord picks a word from the date and hands it to the profile with the seconds left until
 * UTC midnight. Install connects the payout to the profile's hook, which passes the number of days
 * in a row; PayOut turns that into a ladder step, pays it and raises an event for listeners.
 */
#include "progression/daily_word.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "catalogues/task_target.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "profile/player_info.h"
#include "progression/named_values.h"
#include "progression/reward_manager.h"
#include "progression/tasks_manager.h"

namespace {
using Json = nlohmann::ordered_json;

// Parsing casts a name's place to the enumeration value, so this order must stay that of
// DailyWordRewardType.
constexpr std::string_view kRewardTypeNames[] = {"Coins", "Chest", "Keys"};
constexpr std::string_view kChestTypeNames[] = {"Normal", "Super", "Mini"};
constexpr size_t kMinWordLength = 4;
constexpr size_t kMaxWordLength = 7;
// The LL suffix makes the product 64 bits wide, as a day's worth of ticks may not fit an int.
constexpr int64_t kTicksPerDay = 86400LL * DateTime::kTicksPerSecond;

void ParseError(std::string_view file, std::string_view entry) {
    Log::Error(std::string(file) + ": " + std::string(entry) + " Parse Error.");
}

// Scrambles a day number so that the words of consecutive days look unrelated.
uint64_t Mix(uint64_t x) {
    // Unsigned overflow wraps by definition, and the mixing counts on it. Each step can be undone,
    // so two different days never mix to the same number; equal picks come from the later
    // reduction to the list's size. Changing a constant would give the calendar days other words.
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// Integer division drops the time of day, so 00:00 and 23:59 of one UTC day give the same number.
int64_t DayNumber(DateTime utc) {
    return utc.ticks() / kTicksPerDay;
}
}  // namespace

// Members are read independently, and a missing one is not an error. An entry with just the type
// Keys gives Keys with Amount 0, which PayOut treats as nothing to pay.
DailyWord::DailyWordReward DailyWord::DailyWordReward::Parse(std::string_view entry) {
    DailyWordReward reward;
    const Json doc = Json::parse(entry, nullptr, false);
    if (!doc.is_object()) {
        ParseError(kResource, entry);
        return reward;
    }
    bool bad = false;
    if (const auto t = doc.find("type");
        t != doc.end() && !named_values::Parse(*t, kRewardTypeNames, reward.type))
        bad = true;
    if (const auto a = doc.find("Amount"); a != doc.end()) {
        // The 64-bit test comes before the narrowing to int, so a number too large for an int is
        // refused instead of being cut down.
        if (a->is_number_integer() && a->get<int64_t>() >= 0 && a->get<int64_t>() <= 1'000'000'000)
            reward.Amount = a->get<int>();
        else
            bad = true;
    }
    if (const auto c = doc.find("mysteryBoxType");
        c != doc.end() && !named_values::Parse(*c, kChestTypeNames, reward.mysteryBoxType))
        bad = true;
    if (bad) ParseError(kResource, entry);
    return reward;
}

std::string DailyWord::DailyWordReward::ToJson() const {
    Json o = Json::object();
    o["type"] = named_values::Name(type, kRewardTypeNames);
    o["Amount"] = Amount;
    o["mysteryBoxType"] = named_values::Name(mysteryBoxType, kChestTypeNames);
    return o.dump();
}

bool DailyWord::LoadFile() {
    const std::optional<std::string> text = Resources::LoadText(kResource);
    if (!text) {
        Log::Error(std::string(kResource) + ": The file is not exist.");
        return false;
    }
    return LoadFromText(*text);
}

bool DailyWord::LoadFromText(std::string_view text) {
    const Json doc = Json::parse(text, nullptr, false);
    if (!doc.is_array()) {
        Log::Error(std::string(kResource) +
                   ": expected a JSON array of reward texts; the ladder is unchanged");
        return false;
    }
    std::vector<DailyWordReward> rewards;
    rewards.reserve(doc.size());
    for (const Json& element : doc) {
        if (element.is_string())
            rewards.push_back(DailyWordReward::Parse(element.get_ref<const std::string&>()));
        else {
            // The bad element keeps its place as a default step of 0 coins, so that the steps
            // after it still belong to their own days.
            ParseError(kResource, element.dump());
            rewards.emplace_back();
        }
    }
    // Reached after every element has been handled, so readers never see a half-built ladder.
    REWARDS = std::move(rewards);
    return true;
}

std::string DailyWord::ToJson() {
    Json list = Json::array();
    for (const DailyWordReward& r : static_cast<const std::vector<DailyWordReward>&>(REWARDS))
        list.push_back(r.ToJson());
    return list.dump();
}

// With 5 steps, index -1 gives step 0, index 2 gives step 2 and index 9 gives step 4. The empty
// ladder is handled first, because size() - 1 would wrap around to a huge number.
DailyWord::DailyWordReward DailyWord::GetRewardForDay(int dayIndex) {
    const std::vector<DailyWordReward>& ladder = REWARDS;
    if (ladder.empty()) return {};
    // The index is raised to 0 before the cast; a negative one cast to size_t would become huge
    // and select the last step.
    const size_t i = std::min(static_cast<size_t>(std::max(dayIndex, 0)), ladder.size() - 1);
    return ladder[i];
}

bool DailyWord::LoadWords() {
    const std::optional<std::string> text = Resources::LoadText(kWordsResource);
    if (!text) {
        Log::Error(std::string(kWordsResource) + ": The file is not exist.");
        return false;
    }
    return LoadWordsFromText(*text);
}

// One bad word costs only itself. If every entry is refused, the list becomes empty and the result
// is still true; WordForDate then returns an empty word and RefreshWord sets nothing.
bool DailyWord::LoadWordsFromText(std::string_view text) {
    const Json doc = Json::parse(text, nullptr, false);
    if (!doc.is_array()) {
        Log::Error(std::string(kWordsResource) + ": expected a JSON array of words; the list is unchanged");
        return false;
    }
    std::vector<std::string> list;
    list.reserve(doc.size());
    for (const Json& element : doc) {
        // An element that is not a string becomes an empty word, which passes the letter test but
        // fails the length test.
        std::string word = element.is_string() ? element.get<std::string>() : std::string();
        // The lambda takes unsigned char because toupper is undefined for negative values, which
        // plain char can hold for bytes outside ASCII.
        std::transform(word.begin(), word.end(), word.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        const bool lettersOnly =
            std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
        if (!lettersOnly || word.size() < kMinWordLength || word.size() > kMaxWordLength) {
            // The element is logged as it was written, not in its raised form, so that it can be
            // found in the resource.
            Log::Error(std::string(kWordsResource) + ": " + element.dump() +
                       " is not a word of 4 to 7 letters; skipped");
            continue;
        }
        list.push_back(std::move(word));
    }
    words = std::move(list);
    return true;
}

std::string DailyWord::WordForDate(DateTime utc) {
    const std::vector<std::string>& list = words;
    if (list.empty()) return {};
    const int64_t day = DayNumber(utc);
    // The remainder is taken on an unsigned value, so the result lies between 0 and size - 1. It
    // depends on the list's length, so adding or removing a word changes which word a day gets.
    const auto pick = [&](int64_t d) {
        return static_cast<size_t>(Mix(static_cast<uint64_t>(d)) % list.size());
    };
    size_t i = pick(day);
    if (list.size() > 1 && i == pick(day - 1)) i = (i + 1) % list.size();
    return list[i];
}

// The remainder runs from 0 to 364, which stays within the start year. Seed 400 gives 35, the 36th
// day of that year.
DateTime DailyWord::SessionDateForSeed(uint32_t seed) {
    const DateTime start = DateTime::FromCivil(2026, 1, 1).value_or(DateTime());
    return start.AddDays(static_cast<int>(seed % 365));
}

// The current word is kept only if it is not empty and still has time left. Otherwise the word is
// chosen first, and the profile is touched only once there is one to give.
bool DailyWord::RefreshWord(PlayerInfo& profile) {
    const double left = profile.dailyWordTimeLeft();
    if (!profile.dailyWord().empty() && left > 0.0) return false;
    const DateTime now = DateTime::UtcNow();
    const std::optional<DateTime>& fixed = sessionDate;
    // A fixed session date affects the choice of word alone; the expiry below is still measured
    // from the real clock.
    const std::string word = WordForDate(fixed ? *fixed : now);
    if (word.empty()) return false;
    // The start of the current UTC day plus one day: at 23:00 the word gets 3600 seconds.
    const DateTime midnight =
        DateTime::FromCivil(now.Year(), now.Month(), now.Day()).value_or(now).AddDays(1);
    // A new day is a new word even when the list gives the day the word it had before: its letters are
    // collected afresh (the profile keeps letters only while the word's text stays the same).
    if (word == profile.dailyWord()) profile.InitDailyWord(std::string(), 0.0);
    profile.InitDailyWord(word, midnight.SecondsSince(now));
    return true;
}

// The streak counts from 1 and the ladder from 0, so inRow 1 pays the first step. The mission
// events are sent whatever the step pays.
void DailyWord::PayOut(PlayerInfo& profile, int inRow) {
    TasksManager& tasks = TasksManager::Instance();
    tasks.PlayerDidThis(TaskTarget::DailyQuests, 1, -1);
    tasks.PlayerDidThis(TaskTarget::DailyQuestInRow, 1, -1);
    const DailyWordReward reward = GetRewardForDay(inRow - 1);
    switch (reward.type) {
        case DailyWordRewardType::Keys:
            // A step without an amount changes no balance and raises no event, but the word is
            // still counted below.
            if (reward.Amount < 1) break;
            profile.AddKeys(reward.Amount);
            keysPaid = keysPaid + reward.Amount;
            // Raised after the balance and the session total have changed, so a listener reads the
            // new values.
            OnRewardPaid(reward);
            break;
        case DailyWordRewardType::Coins:
            if (reward.Amount < 1) break;
            profile.AddCoins(reward.Amount);
            coinsPaid = coinsPaid + reward.Amount;
            OnRewardPaid(reward);
            break;
        case DailyWordRewardType::Chest:
            // Amount is not read for a box: the step queues one reward even when Amount is 0.
            RewardManager::AddRewardToUnlock(reward.mysteryBoxType == ChestType::Normal
                                                 ? CelebrationRewardOrigin::Chest
                                                 : CelebrationRewardOrigin::SuperChest);
            profile.SetWillShowSMBAfterDailyChallenge(true);
            OnRewardPaid(reward);
            break;
        default:
            Log::Error("PlayerInfo Unhandled DailyWordRewardType: " +
                       std::to_string(static_cast<int>(reward.type)));
            break;
    }
    wordsCompleted = wordsCompleted + 1;
    // Saved with the run's end like the rest of the run's gains: a save now would stall a running frame.
}

// The profile instance is looked up at each payout, not when the hook is set.
void DailyWord::Install() {
    PlayerInfo::dailyWordPayout = [](int inRow) { PayOut(PlayerInfo::Instance(), inRow); };
}
