/*
 * Keeps the counters, announces their changes, and turns them into text and back. Live changes go
 * through Set, while Parse fills the counters directly, so loading calls no handler.
 */
#include "profile/statistics.h"

#include <limits>

#include "profile/binary_reader.h"
#include "profile/value_text.h"

void Statistics::Set(Stat stat, int value) {
    int& stored = values_[Index(stat)];
    // An unchanged value neither marks the statistics dirty nor calls handlers.
    if (stored == value) return;
    // Stored before the handlers run, so one that calls Get sees the new value.
    stored = value;
    dirty_ = true;
    handlers_[Index(stat)](stat, value);
}

void Statistics::Increment(Stat stat) {
    const int v = Get(stat);
    // At the maximum the same value is passed on, so Set does nothing; adding one would overflow a
    // signed int.
    Set(stat, v == std::numeric_limits<int>::max() ? v : v + 1);
}

Event<Stat, int>::Token Statistics::AddStatChangedHandler(Stat stat, Handler handler) {
    return handlers_[Index(stat)].Subscribe(std::move(handler));
}

void Statistics::RemoveStatChangedHandler(Stat stat, Event<Stat, int>::Token token) {
    handlers_[Index(stat)].Unsubscribe(token);
}

std::string Statistics::ToString() const {
    std::string out;
    for (size_t i = 0; i < values_.size(); ++i) {
        // Parse starts from zeros, so skipped ones come back unchanged. Three diamonds and twelve
        // keys give "Diamond=3;KeysCollected=12".
        if (values_[i] == 0) continue;
        if (!out.empty()) out += ';';
        out += EnumNames<Stat>::names[i];
        out += '=';
        out += std::to_string(values_[i]);
    }
    return out;
}

Statistics Statistics::Parse(std::string_view text) {
    Statistics s;
    if (text.empty()) return s;
    for (std::string_view piece : ValueText::Split(text, ';')) {
        const size_t eq = piece.find('=');
        if (eq == std::string_view::npos) throw PayloadError("a statistic has no '='");
        const auto stat = ParseEnumIgnoreCase<Stat>(piece.substr(0, eq));
        if (!stat) throw PayloadError("'" + std::string(piece.substr(0, eq)) + "' is not a statistic");
        const auto value = ValueText::ParseInt(piece.substr(eq + 1));
        if (!value)
            throw PayloadError("the statistic '" + std::string(piece.substr(0, eq)) + "' is not a number");
        // If a name occurs twice, the later value wins.
        s.values_[Index(*stat)] = *value;
    }
    return s;
}
