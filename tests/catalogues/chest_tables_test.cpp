// The mystery boxes' prize tables and symbol weights: rows in their text form, the loaders' refusals and
// errors, and the repair of the symbol weights against the character catalogue, which stays in memory.
#include "catalogues/chest_tables.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "catalogues/catalogue_load_error.h"
#include "catalogues/prop_type_names.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "tests/support/expect_log.h"

namespace {
using Json = nlohmann::ordered_json;
using CT = Characters::CharacterType;
using RT = CelebrationRewardType;

// A prize file: per box, its rows given as JSON objects.
std::string PrizeFile(const std::vector<std::vector<Json>>& tables) {
    // Two levels are texts inside JSON: a row is dumped to a string, the array of such strings is
    // dumped to a string again, and the outer array holds one string per box. A box without rows
    // becomes the string "[]".
    Json outer = Json::array();
    for (const auto& rows : tables) {
        Json inner = Json::array();
        for (const Json& row : rows) inner.push_back(row.dump());
        outer.push_back(inner.dump());
    }
    return outer.dump();
}

// The weight is a text while min and max are numbers, as the row parser demands.
const Json kCoins = {{"itemType", "coins"}, {"weight", "3"}, {"min", 100}, {"max", 200}};
// Built from kCoins at start-up, so it has to stay below it: constants of one source file are
// initialised in the order they are defined.
const std::string kThreeBoxes = PrizeFile({{kCoins}, {kCoins}, {kCoins}});

// Gives a braced list its type. A vector and not a map, because the tests compare the order of the
// entries as well.
std::vector<std::pair<CT, int>> Weights(std::initializer_list<std::pair<CT, int>> w) {
    return w;
}

// The characters of the shipped catalogue that symbols unlock, each with weight 1, in catalogue order.
std::vector<std::pair<CT, int>> CatalogueDefaults() {
    // Needs the catalogue to be loaded already; with none in memory the list would come out empty.
    std::vector<std::pair<CT, int>> w;
    for (const auto& [type, model] : Characters::characterData())
        if (model.unlockType == Characters::UnlockType::symbols) w.emplace_back(type, 1);
    return w;
}

// Finds the text anywhere in a line, but only at warning level: the same words logged as an error
// do not count.
bool LoggedWarning(const LogCapture& log, std::string_view text) {
    for (const LogCapture::Line& line : log.Lines())
        if (line.level == LogLevel::Warning && line.text.find(text) != std::string::npos) return true;
    return false;
}
}  // namespace

TEST(PrizeRows, FieldsDefaultsAndTextForm) {
    // Only a type and a weight: exactly one of it.
    const PrizeEntry key = PrizeEntry::Parse(R"({"itemType":"keys","weight":"1"})");
    EXPECT_EQ(key.itemType, RT::keys);
    EXPECT_EQ(key.weight, 1.0f);
    EXPECT_EQ(key.min, 1);
    // A maximum equal to the minimum pays just that amount, here one key.
    EXPECT_EQ(key.max, 1);
    EXPECT_EQ(key.propType, PropType::_notset);
    // No field is required, so an empty object gives the default entry and is no error.
    EXPECT_EQ(PrizeEntry::Parse("{}"), PrizeEntry{});

    const PrizeEntry coins = PrizeEntry::Parse(kCoins.dump());
    EXPECT_EQ(coins.min, 100);
    EXPECT_EQ(coins.max, 200) << "100 to 199: the maximum is left out by the draw";

    PrizeEntry booster;
    booster.itemType = RT::powerup;
    booster.weight = 0.05f;
    // With the maximum left out by the draw, this row pays 2 or 3 boosters.
    booster.min = 2;
    booster.max = 4;
    booster.propType = PropType::scorebooster;
    // The weight is written as a text in its shortest form, so that parsing the row gives it back.
    EXPECT_EQ(PrizeEntry::ToJson(booster),
              R"({"itemType":"powerup","weight":"0.05","min":2,"max":4,"powerupType":"scorebooster"})");
    EXPECT_EQ(PrizeEntry::Parse(PrizeEntry::ToJson(booster)), booster);
    // Compared without tolerance: one third needs all its digits to come back as the same float.
    // Whatever notation the writer picks for 1e-7 and 3e9, the parser has to accept it.
    for (float w : {0.0f, 1.0f, 12.5f, 1.0f / 3.0f, 1e-7f, 3e9f}) {
        booster.weight = w;
        EXPECT_EQ(PrizeEntry::Parse(PrizeEntry::ToJson(booster)).weight, w);
    }
}

