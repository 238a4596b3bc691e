#pragma once
// catalogues/ is the catalogue layer: characters, helmets, their themes and upgrades as read from data/,
// read-only after start. It may include the text table (core/strings.h, core/language_key.h) and platform/
// only.
//
// The playable characters: display name, model, price and unlock rule, collectible symbol, mission target
// and place in the character screen. Loaded once at start from "Characters/data"; read-only afterwards.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogues/enum_names.h"
#include "catalogues/task_target.h"
#include "core/language_key.h"
#include "platform/session_state.h"

class Characters {
  public:
    // Stored in profiles by name; the values index the profile's symbol counts.
    enum class CharacterType {
        marlo,
        bexa,
        kaito,
        vela,
        tobin,
        oswin,
        ravi,
        sorel,
        gumbo,
        quill,
        wendel,
        nuno,
        idris,
        none,
        Count  // not a member: the number of members
    };
    enum class UnlockType { free, symbols, coins, keys, Count };

    struct Model {
        LanguageKey name = LanguageKey::NULL_KEY;
        std::string modelName;
        int Price = 0;
        UnlockType unlockType = UnlockType::free;
        std::string symbolName;
        std::string symbolSprite2dName;
        TaskTarget taskTargetKey = TaskTarget::none;
        int order = 0;

        // Nothing for an empty text, a text that is not a JSON object, or an empty object. A member of the
        // wrong type throws CatalogueLoadError.
        [[nodiscard]] static std::optional<Model> Parse(std::string_view json);
        [[nodiscard]] static std::string ToJson(const std::optional<Model>& model);
    };

    static constexpr std::string_view kResource = "Characters/data";

    // In file order. Both stay as they were when a load returns false.
    [[nodiscard]] static const std::vector<std::pair<CharacterType, Model>>& characterData() { return data_; }
    [[nodiscard]] static const std::vector<CharacterType>& characterOrder() { return order_; }
    [[nodiscard]] static const Model* Find(CharacterType type);

    // False for a missing or empty resource or a document that is not a non-empty object; a bad record
    // throws CatalogueLoadError.
    static bool LoadFile();
    // Loads from a text instead of the resource (tests, fuzzing).
    static bool LoadFromText(std::string_view text);
    static void Reset();

  private:
    static inline SessionStatic<std::vector<std::pair<CharacterType, Model>>> data_;
    static inline SessionStatic<std::vector<CharacterType>> order_;
};

template <>
struct EnumNames<Characters::CharacterType> {
    static constexpr EnumNameTable<Characters::CharacterType> names = {
        "marlo", "bexa",  "kaito", "vela",   "tobin", "oswin", "ravi",
        "sorel", "gumbo", "quill", "wendel", "nuno",  "idris", "none"};
};
static_assert(enum_names::TableIsComplete<Characters::CharacterType>());

template <>
struct EnumNames<Characters::UnlockType> {
    static constexpr EnumNameTable<Characters::UnlockType> names = {"free", "symbols", "coins", "keys"};
};
static_assert(enum_names::TableIsComplete<Characters::UnlockType>());
