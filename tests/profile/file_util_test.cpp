/*
 * Checks the save-file layer against a file system in memory: how a payload becomes a checksummed
 * record, which numbered slots a save writes, and which copy a load picks. Several cases save
 * through the fixture, then damage, redate or delete files in the map and load again. A load
 * starts at the newest slot and goes back through older ones, so the write times stamped by the
 * memory clock matter as much as the bytes. The last test leaves files aside and feeds raw bytes
 * to the binary reader.
 */
#include "profile/file_util.h"

#include <gtest/gtest.h>

#include "profile/check_encoding.h"
#include "tests/profile/memory_file_system.h"

using Tamsk::Common::FileUtil;
using Tamsk::Common::FileUtilIOError;

namespace {
constexpr const char* kBase = "/save/playerdata";
constexpr const char* kSecret = "secretsecret";

class FileUtilTest : public ::testing::Test {
  protected:
    MemoryFileSystem fs;
    ScopedFileSystem scoped{fs};
    std::vector<std::string> Save(std::string_view payload) {
        return FileUtil::Save(kBase, payload, kSecret, 0, -1, 1, 5);
    }
};

std::string Slot(int n) {
    return std::string(kBase) + "." + std::to_string(n);
}
}  // namespace

TEST(CheckEncodingTest, Sha1OfKnownTexts) {
    const auto d = CheckEncoding::ComputeSHA1("abc");
    EXPECT_EQ(d[0], 0xa9);
    EXPECT_EQ(d[19], 0x9d);
    EXPECT_EQ(CheckEncoding::ComputeSHA1("ab", "c"), d);
}

TEST_F(FileUtilTest, SlotsRotateTwoPerSaveAfterTheNewest) {
    // A save starts at the slot after the newest one, modulo 5: after {2, 3} comes 4 and then 0,
    // and the sixth save is back at {0, 1}.
    const std::vector<std::pair<int, int>> expected = {{0, 1}, {2, 3}, {4, 0}, {1, 2}, {3, 4}, {0, 1}};
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto written = Save("save " + std::to_string(i));
        ASSERT_EQ(written, (std::vector<std::string>{Slot(expected[i].first), Slot(expected[i].second)}))
            << i;
        EXPECT_EQ(fs.files[Slot(expected[i].first)].bytes, fs.files[Slot(expected[i].second)].bytes);
        EXPECT_EQ(FileUtil::Load(kBase, kSecret), "save " + std::to_string(i));
    }
}

TEST_F(FileUtilTest, WriteTimesInTheFutureAreMovedBackKeepingTheOrder) {
    Save("a");
    Save("b");  // slots 2, 3 newest
    for (auto& [path, file] : fs.files) file.time = file.time.AddDays(30);
    // Passing true makes this call rewrite the write times, so it has to run before the two
    // comparisons below.
    EXPECT_EQ(FileUtil::GetMostRecentSlot(kBase, true), 3);
    EXPECT_LT(fs.files[Slot(3)].time, fs.now);
    EXPECT_LT(fs.files[Slot(0)].time, fs.files[Slot(3)].time);
    EXPECT_EQ(Save("c"), (std::vector<std::string>{Slot(4), Slot(0)}));
}

TEST_F(FileUtilTest, SavesWithinOneClockTickStillOrderNewestLast) {
    // A clock that does not move (coarse file-system timestamps): every save must still be newest.
    for (int i = 0; i < 7; ++i) {
        Save("v" + std::to_string(i));
        // A save stamps two copies and moves the clock on by two seconds; taking one back gives
        // the next save's first copy the same stamp as this save's second.
        fs.now = fs.now.AddSeconds(-1);  // undo the memory clock's own step
        EXPECT_EQ(FileUtil::Load(kBase, kSecret), "v" + std::to_string(i));
    }
}

TEST_F(FileUtilTest, CorruptNewestFallsBackToTheOtherCopyAndOlderGenerations) {
    Save("old");
    Save("new");  // slots 2 and 3
    std::string& newest = fs.files[Slot(3)].bytes;
    // The last byte belongs to the payload, so one flipped bit breaks the checksum of slot 3 and
    // the load takes slot 2, the other copy.
    newest[newest.size() - 1] ^= 0x01;
    EXPECT_EQ(FileUtil::Load(kBase, kSecret), "new");
    fs.files.erase(Slot(2));
    EXPECT_EQ(FileUtil::Load(kBase, kSecret), "old");
    for (int s : {0, 1}) fs.files[Slot(s)].bytes.resize(10);
    EXPECT_THROW((void)FileUtil::Load(kBase, kSecret), FileUtilIOError);
    try {
        (void)FileUtil::Load(kBase, kSecret);
    } catch (const FileUtilIOError& e) {
        EXPECT_STREQ(e.what(), "File is corrupt along with all redundant files");
    }
    fs.files.clear();
    EXPECT_THROW((void)FileUtil::Load(kBase, kSecret), Tamsk::Common::FileNotFound);
}

TEST_F(FileUtilTest, LegacyPlainFileIsReadAndStartsTheRotation) {
    // The plain name counts as the base name in spite of its capitals. The two files after it are
    // newer and hold valid records, so a load that matched names too loosely would return one of
    // them.
    fs.files["/save/PlayerData"] = {FileUtil::BuildRecord("legacy", kSecret), fs.now};
    fs.files["/save/playerdata.bak"] = {FileUtil::BuildRecord("not a slot", kSecret), fs.now.AddSeconds(5)};
    fs.files["/save/playerdataX.3"] = {FileUtil::BuildRecord("other base", kSecret), fs.now.AddSeconds(5)};
    EXPECT_EQ(FileUtil::Load(kBase, kSecret), "legacy");
    EXPECT_EQ(FileUtil::GetMostRecentSlot(kBase, false), -1);
    EXPECT_EQ(Save("x"), (std::vector<std::string>{Slot(0), Slot(1)}));
}