TEST(PrizeRows, MalformedRowsThrow) {
    // Several of these would pass a lenient parser: "2x" begins with a number, strtof reads nan
    // and inf as floats, and 4294967296 is 2 to the power of 32, which cut down to 32 bits would
    // be 0.
    const char* rows[] = {
        "not json",
        "[]",
        R"({"itemType":"Coins"})",  // names are exact
        R"({"itemType":"gems"})",
        R"({"powerupType":"rocket"})",
        R"({"weight":2})",  // a text holding the number
        R"({"weight":"two"})",
        R"({"weight":""})",
        R"({"weight":"2x"})",
        R"({"weight":"-1"})",  // a weighted draw needs weights of 0 or more
        R"({"weight":"nan"})",
        R"({"weight":"inf"})",
        R"({"min":"1"})",
        R"({"max":1.5})",
        R"({"min":4294967296})",
    };
    for (const char* text : rows) {
        SCOPED_TRACE(text);
        // Only the exception matters, so the parsed row is dropped on purpose.
        EXPECT_THROW((void)PrizeEntry::Parse(text), CatalogueLoadError);
    }
}

TEST(PrizeRows, ARangeRunningBackwardsIsLoggedAndPaysItsMinimum) {
    // Set up ahead of the parse, because the error is logged while the row is being read.
    ExpectLogError expect("a prize row's max 3 is below its min 10");
    const PrizeEntry e = PrizeEntry::Parse(R"({"itemType":"coins","weight":"1","min":10,"max":3})");
    EXPECT_EQ(e.min, 10);
    // The maximum is raised to the minimum, so 10 to 3 becomes 10 to 10 and the row pays 10.
    // Unlike a malformed row, it is kept and nothing is thrown.
    EXPECT_EQ(e.max, 10);
}

TEST(PrizeTables, TablesLoadInBoxOrderAndRefusalsKeepWhatWasLoaded) {
    const Json helmet = {{"itemType", "powerup"}, {"weight", "2"}, {"powerupType", "helmet"}};
    const Json symbol = {{"itemType", "symbol"}, {"weight", "5"}};
    // The position in the file decides the box: the first table is for Normal, the second for
    // Super, the third for Mini.
    ASSERT_TRUE(
        ChestTables::LoadPrizeTablesFromText(PrizeFile({{kCoins, helmet}, {symbol, kCoins}, {kCoins}})));
    ASSERT_NE(ChestTables::Table(ChestType::Normal), nullptr);
    EXPECT_EQ(ChestTables::Table(ChestType::Normal)->size(), 2u);
    EXPECT_EQ((*ChestTables::Table(ChestType::Normal))[1].propType, PropType::helmet);
    EXPECT_EQ((*ChestTables::Table(ChestType::Super))[0].itemType, RT::symbol) << "rows keep their order";
    EXPECT_EQ(ChestTables::Table(ChestType::Mini)->size(), 1u);
    // Count lies past the last box, and the lookup answers with null instead of reading beyond the
    // tables.
    EXPECT_EQ(ChestTables::Table(ChestType::Count), nullptr);

    // Failures come in two kinds. When the outermost array is missing or empty, the loader logs,
    // returns false and changes nothing. When a table or row inside it is wrong, it throws
    // CatalogueLoadError.
    struct Case {
        const char* what;
        std::string text;
        const char* logged;
    };
    const Case refused[] = {
        {"empty", "", "the file is empty"},
        {"not JSON", "[", "JSON array of prize tables"},
        {"not an array", "{}", "JSON array of prize tables"},
        {"no tables", "[]", "JSON array of prize tables"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so that each refusal has to log its own message.
        ExpectLogError expect(c.logged);
        EXPECT_FALSE(ChestTables::LoadPrizeTablesFromText(c.text));
        EXPECT_EQ(ChestTables::Table(ChestType::Normal)->size(), 2u) << "the tables stay as they were";
    }
    // Each text is right one level deeper than the one before, down to a row whose only fault is
    // the unknown name "coin".
    const std::string thrown[] = {
        R"([[]])",                              // a table is a JSON text
        R"(["{}"])",                            // ... holding an array
        R"(["[{\"itemType\":\"coins\"}]"])",    // ... of texts
        PrizeFile({{{{"itemType", "coin"}}}}),  // ... of rows
    };
    for (const std::string& text : thrown) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ChestTables::LoadPrizeTablesFromText(text), CatalogueLoadError);
    }
}

