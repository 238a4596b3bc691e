#pragma once
// The player's standing in the weekly ranking as the profile keeps it: nickname, country, ranking week,
// medal counts and the last list of top runs received.
#include <string>
#include <string_view>
#include <vector>

struct TopRun {
    std::string playerName;
    int rank = 0;
    int highestScore = 0;
    std::string coutryCode;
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
    TopRunData();
    TopRunListAdapter _pendingTopRun;
    std::string playerName;
    std::string country = "NOSET";
    std::string weekstring = "201752";
    int hasGoldMedal = 0;
    int hasSliverMedal = 0;
    int hasBronzeMedal = 0;
};
