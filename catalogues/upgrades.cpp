/*
 * Turns the catalogue text into a map from power-up kind to record and answers lookups in it. The
 * new map is built aside and replaces the shared one only after every entry has passed its checks,
 * so a load that throws leaves the earlier records in place.
 */
#include "catalogues/upgrades.h"

#include <nlohmann/json.hpp>

#include "catalogues/json_fields.h"
#include "catalogues/prop_type_names.h"
#include "platform/resources.h"

namespace {
using Json = nlohmann::ordered_json;
constexpr std::string_view kFile = Upgrades::kResource;
}  // namespace

// The pointer leads into the shared map, so Reset makes it dangle. Null means there is no record
// of that kind.
const Upgrade* Upgrades::Find(PropType type) {
    auto it = upgrades_.find(type);
    return it == upgrades_.end() ? nullptr : &it->second;
}

void Upgrades::LoadFile() {
    Load();
}

const std::map<PropType, Upgrade>& Upgrades::Load() {
    const auto text = Resources::LoadText(kResource);
    if (!text) throw CatalogueLoadError(kFile, "the file is missing");
    return LoadFromText(*text);
}

const std::map<PropType, Upgrade>& Upgrades::LoadFromText(std::string_view text) {
    const Json doc = JsonFields::ParseDocument(text, kFile);
    if (doc.is_discarded()) throw CatalogueLoadError(kFile, "the file is not valid JSON");
    if (!doc.is_object()) throw CatalogueLoadError(kFile, "the file must hold a JSON object");
    std::map<PropType, Upgrade> result;
    for (const auto& [name, value] : doc.items()) {
        const auto type = ParseEnum<PropType>(name);
        if (!type) throw CatalogueLoadError(kFile, "'" + name + "' is not a power-up kind");
        if (result.contains(*type)) throw CatalogueLoadError(kFile, "'" + name + "' is listed twice");
        // Each record is JSON text held inside a JSON string, so it is parsed twice: once with the
        // document, then by Upgrade::Parse.
        if (!value.is_string())
            throw CatalogueLoadError(kFile, "the record of '" + name + "' must be a JSON text");
        result.emplace(*type, Upgrade::Parse(value.get<std::string>()));
    }
    upgrades_ = std::move(result);
    return upgrades_;
}