TEST(PrizeTables, TablesThatCannotPayAreLoggedAtLoad) {
    // With every character's symbols collected, the draw skips symbol rows: a table of nothing else, or of
    // nothing with a weight, could never pay.
    const Json symbol = {{"itemType", "symbol"}, {"weight", "5"}};
    // A row of weight 0 can never be drawn, so beside a symbol row it does not make the table able
    // to pay.
    const Json weightless = {{"itemType", "coins"}, {"weight", "0"}};
    {
        ExpectLogError expect("the Super box has no row of positive weight that pays anything but symbols");
        // The load still succeeds: the message is a report, not a refusal.
        EXPECT_TRUE(
            ChestTables::LoadPrizeTablesFromText(PrizeFile({{kCoins}, {symbol, weightless}, {kCoins}})));
        // One message only, as the two boxes with coins can pay.
        EXPECT_EQ(expect.Count(), 1);
    }
    {
        ExpectLogError expect("2 prize tables for 3 kinds of box");
        EXPECT_TRUE(ChestTables::LoadPrizeTablesFromText(PrizeFile({{kCoins}, {kCoins}})));
    }
    // The load before this one had a Mini table. It is gone now, because a load replaces the whole
    // set and does not merge into it.
    EXPECT_EQ(ChestTables::Table(ChestType::Mini), nullptr);
}

TEST(PrizeTables, WriterGivesATextTheLoaderReadsBackTheSame) {
    // This has to come before the load below, since the tables are static and stay once loaded.
    EXPECT_EQ(ChestTables::PrizeTablesToText(), "[]\n") << "no tables loaded";
    const Json odd = {{"itemType", "keys"}, {"weight", "0.125"}, {"min", 2}, {"max", 5}};
    ExpectLogError empty("the Super box has no row");  // an empty table loads, and is logged
    ASSERT_TRUE(ChestTables::LoadPrizeTablesFromText(PrizeFile({{kCoins, odd}, {}, {kCoins}})));
    // A copy, taken before the next load replaces the tables it is compared with.
    const std::vector<std::vector<PrizeEntry>> before = *ChestTables::prizeTables;
    const std::string text = ChestTables::PrizeTablesToText();
    ASSERT_TRUE(ChestTables::LoadPrizeTablesFromText(text));
    EXPECT_EQ(*ChestTables::prizeTables, before);
    // Writing, loading and writing again gives the same text, so repeated saving does not change
    // the file.
    EXPECT_EQ(ChestTables::PrizeTablesToText(), text);
}

