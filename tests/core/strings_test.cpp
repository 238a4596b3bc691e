/*
 * Checks the text lookup from the bottom up: the scanner that splits "[KEY] text" entries, the
 * mapping between key names and enum values, loading and lookup against small files written per
 * test, and last the shipped English file. The loaded language and the data folder are state
 * shared by the whole process, so both fixtures switch the folder first and then reset the
 * strings, and on teardown reset again and put the old folder back. Load failures arrive as
 * exceptions whose exact wording the tests compare, while a lookup by unknown name quietly gives
 * empty text.
 */
#include "core/strings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/language_key.h"
#include "core/string_utility.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "tests/support/expect_log.h"

namespace {

// ---- Key-value scanner ----

struct ScanCase {
    const char* name;
    std::string text;
    int start;
    // Index to pass as the next start: the position of the next opening bracket, the text's size
    // after the last entry, or -1 when no entry was found.
    int result;
    // Empty when the scan finds no entry, which differs from an entry whose text is blank.
    std::optional<std::string> key;
    std::optional<std::string> value;
};

TEST(StringUtility, ScansEntriesAndStopsAtEscapedBrackets) {
    const std::string both = "[A] hello [B] world";
    const std::string multiLine = "  [ KEY ]\n  two\nlines \n";
    // In the first text the brackets open at 0 and 10 and the size is 19. Scanning from 0
    // therefore returns 10, scanning from 10 returns 19, and scanning from 12, already past the
    // last opening bracket, returns -1.
    const std::vector<ScanCase> cases = {
        {"first entry ends at next bracket", both, 0, 10, "A", "hello"},
        {"last entry runs to the end", both, 10, static_cast<int>(both.size()), "B", "world"},
        {"start inside an entry finds the next one", both, 1, static_cast<int>(both.size()), "B", "world"},
        {"start past the last bracket", both, 12, -1, std::nullopt, std::nullopt},
        {"negative start counts as zero", both, -5, 10, "A", "hello"},
        {"key and value are trimmed, value spans lines", multiLine, 0, static_cast<int>(multiLine.size()),
         "KEY", "two\nlines"},
        {"empty value", "[A][B] x", 0, 3, "A", ""},
        {"no brackets", "plain text", 0, -1, std::nullopt, std::nullopt},
        {"empty text", "", 0, -1, std::nullopt, std::nullopt},
        {"no closing bracket", "[A hello", 0, -1, std::nullopt, std::nullopt},
        {"escaped opening bracket", "\\[A] hello", 0, -1, std::nullopt, std::nullopt},
        {"escaped closing bracket", "[A\\] hello] x", 0, -1, std::nullopt, std::nullopt},
        {"escaped bracket in a value swallows the rest", "[A] one \\[two] [B] three", 0, 24, "A",
         "one \\[two] [B] three"},
    };
    for (const ScanCase& c : cases) {
        // Both outputs start with old content, so a failing scan passes only if it clears them
        // rather than leaving them untouched.
        std::optional<std::string> key = "stale";
        std::optional<std::string> value = "stale";
        EXPECT_EQ(StringUtility::GetNextKeyValuePair(c.text, c.start, key, value), c.result) << c.name;
        EXPECT_EQ(key, c.key) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }
}

// ---- Key names ----

TEST(LanguageKey, NamesRoundTripInAnyCaseAndAreUnique) {
    std::set<std::string_view> seen;
    // Starts at 0 to take in the null key, which the loops that build language files leave out.
    for (int i = 0; i < kLanguageKeyCount; ++i) {
        const auto key = static_cast<LanguageKey>(i);
        const std::string_view name = LanguageKeyName(key);
        ASSERT_FALSE(name.empty()) << i;
        EXPECT_TRUE(seen.insert(name).second) << name;
        EXPECT_EQ(ParseLanguageKey(name), key) << name;
        std::string lower(name);
        // std::tolower is undefined for negative values other than EOF, hence the detour through
        // unsigned char.
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(ParseLanguageKey(lower), key) << lower;
    }
    EXPECT_EQ(LanguageKeyName(LanguageKey::NULL_KEY), "NULL");
    EXPECT_EQ(ParseLanguageKey("Null"), LanguageKey::NULL_KEY);
    // The null key is spelled "NULL" in text; its enumerator's own name is not accepted.
    EXPECT_EQ(ParseLanguageKey("NULL_KEY"), std::nullopt);
    EXPECT_EQ(ParseLanguageKey(""), std::nullopt);
    // Parsing does not trim. Spaces around a key in a file are removed earlier, by the scanner.
    EXPECT_EQ(ParseLanguageKey(" FRONT_UI_TASKS"), std::nullopt);
    // One past the last key yields an empty name, whereas fetching the text for the same value
    // throws.
    EXPECT_EQ(LanguageKeyName(static_cast<LanguageKey>(kLanguageKeyCount)), "");
}

// ---- Loading ----

// A private data folder holding language files; restores the data folder and forgets the loaded language.
class StringsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previousDataDir_ = Resources::DataDirectory();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Test name and process id together keep tests that run in parallel from sharing a folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("sidetrack_strings_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "Text");
        Resources::SetDataDirectory(dir_.string());
        // Comes after the folder change, so that nothing loaded from the previous folder can
        // answer a lookup in the test.
        Strings::Reset();
    }
    void TearDown() override {
        Strings::Reset();
        Resources::SetDataDirectory(previousDataDir_);
        std::error_code ec;
        // The overload taking an error code does not throw on file system errors, so a failed
        // cleanup cannot fail the test.
        std::filesystem::remove_all(dir_, ec);
    }

