/*
 * Turns the raw text of a ranking reply into a TopRunReply and writes a successful one into the
 * profile. Read turns away empty and oversized text and hands the rest to ReadStatus or ReadList,
 * which parse it under a depth limit. ReadList takes each entry's fields through WholeNumber and
 * InnerRecord, so a bad field costs that field and not the whole reply. Reading leaves the profile
 * alone; ApplyTo is the separate step that changes it, and only for a Success result.
 */
#include "progression/top_run_reply.h"

#include <cstdint>
#include <limits>

#include "platform/log.h"
#include "profile/player_info.h"

namespace {
using Json = JsonReader::Json;
// A reply nests an object in an array at most; this leaves room without recursing far on hostile text.
constexpr int kMaxDepth = 16;

std::string Shown(const Json& value) {
    // With the replace handler, invalid UTF-8 becomes a substitute character; the default handler
    // would throw while a log line is being built.
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    // 77 bytes plus the three dots keep the text at 80.
    if (text.size() > 80) text = text.substr(0, 77) + "...";
    return text;
}

// A whole number that fits 32 bits and is at least `min`; otherwise logged and nothing.
std::optional<int> WholeNumber(const Json& entry, const char* key, int min) {
    const auto it = entry.find(key);
    // An absent key is not logged; the caller's field then keeps its default.
    if (it == entry.end()) return std::nullopt;
    // The unsigned check comes before the signed read: 18446744073709551615 would otherwise turn
    // into -1 and pass as a rank, whose minimum is -1.
    if (it->is_number_integer() && !(it->is_number_unsigned() && it->get<uint64_t>() > INT32_MAX)) {
        const int64_t v = it->get<int64_t>();
        if (v >= min && v <= std::numeric_limits<int32_t>::max()) return static_cast<int>(v);
    }
    Log::Error(std::string("Ranking: an entry's \"") + key + "\" is not a whole number from " +
               std::to_string(min) + " (" + Shown(*it) + "); left out");
    return std::nullopt;
}

// The entry's "i": a text holding the player's record as a JSON object.
std::optional<Json> InnerRecord(const Json& entry) {
    const auto it = entry.find("i");
    if (it == entry.end()) return std::nullopt;
    if (it->is_string()) {
        JsonReader::Result inner = JsonReader::Parse(it->get_ref<const std::string&>(), kMaxDepth);
        if (inner.ok() && inner.value.is_object()) return std::move(inner.value);
    }
    Log::Error("Ranking: an entry's \"i\" is not a text holding an object (" + Shown(*it) + "); left out");
    return std::nullopt;
}

TopRunReply Failed(PullListResult result, std::optional<std::string> message) {
    TopRunReply reply;
    reply.result = result;
    reply.message = std::move(message);
    return reply;
}

TopRunReply ReadStatus(std::string_view data) {
    JsonReader::Result parsed = JsonReader::Parse(data, kMaxDepth);
    if (!parsed.ok() || !parsed.value.is_object() || parsed.value.empty()) {
        Log::Error("Ranking: a status reply that is not an object: " +
                   (parsed.ok() ? Shown(parsed.value) : parsed.error));
        return Failed(PullListResult::DataError, TopRunReply::kDataError);
    }
    const Json& o = parsed.value;
    const auto status = o.find("status");
    // Says nothing the player could use: no message.
    if (status == o.end()) return Failed(PullListResult::DataError, std::nullopt);
    // The type is tested first because get throws on a non-number. Only the integer 1 means no
    // data; any other status, even a text, becomes ServerError.
    const bool noData = status->is_number_integer() && status->get<int64_t>() == 1;
    const PullListResult result = noData ? PullListResult::NoData : PullListResult::ServerError;
    const auto msg = o.find("msg");
    if (msg != o.end() && msg->is_string()) {
        const std::string& text = msg->get_ref<const std::string&>();
        if (text.size() <= TopRunReply::kMaxMessageBytes) return Failed(result, text);
    }
    Log::Error("Ranking: a status reply without a showable \"msg\" (" + Shown(o) + ")");
    // The outcome read from the status stands; only the message is replaced by the generic one.
    return Failed(result, TopRunReply::kDataError);
}

TopRunReply ReadList(std::string_view data) {
    JsonReader::Result parsed = JsonReader::Parse(data, kMaxDepth);
    if (!parsed.ok() || !parsed.value.is_array() || parsed.value.empty()) {
        Log::Error("Ranking: a list reply that is not a list of entries: " +
                   (parsed.ok() ? Shown(parsed.value) : parsed.error));
        return Failed(PullListResult::DataError, TopRunReply::kDataError);
    }
    TopRunReply reply;
    for (const Json& element : parsed.value) {
        // Skipped elements do not count towards kMaxEntries. If all are skipped, the reply is
        // still a Success, with no runs.
        if (!element.is_object() || element.empty()) continue;
        if (reply.runs.size() == TopRunReply::kMaxEntries) {
            Log::Error("Ranking: a list reply of more than " + std::to_string(TopRunReply::kMaxEntries) +
                       " entries; the rest are left out");
            break;
        }
        TopRun run;
        if (const std::optional<int> rank = WholeNumber(element, "r", -1)) run.rank = *rank;
        if (const std::optional<int> score = WholeNumber(element, "s", 0)) run.highestScore = *score;
        std::optional<Json> inner = InnerRecord(element);
        if (inner) {
            TopRunData::TakeText(*inner, "nick", run.playerName);
            TopRunData::TakeText(*inner, "c", run.coutryCode);
        }
        // Must come before the push_back: only the first kept entry finds runs empty. If its inner
        // record is unreadable, ownRecord stays unset and no later entry fills it.
        if (reply.runs.empty() && inner) reply.ownRecord = std::move(inner);
        reply.runs.push_back(std::move(run));
    }
    reply.result = PullListResult::Success;
    reply.message = TopRunReply::kSuccess;
    return reply;
}
}  // namespace

TopRunReply TopRunReply::Read(std::string_view data) {
    if (data.empty()) return Failed(PullListResult::NetError, kNetError);
    if (data.size() > kMaxReplyBytes) {
        Log::Error("Ranking: a reply of " + std::to_string(data.size()) + " bytes is not read");
        return Failed(PullListResult::DataError, kDataError);
    }
    // The quotes are part of the search, so an escaped \"status\" inside an entry's "i" text does
    // not match: a backslash stands before its closing quote.
    if (data.find("\"status\"") != std::string_view::npos) return ReadStatus(data);
    return ReadList(data);
}

void TopRunReply::ApplyTo(PlayerInfo& profile) const {
    if (result != PullListResult::Success) return;
    TopRunData& record = profile.topRunData();
    if (ownRecord) record.PopulateFromJson(*ownRecord);
    // front() needs an entry, and a successful list can have none.
    if (!runs.empty()) profile.RaiseHighestScore(runs.front().highestScore);
    record._pendingTopRun.list = runs;
    // Comes last, once the record, which is changed in place through the reference, is complete.
    profile.TopRunDataHasChanged();
}
