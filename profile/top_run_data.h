#pragma once
// The player's standing in the weekly ranking as the profile keeps it: nickname, country, ranking week,
// medal counts, the last list of top runs received, and the player's own best runs, from which the game's
// own ranking answers when no ranking server is there to ask.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json_reader.h"

struct TopRun {
    std::string playerName;
    int rank = 0;
    int highestScore = 0;
    std::string coutryCode;
    // The text form: name, rank, score and country joined by ",". A "," or ";" inside the name or the
    // country (which would split the entry or the list on reading) is written as a blank.
    [[nodiscard]] std::string ToString() const;
    // Fewer than four parts keep the empty entry; a rank or score that is not a number throws PayloadError.
    void PopulateFromString(std::string_view text);
};

struct TopRunListAdapter {
    std::vector<TopRun> list;
    [[nodiscard]] std::string ToString() const;
    void PopulateFromString(std::string_view text);
};

class TopRunData {
  public:
    // The best runs a profile keeps of its own.
    static constexpr size_t kBestRunsKept = 20;
    static constexpr const char* kStartWeekString = "201752";

    // A nickname "Player" + four digits + two digits, country "NOSET", the first ranking week, no medals.
    TopRunData();

    TopRunListAdapter _pendingTopRun;
    // The player's own best finished runs, best first, ranked 1.., at most kBestRunsKept; equal scores keep
    // the order they were run in.
    TopRunListAdapter bestRuns;
    std::string playerName;
    std::string country = "NOSET";
    std::string weekstring = kStartWeekString;
    int hasGoldMedal = 0;
    int hasSliverMedal = 0;
    int hasBronzeMedal = 0;

    [[nodiscard]] const std::string& WeekString() const { return weekstring; }
    void SetWeekString(std::string value) { weekstring = std::move(value); }

    // Keeps a finished run's score among the best runs when it is good enough. The rank it takes (1 is the
    // best), or 0 when it is not kept (no better than every kept run of a full list, or not above 0).
    int RecordRun(int score);

    // {"c": country, "w": week, "g": gold, "s": silver, "b": bronze, "nick": nickname}, in this order.
    [[nodiscard]] std::string ToUserInfo() const;
    // Takes each of those keys the object holds; a key of the wrong kind (a number for a text, a text or a
    // fraction for a count, a count outside 32 bits) is logged and leaves its field as it was, as does a
    // text that the stored forms cannot hold (see IsStorableText).
    void PopulateFromJson(const JsonReader::Json& dictionary);

    // Whether a name or a country code from outside may be kept: at most 64 bytes, no "," or ";" (the
    // list's separators) and no control characters.
    [[nodiscard]] static bool IsStorableText(std::string_view text);
    // Sets `field` from the storable text under `key`; another value is logged and leaves it unchanged.
    static void TakeText(const JsonReader::Json& object, const char* key, std::string& field);
};
