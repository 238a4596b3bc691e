#pragma once
// Multicast notification: raising one without subscribers does nothing. Subscribing returns a token that
// unsubscribes; handlers are called in subscription order. Raising allocates nothing.
#include <functional>
#include <utility>
#include <vector>

template <typename... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;
    using Token = int;

    Token Subscribe(Handler handler) {
        const Token token = ++lastToken_;
        // While raising, the running handler lives in handlers_: new ones wait until the raise ends.
        (raising_ > 0 ? added_ : handlers_).push_back({token, std::move(handler)});
        return token;
    }
    // Subscribes with a key (usually the subscriber's address) after removing an earlier subscription with
    // the same key, so that a handler is held once.
    Token SubscribeOnce(const void* key, Handler handler) {
        Unsubscribe(key);
        const Token token = Subscribe(std::move(handler));
        (raising_ > 0 ? added_ : handlers_).back().key = key;
        return token;
    }
    void Unsubscribe(Token token) {
        for (auto* list : {&handlers_, &added_})
            for (auto& h : *list)
                if (h.token == token) h.token = 0;
        Compact();
    }
    void Unsubscribe(const void* key) {
        for (auto* list : {&handlers_, &added_})
            for (auto& h : *list)
                if (h.key == key && key) h.token = 0;
        Compact();
    }
    void Clear() {
        for (auto* list : {&handlers_, &added_})
            for (auto& h : *list) h.token = 0;
        Compact();
    }
    [[nodiscard]] bool Empty() const {
        for (const auto* list : {&handlers_, &added_})
            for (const auto& h : *list)
                if (h.token != 0) return false;
        return true;
    }

    // Handlers added while raising are called from the next raise; removed ones are skipped.
    void operator()(Args... args) {
        ++raising_;
        const size_t n = handlers_.size();
        for (size_t i = 0; i < n && i < handlers_.size(); ++i)
            if (handlers_[i].token != 0) handlers_[i].handler(args...);
        --raising_;
        Compact();
    }

  private:
    struct Entry {
        Token token;
        Handler handler;
        const void* key = nullptr;
    };
    void Compact() {
        if (raising_ > 0) return;
        std::erase_if(handlers_, [](const Entry& e) { return e.token == 0; });
        for (auto& e : added_)
            if (e.token != 0) handlers_.push_back(std::move(e));
        added_.clear();
    }
    std::vector<Entry> handlers_;
    std::vector<Entry> added_;
    Token lastToken_ = 0;
    int raising_ = 0;
};
