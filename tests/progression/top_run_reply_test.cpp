// The ranking reply as the ranking screen reads it: every kind of reply gives its outcome and message, a
// list reply is stored with the player's own row first and raises a best score the device did not know,
// and a failed or hostile reply leaves the profile as it was.
#include "progression/top_run_reply.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "profile/player_info.h"
#include "store/local_ranking_service.h"
#include "tests/profile/profile_fixture.h"
#include "tests/support/expect_log.h"

namespace {

using R = PullListResult;

// Feeds reply texts to TopRunReply::Read and checks the outcome, the message and the parsed rows,
// then what ApplyTo changes in the profile. Entry builds one row as the service sends it, with the
// player's record under "i" as JSON text inside the JSON, so it is parsed a second time. Row 0 of
// a list is the player's own and is the one that can change the best score and the player's
// record. The last test takes its replies from LocalRankingService, so the builder and the reader
// are checked against each other.
std::string Entry(int rank, int score, const std::string& inner) {
    JsonReader::Json e = JsonReader::Json::object();
    e["r"] = rank;
    e["s"] = score;
    e["i"] = inner;
    return e.dump();
}

// Starts from a profile with known values, so that a change made by a reply stands out: best score
// 5000, player "Me" from "SE", and one stored row named "Old".
class RankingReply : public ProfileFixture {
  protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        PlayerInfo& p = PlayerInfo::Instance();
        p.SetHighestScore(5000);
        p.topRunData().playerName = "Me";
        p.topRunData().country = "SE";
        p.topRunData()._pendingTopRun.list = {TopRun{"Old", 9, 100, "FI"}};
        // Saving here leaves the profile unmodified at the start, so a later dirty() tells about
        // the reply and not about this setup.
        p.SaveIfDirty();
    }
};

