// The ranking record of the profile: what a new one holds, the player's own best runs kept best first and
// bounded, its JSON forms, and that all of it survives a relaunch, including names that would otherwise
// break the stored list.
#include "profile/top_run_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profile/player_info.h"
#include "tests/profile/profile_fixture.h"
#include "tests/support/expect_log.h"

namespace {

std::vector<int> Scores(const TopRunData& d) {
    std::vector<int> out;
    for (const TopRun& r : d.bestRuns.list) out.push_back(r.highestScore);
    return out;
}

// "Player", four digits not starting with 0, two digits not starting with 0.
bool IsNumberedNickname(const std::string& name) {
    if (name.size() != 12 || !name.starts_with("Player")) return false;
    for (size_t i = 6; i < 12; ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    return name[6] != '0' && name[10] != '0';
}

TEST(TopRunData, ANewRecordHasANumberedNicknameNoCountryTheFirstWeekAndNoMedals) {
    for (int i = 0; i < 50; ++i) {
        const TopRunData d;
        EXPECT_TRUE(IsNumberedNickname(d.playerName)) << d.playerName;
        EXPECT_EQ(d.country, "NOSET");
        EXPECT_EQ(d.WeekString(), "201752");
        EXPECT_EQ(d.hasGoldMedal + d.hasSliverMedal + d.hasBronzeMedal, 0);
        EXPECT_TRUE(d._pendingTopRun.list.empty());
        EXPECT_TRUE(d.bestRuns.list.empty());
    }
}

TEST(TopRunData, KeepsTheBestRunsBestFirstRankedAndBounded) {
    struct Case {
        const char* what;
        std::vector<int> runs;
        std::vector<int> ranksTaken;  // what RecordRun answered for each
        std::vector<int> kept;
    };
    const Case cases[] = {
        {"in any order", {300, 900, 100, 600}, {1, 1, 3, 2}, {900, 600, 300, 100}},
        {"nothing for no score", {0, -5, 40}, {0, 0, 1}, {40}},
        {"an equal score ranks after the earlier one", {500, 500, 700}, {1, 2, 1}, {700, 500, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TopRunData d;
        std::vector<int> taken;
        for (int s : c.runs) taken.push_back(d.RecordRun(s));
        EXPECT_EQ(taken, c.ranksTaken);
        EXPECT_EQ(Scores(d), c.kept);
    }
    // Far more runs than are kept: the best ones stay, ranked 1.. in order, and a run worse than all of a
    // full list is not kept at all.
    TopRunData d;
    d.playerName = "Ada";
    d.country = "SE";
    for (int s = 1; s <= 45; ++s) d.RecordRun((s * 37) % 101 + 1);
    ASSERT_EQ(d.bestRuns.list.size(), TopRunData::kBestRunsKept);
    for (size_t i = 0; i < d.bestRuns.list.size(); ++i) {
        EXPECT_EQ(d.bestRuns.list[i].rank, static_cast<int>(i + 1));
        EXPECT_EQ(d.bestRuns.list[i].playerName, "Ada");
        EXPECT_EQ(d.bestRuns.list[i].coutryCode, "SE");
        if (i) {
            EXPECT_GE(d.bestRuns.list[i - 1].highestScore, d.bestRuns.list[i].highestScore);
        }
    }
    const int worst = d.bestRuns.list.back().highestScore;
    EXPECT_EQ(d.RecordRun(worst), 0);
    EXPECT_EQ(d.RecordRun(1'000'000), 1);
    EXPECT_EQ(d.bestRuns.list.size(), TopRunData::kBestRunsKept);
}

TEST(TopRunData, UserInfoAndItsReadingBack) {
    TopRunData d;
    d.playerName = "Runner \"7\"";
    d.country = "NO";
    d.weekstring = "202652";
    d.hasGoldMedal = 2;
    d.hasSliverMedal = 0;
    d.hasBronzeMedal = -1;
    EXPECT_EQ(d.ToUserInfo(), R"({"c":"NO","w":"202652","g":2,"s":0,"b":-1,"nick":"Runner \"7\""})");

    TopRunData back;
    back.PopulateFromJson(JsonReader::Parse(d.ToUserInfo()).value);
    EXPECT_EQ(back.ToUserInfo(), d.ToUserInfo());

    // Absent keys leave their fields; keys of the wrong kind are logged and leave theirs too.
    struct Case {
        const char* what;
        const char* json;
        const char* expectLog;  // empty: no error
        const char* after;
    };
    const Case cases[] = {
        {"nothing", R"({})", "", R"({"c":"NO","w":"202652","g":2,"s":0,"b":-1,"nick":"Runner \"7\""})"},
        {"only some keys", R"({"g":5,"nick":"Zed"})", "",
         R"({"c":"NO","w":"202652","g":5,"s":0,"b":-1,"nick":"Zed"})"},
        {"a number for a text", R"({"c":7,"s":3})", "\"c\" is not a usable text",
         R"({"c":"NO","w":"202652","g":2,"s":3,"b":-1,"nick":"Runner \"7\""})"},
        {"a count beyond 32 bits", R"({"g":4294967301})", "\"g\" is not a whole number",
         R"({"c":"NO","w":"202652","g":2,"s":0,"b":-1,"nick":"Runner \"7\""})"},
        {"a fraction", R"({"b":1.5})", "\"b\" is not a whole number",
         R"({"c":"NO","w":"202652","g":2,"s":0,"b":-1,"nick":"Runner \"7\""})"},
        {"a name the list cannot hold", R"({"nick":"a,b;c"})", "\"nick\" is not a usable text",
         R"({"c":"NO","w":"202652","g":2,"s":0,"b":-1,"nick":"Runner \"7\""})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TopRunData r = d;
        std::optional<ExpectLogError> expect;
        if (*c.expectLog) expect.emplace(c.expectLog);
        r.PopulateFromJson(JsonReader::Parse(c.json).value);
        EXPECT_EQ(r.ToUserInfo(), c.after);
    }
}

