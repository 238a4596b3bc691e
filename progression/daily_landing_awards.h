#pragma once
// The daily landing award table ("Text/dailyLanding"), and taking the day's award: opening the game on
// consecutive days climbs the table; a streak longer than the table keeps its last award, and each
// calendar day pays once, however the clock is moved.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/session_state.h"
#include "progression/daily_landing_award.h"

class PlayerInfo;

class DailyLandingAwards {
  public:
    static constexpr std::string_view kResource = "Text/dailyLanding";
    static inline SessionStatic<std::vector<DailyLandingAward>> awards;

    // False (table left as it was) when the resource is missing or not a JSON array.
    static bool LoadFile();
    static bool LoadFromText(std::string_view text);
    // One entry; a bad member logs the entry followed by "Parse Error." and keeps its default.
    static DailyLandingAward ParseAward(std::string_view entry);
    [[nodiscard]] static std::string AwardToJson(const DailyLandingAward& award);
    [[nodiscard]] static std::string ToJson();
    // Element dayId - 1; nothing outside 1 .. table size.
    [[nodiscard]] static const DailyLandingAward* GetDailyLandingAwardByID(int dayId);
    // The award the current streak takes, bounded to the table; nothing for an empty table.
    [[nodiscard]] static const DailyLandingAward* AwardForStreak(int inRow);

    // Hands today's award to the free-reward popup when it has not been taken. Taking it records the day
    // (once), queues a chest day's box, and runs `refreshed`. Without a popup to hand it to (no screens),
    // the award is paid here at once. False when nothing was offered (taken already, empty table).
    static bool ReceiveDailyLandingPayout(PlayerInfo& profile, std::function<void()> refreshed = {});
    // The missions popup opens: a broken streak takes the streak mission's progress with it.
    static void CheckIfWeShouldRemoveProgressForDailyQuestInRow(PlayerInfo& profile);

    // Awards taken in this session, and the coins and keys paid here for them (the session report).
    static inline SessionStatic<int> awardsTaken = 0;
    static inline SessionStatic<int> coinsPaid = 0;
    static inline SessionStatic<int> keysPaid = 0;
};