    void WriteLanguage(const std::string& lang, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // any load. Writing the same language again replaces the file.
        std::ofstream(dir_ / "Text" / (lang + "_locale.txt"), std::ios::binary) << text;
    }

    // A complete file: every key but those in `skip`, text "text of <KEY>", then `extra`.
    static std::string FullFile(const std::set<LanguageKey>& skip = {}, const std::string& extra = "") {
        std::string text;
        // Key 0 is the null key; an entry for it would make every load fail.
        for (int i = 1; i < kLanguageKeyCount; ++i) {
            const auto key = static_cast<LanguageKey>(i);
            if (skip.count(key)) continue;
            const std::string name(LanguageKeyName(key));
            text += "[" + name + "]\ntext of " + name + "\n\n";
        }
        // Extra entries go last so that one repeating a key overrides the generated text.
        return text + extra;
    }

    // Turns the outcome into a string the tests can compare. An unexpected success shows up as "no
    // error", and any other exception type escapes and fails the test.
    static std::string LoadError(const std::string& lang) {
        try {
            Strings::Load(lang);
        } catch (const StringsLoadError& e) {
            return e.what();
        }
        return "no error";
    }

    std::string previousDataDir_;
    std::filesystem::path dir_;
};

TEST_F(StringsTest, LoadsEveryKeyAndLaterDuplicatesWin) {
    // The appended entry tests three things at once: a lower-case key matches, outer blanks are
    // trimmed, and the line break inside the value stays.
    WriteLanguage("fixture", FullFile({}, "[front_ui_tasks]  Quests\nfor today  \n"));
    Strings::SetLanguage("fixture");
    EXPECT_EQ(Strings::Language(), "fixture");
    EXPECT_EQ(Strings::Get(LanguageKey::FRONT_UI_TASKS), "Quests\nfor today");
    EXPECT_EQ(Strings::Get(LanguageKey::GAMEOVER_UI_PLAY), "text of GAMEOVER_UI_PLAY");
    // The highest key guards against a loop or table that ends one short.
    const auto last = static_cast<LanguageKey>(kLanguageKeyCount - 1);
    EXPECT_EQ(Strings::Get(last), "text of " + std::string(LanguageKeyName(last)));
    EXPECT_EQ(Strings::Get(LanguageKey::NULL_KEY), "");
    EXPECT_EQ(Strings::Values().size(), static_cast<size_t>(kLanguageKeyCount));
}