using TopRunProfile = ProfileFixture;

TEST_F(TopRunProfile, TheRecordAndTheBestRunsSurviveARelaunch) {
    PlayerInfo& p = PlayerInfo::Instance();
    TopRunData& d = p.topRunData();
    d.playerName = "Comma, Semi; Colon";  // the list's separators inside a name
    d.country = "DE";
    d.SetWeekString("202701");
    d.hasGoldMedal = 1;
    d.hasSliverMedal = 2;
    d.hasBronzeMedal = 3;
    for (int s : {1200, 800, 5000}) EXPECT_GT(p.RecordTopRun(s), 0);
    d._pendingTopRun.list = {TopRun{"Me", 42, 5000, "DE"}, TopRun{"Lead", 1, 99999, "US"}};
    p.TopRunDataHasChanged();
    EXPECT_FALSE(p.dirty()) << "a changed record is saved at once";

    const TopRunData& q = Relaunch().topRunData();
    EXPECT_EQ(q.playerName, "Comma, Semi; Colon");
    EXPECT_EQ(q.country, "DE");
    EXPECT_EQ(q.WeekString(), "202701");
    EXPECT_EQ(q.hasGoldMedal, 1);
    EXPECT_EQ(q.hasSliverMedal, 2);
    EXPECT_EQ(q.hasBronzeMedal, 3);
    EXPECT_EQ(Scores(q), (std::vector<int>{5000, 1200, 800}));
    // In the lists a separator inside a name is written as a blank, so the entry and the load stay whole.
    EXPECT_EQ(q.bestRuns.list.front().playerName, "Comma  Semi  Colon");
    EXPECT_EQ(q.bestRuns.list.front().rank, 1);
    ASSERT_EQ(q._pendingTopRun.list.size(), 2u);
    EXPECT_EQ(q._pendingTopRun.list[0].ToString(), "Me,42,5000,DE");
    EXPECT_EQ(q._pendingTopRun.list[1].ToString(), "Lead,1,99999,US");
}

TEST_F(TopRunProfile, ABestScoreFromTheRankingOnlyEverRaisesTheStoredOne) {
    PlayerInfo& p = PlayerInfo::Instance();
    p.SetHighestScore(700);
    p.SetWeeklyHighestScore();
    const int weekly = p.weeklyHighestScore();
    p.RaiseHighestScore(500);
    EXPECT_EQ(p.highestScore(), 700);
    p.RaiseHighestScore(900);
    EXPECT_EQ(p.highestScore(), 900);
    EXPECT_EQ(p.weeklyHighestScore(), weekly) << "the week's best is the player's own runs only";
}

}  // namespace
