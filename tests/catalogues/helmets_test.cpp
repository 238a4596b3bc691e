// The helmet boards and their outfits: the shipped catalogues, the loaders' refusals and errors, the
// colour texts and the lookups the helmet screen and the reward celebration make.
#include "catalogues/helmets.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "catalogues/catalogue_load_error.h"
#include "catalogues/helmet_themes.h"
#include "core/strings.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "tests/support/expect_log.h"
#include "tests/support/run_game.h"

namespace {
using Json = nlohmann::ordered_json;
using HT = Helmets::HelmType;
using TI = HelmetThemes::ThemeIdentifier;
using Ability = Helmet_HelmAbility;

// A catalogue file whose members hold their records as JSON texts, as the shipped files do.
std::string NestedFile(const std::vector<std::pair<std::string, Json>>& members) {
    // The ordered JSON type keeps members in the order given, which matters because a loader that
    // stops at a bad member keeps those before it.
    Json doc = Json::object();
    for (const auto& [name, value] : members) doc[name] = value.dump();
    return doc.dump();
}

// A theme file: per helmet, its themes given as JSON objects.
std::string ThemeFile(const std::vector<std::pair<std::string, std::vector<Json>>>& helmets) {
    // Builds from the inside out: each theme becomes a text, the texts form a list, and NestedFile
    // turns that list into a text again. A helmet with no themes still gets a member, holding
    // "[]".
    std::vector<std::pair<std::string, Json>> members;
    for (const auto& [name, themes] : helmets) {
        Json list = Json::array();
        for (const Json& t : themes) list.push_back(t.dump());
        members.emplace_back(name, list);
    }
    return NestedFile(members);
}

// Two sound records for cases whose fault lies in the order file. The helmet file has to load for
// the order to be read at all.
const std::string kTwoHelms = NestedFile({{"normal", {{"price", 0}}}, {"hopper", {{"price", 10}}}});

// Both catalogues are process-wide, so they are emptied after each test; otherwise a later test
// could find boards it never loaded.
class HelmetCatalogueTest : public ::testing::Test {
  protected:
    void TearDown() override {
        Helmets::Reset();
        HelmetThemes::Reset();
    }
};
}  // namespace

