/*
 * Exercises the character, character theme and upgrade catalogues, which keep what they load in
 * process-wide state reached without an object. Tests feed the loaders either the shipped files or
 * small JSON texts, then read the result back through the lookups and ordered lists. Trouble shows
 * in two ways, and the tests keep them apart: a load that returns false, or a CatalogueLoadError
 * whose text names the fault. Loaded data outlives a test, so the CatalogueTest fixture resets the
 * three catalogues after each one.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "catalogues/catalogue_load_error.h"
#include "catalogues/character_themes.h"
#include "catalogues/characters.h"
#include "catalogues/upgrades.h"
#include "platform/log.h"

namespace {
using Json = nlohmann::ordered_json;
using CT = Characters::CharacterType;

// A character file from records given as JSON objects.
std::string CharacterFile(const std::vector<std::pair<std::string, Json>>& records) {
    // Records are encoded twice: {"order":0} is stored as the text "{\"order\":0}", because the
    // loader refuses a record that is a plain object. Setting a name again would overwrite it, so
    // this helper cannot build a file with a duplicate; those tests write raw text.
    Json doc = Json::object();
    for (const auto& [name, rec] : records) doc[name] = rec.dump();
    return doc.dump();
}

class CatalogueTest : public ::testing::Test {
  protected:
    void TearDown() override {
        Characters::Reset();
        CharacterThemes::Reset();
        Upgrades::Reset();
    }
};
}  // namespace

TEST_F(CatalogueTest, ShippedCataloguesLoadWithEveryPlayableCharacter) {
    ASSERT_TRUE(Characters::LoadFile());
    ASSERT_TRUE(CharacterThemes::LoadFile());
    // The return value is not asserted here; the lookups and the count at the end of the test show
    // whether the upgrades were read.
    Upgrades::LoadFile();
    EXPECT_EQ(Characters::characterData().size(), 13u);
    // Casting 0 to 12 relies on the playable characters being numbered from 0 without gaps. A new
    // character needs both this bound and the size above changed.
    for (int i = 0; i < 13; ++i) {
        const auto type = static_cast<CT>(i);
        ASSERT_NE(Characters::Find(type), nullptr) << EnumName(type);
        // A character's order is its index in characterOrder, so looking that index up must lead
        // back to the same character.
        EXPECT_EQ(Characters::characterOrder()[static_cast<size_t>(Characters::Find(type)->order)], type);
        EXPECT_NE(CharacterThemes::TryGetCustomThemesForChar(type), nullptr);
    }
    EXPECT_EQ(Characters::Find(CT::marlo)->unlockType, Characters::UnlockType::free);
    for (PropType t : {PropType::flypack, PropType::supershoes, PropType::coinmagnet, PropType::letters,
                       PropType::doubleMultiplier}) {
        const Upgrade* u = Upgrades::Find(t);
        ASSERT_NE(u, nullptr);
        // Both lists may be absent, so they are checked before the sizes are read through them.
        // ASSERT ends the test here instead of dereferencing an unset list.
        ASSERT_TRUE(u->durations && u->pricesRaw);
        EXPECT_EQ(u->durations->size(), static_cast<size_t>(u->numberOfTiers));
        EXPECT_EQ(u->pricesRaw->size(), static_cast<size_t>(u->numberOfTiers));
    }
    EXPECT_EQ(Upgrades::upgrades().size(), 28u);
}

TEST_F(CatalogueTest, CharacterRecordFieldsAndOrder) {
    ASSERT_TRUE(Characters::LoadFromText(
        CharacterFile({{"bexa",
                        {{"name", "CHARACTER_NAME_BEXA"},
                         {"Price", 40},
                         {"unlockType", "symbols"},
                         {"order", 1},
                         {"taskTargetKey", "HaveMinta"},
                         {"modelName", "B"}}},
                       {"marlo", {{"Price", 0}, {"unlockType", "free"}, {"order", 0}}}})));
    // bexa comes first in the file but has order 1, so this result shows that the order field
    // decides and not the place in the file.
    EXPECT_EQ(Characters::characterOrder(), (std::vector<CT>{CT::marlo, CT::bexa}));
    const auto* bexa = Characters::Find(CT::bexa);
    ASSERT_NE(bexa, nullptr);
    EXPECT_EQ(bexa->name, LanguageKey::CHARACTER_NAME_BEXA);
    EXPECT_EQ(bexa->Price, 40);
    EXPECT_EQ(bexa->taskTargetKey, TaskTarget::HaveMinta);
    // Round trip of the record's own text form.
    const auto again = Characters::Model::Parse(Characters::Model::ToJson(*bexa));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->modelName, "B");
    EXPECT_EQ(again->unlockType, Characters::UnlockType::symbols);
}

TEST_F(CatalogueTest, TwoCharactersWithOneOrderLeaveThePlaceholder) {
    ASSERT_TRUE(
        Characters::LoadFromText(CharacterFile({{"bexa", {{"order", 0}}}, {"kaito", {{"order", 0}}}})));
    // Two records give two places. Both claim place 0, where the later kaito replaces bexa; place
    // 1 is never filled and shows marlo, although marlo is not in the file.
    EXPECT_EQ(Characters::characterOrder(), (std::vector<CT>{CT::kaito, CT::marlo}));
}

TEST_F(CatalogueTest, CharacterLoaderRefusals) {
    // Missing, empty or non-object documents: false, catalogue unchanged.
    ASSERT_TRUE(Characters::LoadFromText(CharacterFile({{"marlo", {{"order", 0}}}})));
    // The size stays 1 because the marlo loaded above survives each refusal. An empty object is
    // refused like text that is not JSON at all.
    for (const char* text : {"", "[]", "{}", "not json", "42"}) {
        EXPECT_FALSE(Characters::LoadFromText(text)) << text;
        EXPECT_EQ(Characters::characterData().size(), 1u);
    }
    // Bad records: errors naming the file.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {R"({"bob":"{}"})", "'bob' is not a character"},
        {R"({"marlo":{"order":0}})", "must be a JSON text"},
        {R"({"marlo":"{\"order\":3}"})", "order 3"},
        {R"({"marlo":"{\"order\":-1}"})", "order -1"},
        {R"({"marlo":"{\"Price\":\"10\"}"})", "\"Price\" must be a whole number"},
        {R"({"marlo":"{\"Price\":1.5}"})", "\"Price\" must be a whole number"},
        {R"({"marlo":"{\"Price\":99999999999}"})", "32-bit"},
        {R"({"marlo":"{\"unlockType\":\"Free\"}"})", "names no member: 'Free'"},
        {R"({"marlo":"{\"name\":\"character_name_marlo\"}"})", "names no text key"},
        {R"({"marlo":"{\"taskTargetKey\":7}"})", "must be a text"},
        {R"({"marlo":"{broken"})", "not valid JSON"},
    };
    // With a single record only order 0 fits, so 3 and -1 are both out of range. 99999999999 is a
    // whole number but exceeds 2147483647, and 'Free' fails because member names are
    // case-sensitive.
    for (const auto& [text, message] : bad) {
        try {
            (void)Characters::LoadFromText(text);
            // Reached only if nothing was thrown. ADD_FAILURE does not end the test, so the
            // remaining texts are still tried.
            ADD_FAILURE() << "no error for " << text;
        } catch (const CatalogueLoadError& e) {
            EXPECT_NE(std::string(e.what()).find("Characters/data: "), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST_F(CatalogueTest, AMemberListedTwiceIsAnErrorInEveryLoader) {
    // The JSON parser alone would keep the second and drop the first without a word.
    struct Case {
        const char* loader;
        std::string text;
        const char* message;
    };
    // The quotes inside the raw string belong to the value: this is a complete JSON string, ready
    // to be pasted in as a record.
    const std::string marlo = R"("{\"order\":0}")";
    // For each loader the repeat is tried at two levels, a name in the outer file and a field
    // inside a nested record. The first case repeats an identical record, so equal values are no
    // excuse.
    const Case cases[] = {
        {"characters", R"({"marlo":)" + marlo + R"(,"marlo":)" + marlo + "}", "'marlo' is listed twice"},
        {"characters", R"({"marlo":"{\"order\":0,\"Price\":5,\"Price\":0}"})", "'Price' is listed twice"},
        {"themes", R"({"marlo":"[]","bexa":"[]","marlo":"[]"})", "'marlo' is listed twice"},
        {"themes", R"({"marlo":"[\"{\\\"price\\\":1,\\\"price\\\":2}\"]"})", "'price' is listed twice"},
        {"upgrades", R"({"flypack":"{}","flypack":"{}"})", "'flypack' is listed twice"},
        {"upgrades", R"({"flypack":"{\"weight\":1,\"weight\":9}"})", "'weight' is listed twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            // Wrapped in string_view because comparing two const char pointers would compare
            // addresses, not letters.
            if (std::string_view(c.loader) == "characters")
                (void)Characters::LoadFromText(c.text);
            else if (std::string_view(c.loader) == "themes")
                (void)CharacterThemes::LoadFromText(c.text);
            else
                (void)Upgrades::LoadFromText(c.text);
            ADD_FAILURE() << "no error";
        } catch (const CatalogueLoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    EXPECT_TRUE(Characters::characterData().empty()) << "nothing of a refused file is kept";
}

TEST_F(CatalogueTest, ThemeListsAndLookups) {
    Json themes = Json::object();
    Json list = Json::array();
    // Themes are nested one level deeper than characters: each theme is a text inside a list, and
    // that list is itself a text in the file.
    list.push_back(Json{
        {"price", 100},
        {"unlockType", "coins"},
        {"title", "CHARACTER_THEME_MARLO_1"},
        {"buttonBgColor",
         "1,2,3,4"}}.dump());
    list.push_back(Json{{"price", 5}, {"unlockType", "keys"}}.dump());
    themes["marlo"] = list.dump();
    themes["bexa"] = Json{{"not", "an array"}}.dump();
    ASSERT_TRUE(CharacterThemes::LoadFromText(themes.dump()));
    // Custom themes are counted from 1, so 0 has no entry, 1 and 2 are the two list items and 3 is
    // past the end.
    EXPECT_EQ(CharacterThemes::GetThemeForCharacter(CT::marlo, 0), nullptr);
    ASSERT_NE(CharacterThemes::GetThemeForCharacter(CT::marlo, 2), nullptr);
    EXPECT_EQ(CharacterThemes::GetThemeForCharacter(CT::marlo, 2)->price, 5);
    EXPECT_EQ(CharacterThemes::GetThemeForCharacter(CT::marlo, 3), nullptr);
    EXPECT_EQ(CharacterThemes::GetThemeForCharacter(CT::marlo, 1)->buttonBgColor, (Color32{1, 2, 3, 4}));
    ASSERT_NE(CharacterThemes::TryGetCustomThemesForChar(CT::bexa), nullptr);
    // A record that is not an array counts as an empty list and raises no error. That differs from
    // kaito below, who is not in the file and gets null.
    EXPECT_TRUE(CharacterThemes::TryGetCustomThemesForChar(CT::bexa)->empty());
    EXPECT_EQ(CharacterThemes::TryGetCustomThemesForChar(CT::kaito), nullptr);
    // An unknown character stops the load with false; entries before it stay.
    EXPECT_FALSE(CharacterThemes::LoadFromText(R"({"marlo":"[]","zed":"[]"})"));
    EXPECT_NE(CharacterThemes::TryGetCustomThemesForChar(CT::marlo), nullptr);
    EXPECT_THROW((void)CharacterThemes::LoadFromText(R"({"marlo":"[1]"})"), CatalogueLoadError);
}

TEST_F(CatalogueTest, ColourTexts) {
    struct Case {
        const char* text;
        Color32 colour;
    };
    // Parts are read as red, green, blue, alpha. Fewer than four give the default colour, a part
    // that is no byte becomes 0 and a fifth is ignored: "300,1,2,3,9" gives 0,1,2,3.
    for (const Case& c :
         {Case{"10,20,30,40", {10, 20, 30, 40}}, Case{"10,20,30", {}}, Case{"10,x,30,40", {10, 0, 30, 40}},
          Case{"300,1,2,3,9", {0, 1, 2, 3}}, Case{"", {}}})
        EXPECT_EQ(CharacterTheme::StringToColor32(c.text), c.colour) << c.text;
    EXPECT_EQ(CharacterTheme::Color32ToString({1, 2, 3, 255}), "1,2,3,255");
}

TEST_F(CatalogueTest, UpgradeRecordsAndPrices) {
    const Upgrade u = Upgrade::Parse(R"({"numberOfTiers":3,"durations":"10-15-20","pricesRaw":"500-1000-2000",
        "levelPriceMultiplyer":100,"speed":"2.5","name":"UPGRADES_JETPACK"})");
    ASSERT_TRUE(u.durations);
    EXPECT_EQ(*u.durations, (std::vector<float>{10, 15, 20}));
    EXPECT_FLOAT_EQ(u.speed, 2.5f);
    // Tier 1 has the raw price 1000. Level -1 counts as 0, level 5 adds 5 * 100 for 1500, and
    // level 50 is held at the limit of 10, giving 1000 + 10 * 100 = 2000.
    EXPECT_EQ(u.getPrice(1, -1, 10), 1000);
    EXPECT_EQ(u.getPrice(1, 0, 10), 1000);
    EXPECT_EQ(u.getPrice(1, 5, 10), 1500);
    EXPECT_EQ(u.getPrice(1, 50, 10), 2000);
    LogCapture log;
    EXPECT_EQ(Upgrade::Parse("{}").getPrice(0, 0, 0), -1);
    EXPECT_TRUE(log.Contains("Prices is not initialized"));
    EXPECT_EQ(u.getPrice(3, 0, 0), -1);  // beyond the tiers: refused, not read past the list
    const Upgrade again = Upgrade::Parse(Upgrade::ToJson(u));
    EXPECT_EQ(again.pricesRaw, u.pricesRaw);
    EXPECT_EQ(again.durations, u.durations);
    // Parse takes a non-object as a record with nothing set, whereas the whole-file loader below
    // throws for the same text.
    EXPECT_FALSE(Upgrade::Parse("[]").pricesRaw);
    // The lists must be texts even for a single number, an empty part as in "1--2" is an error,
    // and numberOfTiers must be a number and not a text.
    for (const char* bad : {R"({"durations":"10-x"})", R"({"pricesRaw":"1--2"})", R"({"speed":"fast"})",
                            R"({"durations":10})", R"({"numberOfTiers":"6"})"})
        EXPECT_THROW((void)Upgrade::Parse(bad), CatalogueLoadError) << bad;
    EXPECT_THROW((void)Upgrades::LoadFromText(R"({"rocket":"{}"})"), CatalogueLoadError);
    EXPECT_THROW((void)Upgrades::LoadFromText(R"({"helmet":{}})"), CatalogueLoadError);
    EXPECT_THROW((void)Upgrades::LoadFromText("[]"), CatalogueLoadError);
}