TEST(SymbolWeights, WeightsAreRepairedAgainstTheCharacterCatalogueAndTheRepairIsLogged) {
    // The repair is judged against the catalogue, which says who is unlocked by symbols, so it has
    // to be in memory first.
    ASSERT_TRUE(Characters::LoadFile());
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::pair<CT, int>> expected;  // with the defaults of characters not named appended
        const char* warning;                       // nullptr: no repair
    };
    // bexa, kaito, tobin, oswin, gumbo, quill and idris are unlocked by symbols; vela by coins.
    const Case cases[] = {
        {"complete", R"({"idris":3,"bexa":10,"kaito":1,"tobin":1,"oswin":1,"gumbo":1,"quill":1})",
         Weights({{CT::idris, 3},
                  {CT::bexa, 10},
                  {CT::kaito, 1},
                  {CT::tobin, 1},
                  {CT::oswin, 1},
                  {CT::gumbo, 1},
                  {CT::quill, 1}}),
         nullptr},
        {"a coin-priced character loses its weight",
         R"({"bexa":2,"vela":7,"kaito":1,"tobin":1,"oswin":1,"gumbo":1,"quill":1,"idris":1})",
         Weights({{CT::bexa, 2},
                  {CT::kaito, 1},
                  {CT::tobin, 1},
                  {CT::oswin, 1},
                  {CT::gumbo, 1},
                  {CT::quill, 1},
                  {CT::idris, 1}}),
         "vela is not unlocked by symbols and loses its weight"},
        {"a symbol-priced character missing gets 1", R"({"bexa":4})",
         Weights({{CT::bexa, 4},
                  {CT::kaito, 1},
                  {CT::tobin, 1},
                  {CT::oswin, 1},
                  {CT::gumbo, 1},
                  {CT::quill, 1},
                  {CT::idris, 1}}),
         "kaito is unlocked by symbols and gets weight 1"},
        {"a weight below 1 becomes 1",
         R"({"bexa":0,"kaito":-5,"tobin":1,"oswin":1,"gumbo":1,"quill":1,"idris":1})",
         Weights({{CT::bexa, 1},
                  {CT::kaito, 1},
                  {CT::tobin, 1},
                  {CT::oswin, 1},
                  {CT::gumbo, 1},
                  {CT::quill, 1},
                  {CT::idris, 1}}),
         "kaito's weight -5 becomes 1"},
        {"a character the catalogue does not have stays",
         R"({"none":2,"bexa":1,"kaito":1,"tobin":1,"oswin":1,"gumbo":1,"quill":1,"idris":1})",
         Weights({{CT::none, 2},
                  {CT::bexa, 1},
                  {CT::kaito, 1},
                  {CT::tobin, 1},
                  {CT::oswin, 1},
                  {CT::gumbo, 1},
                  {CT::quill, 1},
                  {CT::idris, 1}}),
         nullptr},
        {"an empty file is built from the catalogue", "", CatalogueDefaults(),
         "built from the character catalogue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture for each case, so that warnings of an earlier repair are not counted
        // here.
        LogCapture log;
        ASSERT_TRUE(ChestTables::LoadCharacterSymbolWeightFromText(c.file));
        const std::vector<std::pair<CT, int>>& loaded = ChestTables::characterSymbolWeight;
        // The order counts too. Entries keep their place in the file, which is why idris stays
        // first in the complete case, and added ones follow in catalogue order: bexa with 4 comes
        // first, then kaito and the others with 1.
        EXPECT_EQ(loaded, c.expected);
        // A file that needs no repair has to load without any warning. That includes the entry for
        // none, which the catalogue does not know.
        if (c.warning)
            EXPECT_TRUE(LoggedWarning(log, c.warning));
        else
            EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    }
    // The last case was the empty file, so bexa is back at 1. A character without an entry, such
    // as vela, reads as 0.
    EXPECT_EQ(ChestTables::SymbolWeight(CT::bexa), 1);
    EXPECT_EQ(ChestTables::SymbolWeight(CT::vela), 0) << "no symbols for a coin-priced character";
}

