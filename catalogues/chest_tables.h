#pragma once
// The mystery boxes' prize tables, one per kind of box, and the weights by which a symbol prize picks its
// character. The draw itself belongs to the progression layer (progression/chest.h).
//
// Resources:
//   "Text/Chest"                 array (one element per box type, in ChestType order) of texts, each an
//                                array of texts, each a row object: "itemType" (a CelebrationRewardType
//                                name), "weight" (a decimal number as a text), "min", "max" (integers),
//                                "powerupType" (a PropType name)
//   "Text/CharacterSymbolWeight" object: CharacterType name -> integer weight
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogues/celebration_enums.h"
#include "catalogues/characters.h"
#include "catalogues/prop_type.h"
#include "platform/session_state.h"

enum class ChestType { Normal, Super, Mini, Count };

struct PrizeEntry {
    CelebrationRewardType itemType = CelebrationRewardType::_notset;
    float weight = 0.0f;
    int min = 1;  // the amount is drawn from min inclusive to max exclusive; equal values give exactly min
    int max = 1;
    PropType propType = PropType::_notset;

    // The row object's optional members over the defaults above; a wrong JSON type, an unknown name or a
    // weight text that is not a number throws CatalogueLoadError.
    [[nodiscard]] static PrizeEntry Parse(std::string_view json);
    // "itemType", "weight" (as a text), "min", "max", "powerupType", in that order.
    [[nodiscard]] static std::string ToJson(const PrizeEntry& entry);
    friend bool operator==(const PrizeEntry&, const PrizeEntry&) = default;
};

class ChestTables {
  public:
    static constexpr std::string_view kPrizeResource = "Text/Chest";
    static constexpr std::string_view kSymbolResource = "Text/CharacterSymbolWeight";
    // Coin prizes from which the celebration shows a normal or a super box's coins as a jackpot.
    static constexpr int chestGreatAmount = 100000;
    static constexpr int superchestGreatAmount = 300000;

    // Indexed by ChestType; absent until loaded.
    static inline SessionStatic<std::optional<std::vector<std::vector<PrizeEntry>>>> prizeTables;
    // In file order; repaired against the character catalogue at load.
    static inline SessionStatic<std::vector<std::pair<Characters::CharacterType, int>>> characterSymbolWeight;

    // Both loaders; false when either could not load.
    static bool LoadFile();
    // False (tables unchanged) for a missing or empty resource or one without tables; malformed rows
    // throw CatalogueLoadError. A table that cannot pay without symbols, and fewer tables than kinds of
    // box, are logged as errors (the tables load all the same).
    static bool LoadPrizeTables();
    static bool LoadPrizeTablesFromText(std::string_view text);
    // A missing or empty resource is built from the character catalogue (weight 1 for every character
    // unlocked by symbols); a loaded table is repaired against the catalogue (symbol characters missing
    // get 1, as do those whose weight is below 1; others lose their weight). Repairs happen in memory and
    // are logged as warnings; nothing is written back.
    static bool LoadCharacterSymbolWeight();
    static bool LoadCharacterSymbolWeightFromText(std::string_view text);
    static void InitCharacterSymbolWeight();

    // The table of a box type; null when absent.
    [[nodiscard]] static const std::vector<PrizeEntry>* Table(ChestType type);
    // The weight of a character's symbols; 0 when it has none.
    [[nodiscard]] static int SymbolWeight(Characters::CharacterType character);

    // Development-time writers: the resources' texts.
    [[nodiscard]] static std::string PrizeTablesToText();
    [[nodiscard]] static std::string SymbolWeightsToText();
};
