#pragma once
// The save-file container and its redundant slot files. A record is the checksum length (always 20), the
// SHA-1 of (secret, payload), the payload length and the payload, integers little-endian. A save writes
// the same record to `redundancy` + 1 slot files after the newest one, modulo `slots`; a load takes the
// newest file whose checksum verifies. Every file access goes through FileSystem::Current().
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "catalogues/enum_names.h"
#include "profile/binary_reader.h"
#include "profile/binary_writer.h"
#include "profile/date_time.h"

class FileSystem;

namespace Tamsk::Common {

// Where a base path's slot rotation stands: the slot of the newest file and the write time every later
// file must exceed. Read from the folder once; a writer that keeps it saves without listing the folder.
struct SlotCursor {
    int newestSlot = -1;  // -1: no file yet, or the newest is the plain file without a slot
    std::optional<DateTime> newestTime;
};

class FileUtilIOError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class FileUtil {
  public:
    static constexpr int32_t kChecksumLength = 20;
    // Save files are a few kilobytes; a larger file is not read at all.
    static constexpr size_t kMaxFileBytes = 16u << 20;

    // Writes data[offset, offset + length) (length -1: to the end). Throws std::invalid_argument for an
    // empty path, std::out_of_range for a bad offset or length, FileUtilIOError "All attempts to write
    // failed" when no file was written completely. Returns the names written.
    static std::vector<std::string> Save(const std::string& path, std::string_view data,
                                         std::string_view secret, int offset, int length, int redundancy,
                                         int slots,
                                         const std::optional<std::string>& alternatePath = std::nullopt,
                                         int alternateRedundancy = 0, int alternateSlots = 0);

    // Reads the rotation of `path` from its folder; write times in the future are moved back first (see
    // GetMostRecentSlot).
    [[nodiscard]] static SlotCursor ReadCursor(FileSystem& fs, const std::string& path);
    // Writes a record (BuildRecord) to `redundancy` + 1 slots after the cursor's, wrapping at `slots`, each
    // file stamped later than every earlier one. A slot that cannot be written (a folder in its place, a
    // full or read-only disk) is passed over for the next one, the newest slot last, so one bad slot never
    // costs a save. Moves the cursor to the last file written. Throws FileUtilIOError "All attempts to
    // write failed" when no file was written.
    static std::vector<std::string> WriteSlots(FileSystem& fs, const std::string& path,
                                               std::string_view record, int redundancy, int slots,
                                               SlotCursor& cursor);

    // The payload of the newest file that verifies. Throws FileUtilIOError "File is corrupt along with all
    // redundant files" when files exist but none verifies, FileNotFound when there is none.
    static std::string Load(const std::string& path, std::string_view secret,
                            const std::optional<std::string>& alternatePath = std::nullopt,
                            bool useLastModifiedPathIfNoSlots = true);

    // Offers every verifying payload, newest file first, to `accept` until it returns true (a payload
    // that verifies but does not decode is refused and the next one is offered). Returns the accepted
    // file's path, or nothing; `filesTried` counts the candidate files. `cursor` receives the rotation
    // as ReadCursor would, from the same listing.
    using Acceptor = std::function<bool(const std::string& payload, const std::string& file)>;
    static std::optional<std::string> LoadFirstAccepted(const std::string& path, std::string_view secret,
                                                        const Acceptor& accept, int* filesTried = nullptr,
                                                        SlotCursor* cursor = nullptr);

    // The payload of one file, or nothing when it is missing, short, malformed or fails the checksum.
    [[nodiscard]] static std::optional<std::string> TryLoadFile(const std::string& path,
                                                                std::string_view secret);
    // The same over the file's bytes.
    [[nodiscard]] static std::optional<std::string> ParseRecord(std::string_view bytes,
                                                                std::string_view secret);
    [[nodiscard]] static std::string BuildRecord(std::string_view payload, std::string_view secret);

    // Candidate files of a base path (full paths), newest first; `slotsOnly` leaves out the plain file.
    [[nodiscard]] static std::vector<std::string> GetFilesForPath(const std::string& path, bool slotsOnly);
    // Slot of the newest file; -1 when there is none or the newest has no slot. With `fixTimestamps`,
    // write times in the future are moved back (order kept) so that the newest ends a minute in the past.
    static int GetMostRecentSlot(const std::string& path, bool fixTimestamps);
    // The number after the last "." of the name; -1 when there is none.
    [[nodiscard]] static int GetSlotForPath(std::string_view path);
    [[nodiscard]] static bool ArraysAreEqual(std::string_view a, std::string_view b) { return a == b; }

    // Enumeration-keyed dictionaries inside a payload: a count, then (member name, value) pairs.
    template <typename E>
    static void WriteEnumStringDictionary(BinaryWriter& w,
                                          const std::vector<std::pair<E, std::string>>& dict) {
        w.WriteInt32(static_cast<int32_t>(dict.size()));
        for (const auto& [key, value] : dict) {
            const std::string_view name = EnumName(key);
            if (name.empty()) throw FileUtilIOError("Key is not enum constant");
            w.WriteString(name);
            w.WriteString(value);
        }
    }
    // Pairs whose name is not a member are skipped (a later version's keys).
    template <typename E>
    [[nodiscard]] static std::map<E, std::string> ReadEnumStringDictionary(BinaryReader& r) {
        std::map<E, std::string> out;
        const int32_t count = r.ReadCount(2);
        for (int32_t i = 0; i < count; ++i) {
            std::string name = r.ReadString();
            std::string value = r.ReadString();
            if (const auto key = ParseEnum<E>(name)) out[*key] = std::move(value);
        }
        return out;
    }
    template <typename E>
    static void WriteEnumIntDictionary(BinaryWriter& w, const std::map<E, int>& dict) {
        w.WriteInt32(static_cast<int32_t>(dict.size()));
        for (const auto& [key, value] : dict) {
            const std::string_view name = EnumName(key);
            if (name.empty()) throw FileUtilIOError("Key is not enum constant");
            w.WriteString(name);
            w.WriteInt32(value);
        }
    }
    // A name that is not a member (in any letter case) throws PayloadError.
    template <typename E>
    [[nodiscard]] static std::vector<std::pair<E, int>> ReadEnumIntDictionary(BinaryReader& r) {
        std::vector<std::pair<E, int>> out;
        const int32_t count = r.ReadCount(5);
        for (int32_t i = 0; i < count; ++i) {
            const std::string name = r.ReadString();
            const int32_t value = r.ReadInt32();
            const auto key = ParseEnumIgnoreCase<E>(name);
            if (!key) throw PayloadError("'" + name + "' is not a member of its enumeration");
            out.emplace_back(*key, value);
        }
        return out;
    }

  private:
    [[nodiscard]] static std::vector<std::string> FilesForPath(FileSystem& fs, const std::string& path,
                                                               bool slotsOnly);
    static int MostRecentSlot(FileSystem& fs, const std::string& path, bool fixTimestamps);
    // The cursor of a listing, newest first.
    [[nodiscard]] static SlotCursor CursorOf(FileSystem& fs, const std::string& path,
                                             const std::vector<std::string>& files);
};

class FileNotFound : public FileUtilIOError {
  public:
    using FileUtilIOError::FileUtilIOError;
};

}  // namespace Tamsk::Common
