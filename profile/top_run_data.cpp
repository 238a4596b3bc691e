/*
 * Converts the player's ranking data to and from text and maintains the list of best runs. The
 * JSON side is lenient: each key is taken on its own, and a bad value is logged and skipped. The
 * separator side, entries joined by ";" with fields joined by ",", throws on a bad number. Its
 * pieces stay whole because IsStorableText refuses those characters in incoming JSON and
 * WithoutSeparators blanks them on writing.
 */
#include "profile/top_run_data.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "platform/log.h"
#include "platform/random.h"
#include "profile/binary_reader.h"
#include "profile/value_text.h"

namespace {
constexpr size_t kMaxStoredText = 64;

std::string WithoutSeparators(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == ',' || c == ';'; }, ' ');
    return text;
}

std::optional<int> CountFrom(const JsonReader::Json& value, const char* key) {
    if (value.is_number_integer()) {
        // An unsigned value above INT64_MAX could wrap into the 32-bit range: 18446744073709551615
        // would become -1. Pinning it to INT64_MAX makes the range check below refuse it.
        const int64_t v = value.is_number_unsigned() && value.get<uint64_t>() > INT64_MAX
                              ? INT64_MAX
                              : value.get<int64_t>();
        if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
            return static_cast<int>(v);
    }
    Log::Error(std::string("Ranking: \"") + key + "\" is not a whole number of 32 bits (" +
               value.dump(-1, ' ', false, JsonReader::Json::error_handler_t::replace).substr(0, 80) +
               "); kept as it was");
    return std::nullopt;
}

void TakeCount(const JsonReader::Json& dictionary, const char* key, int& field) {
    const auto it = dictionary.find(key);
    if (it == dictionary.end()) return;
    if (const std::optional<int> v = CountFrom(*it, key)) field = *v;
}
}  // namespace

TopRunData::TopRunData() {
    // A nickname only dresses the profile: it draws from the cosmetic stream, never the run's.
    const int a = CosmeticRandom::Range(1000, 9999);
    const int b = CosmeticRandom::Range(10, 99);
    playerName = "Player" + std::to_string(a) + std::to_string(b);
}

int TopRunData::RecordRun(int score) {
    if (score <= 0) return 0;
    std::vector<TopRun>& runs = bestRuns.list;
    // After every run at least as good: an equal score run later ranks below the earlier one.
    const auto at =
        std::find_if(runs.begin(), runs.end(), [&](const TopRun& r) { return r.highestScore < score; });
    // The index must be taken before the insert, which invalidates `at`. The search relies on the
    // list being sorted best first; with 20 runs at least as good, the index is 20 and nothing
    // changes.
    const size_t index = static_cast<size_t>(at - runs.begin());
    if (index >= kBestRunsKept) return 0;
    runs.insert(at, TopRun{playerName, 0, score, country});
    if (runs.size() > kBestRunsKept) runs.resize(kBestRunsKept);
    // The insert shifts later runs, so ranks are renumbered: 700 added to 900 and 500 gives ranks
    // 1, 2, 3 and returns 2.
    for (size_t i = 0; i < runs.size(); ++i) runs[i].rank = static_cast<int>(i + 1);
    return static_cast<int>(index + 1);
}

std::string TopRunData::ToUserInfo() const {
    JsonReader::Json o = JsonReader::Json::object();
    o["c"] = country;
    o["w"] = weekstring;
    o["g"] = hasGoldMedal;
    o["s"] = hasSliverMedal;
    o["b"] = hasBronzeMedal;
    o["nick"] = playerName;
    // A name read from an old save may hold bytes that are not UTF-8: they are replaced, not thrown on.
    return o.dump(-1, ' ', false, JsonReader::Json::error_handler_t::replace);
}

void TopRunData::PopulateFromJson(const JsonReader::Json& dictionary) {
    if (!dictionary.is_object()) return;
    TakeText(dictionary, "c", country);
    TakeText(dictionary, "w", weekstring);
    TakeCount(dictionary, "g", hasGoldMedal);
    TakeCount(dictionary, "s", hasSliverMedal);
    TakeCount(dictionary, "b", hasBronzeMedal);
    TakeText(dictionary, "nick", playerName);
}

void TopRunData::TakeText(const JsonReader::Json& object, const char* key, std::string& field) {
    const auto it = object.find(key);
    if (it == object.end()) return;
    // The type test must come first, as get_ref throws on a value that is not a string.
    if (!it->is_string() || !IsStorableText(it->get_ref<const std::string&>())) {
        Log::Error(std::string("Ranking: \"") + key + "\" is not a usable text (" +
                   it->dump(-1, ' ', false, JsonReader::Json::error_handler_t::replace).substr(0, 80) +
                   "); kept as it was");
        return;
    }
    field = it->get<std::string>();
}

bool TopRunData::IsStorableText(std::string_view text) {
    if (text.size() > kMaxStoredText) return false;
    return std::none_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass for control
        // characters without this cast.
        const auto u = static_cast<unsigned char>(c);
        return c == ',' || c == ';' || u < 0x20 || u == 0x7f;
    });
}

std::string TopRun::ToString() const {
    return WithoutSeparators(playerName) + "," + std::to_string(rank) + "," + std::to_string(highestScore) +
           "," + WithoutSeparators(coutryCode);
}

void TopRun::PopulateFromString(std::string_view text) {
    *this = TopRun{};
    const auto p = ValueText::Split(text, ',');
    if (p.size() < 4) return;
    const auto r = ValueText::ParseInt(p[1]);
    const auto s = ValueText::ParseInt(p[2]);
    // Both numbers are checked before any field is set, so a throw leaves the entry empty. Parts
    // past the fourth are ignored.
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
    // Split gives one empty piece for "", which would otherwise add an empty run to the list.
    if (text.empty()) return;
    for (std::string_view piece : ValueText::Split(text, ';')) {
        TopRun run;
        run.PopulateFromString(piece);
        list.push_back(std::move(run));
    }
}
