#include "catalogues/chest_tables.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "catalogues/json_fields.h"
#include "catalogues/prop_type_names.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace {
using Json = nlohmann::ordered_json;
using CT = Characters::CharacterType;
constexpr std::string_view kPrizeFile = ChestTables::kPrizeResource;
constexpr std::string_view kSymbolFile = ChestTables::kSymbolResource;

constexpr std::string_view ChestName(size_t index) {
    constexpr std::string_view names[] = {"Normal", "Super", "Mini"};
    return index < std::size(names) ? names[index] : std::string_view("extra");
}

// The resource's text; nothing when it is missing, logged at `level`: a missing symbol table is rebuilt
// (a warning), a missing prize table leaves the boxes without prizes (an error). The resource loader would
// log a second line of its own for a missing file, so its existence is asked first.
std::optional<std::string> LoadIfPresent(std::string_view path, LogLevel level) {
    if (!Resources::ResolvePath(path)) {
        const std::string line = std::string(path) + ": The file is not exist.";
        if (level == LogLevel::Error)
            Log::Error(line);
        else
            Log::Warning(line);
        return std::nullopt;
    }
    return Resources::LoadText(path);
}

// A weight written as a decimal text ("40", "0.5"). Only a finite, non-negative number can take part in
// a weighted draw.
float ParseWeight(const std::string& text) {
    float value = 0.0f;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (text.empty() || error != std::errc() || end != last)
        throw CatalogueLoadError(kPrizeFile, "the weight '" + text + "' is not a number");
    if (!std::isfinite(value) || value < 0.0f)
        throw CatalogueLoadError(kPrizeFile, "the weight '" + text + "' must be a number of 0 or more");
    return value;
}

std::string WeightText(float weight) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, weight);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

// Whether a box of this table can pay something when no character's symbols are wanted any more: the
// draw redraws symbol rows then, and a table of symbols alone would never stop.
bool PaysWithoutSymbols(const std::vector<PrizeEntry>& table) {
    for (const PrizeEntry& row : table)
        if (row.itemType != CelebrationRewardType::symbol && row.weight > 0.0f) return true;
    return false;
}

std::string SymbolCharacters() {
    std::string names;
    for (const auto& [type, model] : Characters::characterData())
        if (model.unlockType == Characters::UnlockType::symbols)
            names += (names.empty() ? "" : ", ") + std::string(EnumName(type));
    return names;
}
}  // namespace

PrizeEntry PrizeEntry::Parse(std::string_view json) {
    const Json j = JsonFields::ParseDocument(json, kPrizeFile);
    if (j.is_discarded()) throw CatalogueLoadError(kPrizeFile, "a prize row is not valid JSON");
    if (!j.is_object()) throw CatalogueLoadError(kPrizeFile, "a prize row must be a JSON object");
    const JsonFields f(j, kPrizeFile);
    PrizeEntry e;
    f.Enum("itemType", e.itemType);
    std::string weight;
    if (j.contains("weight")) {
        f.Text("weight", weight);
        e.weight = ParseWeight(weight);
    }
    f.Int("min", e.min);
    f.Int("max", e.max);
    f.Enum("powerupType", e.propType);
    // The amount is drawn from min up to max; a range that runs backwards would hand the draw an empty
    // interval. The row pays its minimum instead.
    if (e.max < e.min) {
        Log::Error(std::string(kPrizeFile) + ": a prize row's max " + std::to_string(e.max) +
                   " is below its min " + std::to_string(e.min) + "; it pays " + std::to_string(e.min));
        e.max = e.min;
    }
    return e;
}

std::string PrizeEntry::ToJson(const PrizeEntry& e) {
    Json j = Json::object();
    j["itemType"] = std::string(EnumName(e.itemType));
    j["weight"] = WeightText(e.weight);
    j["min"] = e.min;
    j["max"] = e.max;
    j["powerupType"] = std::string(EnumName(e.propType));
    return j.dump();
}

bool ChestTables::LoadFile() {
    const bool prizes = LoadPrizeTables();
    const bool symbols = LoadCharacterSymbolWeight();
    return prizes && symbols;
}

bool ChestTables::LoadPrizeTables() {
    const auto text = LoadIfPresent(kPrizeResource, LogLevel::Error);
    if (!text) return false;
    return LoadPrizeTablesFromText(*text);
}

bool ChestTables::LoadPrizeTablesFromText(std::string_view text) {
    if (text.empty()) return LogFail(std::string(kPrizeFile) + ": the file is empty", false);
    const Json doc = JsonFields::ParseDocument(text, kPrizeFile);
    if (!doc.is_array() || doc.empty())
        return LogFail(std::string(kPrizeFile) + ": the file must hold a JSON array of prize tables", false);
    std::vector<std::vector<PrizeEntry>> tables;
    tables.reserve(doc.size());
    for (size_t k = 0; k < doc.size(); ++k) {
        const std::string what = "the prize table of the " + std::string(ChestName(k)) + " box";
        const Json rows = JsonFields::ParseNested(doc[k], kPrizeFile, what);
        if (!rows.is_array()) throw CatalogueLoadError(kPrizeFile, what + " must be a JSON array of rows");
        std::vector<PrizeEntry>& table = tables.emplace_back();
        table.reserve(rows.size());
        for (const Json& row : rows) {
            if (!row.is_string())
                throw CatalogueLoadError(kPrizeFile, "every row of " + what + " must be a JSON text");
            table.push_back(PrizeEntry::Parse(row.get<std::string>()));
        }
        if (!PaysWithoutSymbols(table))
            Log::Error(std::string(kPrizeFile) + ": " + what +
                       " has no row of positive weight that pays anything but symbols");
    }
    if (tables.size() < static_cast<size_t>(ChestType::Count))
        Log::Error(std::string(kPrizeFile) + ": " + std::to_string(tables.size()) + " prize tables for " +
                   std::to_string(static_cast<int>(ChestType::Count)) +
                   " kinds of box; the others pay nothing");
    prizeTables = std::move(tables);
    return true;
}

