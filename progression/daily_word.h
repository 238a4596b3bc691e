#pragma once
// The daily word: the reward ladder for consecutive completed days ("Text/dailyword"), the word list the
// day's word is drawn from ("Text/dailyWords"), and the payout of a completed word. The profile keeps the
// word and its letters; this decides which word a calendar day has and what completing it pays.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogues/chest_tables.h"
#include "platform/event.h"
#include "platform/session_state.h"
#include "profile/date_time.h"

class PlayerInfo;

class DailyWord {
  public:
    enum class DailyWordRewardType { Coins = 0, Chest = 1, Keys = 2 };
    struct DailyWordReward {
        DailyWordRewardType type = DailyWordRewardType::Coins;
        int Amount = 0;
        ChestType mysteryBoxType = ChestType::Normal;
        // One table entry: a JSON object with "type", "Amount", "mysteryBoxType"; a missing or bad member
        // keeps its default (a bad one is logged with the entry).
        static DailyWordReward Parse(std::string_view entry);
        [[nodiscard]] std::string ToJson() const;
        bool operator==(const DailyWordReward&) const = default;
    };

    static constexpr std::string_view kResource = "Text/dailyword";
    static constexpr std::string_view kWordsResource = "Text/dailyWords";

    // The ladder, index = consecutive days - 1.
    static inline SessionStatic<std::vector<DailyWordReward>> REWARDS;
    // The words a day can have, in capitals.
    static inline SessionStatic<std::vector<std::string>> words;

    // False (tables left as they were) when the resource is missing or not a JSON array.
    static bool LoadFile();
    static bool LoadFromText(std::string_view text);
    // The ladder in its stored shape: a JSON array of JSON object texts.
    [[nodiscard]] static std::string ToJson();
    // The reward for the streak's day; days beyond the ladder get its last step. Pays nothing for an empty
    // ladder.
    [[nodiscard]] static DailyWordReward GetRewardForDay(int dayIndex);

    // Words of 4 to 7 letters A-Z (lower case is raised); others are logged and skipped.
    static bool LoadWords();
    static bool LoadWordsFromText(std::string_view text);
    // The word of the UTC calendar day of `utc`: the same for every moment of that day, and never the
    // word of the day before (when the list has two words or more). Empty for an empty list.
    [[nodiscard]] static std::string WordForDate(DateTime utc);
    // The calendar day headless sessions draw their word from, so that a seed replays the same letters;
    // nothing for a player's session, whose word follows the clock.
    static inline SessionStatic<std::optional<DateTime>> sessionDate;
    // A fixed day for a seed: 2026-01-01 plus the seed's day of a year.
    [[nodiscard]] static DateTime SessionDateForSeed(uint32_t seed);

    // Gives the profile the day's word when it has none or its word has expired; the word then expires at
    // the next UTC midnight. A word whose expiry lies further ahead than a day (the clock was set back)
    // is kept: setting a clock back never brings a day's word again. True when a new word was set.
    static bool RefreshWord(PlayerInfo& profile);

    // Pays a completed word: mission events, then the ladder's reward for the streak.
    static void PayOut(PlayerInfo& profile, int inRow);
    // Hooks PayOut into the profile (start-up).
    static void Install();

    // Raised after a word's reward was paid (the in-run display slides it in).
    static inline SessionStatic<Event<const DailyWordReward&>> OnRewardPaid;
    // Words completed in this session and the coins and keys they paid (the session report).
    static inline SessionStatic<int> wordsCompleted = 0;
    static inline SessionStatic<int> coinsPaid = 0;
    static inline SessionStatic<int> keysPaid = 0;
};
