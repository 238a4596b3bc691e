#include "app/run_report.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {
nlohmann::ordered_json Percentiles(std::vector<float> v) {
    nlohmann::ordered_json j;
    if (v.empty()) {
        j["p50"] = 0;
        j["p99"] = 0;
        j["max"] = 0;
        return j;
    }
    std::sort(v.begin(), v.end());
    auto at = [&](double q) {
        return v[std::min(v.size() - 1, static_cast<size_t>(q * (v.size() - 1) + 0.5))];
    };
    auto round2 = [](float x) { return std::round(static_cast<double>(x) * 100.0) / 100.0; };
    j["p50"] = round2(at(0.50));
    j["p99"] = round2(at(0.99));
    j["max"] = round2(v.back());
    return j;
}
}  // namespace

std::string RunReport::ToJson() const {
    nlohmann::ordered_json j;
    j["frames"] = frames;
    j["gameSeconds"] = std::round(gameSeconds * 1000.0) / 1000.0;
    j["wallSeconds"] = std::round(wallSeconds * 1000.0) / 1000.0;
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
        list.push_back(run);
    }
    j["simFrameMicros"] = Percentiles(simMicros_);
    j["steadyFrameAllocations"] = steadyFrameAllocations;
    j["steadyRenderAllocations"] = steadyRenderAllocations;
    j["steadyFrames"] = steadyFrames;
    if (coldStartMillis >= 0.0) j["coldStartMillis"] = std::round(coldStartMillis * 10.0) / 10.0;
    if (!renderMicros.empty()) j["renderFrameMicros"] = Percentiles(renderMicros);
    return j.dump(2);
}
