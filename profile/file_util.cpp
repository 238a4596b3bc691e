/*
 * Packs a payload into a checksummed record, writes it in rotation to numbered files beside a base
 * path, and reads back the newest one that verifies. Save builds the record once, reads a
 * SlotCursor for each base and then calls WriteSlots or writes a single plain file. Loading lists
 * the candidates through FilesForPath, newest first, and tests them with ParseRecord. Write times
 * tie the two halves together: NextStamp keeps them rising, MostRecentSlot moves future ones back,
 * and the listing is sorted by them.
 */
#include "profile/file_util.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>

#include "profile/check_encoding.h"
#include "profile/file_system.h"

namespace Tamsk::Common {
namespace {
// Shifting out the lowest byte first makes the format independent of the machine's byte order: 20
// becomes 14 00 00 00 in hex.
void PutInt32(std::string& out, int32_t value) {
    const auto u = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

std::optional<int32_t> GetInt32(std::string_view bytes, size_t pos) {
    // pos is compared first because the subtraction is unsigned and would wrap if pos lay past the
    // end.
    if (pos > bytes.size() || bytes.size() - pos < 4) return std::nullopt;
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[pos + i])) << (8 * i);
    return static_cast<int32_t>(u);
}

std::string DirectoryOf(const std::string& path) {
    const std::string dir = std::filesystem::path(path).parent_path().string();
    return dir.empty() ? "." : dir;
}
std::string NameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return enum_names::EqualsIgnoreCase(a, b);
}

constexpr int64_t kMillisecond = 10'000;  // ticks
// The newest-file rule needs each file to be strictly newer than every earlier one, even when two saves
// fall within the file system's timestamp resolution or the clock has been set back.
DateTime NextStamp(FileSystem& fs, const SlotCursor& cursor) {
    const DateTime now = fs.UtcNow();
    // With the newest file at tick 50,000 and the clock at 50,000 or less, the stamp is 60,000.
    // The addition stays in integers, so no rounding can make the two equal.
    if (cursor.newestTime && now <= *cursor.newestTime)
        return DateTime::FromTicks(cursor.newestTime->ticks() + kMillisecond);
    return now;
}
}  // namespace

std::string FileUtil::BuildRecord(std::string_view payload, std::string_view secret) {
    const CheckEncoding::Digest digest = CheckEncoding::ComputeSHA1(secret, payload);
    std::string record;
    // The 28 bytes are two 4-byte lengths and the 20-byte digest, so a 3-byte payload makes a
    // 31-byte record.
    record.reserve(payload.size() + 28);
    PutInt32(record, kChecksumLength);
    record.append(reinterpret_cast<const char*>(digest.data()), digest.size());
    PutInt32(record, static_cast<int32_t>(payload.size()));
    record.append(payload);
    return record;
}

std::vector<std::string> FileUtil::Save(const std::string& path, std::string_view data,
                                        std::string_view secret, int offset, int length, int redundancy,
                                        int slots, const std::optional<std::string>& alternatePath,
                                        int alternateRedundancy, int alternateSlots) {
    if (path.empty()) throw std::invalid_argument("path");
    if (offset < 0) throw std::out_of_range("offset");
    // For 10 bytes of data, offset 4 gives length 6, offset 10 an empty payload, and offset 12
    // gives -2, which the next test refuses.
    if (length == -1) length = static_cast<int>(data.size()) - (offset > 0 ? offset : 0);
    if (length < 0 || static_cast<size_t>(offset) + static_cast<size_t>(length) > data.size())
        throw std::out_of_range("length");
    const std::string record =
        BuildRecord(data.substr(static_cast<size_t>(offset), static_cast<size_t>(length)), secret);

    FileSystem& fs = FileSystem::Current();
    std::vector<std::string> written;
    auto writeBase = [&](const std::string& base, int r, int n) {
        SlotCursor cursor = ReadCursor(fs, base);
        if (r <= 0 && n < 1) {
            // A single plain file, stamped after the base's newest file like a slot would be.
            const DateTime stamp = NextStamp(fs, cursor);
            if (fs.WriteAtomicStamped(base, record, stamp)) written.push_back(base);
            return;
        }
        try {
            for (std::string& f : WriteSlots(fs, base, record, r, n, cursor)) written.push_back(std::move(f));
        } catch (const FileUtilIOError&) {
            // Reported below when nothing at all was written.
        }
    };
    writeBase(path, redundancy, slots);
    if (alternatePath) writeBase(*alternatePath, alternateRedundancy, alternateSlots);
    // One base succeeding is enough, so a caller must look at the returned names to learn which
    // files were written.
    if (written.empty()) throw FileUtilIOError("All attempts to write failed");
    return written;
}

SlotCursor FileUtil::ReadCursor(FileSystem& fs, const std::string& path) {
    return CursorOf(fs, path, FilesForPath(fs, path, false));
}

