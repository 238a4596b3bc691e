/*
 * Converts profile maps and lists to flat text and back, with templates that serve whichever
 * enumeration keys the map. Writers walk the map in key order, so equal maps give equal text. Flat
 * maps are read through ReadPairs, which hands name and value to a lambda that decides whether to
 * store them; maps of lists need two more separators and do their own splitting.
 */
#pragma once
// Text forms of the profile's composite values: enumeration-keyed maps of flags, numbers and number
// lists, text-to-text maps, and number and flag lists. The map readers skip malformed entries; the list
// readers are strict and throw PayloadError.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "catalogues/enum_names.h"
#include "profile/binary_reader.h"
#include "profile/value_text.h"

class Globals {
  public:
    template <typename E>
    [[nodiscard]] static std::string convertEnumBoolDictionaryToString(const std::map<E, bool>& dict) {
        std::string out;
        for (const auto& [k, v] : dict) {
            if (!out.empty()) out += ',';
            out.append(EnumName(k)).append(",").append(ValueText::BoolText(v));
        }
        return out;
    }
    template <typename E>
    [[nodiscard]] static std::map<E, bool> convertStringToEnumBoolDictionary(std::string_view text) {
        std::map<E, bool> out;
        ReadPairs(text, [&](std::string_view a, std::string_view b) {
            const auto k = ParseEnum<E>(a);
            const auto v = ValueText::ParseBool(b);
            // Both halves must parse before anything is stored, so a bad flag leaves the member
            // absent instead of present with false. A repeated name keeps its last valid flag.
            if (k && v) out[*k] = *v;
        });
        return out;
    }
    template <typename E>
    [[nodiscard]] static std::string convertEnumIntDictionaryToString(const std::map<E, int>& dict) {
        std::string out;
        for (const auto& [k, v] : dict) {
            if (!out.empty()) out += ',';
            out.append(EnumName(k)).append(",").append(std::to_string(v));
        }
        return out;
    }
    template <typename E>
    [[nodiscard]] static std::map<E, int> convertStringToEnumIntDictionary(std::string_view text) {
        std::map<E, int> out;
        ReadPairs(text, [&](std::string_view a, std::string_view b) {
            const auto k = ParseEnum<E>(a);
            const auto v = ValueText::ParseInt(b);
            // An unreadable number drops its key as well, unlike in the list form below, where it
            // becomes 0.
            if (k && v) out[*k] = *v;
        });
        return out;
    }
    template <typename E>
    [[nodiscard]] static std::string convertEnumIntArrayDictionaryToString(
        const std::map<E, std::vector<int>>& dict) {
        std::string out;
        for (const auto& [k, list] : dict) {
            // The comma is taken by the numbers inside a list, hence ';' between entries and '-'
            // after the name: A with 1 and 2 and B with 3 give A-1,2;B-3.
            if (!out.empty()) out += ';';
            out.append(EnumName(k)).append("-").append(convertAllIntToString(list));
        }
        return out;
    }
    // A piece that does not split into a member name and a list is skipped; a list piece that is not a
    // number reads as 0.
    template <typename E>
    [[nodiscard]] static std::map<E, std::vector<int>> convertStringToEnumIntArrayDictionary(
        std::string_view text) {
        std::map<E, std::vector<int>> out;
        for (std::string_view piece : ValueText::Split(text, ';')) {
            if (piece.empty()) continue;
            const auto parts = ValueText::Split(piece, '-');
            if (parts.size() != 2) continue;
            const auto k = ParseEnum<E>(parts[0]);
            if (!k) continue;
            std::vector<int> list;
            // The 0 for an unreadable number holds its place, so the later numbers keep their
            // positions: 4,x,6 reads as 4, 0, 6.
            for (std::string_view n : ValueText::Split(parts[1], ','))
                list.push_back(ValueText::ParseInt(n).value_or(0));
            // A member listed twice keeps its later list whole; the two are not merged.
            out[*k] = std::move(list);
        }
        return out;
    }
    [[nodiscard]] static std::string convertStringStringDictionaryToString(
        const std::map<std::string, std::string>& dict);
    [[nodiscard]] static std::map<std::string, std::string> convertStringToStringStringDictionary(
        std::string_view text);
    [[nodiscard]] static std::string convertAllIntToString(const std::vector<int>& list);
    [[nodiscard]] static std::vector<int> convertAllStringToInt(std::string_view text);
    [[nodiscard]] static std::string convertAllBoolToString(const std::vector<bool>& list);
    [[nodiscard]] static std::vector<bool> convertAllStringToBool(std::string_view text);

  private:
    // Pieces split at "," taken two by two; an unpaired last piece is ignored.
    template <typename F>
    static void ReadPairs(std::string_view text, F&& take) {
        if (text.empty()) return;
        const auto pieces = ValueText::Split(text, ',');
        // Testing i + 1 keeps the second index inside the pieces. For a,1,b the size is 3: i = 0
        // takes a with 1, then i = 2 stops the loop because 3 < 3 is false.
        for (size_t i = 0; i + 1 < pieces.size(); i += 2) take(pieces[i], pieces[i + 1]);
    }
};