TEST_F(FileUtilTest, SlotNumbersOfNames) {
    struct Case {
        const char* name;
        int slot;
    };
    // The number is what follows the last dot; the part before it is not checked. No number, or
    // one too large for an int, gives -1, while -2 is handed back as it is.
    for (const Case& c : {Case{"playerdata.3", 3}, Case{"playerdata", -1}, Case{"playerdata.x", -1},
                          Case{"playerdata.-2", -2}, Case{"playerdata.0.tmp", -1}, Case{"a.b.12", 12},
                          Case{"playerdata.99999999999", -1}, Case{"playerdata.", -1}})
        EXPECT_EQ(FileUtil::GetSlotForPath(c.name), c.slot) << c.name;
}

TEST_F(FileUtilTest, RecordsThatMustBeRejected) {
    const std::string good = FileUtil::BuildRecord("payload", kSecret);
    ASSERT_EQ(FileUtil::ParseRecord(good, kSecret), "payload");
    auto withInt = [&](size_t at, int32_t v) {
        std::string r = good;
        for (int i = 0; i < 4; ++i)
            r[at + i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
        return r;
    };
    // A record holds the checksum length at 0, the 20 checksum bytes at 4, the payload length at
    // 24 and the payload from 28. The payload here has 7 bytes, so a length of 8 reaches one byte
    // past the end.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"no secret in the checksum", FileUtil::BuildRecord("payload", "")},
        {"another secret", FileUtil::BuildRecord("payload", "other")},
        {"checksum length 19", withInt(0, 19)},
        {"checksum length huge", withInt(0, 0x7FFFFFFF)},
        {"checksum length negative", withInt(0, -20)},
        {"payload length past the end", withInt(24, 8)},
        {"payload length huge", withInt(24, 0x7FFFFFFF)},
        {"payload length negative", withInt(24, -1)},
        {"truncated", good.substr(0, good.size() - 1)},
        {"only a header", good.substr(0, 6)},
        {"empty", ""},
    };
    for (const auto& [what, bytes] : cases) EXPECT_FALSE(FileUtil::ParseRecord(bytes, kSecret)) << what;
    EXPECT_EQ(FileUtil::ParseRecord(FileUtil::BuildRecord("payload", ""), ""), "payload");
}

TEST_F(FileUtilTest, OneFailingSlotStillSavesAndNoneFailingThrows) {
    fs.mode = MemoryFileSystem::FaultMode::FailAfterBudget;
    fs.budget = 1000;
    fs.files[Slot(0) + ".blocker"] = {};
    EXPECT_EQ(Save("fits").size(), 2u);
    // The first write now stops the file system for good, so the second copy is refused as well
    // and no slot is written.
    fs.budget = 0;
    try {
        Save("does not fit");
        ADD_FAILURE();
    } catch (const FileUtilIOError& e) {
        EXPECT_STREQ(e.what(), "All attempts to write failed");
    }
    // The file system is dead by now, yet these calls must fail with exception types of their own,
    // not as a failed write.
    EXPECT_THROW(FileUtil::Save("", "x", kSecret, 0, -1, 1, 5), std::invalid_argument);
    EXPECT_THROW(FileUtil::Save(kBase, "x", kSecret, -1, -1, 1, 5), std::out_of_range);
    EXPECT_THROW(FileUtil::Save(kBase, "x", kSecret, 0, 2, 1, 5), std::out_of_range);
}

TEST(BinaryReaderTest, HostileLengthsAndCountsThrowWithoutAllocating) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Lengths are stored in groups of seven bits, lowest first, with the top bit set while more
    // follow, so FF FF FF FF 0F is 4294967295. The first literal is split because the hex escape
    // would swallow the letters behind it.
    const std::vector<Case> cases = {
        {"length past the end", std::string("\x05"
                                            "abc",
                                            4)},
        {"six-byte length", std::string("\xFF\xFF\xFF\xFF\xFF\x01", 6)},
        {"length beyond 2^31", std::string("\xFF\xFF\xFF\xFF\x0F", 5)},
        {"unterminated length", std::string("\x80", 1)},
    };
    for (const Case& c : cases) {
        BinaryReader r(c.bytes);
        EXPECT_THROW((void)r.ReadString(), PayloadError) << c.what;
    }
    // A reader only views its bytes: they must outlive it.
    const std::string negativeBytes("\xFF\xFF\xFF\xFF", 4);
    BinaryReader negative(negativeBytes);
    EXPECT_THROW((void)negative.ReadCount(2), PayloadError);
    // The count is 0x10000000, or 268435456, with only four bytes behind it. The explicit size
    // keeps the leading zero bytes.
    const std::string hugeBytes(
        "\x00\x00\x00\x10"
        "abcd",
        8);
    BinaryReader huge(hugeBytes);
    EXPECT_THROW((void)huge.ReadCount(2), PayloadError);
    BinaryWriter w;
    w.WriteString(std::string(300, 'x'));
    w.WriteInt32(-7);
    BinaryReader back(w.bytes());
    EXPECT_EQ(back.ReadString(), std::string(300, 'x'));
    EXPECT_EQ(back.ReadInt32(), -7);
    EXPECT_THROW((void)back.ReadInt32(), PayloadError);
}