SlotCursor FileUtil::CursorOf(FileSystem& fs, const std::string& path,
                              const std::vector<std::string>& files) {
    SlotCursor cursor;
    // The default cursor has slot -1, so a first save starts at slot 0.
    if (files.empty()) return cursor;
    cursor.newestTime = fs.GetLastWriteTimeUtc(files.front());
    if (cursor.newestTime && *cursor.newestTime > fs.UtcNow()) {
        // The clock was set back: the files move back with their order kept, which the list still has.
        (void)MostRecentSlot(fs, path, true);
        // MostRecentSlot has changed the files' times, so the value read above is out of date.
        cursor.newestTime = fs.GetLastWriteTimeUtc(files.front());
    }
    cursor.newestSlot = GetSlotForPath(NameOf(files.front()));
    return cursor;
}

std::vector<std::string> FileUtil::WriteSlots(FileSystem& fs, const std::string& path,
                                              std::string_view record, int redundancy, int slots,
                                              SlotCursor& cursor) {
    std::vector<std::string> written;
    const int wanted = std::max(redundancy, 0) + 1;
    const int count = std::max(slots, 1);
    int s = cursor.newestSlot;
    // With newest slot 3, redundancy 1 and 4 slots, files 0 and 1 are written, or 1 and 2 if 0
    // fails. Bounding the tries by count gives each slot at most one turn, even when redundancy
    // asks for more files than there are slots.
    for (int tried = 0; tried < count && static_cast<int>(written.size()) < wanted; ++tried) {
        s = s + 1;
        if (s >= count) s = 0;
        const std::string target = path + "." + std::to_string(s);
        const DateTime stamp = NextStamp(fs, cursor);
        // A failure on one file is swallowed: the next slot may still be written.
        if (!fs.WriteAtomicStamped(target, record, stamp)) continue;
        // The cursor moves only after a successful write, so it names a file that holds the
        // record, and the next stamp must exceed this one.
        cursor.newestSlot = s;
        cursor.newestTime = stamp;
        written.push_back(target);
    }
    if (written.empty()) throw FileUtilIOError("All attempts to write failed");
    return written;
}

std::optional<std::string> FileUtil::ParseRecord(std::string_view bytes, std::string_view secret) {
    const auto h = GetInt32(bytes, 0);
    if (!h || *h != kChecksumLength) return std::nullopt;
    const size_t checksumAt = 4;
    const size_t lengthAt = checksumAt + kChecksumLength;
    const auto n = GetInt32(bytes, lengthAt);
    // A negative length must be refused before the cast to size_t. Having read n proves there are
    // at least 28 bytes, so the subtraction below can't wrap. Bytes after the payload are ignored.
    if (!n || *n < 0) return std::nullopt;
    const size_t payloadAt = lengthAt + 4;
    if (static_cast<size_t>(*n) > bytes.size() - payloadAt) return std::nullopt;
    const std::string_view payload = bytes.substr(payloadAt, static_cast<size_t>(*n));
    const CheckEncoding::Digest digest = CheckEncoding::ComputeSHA1(secret, payload);
    if (std::memcmp(digest.data(), bytes.data() + checksumAt, digest.size()) != 0) return std::nullopt;
    return std::string(payload);
}

std::optional<std::string> FileUtil::TryLoadFile(const std::string& path, std::string_view secret) {
    const auto bytes = FileSystem::Current().ReadAll(path, kMaxFileBytes);
    if (!bytes) return std::nullopt;
    return ParseRecord(*bytes, secret);
}

int FileUtil::GetSlotForPath(std::string_view path) {
    const size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) return -1;
    const std::string_view text = path.substr(dot + 1);
    if (text.empty() || text.find('/') != std::string_view::npos) return -1;
    int slot = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), slot);
    // The number must reach the end of the text and fit an int, so "save.12a" gives -1. A leading
    // minus is parsed: "save.-2" gives -2, which the >= 0 test in FilesForPath drops.
    if (ec != std::errc() || end != text.data() + text.size()) return -1;
    return slot;
}

std::vector<std::string> FileUtil::GetFilesForPath(const std::string& path, bool slotsOnly) {
    return FilesForPath(FileSystem::Current(), path, slotsOnly);
}