TEST_F(RankingReply, EachKindOfReplyGivesItsOutcomeAndMessageAndOnlyAListIsStored) {
    const std::string own = R"({"nick":"Newname","c":"NO","g":1,"s":2,"b":3,"w":"202702"})";
    // The own row comes first although its rank is 57; the others follow by rank.
    const std::string list = "[" + Entry(57, 7000, own) + "," +
                             Entry(1, 90000, R"({"nick":"Lead","c":"US"})") + "," +
                             Entry(2, 80000, R"({"nick":"Second"})") + "]";
    struct Case {
        const char* what;
        std::string data;
        R result;
        std::optional<std::string> message;
        const char* expectLog;  // empty: no error line
        size_t storedRuns;      // the profile's list afterwards (1 is the list from before)
    };
    // A reply containing the word status is taken as a status reply even where no such member
    // exists, which is why those two rows give a data error without the "not a list" log line. In
    // the last row 1, {} and "x" are dropped and one entry is left, so its count of 1 is the new
    // row and not the old list.
    const std::vector<Case> cases = {
        {"an empty reply", "", R::NetError, "Net Error", "", 1},
        {"status 1", R"({"status":1,"msg":"Nobody ran yet"})", R::NoData, "Nobody ran yet", "", 1},
        {"status 2", R"({"status":2,"msg":"Down for upkeep"})", R::ServerError, "Down for upkeep", "", 1},
        {"status as a text", R"({"status":"1","msg":"Odd"})", R::ServerError, "Odd", "", 1},
        {"a status object without a status", R"({"why":"status","msg":"unseen"})", R::DataError, std::nullopt,
         "", 1},
        {"an empty status object", R"({} "status")", R::DataError, "Data Error.", "status reply that is not",
         1},
        {"a status without a message", R"({"status":2})", R::ServerError, "Data Error.", "without a showable",
         1},
        {"not JSON", "<html>502</html>", R::DataError, "Data Error.", "not a list of entries", 1},
        {"an empty list", "[]", R::DataError, "Data Error.", "not a list of entries", 1},
        {"an object for a list", R"({"r":1})", R::DataError, "Data Error.", "not a list of entries", 1},
        {"a list", list, R::Success, "Get Successed.", "", 3},
        {"a list with elements that are no entries", "[1,{},\"x\"," + Entry(3, 10, "{}") + "]", R::Success,
         "Get Successed.", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerInfo& p = PlayerInfo::Instance();
        // A successful row replaces the list, so it is put back for each case.
        p.topRunData()._pendingTopRun.list = {TopRun{"Old", 9, 100, "FI"}};
        std::optional<ExpectLogError> expect;
        // Lives to the end of this pass, so it covers both Read and ApplyTo.
        if (*c.expectLog) expect.emplace(c.expectLog);
        const TopRunReply reply = TopRunReply::Read(c.data);
        EXPECT_EQ(reply.result, c.result);
        EXPECT_EQ(reply.message, c.message);
        reply.ApplyTo(p);
        EXPECT_EQ(p.topRunData()._pendingTopRun.list.size(), c.storedRuns);
        // The size alone cannot tell the old list from a new one with a single row, so the name is
        // checked as well.
        if (c.result != R::Success) {
            EXPECT_EQ(p.topRunData()._pendingTopRun.list[0].playerName, "Old");
        }
    }
}

TEST_F(RankingReply, AListIsStoredWithTheOwnRowFirstAndTakesInTheOwnRecord) {
    PlayerInfo& p = PlayerInfo::Instance();
    const std::string own = R"({"nick":"Newname","c":"NO","g":1,"s":2,"b":3,"w":"202702"})";
    const std::string data = "[" + Entry(57, 7000, own) + "," +
                             Entry(1, 90000, R"({"nick":"Lead","c":"US"})") + "," +
                             Entry(2, 80000, R"({"nick":"Second"})") + "]";
    TopRunReply::Read(data).ApplyTo(p);
    // A reference, so the checks after the second reply see the profile as it is then.
    const TopRunData& d = p.topRunData();
    ASSERT_EQ(d._pendingTopRun.list.size(), 3u);
    // ToString gives name, rank, score and country, separated by commas.
    EXPECT_EQ(d._pendingTopRun.list[0].ToString(), "Newname,57,7000,NO");
    EXPECT_EQ(d._pendingTopRun.list[1].ToString(), "Lead,1,90000,US");
    EXPECT_EQ(d._pendingTopRun.list[2].ToString(), "Second,2,80000,") << "an absent country stays empty";
    // The six members of the own row's inner record have replaced the player's record, name and
    // country included.
    EXPECT_EQ(d.ToUserInfo(), R"({"c":"NO","w":"202702","g":1,"s":2,"b":3,"nick":"Newname"})");
    EXPECT_EQ(p.highestScore(), 7000) << "the own row's better score is the player's best now";
    EXPECT_FALSE(p.dirty()) << "stored and saved";

    // A lower own score leaves the best score where it is.
    TopRunReply::Read("[" + Entry(3, 6000, "{}") + "]").ApplyTo(p);
    // 6000 is above the 5000 of the setup but below the 7000 taken in just now, so the best score
    // stays.
    EXPECT_EQ(p.highestScore(), 7000);
    EXPECT_EQ(d.playerName, "Newname") << "an own row without its record leaves the record";
}

TEST_F(RankingReply, HostileRepliesAreLoggedAndWhatTheyBreakIsLeftOut) {
    PlayerInfo& p = PlayerInfo::Instance();
    {
        // Numbers out of range and texts the lists could not hold: each field left out, the entry kept.
        ExpectLogError badRank("\"r\" is not a whole number");
        ExpectLogError badScore("\"s\" is not a whole number");
        ExpectLogError badName("\"nick\" is not a usable text");
        ExpectLogError badInner("\"i\" is not a text holding an object");
        // The first entry has a negative rank, a score of 2^32, which would become 0 if cut to 32
        // bits, and a name whose comma would split the comma-separated row; its country is fine
        // and stays. The second has a fraction, a negative score and an object where a text
        // belongs. The third keeps rank 3 and score 99 and loses only its inner record.
        const std::string data = R"([{"r":-7,"s":4294967296,"i":"{\"nick\":\"a,b\",\"c\":\"DK\"}"},)"
                                 R"({"r":2.5,"s":-1,"i":{"nick":"x"}},)"
                                 R"({"r":3,"s":99,"i":"not json"}])";
        const TopRunReply reply = TopRunReply::Read(data);
        ASSERT_EQ(reply.result, R::Success);
        ASSERT_EQ(reply.runs.size(), 3u);
        EXPECT_EQ(reply.runs[0].ToString(), ",0,0,DK");
        EXPECT_EQ(reply.runs[1].ToString(), ",0,0,");
        EXPECT_EQ(reply.runs[2].ToString(), ",3,99,");
        // The own row came out with score 0 and no name, and neither may overwrite the 5000 or
        // "Me".
        reply.ApplyTo(p);
        EXPECT_EQ(p.highestScore(), 5000);
        EXPECT_EQ(p.topRunData().playerName, "Me");
    }
    {
        // A list far longer than any ranking keeps its first entries only.
        ExpectLogError tooLong("entries; the rest are left out");
        std::string data = "[";
        for (int i = 0; i < 1000; ++i) {
            if (i) data += ',';
            data += Entry(i + 1, 100000 - i, "{}");
        }
        data += "]";
        const TopRunReply reply = TopRunReply::Read(data);
        EXPECT_EQ(reply.runs.size(), TopRunReply::kMaxEntries);
        // Ranks were handed out from 1 upwards, so the last kept rank equals the limit only if the
        // first entries were kept, in order.
        EXPECT_EQ(reply.runs.back().rank, static_cast<int>(TopRunReply::kMaxEntries));
    }
    {
        ExpectLogError huge("bytes is not read");
        // One byte over the limit is enough for the whole reply to be refused.
        const TopRunReply reply = TopRunReply::Read(std::string(TopRunReply::kMaxReplyBytes + 1, '['));
        EXPECT_EQ(reply.result, R::DataError);
    }
    {
        ExpectLogError deep("not a list of entries");
        // The brackets balance and the text is only 10000 bytes long, so the size limit is not
        // what this is about. Parsing that recursed once per level without a bound could exhaust
        // the stack.
        const TopRunReply reply = TopRunReply::Read(std::string(5000, '[') + std::string(5000, ']'));
        EXPECT_EQ(reply.result, R::DataError);
    }
    {
        ExpectLogError longMessage("without a showable");
        // A message of 5000 characters is replaced by the general text instead of being shown or
        // cut short.
        const TopRunReply reply =
            TopRunReply::Read(R"({"status":2,"msg":")" + std::string(5000, 'x') + "\"}");
        EXPECT_EQ(reply.message, "Data Error.");
    }
}