TEST_F(StringsTest, NullKeyInAnyLetterCaseFailsTheLoad) {
    // The last spelling is padded with spaces, so it is recognised only because the scanner trims
    // keys before they are parsed.
    for (const std::string spelling : {"NULL", "null", "Null", " nULl "}) {
        WriteLanguage("fixture", "[" + spelling + "] nothing\n" + FullFile());
        EXPECT_EQ(LoadError("fixture"), "Strings.Load: String set for NULL") << spelling;
    }
}

TEST_F(StringsTest, UnsetKeyFailsNamingTheFirstOneMissing) {
    WriteLanguage("fixture", FullFile({LanguageKey::TASK_POPUP_MULTIPLIER, LanguageKey::FRONT_UI_TASKS}));
    // Missing keys are reported in enum order, so the expected name is computed and survives a
    // reordering of the keys.
    const int first = std::min(static_cast<int>(LanguageKey::TASK_POPUP_MULTIPLIER),
                               static_cast<int>(LanguageKey::FRONT_UI_TASKS));
    EXPECT_EQ(LoadError("fixture"), "Strings.Load: String not set for " +
                                        std::string(LanguageKeyName(static_cast<LanguageKey>(first))));
    // The failed language stays recorded, with what was read.
    EXPECT_EQ(Strings::Language(), "fixture");
    EXPECT_EQ(Strings::Get(LanguageKey::GAMEOVER_UI_PLAY), "text of GAMEOVER_UI_PLAY");
    EXPECT_EQ(Strings::Get(LanguageKey::FRONT_UI_TASKS), "");
}

TEST_F(StringsTest, EscapedBracketInAValueHidesTheEntriesAfterIt) {
    // The escaped bracket stops the scan: POPUP_RATING_BIG_LABEL swallows the rest, which goes unread.
    WriteLanguage("fixture", "[POPUP_RATING_BIG_LABEL] Rate \\[us] now\n" +
                                 FullFile({LanguageKey::POPUP_RATING_BIG_LABEL}));
    // Which key is named first depends on enum order, so only the start of the message is
    // compared.
    const std::string error = LoadError("fixture");
    EXPECT_EQ(error.rfind("Strings.Load: String not set for ", 0), 0u) << error;
    // The backslash stays in the stored value, and the bracket after the line break shows that the
    // following entry was taken in as text.
    EXPECT_EQ(Strings::Get(LanguageKey::POPUP_RATING_BIG_LABEL).rfind("Rate \\[us] now\n[", 0), 0u);
}

TEST_F(StringsTest, UnknownKeyFailsTheLoadNamingIt) {
    // The file is otherwise complete, leaving the unknown key as the only reason to fail.
    WriteLanguage("fixture", FullFile({}, "[NO_SUCH_TEXT] hello\n"));
    const std::string error = LoadError("fixture");
    EXPECT_NE(error.find("NO_SUCH_TEXT"), std::string::npos) << error;
    EXPECT_EQ(error.rfind("Strings.Load: ", 0), 0u) << error;
}

TEST_F(StringsTest, MissingLanguageFileFailsNamingThePath) {
    LogCapture log;
    ExpectLogError expect("Text/klingon_locale");
    const std::string error = LoadError("klingon");
    EXPECT_NE(error.find("Text/klingon_locale"), std::string::npos) << error;
    // The language is recorded even when its file cannot be read.
    EXPECT_EQ(Strings::Language(), "klingon");
}

