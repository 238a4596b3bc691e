#pragma once
// A stored list of collect-coins entries that the profile carries through its saves (no screen shows it).
#include <string>
#include <string_view>
#include <vector>

class CollectCoinsDummyData {
  public:
    struct Entry {
        int index = 0;
        std::string name;
        bool hasBeenCollected = false;
        int fakeProgress = 0;
        bool operator==(const Entry&) const = default;
    };
    // The default list of 14 entries.
    CollectCoinsDummyData();
    // From the stored text: empty gives the default list; a piece without exactly four ":" parts logs an
    // error and gives the default list; a number or flag that does not parse throws PayloadError.
    explicit CollectCoinsDummyData(std::string_view text);

    [[nodiscard]] std::string ToSerializedString() const;
    [[nodiscard]] const std::vector<Entry>& entries() const { return entries_; }
    void MarkCollected(size_t position);
    [[nodiscard]] bool IsDirty() const { return dirty_; }

  private:
    std::vector<Entry> entries_;
    bool dirty_ = false;
};