std::vector<std::string> FileUtil::FilesForPath(FileSystem& fs, const std::string& path, bool slotsOnly) {
    const std::string dir = DirectoryOf(path);
    if (!fs.DirectoryExists(dir)) return {};
    const std::string name = NameOf(path);
    struct Entry {
        std::string path;
        DateTime time;
    };
    std::vector<Entry> kept;
    for (const std::string& entry : fs.ListFiles(dir)) {
        // The plain file matches in any letter case, but a slot's base name must match exactly:
        // for "save", the entries "SAVE" and "save.2" are kept and "SAVE.2" is not.
        const bool plain = !slotsOnly && EqualsIgnoreCase(entry, name);
        const bool slot = entry.size() > name.size() + 1 && entry.compare(0, name.size(), name) == 0 &&
                          entry[name.size()] == '.' && GetSlotForPath(entry.substr(name.size())) >= 0;
        if (!plain && !slot) continue;
        const std::string full = dir + "/" + entry;
        // A file whose time can't be read stays a candidate but sorts as the oldest.
        kept.push_back({full, fs.GetLastWriteTimeUtc(full).value_or(DateTime::MinValue())});
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Entry& a, const Entry& b) { return a.time > b.time; });
    std::vector<std::string> out;
    out.reserve(kept.size());
    for (Entry& e : kept) out.push_back(std::move(e.path));
    return out;
}

int FileUtil::GetMostRecentSlot(const std::string& path, bool fixTimestamps) {
    return MostRecentSlot(FileSystem::Current(), path, fixTimestamps);
}

int FileUtil::MostRecentSlot(FileSystem& fs, const std::string& path, bool fixTimestamps) {
    const std::vector<std::string> files = FilesForPath(fs, path, false);
    if (files.empty()) return -1;
    if (fixTimestamps) {
        const auto newest = fs.GetLastWriteTimeUtc(files.front());
        const DateTime now = fs.UtcNow();
        if (newest && *newest > now) {
            // Every file moves by the same amount, which keeps their order. A newest file 90 s
            // ahead gives 150, so it lands 60 s before now.
            const double back = newest->SecondsSince(now) + 60.0;
            for (const std::string& f : files)
                if (auto t = fs.GetLastWriteTimeUtc(f)) fs.SetLastWriteTimeUtc(f, t->AddSeconds(-back));
        }
    }
    return GetSlotForPath(NameOf(files.front()));
}

std::optional<std::string> FileUtil::LoadFirstAccepted(const std::string& path, std::string_view secret,
                                                       const Acceptor& accept, int* filesTried,
                                                       SlotCursor* cursor) {
    int tried = 0;
    std::optional<std::string> accepted;
    const std::vector<std::string> files = GetFilesForPath(path, false);
    // The cursor describes the newest file even if that file is refused below, so the next save
    // goes after it and not after the accepted one.
    if (cursor) *cursor = CursorOf(FileSystem::Current(), path, files);
    for (const std::string& file : files) {
        // Counts files up to and including the accepted one; 0 tells the caller that there were no
        // candidates.
        ++tried;
        const auto payload = TryLoadFile(file, secret);
        if (payload && accept(*payload, file)) {
            accepted = file;
            break;
        }
    }
    if (filesTried) *filesTried = tried;
    return accepted;
}

std::string FileUtil::Load(const std::string& path, std::string_view secret,
                           const std::optional<std::string>& alternatePath,
                           bool useLastModifiedPathIfNoSlots) {
    if (path.empty()) throw std::invalid_argument("path");
    // When both are given, plain files are held back from the first two passes and compared across
    // the two paths at the end. Otherwise a plain file ranks by time among its own path's slots.
    const bool slotsOnly = alternatePath && useLastModifiedPathIfNoSlots;
    int tried = 0;
    auto tryFiles = [&](const std::vector<std::string>& files) -> std::optional<std::string> {
        for (const std::string& f : files) {
            ++tried;
            if (auto payload = TryLoadFile(f, secret)) return payload;
        }
        return std::nullopt;
    };
    // A verifying file of path wins over those of alternatePath, even if they are newer.
    if (auto p = tryFiles(GetFilesForPath(path, slotsOnly))) return *p;
    if (alternatePath) {
        if (auto p = tryFiles(GetFilesForPath(*alternatePath, slotsOnly))) return *p;
        if (useLastModifiedPathIfNoSlots) {
            FileSystem& fs = FileSystem::Current();
            std::vector<std::string> plain;
            for (const std::string& f : {path, *alternatePath})
                if (fs.Exists(f)) plain.push_back(f);
            // The sort is stable, so on equal times path is tried before *alternatePath.
            std::stable_sort(plain.begin(), plain.end(), [&](const std::string& a, const std::string& b) {
                return fs.GetLastWriteTimeUtc(a).value_or(DateTime::MinValue()) >
                       fs.GetLastWriteTimeUtc(b).value_or(DateTime::MinValue());
            });
            if (auto p = tryFiles(plain)) return *p;
        }
    }
    // tried separates damaged files from missing ones. FileNotFound derives from FileUtilIOError,
    // so a caller that treats them differently must catch FileNotFound first.
    if (tried > 0) throw FileUtilIOError("File is corrupt along with all redundant files");
    throw FileNotFound("No save file at " + path);
}

}  // namespace Tamsk::Common