TEST_F(StringsTest, SettingTheSameLanguageTwiceLoadsOnce) {
    WriteLanguage("fixture", FullFile());
    WriteLanguage("other", FullFile({}, "[GAMEOVER_UI_PLAY] Go\n"));
    Strings::SetLanguage("fixture");
    WriteLanguage("fixture", "broken");  // would fail if it were read again
    EXPECT_NO_THROW(Strings::SetLanguage("fixture"));
    EXPECT_EQ(Strings::Get(LanguageKey::GAMEOVER_UI_PLAY), "text of GAMEOVER_UI_PLAY");
    // A different name does trigger a load, and the new texts replace the old ones.
    Strings::SetLanguage("other");
    EXPECT_EQ(Strings::Get(LanguageKey::GAMEOVER_UI_PLAY), "Go");
}

TEST_F(StringsTest, GetBeforeAnyLoadWarnsAndLoadsEnglish) {
    WriteLanguage("english", FullFile({}, "[SAVE_ME_POPUP_BUTTON_LABEL] Rescue\n"));
    LogCapture log;
    EXPECT_EQ(Strings::Get(LanguageKey::SAVE_ME_POPUP_BUTTON_LABEL), "Rescue");
    EXPECT_TRUE(log.Contains(
        "Strings not loaded. Loading default language. Tried to get string: SAVE_ME_POPUP_BUTTON_LABEL"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(Strings::Language(), "english");
    EXPECT_EQ(Strings::Get(LanguageKey::FRONT_UI_TASKS), "text of FRONT_UI_TASKS");
    // The second lookup finds English loaded and adds no further warning.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(StringsTest, GetByNameIgnoresCaseAndUnknownNamesGiveNothing) {
    WriteLanguage("fixture", FullFile());
    Strings::SetLanguage("fixture");
    EXPECT_EQ(Strings::Get("task_popup_multiplier"), "text of TASK_POPUP_MULTIPLIER");
    EXPECT_EQ(Strings::Get("Task_Popup_Multiplier"), Strings::Get(LanguageKey::TASK_POPUP_MULTIPLIER));
    EXPECT_EQ(Strings::Get(""), "");
    EXPECT_EQ(Strings::Get("NO_SUCH_TEXT"), "");
    EXPECT_EQ(Strings::Get("null"), "");
    EXPECT_TRUE(Strings::Exists("front_ui_tasks"));
    // The empty name counts as existing although it does not parse as a key. Since both it and an
    // unknown name give empty text, only this call tells them apart.
    EXPECT_TRUE(Strings::Exists(""));
    EXPECT_FALSE(Strings::Exists("NO_SUCH_TEXT"));
}

TEST_F(StringsTest, ValueOutsideTheEnumerationIsAnIndexError) {
    WriteLanguage("fixture", FullFile());
    Strings::SetLanguage("fixture");
    EXPECT_THROW((void)Strings::Get(static_cast<LanguageKey>(kLanguageKeyCount)), std::out_of_range);
    EXPECT_THROW((void)Strings::Get(static_cast<LanguageKey>(-1)), std::out_of_range);
}

// ---- The shipped English file ----

class EnglishLocale : public ::testing::Test {
  protected:
    void SetUp() override {
        previousDataDir_ = Resources::DataDirectory();
        Resources::SetDataDirectory(SIDETRACK_DATA_DIR);
        Strings::Reset();
    }
    void TearDown() override {
        Strings::Reset();
        Resources::SetDataDirectory(previousDataDir_);
    }
    std::string previousDataDir_;
};

TEST_F(EnglishLocale, DefinesEveryKeyExactlyOnce) {
    // Loading checks for unknown keys, NULL and missing keys; the scan below adds duplicates and blanks.
    ASSERT_NO_THROW(Strings::Load("english"));
    const std::optional<std::string> text = Resources::LoadText("Text/english_locale");
    // Must stop the test here, because the loop below dereferences the text.
    ASSERT_TRUE(text);
    std::set<LanguageKey> seen;
    std::optional<std::string> key;
    std::optional<std::string> value;
    int index = 0;
    // Each result is the next start. The loop ends when it reaches the text's size or when the
    // scan returns -1.
    while (index >= 0 && index < static_cast<int>(text->size())) {
        index = StringUtility::GetNextKeyValuePair(*text, index, key, value);
        if (index < 0) break;
        const auto parsed = ParseLanguageKey(*key);
        ASSERT_TRUE(parsed) << *key;
        // Parsing ignores case, so only this comparison catches a key written in lower case.
        EXPECT_EQ(LanguageKeyName(*parsed), *key) << "key not written in capitals";
        EXPECT_TRUE(seen.insert(*parsed).second) << "defined twice: " << *key;
        EXPECT_FALSE(value->empty()) << "blank text: " << *key;
        // A backslash before a bracket would hide all later entries, and any backslash would
        // remain in the text.
        EXPECT_EQ(value->find('\\'), std::string::npos) << "backslash in " << *key;
    }
    // Every key except the null key.
    EXPECT_EQ(seen.size(), static_cast<size_t>(kLanguageKeyCount - 1));
}

TEST_F(EnglishLocale, FormattedTextsCarryTheirPlaceholders) {
    Strings::SetLanguage("english");
    struct Expect {
        LanguageKey key;
        std::vector<std::string> placeholders;
    };
    // The entry "{0" has no closing brace on purpose of the match: it accepts "{0}" as well as a
    // placeholder with a format, such as "{0:N0}".
    const std::vector<Expect> expects = {
        {LanguageKey::CELEBRATION_POPUP_COINS_AMOUNT, {"{0}"}},
        {LanguageKey::CELEBRATION_POPUP_KEY_AMOUNT, {"{0}"}},
        {LanguageKey::CELEBRATION_POPUP_KEYS_AMOUNT, {"{0}"}},
        {LanguageKey::CELEBRATION_POPUP_CHARACTER_UNLOCK, {"{0}"}},
        {LanguageKey::CELEBRATION_POPUP_BOARD_UNLOCK, {"{0}"}},
        {LanguageKey::CELEBRATION_POPUP_YOU_UNLOCKED_TROPHY, {"{0}"}},
        {LanguageKey::CELEBRATION_POPUP_COLLECT_MORE_TOKENS, {"{0}", "{1}"}},
        {LanguageKey::PURCHASE_COINS_ONE_NO_INTERNET, {"{0}"}},
        {LanguageKey::PURCHASE_COINS_MULTIPLE_NO_INTERNET, {"{0}"}},
        {LanguageKey::PURCHASE_KEYS_ONE_NO_INTERNET, {"{0}"}},
        {LanguageKey::PURCHASE_KEYS_MULTIPLE_NO_INTERNET, {"{0}"}},
        {LanguageKey::COIN_BUTTON_HELPER_NUMBER_OF_COINS, {"{0}"}},
        {LanguageKey::COIN_BUTTON_HELPER_NUMBER_OF_KEYS, {"{0}"}},
        {LanguageKey::TASK_POPUP_PROGRESS_DONE, {"{0"}},
        {LanguageKey::TASK_DESC_EARN_COIN, {"{0}"}},
        {LanguageKey::TASK_SHORT_SCORE_SINGLE_RUN, {"{0}"}},
    };
    for (const Expect& e : expects)
        for (const std::string& p : e.placeholders)
            EXPECT_NE(Strings::Get(e.key).find(p), std::string::npos)
                << LanguageKeyName(e.key) << " lacks " << p;
}

}  // namespace

namespace {

TEST_F(EnglishLocale, FormatFillsTheFirstPlaceholderAndLeavesOtherTextsAlone) {
    Strings::SetLanguage("english");
    const std::string filled = Strings::Format(LanguageKey::SLIDEIN_NEW_MULTIPLIER, "7");
    EXPECT_EQ(filled.find("{0}"), std::string::npos);
    EXPECT_NE(filled.find('7'), std::string::npos);
    // A text without a placeholder comes back unchanged and the argument is dropped.
    EXPECT_EQ(Strings::Format(LanguageKey::NOT_ENOUGH_COINS, "7"),
              Strings::Get(LanguageKey::NOT_ENOUGH_COINS));
}

}  // namespace
