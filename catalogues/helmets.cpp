/*
 * Loads the helmet records and the shop order from two JSON files into two static lists. Load and
 * LoadFromText run LoadHelms first and go on to LoadOrder only if it succeeded. Each of the two
 * empties its own list, checks the document and appends entries one by one, so a fault part way
 * keeps the earlier ones. Both translate names through HelmTypeOrLog, which logs an unknown name,
 * and the loader then stops.
 */
#include "catalogues/helmets.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <source_location>

#include "catalogues/json_fields.h"
#include "platform/json_reader.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace {
using Json = nlohmann::ordered_json;
constexpr std::string_view kFile = Helmets::path;
constexpr std::string_view kOrderFile = Helmets::kOrderResource;

bool Refuse(std::string_view file, std::string_view why,
            std::source_location where = std::source_location::current()) {
    Log::Error(std::string(file) + ": " + std::string(why), where);
    return false;
}

// The file's document, or a discarded value with the reason logged. A helmet listed twice is refused
// like one listed twice in the order file, rather than thrown.
Json ReadDocument(std::string_view text, std::string_view file,
                  std::source_location where = std::source_location::current()) {
    // Calls the reader directly because JsonFields::ParseDocument would throw on a member named
    // twice, whereas this file logs it and returns false.
    JsonReader::Result read = JsonReader::Parse(text);
    if (!read.ok()) Refuse(file, read.error, where);
    // A member of a local object is not moved implicitly on return; without std::move the whole
    // document would be copied.
    return std::move(read.value);
}

// `where` defaults to the caller's position, so the log tells whether the name came from the
// records or from the order.
std::optional<Helmets::HelmType> HelmTypeOrLog(const std::string& name,
                                               std::source_location where = std::source_location::current()) {
    const auto type = ParseEnum<Helmets::HelmType>(name);
    if (!type) Log::Error(name + " is not a membor of HelmType!", where);
    return type;
}
}  // namespace

// Absent members keep their defaults, so "{}" is a valid record with price 0.
// {"price":300,"unlockType":"coinz"} logs "coinz is not one of UnlockType!" and gives price 300
// with alwaysUnlocked.
Helmets::Helm Helmets::Helm::Parse(std::string_view json) {
    Helm h;
    const Json j = JsonFields::ParseDocument(json, kFile);
    if (j.is_discarded()) throw CatalogueLoadError(kFile, "a helmet record is not valid JSON");
    if (!j.is_object()) throw CatalogueLoadError(kFile, "a helmet record must be a JSON object");
    const JsonFields f(j, kFile);
    f.KeyOrLog("name", h.name, " is not one of StringID!");
    f.Text("helmModelName", h.helmModelName);
    f.Int("price", h.price);
    f.EnumOrLog("unlockType", h.unlockType, " is not one of UnlockType!");
    f.KeyOrLog("description", h.description, " is not one of StringID!");
    return h;
}

// Enumerations and keys are written by name, the form Parse expects. The members appear in the
// order assigned here, because ordered_json keeps insertion order.
std::string Helmets::Helm::ToJson(const Helm& h) {
    Json j = Json::object();
    j["name"] = std::string(LanguageKeyName(h.name));
    j["helmModelName"] = h.helmModelName;
    j["price"] = h.price;
    j["unlockType"] = std::string(EnumName(h.unlockType));
    j["description"] = std::string(LanguageKeyName(h.description));
    return j.dump();
}

// Searches the list from the front and returns the address of the stored record, or null when the
// type has none. The address is good until the list is next loaded or reset.
const Helmets::Helm* Helmets::Find(HelmType type) {
    for (const auto& [t, h] : helmData_)
        if (t == type) return &h;
    return nullptr;
}

bool Helmets::Load() {
    // A missing file is logged by the resource loader.
    const auto helmFile = Resources::LoadText(path);
    if (!helmFile) {
        helmData_.clear();
        return false;
    }
    if (!LoadHelms(*helmFile)) return false;
    const auto orderFile = Resources::LoadText(kOrderResource);
    if (!orderFile) {
        // LoadOrder would have emptied the list, but it is not called without a text, so the old
        // order is dropped here.
        helmOrder_.clear();
        return false;
    }
    return LoadOrder(*orderFile);
}

bool Helmets::LoadFromText(std::string_view helmFile, std::string_view orderFile) {
    return LoadHelms(helmFile) && LoadOrder(orderFile);
}

bool Helmets::LoadHelms(std::string_view text) {
    helmData_.clear();
    if (text.empty()) return Refuse(kFile, "the file is empty");
    const Json doc = ReadDocument(text, kFile);
    // ReadDocument has already logged the reason, so a second message is not needed.
    if (doc.is_discarded()) return false;
    if (!doc.is_object() || doc.empty())
        return Refuse(kFile, "the file must be a JSON object naming the helmets");
    // The reader refuses a document that names a member twice, so each type arrives here once.
    for (const auto& [name, value] : doc.items()) {
        const auto type = HelmTypeOrLog(name);
        if (!type) return false;
        if (!value.is_string())
            throw CatalogueLoadError(kFile, "the record of '" + name + "' must be a JSON text");
        // Parse runs before the append, so a record that throws is not added while those before it
        // stay.
        helmData_.emplace_back(*type, Helm::Parse(value.get<std::string>()));
    }
    return true;
}

bool Helmets::LoadOrder(std::string_view text) {
    helmOrder_.clear();
    if (text.empty()) return Refuse(kOrderFile, "the file is empty");
    const Json order = ReadDocument(text, kOrderFile);
    if (order.is_discarded()) return false;
    if (!order.is_array() || order.empty())
        return Refuse(kOrderFile, "the file must be a JSON array of helmet names");
    for (const Json& element : order) {
        if (!element.is_string()) throw CatalogueLoadError(kOrderFile, "every entry must be a helmet's name");
        const std::string name = element.get<std::string>();
        const auto type = HelmTypeOrLog(name);
        if (!type) return false;
        // An array may repeat a value without being malformed JSON, so the reader's check for
        // repeated members does not help here. ["normal","hopper","normal"] stops at the third
        // entry, leaves normal and hopper in the list and returns false.
        if (std::find(helmOrder_.begin(), helmOrder_.end(), *type) != helmOrder_.end()) {
            Log::Error(name + " has exist!");
            return false;
        }
        helmOrder_.push_back(*type);
    }
    return true;
}

void Helmets::Reset() {
    helmData_.clear();
    helmOrder_.clear();
}