TEST_F(HelmetCatalogueTest, ShippedCataloguesDescribeEveryBoardOnceWithItsThemes) {
    // Any error logged while loading or looking up fails the test.
    Strings::SetLanguage("english");
    ASSERT_TRUE(Helmets::Load());
    ASSERT_TRUE(HelmetThemes::Load());
    // Every type but `notset` (no board) is a board in the shop, listed once in the order.
    const int boards = EnumCount<HT>() - 1;
    EXPECT_EQ(Helmets::helmData().size(), static_cast<size_t>(boards));
    EXPECT_EQ(Helmets::helmOrder().size(), static_cast<size_t>(boards));
    EXPECT_EQ(Helmets::helmOrder().front(), HT::normal);
    // A set drops repeats. If it is as large as the list, no board is listed twice, and the loop
    // below then finds each type in it.
    std::set<HT> ordered(Helmets::helmOrder().begin(), Helmets::helmOrder().end());
    EXPECT_EQ(ordered.size(), static_cast<size_t>(boards));
    // Starts at 1 to step over notset, which holds the value 0.
    for (int i = 1; i < EnumCount<HT>(); ++i) {
        const auto type = static_cast<HT>(i);
        SCOPED_TRACE(EnumName(type));
        const Helmets::Helm* helm = Helmets::Find(type);
        ASSERT_NE(helm, nullptr);
        EXPECT_TRUE(ordered.contains(type));
        EXPECT_FALSE(Strings::Get(helm->name).empty());
        EXPECT_FALSE(Strings::Get(helm->description).empty());
        EXPECT_FALSE(helm->helmModelName.empty());
        // The price check works in both directions: a coin or key board priced 0 fails, and so
        // does a board with another unlock type that carries a price.
        const bool bought =
            helm->unlockType == Helmets::UnlockType::coins || helm->unlockType == Helmets::UnlockType::keys;
        EXPECT_EQ(helm->price > 0, bought) << "a bought board has a price, the others none";
    }
    EXPECT_EQ(Helmets::Find(HT::normal)->unlockType, Helmets::UnlockType::alwaysUnlocked);
    EXPECT_EQ(Helmets::Find(HT::notset), nullptr);

    // Each outfit exists once, on a board of the shop, at its own screen position, with a named ability.
    std::set<TI> identifiers;
    // The identifier set lives outside this loop, so an outfit used by two different boards is
    // caught as well as one repeated on the same board.
    for (const auto& [type, themes] : HelmetThemes::helmetThemes()) {
        SCOPED_TRACE(EnumName(type));
        EXPECT_NE(Helmets::Find(type), nullptr);
        ASSERT_LE(themes.size(), 2u) << "the profile stores at most two outfits per board";
        for (size_t i = 0; i < themes.size(); ++i) {
            const HelmetTheme& t = themes[i];
            // In the shipped file the place in the list and the screen position agree: item 0 is
            // First and item 1 is Second. The lookup by position further down relies on uiOrder,
            // not on the list index.
            EXPECT_EQ(t.uiOrder, static_cast<HelmetThemes::UIOrder>(i));
            EXPECT_TRUE(identifiers.insert(t.identifier).second) << EnumName(t.identifier);
            EXPECT_EQ(HelmetThemes::GetThemeIdentifier(type, static_cast<int>(i)), t.identifier);
            EXPECT_NE(t.power, Ability::None);
            EXPECT_GT(t.price, 0);
            EXPECT_TRUE(t.unlockType == Helmets::UnlockType::coins ||
                        t.unlockType == Helmets::UnlockType::keys);
            EXPECT_NE(t.buttonBgColor.a, 0) << "a visible button";
            EXPECT_FALSE(HelmetThemes::GetHelmPowerName(type, t.power).empty());
        }
    }
    // Inserts above were checked for repeats, so the set's size is the number of different
    // outfits. One is taken off for none.
    EXPECT_EQ(identifiers.size(), static_cast<size_t>(EnumCount<TI>() - 1))
        << "every outfit but none is sold";
}

TEST_F(HelmetCatalogueTest, HelmRecordFieldsAndItsTextForm) {
    ASSERT_TRUE(Helmets::LoadFromText(NestedFile({{"dasher",
                                                   {{"name", "HELMET_NAME_DASHER"},
                                                    {"helmModelName", "DasherBoard"},
                                                    {"price", 60},
                                                    {"unlockType", "keys"},
                                                    {"description", "HELMET_DESC_DASHER"}}},
                                                  {"normal", Json::object()}}),
                                      R"(["normal","dasher"])"));
    // The two texts disagree on purpose. The helmet file starts with dasher and the order file
    // with normal, so this shows that helmOrder follows the second text while helmData follows the
    // first.
    EXPECT_EQ(Helmets::helmOrder(), (std::vector<HT>{HT::normal, HT::dasher}));
    ASSERT_EQ(Helmets::helmData().size(), 2u);
    EXPECT_EQ(Helmets::helmData()[0].first, HT::dasher) << "records stay in file order";
    const Helmets::Helm* dasher = Helmets::Find(HT::dasher);
    ASSERT_NE(dasher, nullptr);
    EXPECT_EQ(dasher->name, LanguageKey::HELMET_NAME_DASHER);
    EXPECT_EQ(dasher->description, LanguageKey::HELMET_DESC_DASHER);
    EXPECT_EQ(dasher->price, 60);
    EXPECT_EQ(dasher->unlockType, Helmets::UnlockType::keys);
    // An empty record is every field at its zero value.
    const Helmets::Helm* normal = Helmets::Find(HT::normal);
    EXPECT_EQ(normal->name, LanguageKey::NULL_KEY);
    EXPECT_EQ(normal->price, 0);
    EXPECT_EQ(normal->unlockType, Helmets::UnlockType::alwaysUnlocked);

    // Parsing and dumping again evens out the spacing but keeps the member order, so the
    // comparison fixes which fields are written and in what sequence, not how they are laid out.
    const Json written = Json::parse(Helmets::Helm::ToJson(*dasher));
    EXPECT_EQ(written.dump(), R"({"name":"HELMET_NAME_DASHER","helmModelName":"DasherBoard","price":60,)"
                              R"("unlockType":"keys","description":"HELMET_DESC_DASHER"})");
    // Reading back what was written must give the same record, so a field added to ToJson needs
    // its counterpart in Parse.
    const Helmets::Helm again = Helmets::Helm::Parse(Helmets::Helm::ToJson(*dasher));
    EXPECT_EQ(again.helmModelName, "DasherBoard");
    EXPECT_EQ(again.unlockType, Helmets::UnlockType::keys);
}

