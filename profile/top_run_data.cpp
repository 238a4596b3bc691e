/*
 * Gives the player a starting nickname and converts top-run entries to and from text. Entries are
 * joined by semicolons and their four fields by commas; the list adapter splits the entries and
 * leaves the fields to TopRun.
 */
#include "profile/top_run_data.h"

#include <random>

#include "profile/binary_reader.h"
#include "profile/date_time.h"
#include "profile/value_text.h"

TopRunData::TopRunData() {
    // A nickname drawn from a generator seeded by the clock: not the simulation's random source.
    std::mt19937 rng(static_cast<uint32_t>(DateTime::UtcNow().ticks()));
    const int a = std::uniform_int_distribution<int>(1000, 9998)(rng);
    const int b = std::uniform_int_distribution<int>(10, 98)(rng);
    // Draws of 1234 and 56 give "Player123456"; the ranges keep it at six digits.
    playerName = "Player" + std::to_string(a) + std::to_string(b);
}

std::string TopRun::ToString() const {
    return playerName + "," + std::to_string(rank) + "," + std::to_string(highestScore) + "," + coutryCode;
}

void TopRun::PopulateFromString(std::string_view text) {
    *this = TopRun{};
    const auto p = ValueText::Split(text, ',');
    // A piece with too few fields leaves a default entry instead of throwing; fields past the
    // fourth are ignored.
    if (p.size() < 4) return;
    const auto r = ValueText::ParseInt(p[1]);
    const auto s = ValueText::ParseInt(p[2]);
    // Both numbers are checked before any field is assigned, so a throw leaves the entry at its
    // defaults.
    if (!r || !s) throw PayloadError("a top run's rank or score is not a number");
    playerName = std::string(p[0]);
    rank = *r;
    highestScore = *s;
    coutryCode = std::string(p[3]);
}

std::string TopRunListAdapter::ToString() const {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) out += (i ? ";" : "") + list[i].ToString();
    return out;
}

void TopRunListAdapter::PopulateFromString(std::string_view text) {
    list.clear();
    if (text.empty()) return;
    for (std::string_view piece : ValueText::Split(text, ';')) {
        TopRun run;
        run.PopulateFromString(piece);
        // Short pieces are added too, so positions in the list match those in the text. If a piece
        // throws, the entries before it remain.
        list.push_back(std::move(run));
    }
}
