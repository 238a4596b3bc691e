#pragma once
// Where the ranking screen asks for the weekly list of top runs. A service answers on the main thread, from
// its Update, with the reply's text (empty when the network failed); the screen reads it. The game ships
// the local stand-in (LocalRankingService) until a ranking server exists; a real one replaces it through
// Set at start-up.
#include <functional>
#include <memory>
#include <string>

#include "platform/session_state.h"

class RankingService {
  public:
    using ReplyHandler = std::function<void(const std::string& reply)>;
    virtual ~RankingService() = default;

    // Asks for the list on behalf of the player described by `userInfo` (the record's ToUserInfo). The
    // handler is called once, later, from Update; a newer request replaces an unanswered one.
    virtual void PullList(const std::string& userInfo, ReplyHandler onReply) = 0;
    // Delivers what has arrived; `deltaSeconds` of real time since the last call.
    virtual void Update(float deltaSeconds) = 0;
    // Forgets the unanswered request: its handler is never called.
    virtual void Cancel() = 0;
    [[nodiscard]] virtual bool pending() const = 0;

    // The service of this session: the local stand-in unless another one was set.
    [[nodiscard]] static RankingService& Current();
    // The service when one exists (none is made for the asking).
    [[nodiscard]] static RankingService* Existing() { return current_.get(); }
    static void Set(std::unique_ptr<RankingService> service);

  private:
    static inline SessionStatic<std::unique_ptr<RankingService>> current_;
};