TEST(SymbolWeights, RefusedAndMalformedFiles) {
    ASSERT_TRUE(Characters::LoadFile());
    // The 9 differs from the default of 1, so a refused load that rebuilt the table would show.
    ASSERT_TRUE(ChestTables::LoadCharacterSymbolWeightFromText(R"({"bexa":9})"));
    // An empty object is refused, whereas an empty text is built from the catalogue.
    for (const char* text : {"{}", "[1]", "not json"}) {
        SCOPED_TRACE(text);
        ExpectLogError expect("JSON object of character weights");
        EXPECT_FALSE(ChestTables::LoadCharacterSymbolWeightFromText(text));
        EXPECT_EQ(ChestTables::SymbolWeight(CT::bexa), 9) << "the table stays as it was";
    }
    // Here the object itself is readable but an entry is wrong: a name in the wrong case, a weight
    // that is a text or a fraction, a name given twice, and 3000000000, which is above the
    // 2147483647 a 32-bit int can hold.
    for (const char* text : {R"({"Bexa":1})", R"({"bexa":"1"})", R"({"bexa":1.5})", R"({"bexa":1,"bexa":2})",
                             R"({"bexa":3000000000})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ChestTables::LoadCharacterSymbolWeightFromText(text), CatalogueLoadError);
    }
}

TEST(SymbolWeights, InitGivesEverySymbolCharacterWeightOneAndTheWriterKeepsFileOrder) {
    ASSERT_TRUE(Characters::LoadFile());
    // Starts from an entry that does not belong in the result, to show that building replaces the
    // table and does not add to it.
    ChestTables::characterSymbolWeight = Weights({{CT::vela, 5}});
    ChestTables::InitCharacterSymbolWeight();
    const std::vector<std::pair<CT, int>>& built = ChestTables::characterSymbolWeight;
    EXPECT_EQ(built, CatalogueDefaults());
    // Guards the comparison above, which two empty lists would pass as well.
    EXPECT_FALSE(built.empty());

    ASSERT_TRUE(ChestTables::LoadCharacterSymbolWeightFromText(
        R"({"idris":3,"bexa":10,"kaito":1,"tobin":1,"oswin":1,"gumbo":1,"quill":1})"));
    const std::string text = ChestTables::SymbolWeightsToText();
    // An ordered_json keeps the keys as they stand in the text. The library's default type sorts
    // them and would give bexa here whatever the writer did.
    EXPECT_EQ(Json::parse(text).begin().key(), "idris");
    ASSERT_TRUE(ChestTables::LoadCharacterSymbolWeightFromText(text));
    EXPECT_EQ(ChestTables::SymbolWeightsToText(), text);
}

namespace {
// A data folder of its own holding the shipped character catalogue, for the loaders that read resources.
class ChestFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Taken before anything can fail: TearDown runs even when the assertion below ends SetUp,
        // and it needs the folder to go back to.
        previousDataDir_ = Resources::DataDirectory();
        // Read while the shipped data folder is still the current one; after the switch below this
        // would look in the new folder.
        const auto characters = Resources::LoadText(Characters::kResource);
        ASSERT_TRUE(characters);
        // The process id and the test's name keep apart the folders of tests that run at the same
        // time.
        data_ = std::filesystem::temp_directory_path() /
                ("sidetrack_chests_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same id may have left, as stray files would show
        // up in Folder().
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_ / "Text");
        std::filesystem::create_directories(data_ / "Characters");
        Write("Characters/data.json", *characters);
        Resources::SetDataDirectory(data_.string());
    }
    void TearDown() override {
        // The data directory is static, so it is put back before the folder it points to is
        // deleted.
        Resources::SetDataDirectory(previousDataDir_);
        std::filesystem::remove_all(data_);
    }
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before a loader opens the file. The subfolder has to exist already: ofstream creates none.
    void Write(const std::string& path, const std::string& text) { std::ofstream(data_ / path) << text; }
    std::string Read(const std::string& path) {
        // A file that cannot be opened reads as an empty string, without an error.
        std::ostringstream s;
        s << std::ifstream(data_ / path).rdbuf();
        return s.str();
    }
    // Every file of the data folder with its contents.
    std::map<std::string, std::string> Folder() {
        // Keyed by the path relative to the data folder. Comparing two such maps shows a file that
        // was added, removed or changed.
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(data_))
            if (entry.is_regular_file())
                files[entry.path().lexically_relative(data_).string()] =
                    Read(entry.path().lexically_relative(data_).string());
        return files;
    }

    std::string previousDataDir_;
    std::filesystem::path data_;
};
}  // namespace

