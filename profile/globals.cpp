/*
 * Turns text maps and number and flag lists into comma-separated text and back. Each writer puts a
 * comma in front of an item once another precedes it, so no text ends in a separator. The map
 * reader takes its pairs from ReadPairs, while the list readers split the text themselves and stop
 * at the first piece that does not parse, so a caller gets a full list or none.
 */
#include "profile/globals.h"

std::string Globals::convertStringStringDictionaryToString(const std::map<std::string, std::string>& dict) {
    std::string out;
    for (const auto& [k, v] : dict) {
        if (!out.empty()) out += ',';
        out.append(k).append(",").append(v);
    }
    return out;
}

std::map<std::string, std::string> Globals::convertStringToStringStringDictionary(std::string_view text) {
    std::map<std::string, std::string> out;
    // Assignment lets the last of several equal keys win: a,1,a,2 gives one entry, a with 2.
    ReadPairs(text, [&](std::string_view a, std::string_view b) { out[std::string(a)] = std::string(b); });
    return out;
}

std::string Globals::convertAllIntToString(const std::vector<int>& list) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(list[i]);
    }
    return out;
}

std::vector<int> Globals::convertAllStringToInt(std::string_view text) {
    std::vector<int> out;
    for (std::string_view piece : ValueText::Split(text, ',')) {
        const auto v = ValueText::ParseInt(piece);
        // At most 32 characters of the piece are quoted, so a long broken payload cannot swell the
        // message.
        if (!v)
            throw PayloadError("'" + std::string(piece.substr(0, 32)) + "' in a number list is not a number");
        out.push_back(*v);
    }
    return out;
}

std::string Globals::convertAllBoolToString(const std::vector<bool>& list) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out += ',';
        out += ValueText::BoolText(list[i]);
    }
    return out;
}

std::vector<bool> Globals::convertAllStringToBool(std::string_view text) {
    std::vector<bool> out;
    for (std::string_view piece : ValueText::Split(text, ',')) {
        const auto v = ValueText::ParseBool(piece);
        if (!v) throw PayloadError("'" + std::string(piece.substr(0, 32)) + "' in a flag list is not a flag");
        out.push_back(*v);
    }
    return out;
}