TEST_F(RankingReply, TheLocalServiceAnswersEveryKindFromTheProfile) {
    PlayerInfo& p = PlayerInfo::Instance();
    using Reply = LocalRankingService::Reply;
    // Without a run of the player's own the list is "no data".
    EXPECT_EQ(TopRunReply::Read(LocalRankingService::BuildReply(Reply::List, p)).result, R::NoData);
    // Recorded out of order, so the ranks in the reply must come from sorting: 9000, 4000, 2500.
    for (int s : {4000, 9000, 2500}) p.RecordTopRun(s);
    const TopRunReply list = TopRunReply::Read(LocalRankingService::BuildReply(Reply::List, p));
    ASSERT_EQ(list.result, R::Success);
    // Three runs plus the own row in front, which repeats the best run; that is why 9000 appears
    // twice.
    ASSERT_EQ(list.runs.size(), 4u);
    EXPECT_EQ(list.runs[0].ToString(), "Me,1,9000,SE") << "the own row: the best of the player's runs";
    EXPECT_EQ(list.runs[1].ToString(), "Me,1,9000,SE");
    EXPECT_EQ(list.runs[3].ToString(), "Me,3,2500,SE");
    const struct {
        Reply kind;
        R result;
    } kinds[] = {
        {Reply::NetError, R::NetError}, {Reply::NoData, R::NoData}, {Reply::ServerError, R::ServerError}};
    for (const auto& k : kinds)
        EXPECT_EQ(TopRunReply::Read(LocalRankingService::BuildReply(k.kind, p)).result, k.result);
    // DataError is kept out of the table above because reading it also logs an error, which has to
    // be expected.
    ExpectLogError unreadable("not a list of entries");
    EXPECT_EQ(TopRunReply::Read(LocalRankingService::BuildReply(Reply::DataError, p)).result, R::DataError);
}

}  // namespace
