/*
 * Builds the character catalogue from JSON and answers lookups by type. LoadFile passes the
 * resource's text to LoadFromText, which fills and checks local lists before it replaces the
 * shared ones, so a load that fails or throws leaves the earlier catalogue in place. ParseObject
 * does the member reading for both the catalogue load and Model::Parse.
 */
#include "catalogues/characters.h"

#include <nlohmann/json.hpp>

#include "catalogues/json_fields.h"
#include "catalogues/task_target_names.h"
#include "platform/resources.h"

namespace {
using Json = nlohmann::ordered_json;
constexpr std::string_view kFile = Characters::kResource;

// The callers treat an empty result differently: Model::Parse passes it on, while LoadFromText
// puts a default record in its place.
std::optional<Characters::Model> ParseObject(const Json& j) {
    if (!j.is_object() || j.empty()) return std::nullopt;
    Characters::Model m;
    const JsonFields f(j, kFile);
    f.Key("name", m.name);
    f.Text("modelName", m.modelName);
    f.Int("Price", m.Price);
    f.Enum("unlockType", m.unlockType);
    f.Text("symbolName", m.symbolName);
    f.Text("symbolSprite2dName", m.symbolSprite2dName);
    f.Enum("taskTargetKey", m.taskTargetKey);
    f.Int("order", m.order);
    return m;
}
}  // namespace

std::optional<Characters::Model> Characters::Model::Parse(std::string_view json) {
    if (json.empty()) return std::nullopt;
    const Json j = JsonFields::ParseDocument(json, kFile);
    if (j.is_discarded()) return std::nullopt;
    return ParseObject(j);
}

std::string Characters::Model::ToJson(const std::optional<Model>& model) {
    // No model becomes an empty text, which Parse reads back as no model.
    if (!model) return {};
    Json j = Json::object();
    j["name"] = std::string(LanguageKeyName(model->name));
    j["modelName"] = model->modelName;
    j["Price"] = model->Price;
    j["unlockType"] = std::string(EnumName(model->unlockType));
    j["symbolName"] = model->symbolName;
    j["symbolSprite2dName"] = model->symbolSprite2dName;
    j["taskTargetKey"] = std::string(EnumName(model->taskTargetKey));
    j["order"] = model->order;
    return j.dump();
}

// Scans the list in file order. The pointer leads into the shared list, so it holds until the next
// successful load or Reset; a type the file did not list gives null.
const Characters::Model* Characters::Find(CharacterType type) {
    for (const auto& [t, m] : data_)
        if (t == type) return &m;
    return nullptr;
}

bool Characters::LoadFile() {
    const auto text = Resources::LoadText(kResource);
    if (!text) return false;
    return LoadFromText(*text);
}

bool Characters::LoadFromText(std::string_view text) {
    if (text.empty()) return false;
    const Json doc = JsonFields::ParseDocument(text, kFile);
    // An empty object is refused as well, so a successful load leaves at least one character.
    if (doc.is_discarded() || !doc.is_object() || doc.empty()) return false;
    std::vector<std::pair<CharacterType, Model>> data;
    for (const auto& [name, value] : doc.items()) {
        const auto type = ParseEnum<CharacterType>(name);
        if (!type) throw CatalogueLoadError(kFile, "'" + name + "' is not a character");
        for (const auto& entry : data)
            if (entry.first == *type) throw CatalogueLoadError(kFile, "'" + name + "' is listed twice");
        const Json record = JsonFields::ParseNested(value, kFile, "the record of '" + name + "'");
        // An empty or non-object record leaves every field at its zero value.
        data.emplace_back(*type, ParseObject(record).value_or(Model{}));
    }
    // Turns each record's place into a list indexed by place: if marlo, bexa and kaito have the
    // orders 2, 0 and 1, the result is bexa, kaito, marlo.
    std::vector<CharacterType> order(data.size(), CharacterType::marlo);
    for (const auto& [type, model] : data) {
        // The order is used as a subscript below, so it must be in range first; with 13 records, 0
        // to 12 are accepted.
        if (model.order < 0 || model.order >= static_cast<int>(data.size()))
            throw CatalogueLoadError(kFile, "the order " + std::to_string(model.order) + " of '" +
                                                std::string(EnumName(type)) + "' is outside 0 to " +
                                                std::to_string(data.size() - 1));
        order[static_cast<size_t>(model.order)] = type;
    }
    // Both lists are replaced together after the last check, so they come from the same text.
    data_ = std::move(data);
    order_ = std::move(order);
    return true;
}

void Characters::Reset() {
    data_.clear();
    order_.clear();
}
