/*
 * Keeps a list of entries and converts it to and from text, with ";" between entries and ":"
 * between an entry's four parts. Nothing is escaped, so a name must contain neither character.
 */
#include "profile/collect_coins_dummy_data.h"

#include "platform/log.h"
#include "profile/binary_reader.h"
#include "profile/value_text.h"

CollectCoinsDummyData::CollectCoinsDummyData()
    : entries_{{0, "Friend", false, 0},  {1, "Homie", false, 0},      {2, "Mate", false, 0},
               {3, "Friend", true, 48},  {4, "Pal", true, 41},        {5, "Amiga", true, 35},
               {6, "Homeboy", true, 26}, {7, "Mate", true, 22},       {8, "Neighbour", true, 14},
               {9, "Friend", true, 7},   {10, "Schoolmate", true, 2}, {10, "Homegirl", true, 2},
               {10, "Homie", true, 1},   {10, "Mate", true, 0}} {}

// Delegating first puts the default list in place, so the early returns below simply keep it.
CollectCoinsDummyData::CollectCoinsDummyData(std::string_view text) : CollectCoinsDummyData() {
    if (text.empty()) return;
    // Entries collect in a separate list that replaces the defaults only after every piece has
    // parsed; one bad piece never leaves a mixture.
    std::vector<Entry> read;
    for (std::string_view piece : ValueText::Split(text, ';')) {
        const auto p = ValueText::Split(piece, ':');
        if (p.size() != 4) {
            Log::Error("Unexpected number of parameters: " + std::string(piece.substr(0, 64)) +
                       ". Aborting parsing.");
            return;
        }
        const auto index = ValueText::ParseInt(p[0]);
        const auto collected = ValueText::ParseBool(p[2]);
        const auto progress = ValueText::ParseInt(p[3]);
        if (!index || !collected || !progress) throw PayloadError("a collect-coins entry does not parse");
        read.push_back({*index, std::string(p[1]), *collected, *progress});
    }
    entries_ = std::move(read);
}

std::string CollectCoinsDummyData::ToSerializedString() const {
    std::string out;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        // The separator goes before all entries but the first, leaving no empty last piece for the
        // parser to reject.
        if (i) out += ';';
        out += std::to_string(e.index) + ":" + e.name + ":" + ValueText::BoolText(e.hasBeenCollected) + ":" +
               std::to_string(e.fakeProgress);
    }
    return out;
}

void CollectCoinsDummyData::MarkCollected(size_t position) {
    // The position is a place in the list, not Entry::index, which is not unique: four default
    // entries have index 10. Positions past the end are ignored and do not mark the list dirty.
    if (position >= entries_.size()) return;
    entries_[position].hasBeenCollected = true;
    dirty_ = true;
}
