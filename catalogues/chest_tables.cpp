#include "catalogues/chest_tables.h"

// Loading arrives with the prize files; until then there are no tables.
PrizeEntry PrizeEntry::Parse(std::string_view) {
    return {};
}
std::string PrizeEntry::ToJson(const PrizeEntry&) {
    return "{}";
}
bool ChestTables::LoadFile() {
    return false;
}
bool ChestTables::LoadPrizeTables() {
    return false;
}
bool ChestTables::LoadPrizeTablesFromText(std::string_view) {
    return false;
}
bool ChestTables::LoadCharacterSymbolWeight() {
    return false;
}
bool ChestTables::LoadCharacterSymbolWeightFromText(std::string_view) {
    return false;
}
void ChestTables::InitCharacterSymbolWeight() {}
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
    return "[]";
}
std::string ChestTables::SymbolWeightsToText() {
    return "{}";
}
