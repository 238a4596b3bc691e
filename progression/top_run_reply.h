#pragma once
// What a ranking reply says, read apart from what the ranking screen does with it: the outcome, the
// message the player is shown, and for a list reply the entries, the first being the player's own row
// (whose inner record also updates the profile's ranking record). Replies come from outside the game:
// anything malformed, oversized or out of range is logged and left out, never trusted.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json_reader.h"
#include "profile/top_run_data.h"

class PlayerInfo;

// The outcome of the last ranking reply.
enum class PullListResult { NetError, NoData, DataError, ServerError, Success, None };

struct TopRunReply {
    static constexpr const char* kNetError = "Net Error";
    static constexpr const char* kDataError = "Data Error.";
    static constexpr const char* kSuccess = "Get Successed.";
    // Far above any weekly list; a longer one keeps its first entries.
    static constexpr size_t kMaxEntries = 200;
    // A reply longer than this is not read at all.
    static constexpr size_t kMaxReplyBytes = 256 * 1024;
    // A server message longer than this is not shown.
    static constexpr size_t kMaxMessageBytes = 200;

    PullListResult result = PullListResult::None;
    // What the player is told; none for a status reply without a status.
    std::optional<std::string> message;
    // A list reply's entries in reply order (the player's own row first).
    std::vector<TopRun> runs;
    // The player's own row's inner record, for the profile's ranking record.
    std::optional<JsonReader::Json> ownRecord;

    [[nodiscard]] static TopRunReply Read(std::string_view data);
    // A successful list reply becomes the profile's list of top runs, its own row's record is taken in,
    // and a best score the device does not know yet is raised to; the profile is saved. Any other reply
    // leaves the profile as it was.
    void ApplyTo(PlayerInfo& profile) const;
};