bool ChestTables::LoadCharacterSymbolWeight() {
    const auto text = LoadIfPresent(kSymbolResource, LogLevel::Warning);
    if (!text) {
        InitCharacterSymbolWeight();
        Log::Warning(std::string(kSymbolFile) + ": symbol weights built from the character catalogue (" +
                     SymbolCharacters() + ")");
        return true;
    }
    return LoadCharacterSymbolWeightFromText(*text);
}

bool ChestTables::LoadCharacterSymbolWeightFromText(std::string_view text) {
    if (text.empty()) {
        InitCharacterSymbolWeight();
        Log::Warning(std::string(kSymbolFile) + ": the file is empty; symbol weights built from the " +
                     "character catalogue (" + SymbolCharacters() + ")");
        return true;
    }
    const Json doc = JsonFields::ParseDocument(text, kSymbolFile);
    if (!doc.is_object() || doc.empty())
        return LogFail(std::string(kSymbolFile) + ": the file must hold a JSON object of character weights",
                       false);
    std::vector<std::pair<CT, int>> weights;
    // The reader refuses a member listed twice, so each character arrives here once.
    for (const auto& [name, value] : doc.items()) {
        const auto type = ParseEnum<CT>(name);
        if (!type) throw CatalogueLoadError(kSymbolFile, "'" + name + "' is not a character");
        if (!value.is_number_integer())
            throw CatalogueLoadError(kSymbolFile, "the weight of '" + name + "' must be a whole number");
        const long long weight = value.is_number_unsigned()
                                     ? static_cast<long long>(std::min<unsigned long long>(
                                           value.get<unsigned long long>(), 1ull << 40))
                                     : value.get<long long>();
        if (weight > std::numeric_limits<int>::max() || weight < std::numeric_limits<int>::min())
            throw CatalogueLoadError(kSymbolFile, "the weight of '" + name + "' is outside the 32-bit range");
        weights.emplace_back(*type, static_cast<int>(weight));
    }

    // The file must agree with the character catalogue. It is repaired here, in memory: an installed
    // game's data folder is not the game's to write, and the next start repairs it the same way.
    if (Characters::characterData().empty()) Characters::LoadFile();
    std::string repairs;
    const auto note = [&repairs](const std::string& what) {
        repairs += (repairs.empty() ? "" : "; ") + what;
    };
    for (const auto& [type, model] : Characters::characterData()) {
        const auto it =
            std::find_if(weights.begin(), weights.end(), [t = type](const auto& w) { return w.first == t; });
        const bool bySymbols = model.unlockType == Characters::UnlockType::symbols;
        const std::string name(EnumName(type));
        if (bySymbols && it == weights.end()) {
            weights.emplace_back(type, 1);
            note(name + " is unlocked by symbols and gets weight 1");
        } else if (bySymbols && it->second < 1) {
            // A weight below 1 would leave this character's symbols out of every draw (or, with all of
            // them so, leave the draw nothing to pick from) while they still count toward its unlock.
            note(name + "'s weight " + std::to_string(it->second) + " becomes 1");
            it->second = 1;
        } else if (!bySymbols && it != weights.end()) {
            weights.erase(it);
            note(name + " is not unlocked by symbols and loses its weight");
        }
    }
    if (!repairs.empty()) Log::Warning(std::string(kSymbolFile) + " repaired in memory: " + repairs);
    characterSymbolWeight = std::move(weights);
    return true;
}

void ChestTables::InitCharacterSymbolWeight() {
    characterSymbolWeight.clear();
    if (Characters::characterData().empty()) Characters::LoadFile();
    for (const auto& [type, model] : Characters::characterData())
        if (model.unlockType == Characters::UnlockType::symbols) characterSymbolWeight.emplace_back(type, 1);
}

const std::vector<PrizeEntry>* ChestTables::Table(ChestType type) {
    const std::optional<std::vector<std::vector<PrizeEntry>>>& tables = prizeTables;
    if (!tables || static_cast<size_t>(type) >= tables->size()) return nullptr;
    return &(*tables)[static_cast<size_t>(type)];
}

int ChestTables::SymbolWeight(Characters::CharacterType character) {
    for (const auto& [c, w] : characterSymbolWeight)
        if (c == character) return w;
    return 0;
}

std::string ChestTables::PrizeTablesToText() {
    const std::optional<std::vector<std::vector<PrizeEntry>>>& tables = prizeTables;
    Json outer = Json::array();
    if (tables)
        for (const std::vector<PrizeEntry>& table : *tables) {
            Json rows = Json::array();
            for (const PrizeEntry& row : table) rows.push_back(PrizeEntry::ToJson(row));
            outer.push_back(rows.dump());
        }
    return outer.dump(2) + "\n";
}

std::string ChestTables::SymbolWeightsToText() {
    Json doc = Json::object();
    for (const auto& [type, weight] : characterSymbolWeight) doc[std::string(EnumName(type))] = weight;
    return doc.dump(2) + "\n";
}