TEST_F(ChestFilesTest, ARepairedOrMissingSymbolTableIsUsedInMemoryAndNothingIsWrittenToTheDataFolder) {
    // Loaded with no symbol file at all: built from the catalogue, loaded for the characters first.
    Write("Text/Chest.json", kThreeBoxes);
    const auto before = Folder();
    {
        LogCapture log;
        // A missing symbol file costs only warnings; the load as a whole still succeeds.
        EXPECT_TRUE(ChestTables::LoadFile());
        EXPECT_TRUE(LoggedWarning(log, "Text/CharacterSymbolWeight: The file is not exist."));
        EXPECT_TRUE(LoggedWarning(log, "built from the character catalogue"));
    }
    // The test does not load the catalogue itself: LoadFile did, as the weights are built from it.
    EXPECT_FALSE(Characters::characterData().empty());
    EXPECT_EQ(ChestTables::SymbolWeight(CT::bexa), 1);
    EXPECT_EQ(Folder(), before) << "no symbol file is created";

    // A file that needs repair is repaired for this session only.
    const std::string needsRepair = R"({"bexa":5,"vela":2})";
    Write("Text/CharacterSymbolWeight.json", needsRepair);
    const auto withFile = Folder();
    {
        LogCapture log;
        EXPECT_TRUE(ChestTables::LoadCharacterSymbolWeight());
        EXPECT_TRUE(LoggedWarning(log, "repaired in memory"));
    }
    EXPECT_EQ(ChestTables::SymbolWeight(CT::bexa), 5);
    EXPECT_EQ(ChestTables::SymbolWeight(CT::vela), 0);
    EXPECT_EQ(ChestTables::SymbolWeight(CT::idris), 1);
    EXPECT_EQ(Folder(), withFile) << "the file keeps what it said";
    EXPECT_EQ(Read("Text/CharacterSymbolWeight.json"), needsRepair);
}

TEST_F(ChestFilesTest, AMissingPrizeFileIsLoggedAndLeavesTheBoxesWithoutTables) {
    // The symbol file is present, so the prize file is the only one missing.
    Write("Text/CharacterSymbolWeight.json", R"({"bexa":1})");
    {
        ExpectLogError expect("Text/Chest: The file is not exist.");
        LogCapture log;
        // The result is false because of the prize tables alone; the symbol weights are still
        // read, as the last check of this part shows.
        EXPECT_FALSE(ChestTables::LoadFile());
        EXPECT_FALSE(log.Contains("Resource not found")) << "one line for one missing file";
    }
    EXPECT_FALSE(ChestTables::prizeTables.has_value());
    EXPECT_EQ(ChestTables::Table(ChestType::Normal), nullptr);
    EXPECT_EQ(ChestTables::SymbolWeight(CT::bexa), 1) << "the symbol weights load all the same";

    Write("Text/Chest.json", kThreeBoxes);
    // The failed load leaves nothing behind that blocks a later one: once the file is there, the
    // same loader reads it.
    EXPECT_TRUE(ChestTables::LoadPrizeTables());
    EXPECT_EQ(ChestTables::Table(ChestType::Super)->size(), 1u);
}
