#pragma once
// The ranking service the game answers itself with while there is no ranking server: the reply is built
// from the profile, the player's own row (the best score) followed by the player's own best runs. Which
// reply it gives is a setting, so that every answer the ranking screen handles can be played and tested:
// the list, a network failure, an unreadable reply, or a status reply of "no data" or a server fault.
#include <optional>
#include <string>
#include <string_view>

#include "platform/session_state.h"
#include "store/ranking_service.h"

class PlayerInfo;

class LocalRankingService : public RankingService {
  public:
    enum class Reply { List, NetError, DataError, NoData, ServerError };
    // The reply every new local service gives (the command line sets it).
    static inline SessionStatic<Reply> configuredReply = Reply::List;
    // Seconds of real time before a reply arrives, as a server would take (the loading popup shows).
    static inline SessionStatic<float> configuredDelaySeconds = 0.6f;

    Reply reply = configuredReply;
    float replyDelaySeconds = configuredDelaySeconds;

    void PullList(const std::string& userInfo, ReplyHandler onReply) override;
    void Update(float deltaSeconds) override;
    void Cancel() override;
    [[nodiscard]] bool pending() const override { return static_cast<bool>(handler_); }

    // The text a reply of this kind carries for the profile as it is now. A list without any run of the
    // player's own is answered as "no data".
    [[nodiscard]] static std::string BuildReply(Reply kind, const PlayerInfo& profile);
    // "list", "net-error", "data-error", "no-data", "server-error"; nothing for another name.
    [[nodiscard]] static std::optional<Reply> ReplyNamed(std::string_view name);

  private:
    ReplyHandler handler_;
    float waitSeconds_ = 0.0f;
};
