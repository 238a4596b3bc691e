/*
 * Checks how a sprite sheet reads image sizes from PNG headers, packs the images into one atlas
 * and reports manifest entries it cannot use. Most tests write header-only images into a temporary
 * data folder, build a manifest as JSON text, load it under a log capture and then pass the sheet
 * to one shared check of the placement rules. The data directory is state shared by the whole
 * process, so the fixture saves it, points it at the temporary folder and puts it back afterwards.
 * One test reads the shipped manifest and templates instead, and the last one moves between both
 * folders to see the shared sheet follow.
 */
#include "platform/sprite_sheet.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/resources.h"
#include "tests/support/expect_log.h"

namespace {

// The first 24 bytes of a PNG: the signature, then the IHDR chunk's length, type, width and height
// (big-endian), followed by the rest of the IHDR chunk so that the header is whole.
std::string PngHeader(uint32_t width, uint32_t height, std::string_view chunk = "IHDR") {
    std::string b("\x89PNG\r\n\x1a\n", 8);
    // Writes the highest byte first, with shifts of 24, 16, 8 and 0: 300 is 0x0000012C and becomes
    // 00 00 01 2C.
    const auto be32 = [&b](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<char>((v >> shift) & 0xffu));
    };
    // The length counts only the chunk's data: 4 bytes of width, 4 of height and the 5 bytes
    // appended after them.
    be32(13);
    b.append(chunk);
    be32(width);
    be32(height);
    // The explicit length keeps the zero bytes, at which a plain C string would end.
    b.append("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, no interlace
    be32(0);                              // the CRC: the sheet never checks it
    return b;
}

// Whether two atlas rectangles, each grown by the padding on every side, share a pixel.
bool PaddedOverlap(const Sprite& a, const Sprite& b, int padding) {
    // The comparisons are strict and the padding counts once per pair, so a gap of exactly the
    // padding passes. With padding 2, a sprite at x 2 and 10 wide ends at 12: a neighbour at 14
    // gives 14 - 2 < 12, which is false, while one at 13 gives 11 < 12 and overlaps if the rows
    // meet too.
    return a.atlasX - padding < b.atlasX + b.width && b.atlasX - padding < a.atlasX + a.width &&
           a.atlasY - padding < b.atlasY + b.height && b.atlasY - padding < a.atlasY + a.height;
}

// Every placement invariant of a packed sheet: inside the atlas, apart from each other by the padding,
// texture coordinates half a texel inside each pixel rect, and the names finding their own entries.
void ExpectPackedWell(const SpriteSheet& sheet) {
    const std::vector<Sprite>& all = sheet.sprites();
    // An empty sheet has height 0, but h divides only inside the loop, which then never runs.
    const float w = SpriteSheet::kAtlasWidth, h = static_cast<float>(sheet.atlasHeight());
    for (size_t i = 0; i < all.size(); ++i) {
        const Sprite& s = all[i];
        SCOPED_TRACE(s.name);
        EXPECT_GT(s.width, 0);
        EXPECT_GT(s.height, 0);
        // The padding is kept along the atlas's own edges as well, not just between neighbours.
        EXPECT_GE(s.atlasX, SpriteSheet::kPadding);
        EXPECT_GE(s.atlasY, SpriteSheet::kPadding);
        EXPECT_LE(s.atlasX + s.width + SpriteSheet::kPadding, SpriteSheet::kAtlasWidth);
        EXPECT_LE(s.atlasY + s.height + SpriteSheet::kPadding, sheet.atlasHeight());
        // Coordinates that stop at the centres of the outer texels keep linear filtering from
        // blending in whatever lies next to the sprite. A sprite at x 10 and 8 wide spans 10.5 to
        // 17.5, each divided by the atlas width.
        EXPECT_FLOAT_EQ(s.uvMin.x, (static_cast<float>(s.atlasX) + 0.5f) / w);
        EXPECT_FLOAT_EQ(s.uvMin.y, (static_cast<float>(s.atlasY) + 0.5f) / h);
        EXPECT_FLOAT_EQ(s.uvMax.x, (static_cast<float>(s.atlasX + s.width) - 0.5f) / w);
        EXPECT_FLOAT_EQ(s.uvMax.y, (static_cast<float>(s.atlasY + s.height) - 0.5f) / h);
        EXPECT_GE(s.uvMax.x, s.uvMin.x);  // equal for a one-pixel side: its centre
        EXPECT_GE(s.uvMax.y, s.uvMin.y);
        EXPECT_LE(s.uvMax.x, 1.0f);
        EXPECT_LE(s.uvMax.y, 1.0f);
        // Find and Get must lead back to this very element, which also fails if two sprites on the
        // sheet share a name.
        EXPECT_EQ(sheet.Find(s.name), static_cast<int>(i));
        EXPECT_EQ(sheet.Get(static_cast<int>(i)), &s);
        // Starting at i + 1 compares each pair once and never a sprite with itself.
        for (size_t j = i + 1; j < all.size(); ++j)
            EXPECT_FALSE(PaddedOverlap(s, all[j], SpriteSheet::kPadding)) << "overlaps " << all[j].name;
    }
}

// Loads sprite manifests against a data folder of the test's own, holding PNG headers written on demand
// and a file beside the folder that manifests must not reach.
class SpriteSheetFiles : public ::testing::Test {
  protected:
    // The process id and the test's name make the folder unique, so tests running in parallel
    // processes do not overwrite each other's files. The old data directory is read before it is
    // replaced, because TearDown needs it.
    void SetUp() override {
        previousDataDir_ = Resources::DataDirectory();
        root_ = std::filesystem::temp_directory_path() /
                ("sidetrack_sprites_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left a folder of the same name; its files must not
        // leak into this test.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "data/ui/sprites");
        // A valid image, so that a manifest path climbing up to it can be refused only for where
        // it lies, not for what it holds.
        Write(root_ / "outside.png", PngHeader(16, 16));
        Resources::SetDataDirectory((root_ / "data").string());
    }
    void TearDown() override {
        // Put back before the files are deleted, so that later tests in this process read the data
        // folder they expect.
        Resources::SetDataDirectory(previousDataDir_);
        std::filesystem::remove_all(root_);
    }
    // The stream is a temporary, closed at the end of the statement, so the bytes are on disk
    // before a sheet reads them. Binary mode keeps the line-end bytes inside the PNG signature
    // from being translated.
    static void Write(const std::filesystem::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    }
    // Takes raw bytes, for files that are cut short or are no image at all.
    void Image(const std::string& file, const std::string& bytes) const {
        Write(root_ / "data/ui/sprites" / file, bytes);
    }
    // Writes a header without pixels, which is enough because loading a sheet takes only the size
    // from the file.
    void Image(const std::string& file, int width, int height) const {
        Image(file, PngHeader(static_cast<uint32_t>(width), static_cast<uint32_t>(height)));
    }
    // Callers write an entry as a braced list of pairs; the JSON library turns such a list into an
    // object when every pair starts with a text key. The vector itself becomes the array under
    // "sprites".
    static std::string Manifest(const std::vector<nlohmann::json>& entries) {
        nlohmann::json doc;
        doc["sprites"] = entries;
        return doc.dump();
    }

    // Holds the data folder and, beside it, the file that manifests must not reach.
    std::filesystem::path root_;
    std::string previousDataDir_;
};

TEST(SpriteSheetPng, SizeComesFromTheHeaderOnlyWhenItIsAWholeSanePngHeader) {
    // The widest image that fits a row of the atlas inside its padding.
    constexpr uint32_t kLargest = SpriteSheet::kAtlasWidth - 2 * SpriteSheet::kPadding;
    // Only the second byte, the P of PNG, is changed; size and chunk type stay valid, so the
    // signature alone decides.
    std::string wrongSignature = PngHeader(10, 10);
    wrongSignature[1] = 'Q';
    struct Case {
        const char* what;
        std::string bytes;
        bool ok;
        int width, height;
    };
    // The size ends at byte 24: 8 of signature, 4 of length, 4 of type, 4 of width and 4 of
    // height. A cut at 24 therefore still passes, while one at 23 loses the last byte of the
    // height. Both sides share the limit kLargest, though the atlas may be taller than it is wide.
    // The values with the top bit set would turn negative as signed ints and slip under a check of
    // the upper limit alone.
    const Case cases[] = {
        {"smallest", PngHeader(1, 1), true, 1, 1},
        {"wide strip", PngHeader(300, 2), true, 300, 2},
        {"largest side", PngHeader(kLargest, kLargest), true, int(kLargest), int(kLargest)},
        {"header alone, no pixels", PngHeader(64, 32).substr(0, 24), true, 64, 32},
        {"cut inside the height", PngHeader(64, 32).substr(0, 23), false, 0, 0},
        {"signature only", PngHeader(64, 32).substr(0, 8), false, 0, 0},
        {"empty", "", false, 0, 0},
        {"wrong signature", wrongSignature, false, 0, 0},
        {"first chunk not IHDR", PngHeader(64, 32, "IDAT"), false, 0, 0},
        {"zero width", PngHeader(0, 32), false, 0, 0},
        {"zero height", PngHeader(32, 0), false, 0, 0},
        {"too wide", PngHeader(kLargest + 1, 8), false, 0, 0},
        {"too tall", PngHeader(8, kLargest + 1), false, 0, 0},
        {"as wide as the atlas", PngHeader(1024, 8), false, 0, 0},
        {"negative as a signed int", PngHeader(0x80000000u, 8), false, 0, 0},
        {"all bits set", PngHeader(0xffffffffu, 0xffffffffu), false, 0, 0},
        {"text file", "just some text that is long enough", false, 0, 0},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(SpriteSheet::ReadPngSize(c.bytes, w, h), c.ok) << c.what;
        // After a refused header the two outputs are not checked, so callers must go by the
        // returned bool.
        if (c.ok) {
            EXPECT_EQ(w, c.width) << c.what;
            EXPECT_EQ(h, c.height) << c.what;
        }
    }
}

// Compares the shared sheet with the manifest and with the image files themselves, then walks the
// interface templates for sprite names the sheet does not have.
TEST(SpriteSheetShipped, EverySpriteLoadsWithItsSizeAndBorderAndEveryTemplateNameIsOnTheSheet) {
    const auto text = Resources::LoadText("ui/sprites/sprites.json");
    ASSERT_TRUE(text);
    const nlohmann::json manifest = nlohmann::json::parse(*text);
    ASSERT_TRUE(manifest.contains("sprites"));
    // A fresh sheet is loaded under the capture because the shared one may have been read earlier,
    // when its errors would not have reached this log.
    LogCapture log;
    SpriteSheet fresh;
    fresh.Load(*text, "ui/sprites/");
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    const SpriteSheet& shared = SpriteSheet::Shared();
    // A skipped entry adds no sprite, so equal counts mean that none was dropped.
    ASSERT_EQ(shared.sprites().size(), manifest["sprites"].size());
    for (const nlohmann::json& entry : manifest["sprites"]) {
        const std::string name = entry["name"];
        SCOPED_TRACE(name);
        // An unknown name gives -1, for which Get returns null, so a missing sprite stops at the
        // assertion below and is never dereferenced.
        const Sprite* s = shared.Get(shared.Find(name));
        ASSERT_NE(s, nullptr);
        const auto path = Resources::ResolvePath("ui/sprites/" + entry["file"].get<std::string>());
        ASSERT_TRUE(path);
        const auto bytes = FileIO::ReadAll(*path);
        ASSERT_TRUE(bytes);
        int w = 0, h = 0;
        ASSERT_TRUE(SpriteSheet::ReadPngSize(*bytes, w, h));
        EXPECT_EQ(s->width, w);
        EXPECT_EQ(s->height, h);
        // The border is optional in the manifest; without one, four zeros are expected.
        const std::vector<float> border = entry.value("border", std::vector<float>{0, 0, 0, 0});
        EXPECT_EQ(s->border, Vector4(border[0], border[1], border[2], border[3]));
        // A sheet does not treat a border of four zeros as sliced, so a shipped entry must leave
        // the border out rather than list zeros.
        EXPECT_EQ(s->sliced(), entry.contains("border"));
    }
    ExpectPackedWell(shared);
    // A name in a screen or popup template that the sheet lacks would draw as a bare coloured box.
    std::vector<std::string> missing;
    int named = 0;
    // Held in a std::function because the lambda calls itself by name. An object counts as a
    // template element only if it has both a type and a text sprite; an empty name is counted but
    // not looked up.
    const std::function<void(const nlohmann::json&, const std::string&)> scan = [&](const nlohmann::json& j,
                                                                                    const std::string& file) {
        if (j.is_object()) {
            if (j.contains("type") && j.contains("sprite") && j["sprite"].is_string()) {
                const std::string name = j["sprite"];
                ++named;
                if (!name.empty() && shared.Find(name) < 0) missing.push_back(file + ": " + name);
            }
        }
        // Structured means object or array; iterating an object yields its values. Plain values
        // end the recursion.
        if (j.is_structured())
            for (const auto& value : j) scan(value, file);
    };
    const std::filesystem::path ui = std::filesystem::path(Resources::DataDirectory()) / "ui";
    for (const auto& file : std::filesystem::recursive_directory_iterator(ui)) {
        // The sprites folder is passed over because it holds the manifest, not templates.
        if (file.path().extension() != ".json" || file.path().parent_path().filename() == "sprites") continue;
        const auto json = FileIO::ReadAll(file.path().string());
        ASSERT_TRUE(json);
        // With exceptions turned off, a file that does not parse comes back as a discarded value
        // and is skipped instead of ending the test.
        const nlohmann::json doc = nlohmann::json::parse(*json, nullptr, false);
        if (!doc.is_discarded()) scan(doc, file.path().filename().string());
    }
    // Without this, a scan that matched nothing would find nothing missing and pass.
    EXPECT_GT(named, 0);
    EXPECT_TRUE(missing.empty()) << testing::PrintToString(missing);
}

TEST_F(SpriteSheetFiles, ShelvesKeepSpritesApartInsideTheAtlasWhateverTheirSizes) {
    struct Size {
        int width, height;
    };
    // Tall and flat, tiny and wide, so that rows break at the atlas's edge and heights differ within rows.
    const Size sizes[] = {{128, 128}, {8, 64},   {300, 20},  {1, 1},    {512, 90},  {96, 96},  {64, 200},
                          {700, 12},  {33, 33},  {250, 250}, {1000, 5}, {17, 129},  {128, 64}, {2, 300},
                          {400, 40},  {1016, 3}, {60, 60},   {5, 7},    {333, 111}, {128, 128}};
    std::vector<nlohmann::json> entries;
    for (size_t i = 0; i < std::size(sizes); ++i) {
        // The index is part of the name, so the checks after loading can tell which position each
        // sprite should have.
        const std::string name = "s" + std::to_string(i);
        Image(name + ".png", sizes[i].width, sizes[i].height);
        entries.push_back({{"name", name}, {"file", name + ".png"}});
    }
    LogCapture log;
    SpriteSheet sheet;
    sheet.Load(Manifest(entries), "ui/sprites/");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // An assertion rather than an expectation, since the loop below indexes the sprites by the
    // same count.
    ASSERT_EQ(sheet.sprites().size(), std::size(sizes));
    // The sheet keeps the manifest's order whatever order it packs in.
    for (size_t i = 0; i < std::size(sizes); ++i) {
        EXPECT_EQ(sheet.sprites()[i].name, "s" + std::to_string(i));
        EXPECT_EQ(sheet.sprites()[i].width, sizes[i].width);
        EXPECT_EQ(sheet.sprites()[i].file, "ui/sprites/s" + std::to_string(i) + ".png");
    }
    ExpectPackedWell(sheet);
    // A miss is -1 for a name and null for an index, both below zero and one past the end.
    EXPECT_EQ(sheet.Find("nothing"), -1);
    EXPECT_EQ(sheet.Get(-1), nullptr);
    EXPECT_EQ(sheet.Get(static_cast<int>(std::size(sizes))), nullptr);
}

TEST_F(SpriteSheetFiles, ASpriteAsWideAsAPngMayBeStaysInsideTheAtlas) {
    // A PNG may be wider than a row of the atlas less the padding on both sides.
    Image("wide.png", 1024, 16);
    // Has to load whichever way the wide one goes: one entry that finds no room must not stop the
    // rest.
    Image("small.png", 32, 32);
    SpriteSheet sheet;
    LogCapture log;
    // The atlas may or may not have room for it, and says so if it has not.
    ExpectLogError leftOut("\"wide\" draws as a plain colour", ExpectLogError::Need::MayNotCome);
    sheet.Load(
        Manifest({{{"name", "wide"}, {"file", "wide.png"}}, {{"name", "small"}, {"file", "small.png"}}}),
        "ui/sprites/");
    // Either left out with an error or placed inside the atlas: never drawn from outside it.
    if (sheet.Find("wide") < 0) {
        // Exactly one error, for the wide sprite; the small one adds none.
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
    ExpectPackedWell(sheet);
    EXPECT_GE(sheet.Find("small"), 0);
}

TEST_F(SpriteSheetFiles, AFullAtlasLeavesOutWhatDoesNotFitAndKeepsTheRestFindable) {
    // Two 500x1000 sprites share a row; four rows fit under the atlas's 4096 pixels, the ninth goes.
    std::vector<nlohmann::json> entries;
    Image("tall.png", 500, 1000);
    Image("dot.png", 4, 4);
    // Ten names share one file, since only the names have to differ. Two widths make 1000 and a
    // third would need 1500, more than a row holds; four rows take 4000 pixels of height and a
    // fifth would need 5000. So tall0 to tall7 are placed and the last two are left out.
    for (int i = 0; i < 10; ++i)
        entries.push_back({{"name", "tall" + std::to_string(i)}, {"file", "tall.png"}});
    // Listed after the sprites that do not fit, and still placed in the room that remains.
    entries.push_back({{"name", "dot"}, {"file", "dot.png"}});
    LogCapture log;
    ExpectLogError expect("the atlas is full");
    SpriteSheet sheet;
    sheet.Load(Manifest(entries), "ui/sprites/");
    // One error for each tall sprite left out; the 8 placed ones and the dot make the 9 sprites
    // below.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("the atlas is full"));
    EXPECT_EQ(sheet.sprites().size(), 9u);
    int talls = 0;
    // Each comparison adds 1 for a name that is found and 0 for one that is not.
    for (int i = 0; i < 10; ++i) talls += sheet.Find("tall" + std::to_string(i)) >= 0;
    EXPECT_EQ(talls, 8);
    EXPECT_GE(sheet.Find("dot"), 0);
    EXPECT_LE(sheet.atlasHeight(), 4096);
    ExpectPackedWell(sheet);
}

TEST_F(SpriteSheetFiles, BrokenManifestsLoadNothingAndSayWhy) {
    // Covers text that is not JSON, JSON whose top level is no object, a missing list, and a
    // "sprites" member of the wrong type. The last one shows that the key is matched with its
    // case.
    const char* manifests[] = {"not json at all",   "", "[]", "{}", R"({"sprites": 3})", R"({"sprites": {}})",
                               R"({"Sprites": []})"};
    Image("a.png", 8, 8);
    for (const char* text : manifests) {
        SpriteSheet sheet;
        // A good manifest is loaded first, so that the failed reload has something to clear:
        // sprites, height and names must all go, not just stay unset.
        sheet.Load(Manifest({{{"name", "a"}, {"file", "a.png"}}}), "ui/sprites/");
        ASSERT_EQ(sheet.sprites().size(), 1u);
        // Created after the good load, so it counts only what the broken manifest logs.
        LogCapture log;
        ExpectLogError expect("not a JSON object with a \"sprites\" list");
        sheet.Load(text, "ui/sprites/");  // a reload starts over
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << text;
        EXPECT_TRUE(log.Contains("not a JSON object with a \"sprites\" list")) << text;
        EXPECT_TRUE(sheet.sprites().empty()) << text;
        EXPECT_EQ(sheet.atlasHeight(), 0) << text;
        EXPECT_EQ(sheet.Find("a"), -1) << text;
    }
}

TEST_F(SpriteSheetFiles, AManifestWithAMemberListedTwiceLoadsNothingAndNamesTheMember) {
    // Either copy could be the one meant: neither is guessed.
    Image("a.png", 8, 8);
    // The first repeats a member at the top level, the second inside an entry. Keeping the later
    // "sprites" list would also leave the sheet empty, so the logged error is what tells a refusal
    // from a silent choice.
    const char* manifests[] = {
        R"({"sprites": [{"name": "a", "file": "a.png"}], "sprites": []})",
        R"({"sprites": [{"name": "a", "file": "a.png", "file": "b.png"}]})",
    };
    for (const char* text : manifests) {
        SpriteSheet sheet;
        LogCapture log;
        ExpectLogError expect("is listed twice");
        sheet.Load(text, "ui/sprites/");
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << text;
        EXPECT_TRUE(log.Contains("is listed twice")) << text;
        EXPECT_TRUE(sheet.sprites().empty()) << text;
    }
}

// Each case puts one entry between two good ones. A name or file that cannot be used drops the
// entry; a border that cannot be used drops only the border and the sprite still loads.
TEST_F(SpriteSheetFiles, ABadEntryIsLoggedAndSkippedWhileItsNeighboursLoad) {
    Image("good.png", 40, 20);
    Image("text.png", "this is no image at all, only words");
    // 20 bytes end right after the width, so the height is missing.
    Image("cut.png", PngHeader(40, 20).substr(0, 20));
    Image("huge.png", 2048, 16);
    Image("empty.png", 0, 16);
    // A folder with an image's name: the path exists, but there is no file to read.
    std::filesystem::create_directories(root_ / "data/ui/sprites/folder.png");
    struct Case {
        const char* what;
        nlohmann::json entry;
        const char* error;  // nullptr: loads without a word
        bool loaded;        // the entry adds a sprite (named "bad")
        Vector4 border;     // of the loaded entry
    };
    // The border expected both when none is given and when a given one is refused.
    const Vector4 none(0.0f);
    // Insets 0 and 2 share the width and insets 1 and 3 the height of the 40x20 image. {20, 10,
    // 20, 10} fits exactly, with 20 + 20 = 40 and 10 + 10 = 20; {21, 0, 20, 0} needs 41 of 40, and
    // {0, 0, 0, 21} needs 21 of 20. The inset 1e300 is a valid JSON number but lies beyond a
    // float's largest value, about 3.4e38. The entry repeating "first" carries a border, so that a
    // later copy replacing the earlier one would show.
    const Case cases[] = {
        {"not an object", 5, "without a text \"name\" and \"file\"", false, none},
        {"no name", {{"file", "good.png"}}, "without a text \"name\" and \"file\"", false, none},
        {"no file", {{"name", "bad"}}, "without a text \"name\" and \"file\"", false, none},
        {"name not text", {{"name", 7}, {"file", "good.png"}}, "without a text", false, none},
        {"file not text",
         {{"name", "bad"}, {"file", nlohmann::json::array({"good.png"})}},
         "without a text",
         false,
         none},
        {"an inset past any float",
         {{"name", "bad"}, {"file", "good.png"}, {"border", {1e300, 0, 0, 0}}},
         "must be four non-negative insets",
         true,
         none},
        {"listed twice",
         {{"name", "first"}, {"file", "good.png"}, {"border", {2, 2, 2, 2}}},
         "\"first\" is listed twice",
         false,
         none},
        {"missing file",
         {{"name", "bad"}, {"file", "nowhere.png"}},
         "\"ui/sprites/nowhere.png\" is missing",
         false,
         none},
        {"a folder", {{"name", "bad"}, {"file", "folder.png"}}, "is missing or not a PNG", false, none},
        {"not a PNG", {{"name", "bad"}, {"file", "text.png"}}, "is missing or not a PNG", false, none},
        {"cut short", {{"name", "bad"}, {"file", "cut.png"}}, "is missing or not a PNG", false, none},
        {"too large", {{"name", "bad"}, {"file", "huge.png"}}, "is missing or not a PNG", false, none},
        {"zero width", {{"name", "bad"}, {"file", "empty.png"}}, "is missing or not a PNG", false, none},
        {"climbs out",
         {{"name", "bad"}, {"file", "../../../outside.png"}},
         "is missing or not a PNG",
         false,
         none},
        {"border fits",
         {{"name", "bad"}, {"file", "good.png"}, {"border", {20, 10, 20, 10}}},
         nullptr,
         true,
         Vector4(20, 10, 20, 10)},
        {"border of zeros",
         {{"name", "bad"}, {"file", "good.png"}, {"border", {0, 0, 0, 0}}},
         nullptr,
         true,
         none},
        {"border too wide",
         {{"name", "bad"}, {"file", "good.png"}, {"border", {21, 0, 20, 0}}},
         "the border of \"bad\"",
         true,
         none},
        {"border too tall",
         {{"name", "bad"}, {"file", "good.png"}, {"border", {0, 0, 0, 21}}},
         "the border of \"bad\"",
         true,
         none},
        {"three insets",
         {{"name", "bad"}, {"file", "good.png"}, {"border", {4, 4, 4}}},
         "the border of \"bad\"",
         true,
         none},
        {"five insets",
         {{"name", "bad"}, {"file", "good.png"}, {"border", {4, 4, 4, 4, 4}}},
         "the border of \"bad\"",
         true,
         none},
        {"negative inset",
         {{"name", "bad"}, {"file", "good.png"}, {"border", {4, -1, 4, 4}}},
         "the border of \"bad\"",
         true,
         none},
        {"text inset",
         {{"name", "bad"}, {"file", "good.png"}, {"border", {4, "4", 4, 4}}},
         "the border of \"bad\"",
         true,
         none},
        {"border a number",
         {{"name", "bad"}, {"file", "good.png"}, {"border", 4}},
         "the border of \"bad\"",
         true,
         none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<nlohmann::json> entries = {
            {{"name", "first"}, {"file", "good.png"}}, c.entry, {{"name", "last"}, {"file", "good.png"}}};
        LogCapture log;
        // Optional because cases that load without an error must not set up an expectation at all.
        std::optional<ExpectLogError> expect;
        if (c.error) expect.emplace(c.error);
        SpriteSheet sheet;
        sheet.Load(Manifest(entries), "ui/sprites/");
        // Exact counts: a bad entry is reported once, and its neighbours add nothing.
        EXPECT_EQ(log.Count(LogLevel::Error), c.error ? 1 : 0);
        if (c.error) {
            EXPECT_TRUE(log.Contains(c.error)) << (log.Lines().empty() ? "" : log.Lines()[0].text);
        }
        EXPECT_EQ(sheet.sprites().size(), c.loaded ? 3u : 2u);
        EXPECT_EQ(sheet.Find("first"), 0);
        // "last" sits at index 2 when the tested entry loads and at 1 when it is skipped.
        EXPECT_GE(sheet.Find("last"), 1);
        // A name listed twice keeps its first entry, unbordered as it was given.
        EXPECT_FALSE(sheet.Get(0)->sliced());
        if (c.loaded) {
            const Sprite* s = sheet.Get(sheet.Find("bad"));
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->border, c.border);
            // False for refused borders and for the accepted one of four zeros alike.
            EXPECT_EQ(s->sliced(), c.border != none);
            EXPECT_EQ(s->width, 40);
        } else {
            EXPECT_EQ(sheet.Find("bad"), -1);
        }
        // Runs for every case, so a skipped entry must not leave the names or positions of its
        // neighbours out of step.
        ExpectPackedWell(sheet);
    }
}

// An empty list is a valid manifest: it ends in the same empty state as a broken one, but without
// an error.
TEST_F(SpriteSheetFiles, AnEmptyListMakesAnEmptySheet) {
    LogCapture log;
    SpriteSheet sheet;
    sheet.Load(R"({"sprites": []})", "ui/sprites/");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(sheet.sprites().empty());
    EXPECT_EQ(sheet.atlasHeight(), 0);
    EXPECT_EQ(sheet.Get(0), nullptr);
}

}  // namespace

namespace {

// The game's sheet is the one of the data folder in use: moving the folder (as tests do) reads the sheet
// there, and moving back gives the shipped one again.
TEST_F(SpriteSheetFiles, TheSharedSheetFollowsTheDataFolder) {
    Image("only.png", 8, 8);
    // SetUp has already switched the data directory, so the manifest must be in place before the
    // first call to Shared() below.
    std::ofstream(root_ / "data/ui/sprites/sprites.json")
        << Manifest({{{"name", "only"}, {"file", "only.png"}}});
    // Exactly one sprite: the sheet of the new folder replaces the shipped one and is not merged
    // with it.
    ASSERT_EQ(SpriteSheet::Shared().sprites().size(), 1u);
    EXPECT_GE(SpriteSheet::Shared().Find("only"), 0);
    // Moved back inside the test to see the sheet change again; TearDown later sets the same
    // directory once more. Shared() is called anew in each check, since the folder in use at that
    // moment decides which sheet it gives.
    Resources::SetDataDirectory(previousDataDir_);
    EXPECT_LT(SpriteSheet::Shared().Find("only"), 0);
    EXPECT_GE(SpriteSheet::Shared().Find("button"), 0);
}

}  // namespace
