/*
 * Reads an upgrade record from JSON, writes it back, and works out an upgrade's price and display
 * name. Tier durations and prices travel as one text with dashes between the numbers, split by
 * ParseList and joined again in ToJson; the two speeds are numbers held as texts. A record that is
 * not a JSON object gives a default Upgrade, while a wrong member or an unknown key name throws.
 */
#include "catalogues/upgrade.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "catalogues/json_fields.h"
#include "core/strings.h"
#include "platform/log.h"

namespace {
using Json = nlohmann::ordered_json;
constexpr std::string_view kFile = "Text/Upgrades";

template <typename T>
T ParseNumber(std::string_view piece, const JsonFields& f, const char* member) {
    T v{};
    const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), v);
    // The number must fill the whole piece, so "12x", " 12", an empty piece and a value too large
    // for T all throw.
    if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size())
        f.Fail(std::string("\"") + member + "\" holds '" + std::string(piece) + "', which is not a number");
    return v;
}

// "100-250-400" is cut at positions 3 and 7 into 100, 250 and 400. The dash is always a separator,
// so "-5" and "5-" each produce an empty piece and throw. An absent member and an empty text both
// mean no list.
template <typename T>
std::optional<std::vector<T>> ParseList(const Json& j, const JsonFields& f, const char* member) {
    std::string text;
    if (!j.contains(member)) return std::nullopt;
    f.Text(member, text);
    if (text.empty()) return std::nullopt;
    std::vector<T> out;
    size_t start = 0;
    for (;;) {
        const size_t dash = text.find('-', start);
        out.push_back(ParseNumber<T>(std::string_view(text).substr(
                                         start, dash == std::string::npos ? std::string::npos : dash - start),
                                     f, member));
        if (dash == std::string::npos) break;
        start = dash + 1;
    }
    return out;
}

std::string FloatText(float v) {
    char buffer[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float, so
    // 0.1f becomes "0.1".
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, end);
}
}  // namespace

Upgrade Upgrade::Parse(std::string_view json) {
    Upgrade u;
    const Json j = JsonFields::ParseDocument(json, kFile);
    if (j.is_discarded() || !j.is_object()) return u;
    const JsonFields f(j, kFile);
    f.Key("name", u.name);
    f.Key("nameTwoLines", u.nameTwoLines);
    f.Key("description", u.description);
    f.Key("mysteryBoxDescription", u.mysteryBoxDescription);
    f.Int("numberOfTiers", u.numberOfTiers);
    u.durations = ParseList<float>(j, f, "durations");
    std::string text;
    // The test is needed because ParseNumber refuses an empty text, which is what an absent member
    // would leave.
    if (j.contains("speed")) {
        f.Text("speed", text);
        u.speed = ParseNumber<float>(text, f, "speed");
    }
    if (j.contains("landSpeed")) {
        f.Text("landSpeed", text);
        u.landSpeed = ParseNumber<float>(text, f, "landSpeed");
    }
    f.Int("spawnProbability", u.spawnProbability);
    f.Int("minimumMeters", u.minimumMeters);
    f.Int("coinmagnetRange", u.coinmagnetRange);
    u.pricesRaw = ParseList<int>(j, f, "pricesRaw");
    f.Int("levelPriceMultiplyer", u.levelPriceMultiplyer);
    f.Text("iconName", u.iconName);
    f.Int("weight", u.weight);
    return u;
}

std::string Upgrade::ToJson(const Upgrade& u) {
    auto join = [](const auto& list, auto toText) {
        std::string s;
        // A missing list becomes an empty text, which ParseList reads back as missing.
        if (!list) return s;
        for (size_t i = 0; i < list->size(); ++i) s += (i ? "-" : "") + toText((*list)[i]);
        return s;
    };
    Json j = Json::object();
    j["name"] = std::string(LanguageKeyName(u.name));
    j["nameTwoLines"] = std::string(LanguageKeyName(u.nameTwoLines));
    j["description"] = std::string(LanguageKeyName(u.description));
    j["mysteryBoxDescription"] = std::string(LanguageKeyName(u.mysteryBoxDescription));
    j["numberOfTiers"] = u.numberOfTiers;
    j["durations"] = join(u.durations, FloatText);
    j["speed"] = FloatText(u.speed);
    j["landSpeed"] = FloatText(u.landSpeed);
    j["spawnProbability"] = u.spawnProbability;
    j["minimumMeters"] = u.minimumMeters;
    j["coinmagnetRange"] = u.coinmagnetRange;
    j["pricesRaw"] = join(u.pricesRaw, [](int v) { return std::to_string(v); });
    j["levelPriceMultiplyer"] = u.levelPriceMultiplyer;
    j["iconName"] = u.iconName;
    j["weight"] = u.weight;
    return j.dump();
}

int Upgrade::getPrice(int tier, int currentTaskSet, int taskSetStoryCount) const {
    if (!pricesRaw) {
        Log::Warning("Prices is not initialized");
        return -1;
    }
    // The limit is the length of the price list itself; `numberOfTiers` is not consulted. The
    // result -1 cannot be mistaken for a price, since real results are held at 0 or above.
    if (tier < 0 || tier >= static_cast<int>(pricesRaw->size())) {
        Log::Warning("Upgrade price asked for tier " + std::to_string(tier) + ", but the record has " +
                     std::to_string(pricesRaw->size()) + " prices");
        return -1;
    }
    // The inner max keeps the upper bound from falling below 0, as std::clamp requires. With a
    // base price of 500, a multiplier of 100, task set 7 and a story count of 5, `sets` is 5 and
    // the price is 1000.
    const long long sets = std::clamp(currentTaskSet, 0, std::max(taskSetStoryCount, 0));
    // Multiplied in 64 bits, since the product of two ints can exceed an int; the clamp below then
    // brings the sum into the int range.
    const long long price =
        (*pricesRaw)[static_cast<size_t>(tier)] + static_cast<long long>(levelPriceMultiplyer) * sets;
    return static_cast<int>(std::clamp<long long>(price, 0, 2147483647LL));
}

LanguageKey Upgrade::GetName() const {
    // The two-line name is used only if its key is set and its text is not empty. The text is
    // looked up on each call, so the choice follows what Strings returns at that moment.
    if (nameTwoLines != LanguageKey::NULL_KEY && !Strings::Get(nameTwoLines).empty()) return nameTwoLines;
    return name;
}
