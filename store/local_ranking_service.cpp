/*
 * Plays the part of a ranking server, using the player's own profile. PullList stores a handler
 * and starts a countdown, Update has to be called regularly to run it down, and BuildReply then
 * produces the text handed over. One request can be pending at a time; Cancel drops it without a
 * reply.
 */
#include "store/local_ranking_service.h"

#include <utility>

#include "core/strings.h"
#include "platform/json_reader.h"
#include "profile/player_info.h"

RankingService& RankingService::Current() {
    // After Set with a null pointer, the next call makes a fresh local service.
    if (!current_) current_ = std::make_unique<LocalRankingService>();
    return *current_;
}

void RankingService::Set(std::unique_ptr<RankingService> service) {
    current_ = std::move(service);
}

// A second pull replaces the waiting handler, which is then never called, and restarts the delay.
void LocalRankingService::PullList(const std::string&, ReplyHandler onReply) {
    handler_ = std::move(onReply);
    waitSeconds_ = replyDelaySeconds;
}

void LocalRankingService::Update(float deltaSeconds) {
    if (!handler_) return;
    waitSeconds_ -= deltaSeconds;
    // A 0.6 s delay with 0.25 s frames leaves 0.35, 0.10 and then -0.15, so the third update
    // replies.
    if (waitSeconds_ > 0.0f) return;
    // Built when it arrives: a run finished meanwhile is in it, as a server's list would have it.
    ReplyHandler handler = std::move(handler_);
    // Cleared before the call, so that a handler which pulls again keeps its new request.
    handler_ = nullptr;
    handler(BuildReply(reply, PlayerInfo::Instance()));
}

void LocalRankingService::Cancel() {
    handler_ = nullptr;
}

std::string LocalRankingService::BuildReply(Reply kind, const PlayerInfo& profile) {
    using Json = JsonReader::Json;
    const auto status = [](int code, LanguageKey message) {
        Json o = Json::object();
        o["status"] = code;
        o["msg"] = Strings::Get(message);
        // Compact output in which invalid UTF-8 is replaced instead of raising an exception.
        return o.dump(-1, ' ', false, Json::error_handler_t::replace);
    };
    const TopRunData& record = profile.topRunData();
    switch (kind) {
        case Reply::NetError:
            return {};
        case Reply::DataError:
            return "<html><body>502 Bad Gateway</body></html>";
        case Reply::NoData:
            return status(1, LanguageKey::TOPRUN_NO_DATA);
        case Reply::ServerError:
            return status(2, LanguageKey::TOPRUN_SERVER_ERROR);
        case Reply::List:
            break;
    }
    if (record.bestRuns.list.empty()) return status(1, LanguageKey::TOPRUN_NO_DATA);
    Json list = Json::array();
    // The player's own row carries the whole record, as the server would send it back.
    Json own = Json::object();
    own["r"] = 1;
    // The front run exists because an empty list has already returned; taking the larger score
    // keeps this row from falling below it.
    own["s"] = std::max(profile.highestScore(), record.bestRuns.list.front().highestScore);
    own["i"] = record.ToUserInfo();
    list.push_back(std::move(own));
    for (const TopRun& run : record.bestRuns.list) {
        Json inner = Json::object();
        inner["nick"] = run.playerName;
        inner["c"] = run.coutryCode;
        Json entry = Json::object();
        entry["r"] = run.rank;
        entry["s"] = run.highestScore;
        // The inner object is stored as text, so the receiver has to parse this member a second
        // time.
        entry["i"] = inner.dump(-1, ' ', false, Json::error_handler_t::replace);
        list.push_back(std::move(entry));
    }
    return list.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<LocalRankingService::Reply> LocalRankingService::ReplyNamed(std::string_view name) {
    if (name == "list") return Reply::List;
    if (name == "net-error") return Reply::NetError;
    if (name == "data-error") return Reply::DataError;
    if (name == "no-data") return Reply::NoData;
    if (name == "server-error") return Reply::ServerError;
    return std::nullopt;
}