// These faults are refusals: the load returns false and logs one error, with no exception. Helmets
// are read before the order, so how much survives depends on where the fault lies.
TEST_F(HelmetCatalogueTest, HelmetLoaderRefusalsAreLoggedAndKeepWhatWasReadBefore) {
    struct Case {
        const char* what;
        std::string helmFile;
        std::string orderFile;
        const char* logged;  // in an error line
        // How many helmets the catalogue holds after the failed call.
        size_t helmsKept;
    };
    // With normal then bob, normal is stored before bob stops the load, leaving 1. A helmet listed
    // twice leaves 0, although two good records come first, because repeats are found before
    // records are stored. Faults in the order file leave both helmets. The odd spellings are those
    // of the logged messages and have to match them letter for letter.
    const Case cases[] = {
        {"no helmet file", "", R"(["normal"])", "Text/Helm: the file is empty", 0},
        {"not JSON", "{broken", R"(["normal"])", "Text/Helm: parse error", 0},
        {"an array", "[]", R"(["normal"])", "Text/Helm: the file must be a JSON object", 0},
        {"an empty object", "{}", R"(["normal"])", "Text/Helm: the file must be a JSON object", 0},
        {"an unknown type", NestedFile({{"normal", Json::object()}, {"bob", Json::object()}}),
         R"(["normal"])", "bob is not a membor of HelmType!", 1},
        {"a type in another case", NestedFile({{"Normal", Json::object()}}), R"(["normal"])",
         "Normal is not a membor of HelmType!", 0},
        {"a helmet listed twice", R"({"normal":"{}","hopper":"{}","normal":"{}"})", R"(["normal"])",
         "Text/Helm: 'normal' is listed twice", 0},
        {"no order file", kTwoHelms, "", "Text/HelmOrder: the file is empty", 2},
        {"an order that is not JSON", kTwoHelms, "[normal", "Text/HelmOrder: parse error", 2},
        {"an order that is an object", kTwoHelms, R"({"normal":0})",
         "Text/HelmOrder: the file must be a JSON array", 2},
        {"an empty order", kTwoHelms, "[]", "Text/HelmOrder: the file must be a JSON array", 2},
        {"an unknown type in the order", kTwoHelms, R"(["normal","bob"])", "bob is not a membor of HelmType!",
         2},
        {"a helmet twice in the order", kTwoHelms, R"(["normal","hopper","normal"])", "normal has exist!", 2},
    };
    // Nothing is reset between cases. The case with an unknown type leaves one helmet and the next
    // expects none, so a load has to clear the earlier contents first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectLogError expect(c.logged);
        LogCapture log;
        EXPECT_FALSE(Helmets::LoadFromText(c.helmFile, c.orderFile));
        // Exactly one error: the reason is logged where it is found and not reported again further
        // up.
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(Helmets::helmData().size(), c.helmsKept);
    }
    // The order read before the fault stays too.
    EXPECT_EQ(Helmets::helmOrder(), (std::vector<HT>{HT::normal, HT::hopper}));
}

