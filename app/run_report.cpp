/*
 * Builds the text of a session's report from the totals and run records that other code has put
 * into the public fields, plus the step times gathered through AddFrame. ToJson changes nothing in
 * the report, so it can be called at any point and gives the figures as they then stand. Keys come
 * out in the order they are assigned, because ordered_json keeps insertion order. Sections that
 * would be empty for a session that drew nothing are left out instead of written as zeros.
 */
#include "app/run_report.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace {
// Whole microseconds. A percentile that could not be kept exactly (too many stalls) is given as the
// least it can be, and marked.
nlohmann::ordered_json Percentiles(const PercentileKeeper& keeper) {
    nlohmann::ordered_json j;
    const PercentileKeeper::Value p50 = keeper.Percentile(0.50), p99 = keeper.Percentile(0.99);
    j["p50"] = p50.micros;
    j["p99"] = p99.micros;
    j["max"] = keeper.max();
    // The flag is written only when false, so a reader takes its absence to mean exact. One flag
    // covers both percentiles.
    if (!p50.exact || !p99.exact) j["exact"] = false;
    return j;
}
}  // namespace

std::string RunReport::ToJson() const {
    nlohmann::ordered_json j;
    j["frames"] = frames;
    // Rounds to three decimals: 12.34567 becomes 12345.67, then 12346, then 12.346.
    j["gameSeconds"] = std::round(gameSeconds * 1000.0) / 1000.0;
    j["wallSeconds"] = std::round(wallSeconds * 1000.0) / 1000.0;
    // ordered_json keeps its members in a vector, so adding a key to j can move this array. The
    // reference must not be used after the next key is added; taken, prizes and ads below follow
    // the same rule.
    auto& list = j["runs"] = nlohmann::ordered_json::array();
    for (const auto& r : runs) {
        nlohmann::ordered_json run;
        run["meters"] = static_cast<double>(r.meters);
        run["score"] = r.score;
        run["coins"] = r.coins;
        run["endReason"] = r.endReason;
        run["durationSeconds"] = std::round(static_cast<double>(r.durationSeconds) * 1000.0) / 1000.0;
        run["coinsPaid"] = r.coinsPaid;
        run["revived"] = r.revives > 0;
        run["revives"] = r.revives;
        auto& taken = run["pickups"] = nlohmann::ordered_json::object();
        for (const auto& [kind, count] : r.pickups) taken[kind] = count;
        run["flights"] = r.flights;
        run["springJumps"] = r.springJumps;
        run["boardSaves"] = r.boardSaves;
        run["character"] = r.character;
        run["outfit"] = r.outfit;
        list.push_back(run);
    }
    j["missionsCompleted"] = missionsCompleted;
    j["taskSet"] = taskSet;
    j["multiplier"] = multiplier;
    j["boxesOpened"] = boxesOpened;
    auto& prizes = j["boxPrizes"] = nlohmann::ordered_json::object();
    // These four kinds are written even when nothing was won, in this order. With boxPrizes
    // holding coins 500 and hat 1, the result is coins 500, keys 0, powerups 0, symbols 0, and the
    // next loop then adds hat 1.
    for (const char* kind : {"coins", "keys", "powerups", "symbols"}) {
        const auto found = boxPrizes.find(kind);
        prizes[kind] = found == boxPrizes.end() ? 0 : found->second;
    }
    for (const auto& [kind, amount] : boxPrizes)
        if (!prizes.contains(kind)) prizes[kind] = amount;
    j["purchases"] = purchases;
    j["coinsSpent"] = coinsSpent;
    j["keysSpent"] = keysSpent;
    auto& ads = j["adverts"] = nlohmann::ordered_json::object();
    ads["fill"] = adverts.fill;
    ads["requests"] = adverts.requests;
    ads["interstitials"] = adverts.interstitials;
    ads["watched"] = adverts.watched;
    ads["paid"] = adverts.paid;
    ads["giftsTaken"] = adverts.giftsTaken;
    ads["gifts"] = adverts.gifts;
    ads["profileCoins"] = adverts.profileCoins;
    ads["profileKeys"] = adverts.profileKeys;
    int letters = 0;
    // Runs with 2 and 3 letters give 5; a run that took none has no such entry and adds nothing.
    for (const RunRecord& r : runs)
        if (const auto found = r.pickups.find("letter"); found != r.pickups.end()) letters += found->second;
    j["lettersCollected"] = letters;
    j["dailyWordsCompleted"] = dailyWordsCompleted;
    j["dailyWordCoins"] = dailyWordCoins;
    j["dailyWordKeys"] = dailyWordKeys;
    j["landingAwardsTaken"] = landingAwardsTaken;
    j["landingCoins"] = landingCoins;
    j["landingKeys"] = landingKeys;
    j["simFrameMicros"] = Percentiles(simMicros_);
    j["steadyFrameAllocations"] = steadyFrameAllocations;
    j["steadyRenderAllocations"] = steadyRenderAllocations;
    j["steadyFrames"] = steadyFrames;
    // The field starts at -1, so a negative value means no time was set and the key is left out. A
    // time of 1234.56 is written as 1234.6.
    if (coldStartMillis >= 0.0) j["coldStartMillis"] = std::round(coldStartMillis * 10.0) / 10.0;
    if (drawnFrames > 0) j["drawnFrames"] = drawnFrames;
    if (renderMicros.count() > 0) j["renderFrameMicros"] = Percentiles(renderMicros);
    if (completedMicros.count() > 0) j["completedFrameMicros"] = Percentiles(completedMicros);
    return j.dump(2);
}
