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
        handlers_.push_back({token, std::move(handler)});
        return token;
    }
    // Subscribes with a key (usually the subscriber's address) after removing an earlier subscription with
    // the same key, so that a handler is held once.
    Token SubscribeOnce(const void* key, Handler handler) {
        Unsubscribe(key);
        const Token token = Subscribe(std::move(handler));
        handlers_.back().key = key;
        return token;
    }
    void Unsubscribe(Token token) {
        for (auto& h : handlers_)
            if (h.token == token) h.token = 0;
        Compact();
    }
    void Unsubscribe(const void* key) {
        for (auto& h : handlers_)
            if (h.key == key && key) h.token = 0;
        Compact();
    }
    void Clear() { handlers_.clear(); }
    [[nodiscard]] bool Empty() const { return handlers_.empty(); }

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
    }
    std::vector<Entry> handlers_;
    Token lastToken_ = 0;
    int raising_ = 0;
};