// A value of the wrong JSON type is thrown as a CatalogueLoadError, unlike an unknown helmet name,
// which is logged and answered with false.
TEST_F(HelmetCatalogueTest, HelmetRecordsOfTheWrongTypeAreErrorsNamingTheFile) {
    // The first two cases differ in level: in one the record is an object where a text is due, in
    // the other it is a text that holds an array. The rest are faults inside a record, where
    // 99999999999 is whole but too large for 32 bits.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {R"({"normal":{"price":0}})", "the record of 'normal' must be a JSON text"},
        {R"({"normal":"[]"})", "must be a JSON object"},
        {R"({"normal":"{broken"})", "not valid JSON"},
        {R"({"normal":"{\"price\":\"10\"}"})", "\"price\" must be a whole number"},
        {R"({"normal":"{\"price\":1.5}"})", "\"price\" must be a whole number"},
        {R"({"normal":"{\"price\":99999999999}"})", "32-bit"},
        {R"({"normal":"{\"unlockType\":2}"})", "\"unlockType\" must be a text"},
        {R"({"normal":"{\"name\":null}"})", "\"name\" must be a text"},
        {R"({"normal":"{\"price\":1,\"price\":2}"})", "'price' is listed twice"},
    };
    for (const auto& [text, message] : bad) {
        SCOPED_TRACE(text);
        try {
            (void)Helmets::LoadFromText(text, R"(["normal"])");
            ADD_FAILURE() << "no error";
        } catch (const CatalogueLoadError& e) {
            EXPECT_NE(std::string(e.what()).find("Text/Helm: "), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
    // The helmet file is sound here, so the loader gets as far as the order. The number 1 is an
    // error under the order file's own name, while an unknown text there is only refused.
    try {
        (void)Helmets::LoadFromText(kTwoHelms, R"(["normal",1])");
        ADD_FAILURE() << "no error for a number in the order";
    } catch (const CatalogueLoadError& e) {
        EXPECT_NE(std::string(e.what()).find("Text/HelmOrder: "), std::string::npos) << e.what();
    }
}

// A wrong name is milder than a wrong type: parsing logs it, leaves that one field alone and
// carries on.
TEST_F(HelmetCatalogueTest, AMistypedNameIsLoggedAndLeavesItsFieldAtTheDefault) {
    struct Case {
        std::string helmRecord;
        const char* logged;
    };
    // Price stands after the bad member in each record, so reading 5 shows that parsing did not
    // stop there. "Coins" fails for its capital letter alone.
    const Case helmCases[] = {
        {R"({"name":"helmet_name_normal","price":5})", "helmet_name_normal is not one of StringID!"},
        {R"({"description":"NO_SUCH_KEY","price":5})", "NO_SUCH_KEY is not one of StringID!"},
        {R"({"unlockType":"Coins","price":5})", "Coins is not one of UnlockType!"},
    };
    for (const Case& c : helmCases) {
        SCOPED_TRACE(c.helmRecord);
        ExpectLogError expect(c.logged);
        const Helmets::Helm h = Helmets::Helm::Parse(c.helmRecord);
        // A record sets only one of these three fields, and wrongly, so all three must still hold
        // their defaults.
        EXPECT_EQ(h.name, LanguageKey::NULL_KEY);
        EXPECT_EQ(h.description, LanguageKey::NULL_KEY);
        EXPECT_EQ(h.unlockType, Helmets::UnlockType::alwaysUnlocked);
        EXPECT_EQ(h.price, 5) << "the members after it are still read";
    }
    // Themes log a wording of their own, which differs from that of the helmet records above, so
    // the two tables cannot share their messages.
    const Case themeCases[] = {
        {R"({"unlockType":"gems","price":5})", "gems is not a elemet of Helmets.UnlockType"},
        {R"({"powerName":"HELMET_POWER","price":5})", "HELMET_POWER is not a elemet of LanguageKey"},
        {R"({"uiOrder":"Third","price":5})", "Third is not a elemet of UIOrder"},
        {R"({"power":"jumper","price":5})", "jumper is not a elemet of Helmet.HelmAbility"},
        {R"({"identifier":"valorTheme03","price":5})", "valorTheme03 is not a elemet of ThemeIdentifier"},
    };
    // Case is reused from above, so helmRecord holds a theme's text here.
    for (const Case& c : themeCases) {
        SCOPED_TRACE(c.helmRecord);
        ExpectLogError expect(c.logged);
        const HelmetTheme t = HelmetTheme::Parse(c.helmRecord);
        EXPECT_EQ(t.unlockType, Helmets::UnlockType::alwaysUnlocked);
        EXPECT_EQ(t.powerName, LanguageKey::NULL_KEY);
        // First is the default position, so a theme with a mistyped uiOrder ends up in the first
        // place.
        EXPECT_EQ(t.uiOrder, HelmetThemes::UIOrder::First);
        EXPECT_EQ(t.power, Ability::None);
        EXPECT_EQ(t.identifier, TI::none);
        EXPECT_EQ(t.price, 5);
    }
}

TEST_F(HelmetCatalogueTest, ThemeLoaderRefusalsAndErrors) {
    // Faults of the whole document: the load returns false and logs one error. An empty object
    // counts as a fault too, just as in the helmet file.
    const std::pair<const char*, const char*> refused[] = {
        {"", "Text/HelmetThemes: the file is empty"},
        {"not json", "Text/HelmetThemes: the file is not valid JSON"},
        {"[]", "Text/HelmetThemes: the file must be a JSON object"},
        {"{}", "Text/HelmetThemes: the file must be a JSON object"},
        {"42", "Text/HelmetThemes: the file must be a JSON object"},
    };
    for (const auto& [text, logged] : refused) {
        SCOPED_TRACE(text);
        ExpectLogError expect(logged);
        LogCapture log;
        EXPECT_FALSE(HelmetThemes::LoadFromText(text));
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
    {
        ExpectLogError expect("bob is not a elemet of Helmets.HelmType!");
        // The helmets have empty theme lists, so only the names matter. normal is stored, bob
        // stops the load and hopper is never reached, which leaves one entry.
        EXPECT_FALSE(HelmetThemes::LoadFromText(ThemeFile({{"normal", {}}, {"bob", {}}, {"hopper", {}}})));
        EXPECT_EQ(HelmetThemes::helmetThemes().size(), 1u) << "the helmets before it stay";
    }
    // The backslashes follow the nesting. In the price case the file's text decodes to
    // ["{\"price\":\"5\"}"], and its single item decodes to {"price":"5"}, where the price is a
    // text and not a number. A colour with four parts is an error if one of them is a letter,
    // empty or above 255.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {R"({"normal":"[]","hopper":"[]","normal":"[]"})", "'normal' is listed twice"},
        {R"({"normal":[]})", "the themes of 'normal' must be a JSON text"},
        {R"({"normal":"[broken"})", "the themes of 'normal' is not valid JSON"},
        {R"({"normal":"{}"})", "the themes of 'normal' must be a JSON array"},
        {R"({"normal":"[{}]"})", "a theme of 'normal' must be a JSON text"},
        {R"({"normal":"[\"[]\"]"})", "a theme must be a JSON object"},
        {R"({"normal":"[\"{\\\"price\\\":\\\"5\\\"}\"]"})", "\"price\" must be a whole number"},
        {R"({"normal":"[\"{\\\"power\\\":1}\"]"})", "\"power\" must be a text"},
        {R"({"normal":"[\"{\\\"buttonBgColor\\\":255}\"]"})", "\"buttonBgColor\" must be a text"},
        {R"({"normal":"[\"{\\\"buttonBgColor\\\":\\\"255,0,x,0\\\"}\"]"})", "not 0 to 255"},
        {R"({"normal":"[\"{\\\"buttonIconColor\\\":\\\"255,0,256,0\\\"}\"]"})", "not 0 to 255"},
        {R"({"normal":"[\"{\\\"buttonIconColor\\\":\\\"255,,0,0\\\"}\"]"})", "not 0 to 255"},
    };
    for (const auto& [text, message] : bad) {
        SCOPED_TRACE(text);
        try {
            (void)HelmetThemes::LoadFromText(text);
            ADD_FAILURE() << "no error";
        } catch (const CatalogueLoadError& e) {
            // Faults found deep inside a theme must still carry the file's name, since the inner
            // messages alone do not tell which catalogue is broken.
            EXPECT_NE(std::string(e.what()).find("Text/HelmetThemes: "), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

// Helmet colours are written in the opposite order to the character themes' red, green, blue,
// alpha. Using one parser for the other file would swap the channels without an error.
TEST_F(HelmetCatalogueTest, ColourTextsAreAlphaBlueGreenRed) {
    struct Case {
        const char* text;
        Color32 colour;  // r, g, b, a
    };
    // "255,232,120,52" is alpha 255, blue 232, green 120, red 52, which fills r, g, b, a as 52,
    // 120, 232, 255. Spaces after the commas are accepted. A wrong number of parts gives the empty
    // colour and does not throw, unlike a bad part among four.
    const Case cases[] = {
        {"255,232,120,52", {52, 120, 232, 255}},
        {"0, 1, 2, 3", {3, 2, 1, 0}},
        {"255,255,255", {}},  // three parts: fully transparent black
        {"1,2,3,4,5", {}},
        {"", {}},
        {"x", {}},  // one part: not a colour at all, not a bad byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HelmetTheme::StringToColor(c.text), c.colour);
    }
    EXPECT_EQ(HelmetTheme::ColorToString({52, 120, 232, 255}), "255,232,120,52");

    HelmetTheme t;
    t.price = 900;
    t.unlockType = Helmets::UnlockType::keys;
    // Four different values, so that a swapped channel shows: r, g, b, a of 10, 20, 30, 40 must be
    // written as "40,30,20,10". The white icon colour below reads the same in either order.
    t.buttonBgColor = {10, 20, 30, 40};
    t.buttonIconColor = {255, 255, 255, 255};
    t.powerName = LanguageKey::HELMET_POWER_GLIDER;
    t.uiOrder = HelmetThemes::UIOrder::Second;
    t.power = Ability::Glider;
    t.identifier = TI::reefTheme02;
    t.iconName = "reef";
    // Compared as raw text, so the sequence of the fields and the lack of spaces are fixed too. A
    // new field in the record means a new expected text.
    EXPECT_EQ(HelmetTheme::ToJson(t),
              R"({"price":900,"unlockType":"keys","buttonBgColor":"40,30,20,10","buttonIconColor":)"
              R"("255,255,255,255","powerName":"HELMET_POWER_GLIDER","uiOrder":"Second","power":"Glider",)"
              R"("identifier":"reefTheme02","iconName":"reef"})");
    const HelmetTheme again = HelmetTheme::Parse(HelmetTheme::ToJson(t));
    EXPECT_EQ(again.buttonBgColor, t.buttonBgColor);
    EXPECT_EQ(again.identifier, t.identifier);
    EXPECT_EQ(again.uiOrder, t.uiOrder);
    EXPECT_EQ(again.power, t.power);
    EXPECT_EQ(again.powerName, t.powerName);
    EXPECT_EQ(again.iconName, "reef");
}

TEST_F(HelmetCatalogueTest, ThemeLookupsByScreenPositionAndAbility) {
    // The second outfit is listed first: lookups go by screen position, not by place in the file.
    ASSERT_TRUE(HelmetThemes::LoadFromText(
        ThemeFile({{"tidal",
                    {{{"uiOrder", "Second"}, {"identifier", "tidalTheme02"}, {"power", "Jumper"}},
                     {{"uiOrder", "First"},
                      {"identifier", "tidalTheme01"},
                      {"power", "Glider"},
                      {"powerName", "HELMET_POWER_GLIDER"}},
                     {{"uiOrder", "First"}, {"identifier", "reefTheme01"}, {"power", "Glider"}}}},
                   {"classic", {}}})));
    // Position 1 means Second. That theme is the first item of the list, so a lookup by list index
    // would return tidalTheme01 here.
    EXPECT_EQ(HelmetThemes::GetThemeIdentifier(HT::tidal, 1), TI::tidalTheme02);
    // Two themes claim First. tidalTheme01 stands before reefTheme01 in the file and wins.
    EXPECT_EQ(HelmetThemes::GetThemeIdentifier(HT::tidal, 0), TI::tidalTheme01) << "the first at that place";
    EXPECT_EQ(HelmetThemes::GetThemeIdentifier(HT::tidal, 5), TI::none);
    // classic is in the file with no themes and dasher is not in it at all; this lookup answers
    // none for both.
    EXPECT_EQ(HelmetThemes::GetThemeIdentifier(HT::classic, 0), TI::none);
    EXPECT_EQ(HelmetThemes::GetThemeIdentifier(HT::dasher, 0), TI::none);
    {
        LogCapture log;
        // A negative position is not answered with none like one that is too large: the caller
        // gets valorTheme01 and one warning.
        EXPECT_EQ(HelmetThemes::GetThemeIdentifier(HT::tidal, -1), TI::valorTheme01);
        EXPECT_TRUE(log.Contains("Theme index is smaller than 0"));
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    }
    // The power name is a text key that is looked up in the current language, so a language has to
    // be set before the name can be compared.
    Strings::SetLanguage("english");
    // reefTheme01 also has Glider but no powerName. The answer comes from tidalTheme01, the
    // earlier match in the list.
    EXPECT_EQ(HelmetThemes::GetHelmPowerName(HT::tidal, Ability::Glider), "Glider");
    struct Miss {
        HT helm;
        Ability power;
        const char* logged;
    };
    // A miss gives an empty string and an error that tells two situations apart. tidal and classic
    // have entries without the wanted ability, classic because its list is empty, while dasher has
    // no entry at all.
    const Miss misses[] = {
        {HT::tidal, Ability::Teleport, "No helm theme of type tidal not found. Returning empty string."},
        {HT::classic, Ability::Vanity, "No helm theme of type classic not found. Returning empty string."},
        {HT::dasher, Ability::Speed, "No helm themes exist for helm type: dasher. Returning empty string."},
    };
    for (const Miss& m : misses) {
        SCOPED_TRACE(m.logged);
        ExpectLogError expect(m.logged);
        EXPECT_EQ(HelmetThemes::GetHelmPowerName(m.helm, m.power), "");
    }
}

// Runs the real game as a child process, so this process loads no catalogue and the resetting
// fixture is not needed.
TEST(HelmetCatalogueStartUp, ABrokenHelmetCatalogueStopsTheGameWithItsReason) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("sidetrack_helmets_" + std::to_string(::getpid()));
    // A failed ASSERT below leaves the test before its final clean-up, so a folder from an earlier
    // run with the same id may still be there.
    fs::remove_all(root);
    fs::create_directories(root);
    // The cases overwrite catalogue files, so they work on a copy and the shipped data stays as it
    // is.
    fs::copy(Resources::DataDirectory(), root / "data", fs::copy_options::recursive);
    struct Case {
        const char* file;
        const char* text;
        const char* shown;
    };
    // One broken text per file. The first two are refusals that are logged, the third is a thrown
    // error; either kind has to end the game and show its reason.
    const Case cases[] = {
        {"Text/Helm", R"({"normal":"{}","bob":"{}"})", "bob is not a membor of HelmType!"},
        {"Text/HelmOrder", R"(["normal","normal"])", "normal has exist!"},
        {"Text/HelmetThemes", R"({"normal":"[\"{\\\"buttonBgColor\\\":\\\"1,2,3,999\\\"}\"]"})", "0 to 255"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path file = root / "data" / (std::string(c.file) + ".json");
        // Read before the file is overwritten, because the same text is put back at the end of the
        // loop.
        const auto shipped = FileIO::ReadAll(file.string());
        ASSERT_TRUE(shipped);
        // The stream is a temporary that closes at the end of this statement, so the text is fully
        // written before the game starts to read it.
        std::ofstream(file, std::ios::trunc) << c.text;
        // The quotes keep a path with spaces in one piece, and 2>&1 joins the error stream to the
        // output, so the reason is found whichever stream it is printed to.
        const auto [status, output] = game_test::RunGameBinary(
            "--headless --autoplay --seconds 5 --report - --assets '" + (root / "data").string() +
            "' --data-dir '" + (root / "profile").string() + "' 2>&1");
        // -1 is not zero either, so without this line it would pass the next check as if the game
        // had stopped for the right reason.
        ASSERT_NE(status, -1);
        EXPECT_NE(status, 0);
        EXPECT_NE(output.find(c.shown), std::string::npos) << output;
        // The run asks for a report, so a session that was played despite the fault would show up
        // as "runs" in the output.
        EXPECT_EQ(output.find("\"runs\""), std::string::npos) << "no session is played: " << output;
        // Puts the sound text back, so that only one file is broken per case. Otherwise the second
        // run could stop at the first case's fault and show the wrong reason.
        std::ofstream(file, std::ios::trunc) << *shipped;
    }
    fs::remove_all(root);
}
