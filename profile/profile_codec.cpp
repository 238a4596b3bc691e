/*
 * Turns a player's profile into a byte payload and back. A single table pairs each stored key with
 * a profile field and a small encoding struct; saving walks it with a writer that collects key and
 * text pairs, loading walks it with a reader that looks each key up and hands the text, or null,
 * to the encoding. Most encodings replace missing or unreadable text with a default, while an
 * unknown enum name makes the load fail. The upgrade amounts and tiers lie outside the table,
 * after the text dictionary, so both directions must handle the sections in the same order.
 */
#include "profile/profile_codec.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "catalogues/prop_type_names.h"
#include "profile/binary_reader.h"
#include "profile/binary_writer.h"
#include "profile/file_util.h"
#include "profile/globals.h"
#include "profile/player_info_key.h"
#include "profile/value_text.h"

using Key = PlayerInfoKey;
using Tamsk::Common::FileUtil;
using CharacterType = Characters::CharacterType;

namespace {
// What loading takes some values from besides the stored texts.
struct DecodeContext {
    // Both clocks are read once per load, so dates that fall back to the same clock in one profile
    // get exactly the same instant.
    DateTime utc;
    DateTime now;
    size_t characterCount = 0;
};

// One stored value as loading sees it: its key and its text, null when the key is missing.
struct Stored {
    Key key;
    // Null and empty mean different things to some encodings: Text keeps a stored empty string but
    // replaces a missing key, and TaskProgress turns an empty text into an empty list but a
    // missing key into no list.
    const std::string* text;
    const DecodeContext& context;
    [[nodiscard]] std::string_view TextOrEmpty() const {
        // For encodings that treat a missing key and an empty text alike, which spares them the
        // null check.
        return text ? std::string_view(*text) : std::string_view();
    }
};

// ---- encodings of single values ----
// Each one writes a field's text and reads it back: Write(field) gives the text, or nothing when the
// value is not stored in the profile's present state; Read(stored, field) takes the stored text, or the
// key's absent value, into the field.

struct Int {
    int absent = 0;
    int (*fix)(int) = nullptr;  // what loading makes of an out-of-range value
    [[nodiscard]] std::string Write(int v) const { return std::to_string(v); }
    void Read(const Stored& s, int& field) const {
        // A missing key and text that does not parse both end as the absent value, and the fix
        // then runs on that as well. With Int{5, KeysFromStored}, no key gives 5, a stored 3 gives
        // 3 and a stored -2 gives 0.
        const int v = s.text ? ValueText::ParseInt(*s.text).value_or(absent) : absent;
        field = fix ? fix(v) : v;
    }
};

struct Long {
    [[nodiscard]] std::string Write(int64_t v) const { return std::to_string(v); }
    void Read(const Stored& s, int64_t& field) const {
        // Missing or unparsable text gives 0; a negative number that parses is kept as it is.
        field = s.text ? ValueText::ParseLong(*s.text).value_or(0) : 0;
    }
};

struct Bool {
    bool absent = false;
    [[nodiscard]] std::string Write(bool v) const { return ValueText::BoolText(v); }
    void Read(const Stored& s, bool& field) const {
        // Text that cannot be parsed counts as missing, so a field declared with Bool{true} stays
        // true unless a readable false is stored.
        field = s.text ? ValueText::ParseBool(*s.text).value_or(absent) : absent;
    }
};

struct Text {
    // Held as a view, so it must refer to characters that outlive the encoding; the table passes
    // string literals. It replaces only a missing key: with Text{"CN"}, a stored empty country
    // stays empty.
    std::string_view absent;
    [[nodiscard]] std::string Write(const std::string& v) const { return v; }
    void Read(const Stored& s, std::string& field) const { field = s.text ? *s.text : std::string(absent); }
};

// A date-time whose absent value is a fixed time or taken from the clock when the profile loads.
struct Date {
    // The choices based on UtcNow use the UTC clock of the load, LocalNow uses the other clock
    // value in the context, and Min ignores both.
    enum class Absent { Min, UtcNow, UtcNowPlusDay, UtcNowPlusHour, LocalNow };
    Absent absent = Absent::Min;
    [[nodiscard]] std::string Write(DateTime v) const { return v.ToString(); }
    void Read(const Stored& s, DateTime& field) const {
        const DateTime fallback = Fallback(s.context);
        // Three cases share the fallback: no key, an empty text, and a text that DateTime::Parse
        // rejects. A damaged date therefore never stops a load.
        field = !s.text || s.text->empty() ? fallback : DateTime::Parse(*s.text).value_or(fallback);
    }
    [[nodiscard]] DateTime Fallback(const DecodeContext& c) const {
        switch (absent) {
            case Absent::UtcNow:
                return c.utc;
            case Absent::UtcNowPlusDay:
                return c.utc.AddSeconds(24 * 3600.0);
            case Absent::UtcNowPlusHour:
                return c.utc.AddSeconds(3600.0);
            case Absent::LocalNow:
                return c.now;
            case Absent::Min:
                break;
        }
        // Reached by Min through the break, and it also gives the function a result for a value
        // outside the enum.
        return DateTime::MinValue();
    }
};

// A date-time stored as its tick count.
struct Ticks {
    [[nodiscard]] std::string Write(DateTime v) const { return std::to_string(v.ticks()); }
    void Read(const Stored& s, DateTime& field) const {
        // Unlike Date, this never turns to the clock: missing or unparsable text becomes tick 0.
        field = DateTime::FromTicks(s.text ? ValueText::ParseLong(*s.text).value_or(0) : 0);
    }
};

// A member name, strict on reading.
template <typename E>
struct Name {
    E absent;
    [[nodiscard]] std::string Write(E v) const { return std::string(EnumName(v)); }
    void Read(const Stored& s, E& field) const {
        // Only a missing key gets the absent member. Text that is present has to name a member,
        // otherwise the code below throws.
        if (!s.text) {
            field = absent;
            return;
        }
        const auto v = ParseEnum<E>(*s.text);
        // The exception passes through the reader and Decode uncaught, so one unknown name stops
        // the whole load instead of quietly changing the player's choice. At most 32 characters of
        // the stored text are quoted, which bounds the message however long the text is.
        if (!v)
            throw PayloadError("'" + s.text->substr(0, 32) + "' is not a member for " +
                               std::string(EnumName(s.key)));
        field = *v;
    }
};

// Missing and empty text both give no list, leaving the caller to decide what that means:
// FixedLengthList falls back to zeros, TaskProgress to an empty list.
std::optional<std::vector<int>> ReadIntList(const Stored& s) {
    if (!s.text || s.text->empty()) return std::nullopt;
    return Globals::convertAllStringToInt(*s.text);
}

// A list whose length the profile decides (one per character, one per achievement): the stored numbers
// fill it from the front, the rest is 0, and a longer stored list is cut.
struct FixedLengthList {
    [[nodiscard]] std::string Write(const std::vector<int>& v) const {
        return Globals::convertAllIntToString(v);
    }
    void Read(const Stored& s, std::vector<int>& field) const {
        const std::optional<std::vector<int>> stored = ReadIntList(s);
        // The field keeps the length it came with, and zeroing it first keeps old values out of
        // the part that the stored list does not reach. For a field of 4, stored 7 and 8 give 7,
        // 8, 0, 0, while six stored numbers lose their last two; the minimum below keeps the copy
        // inside both lists.
        std::fill(field.begin(), field.end(), 0);
        if (stored) std::copy_n(stored->begin(), std::min(stored->size(), field.size()), field.begin());
    }
};

// The current mission set's progress: stored only while there is a set, absent when the key is.
struct TaskProgress {
    // Used only by Write. When reading, the presence of the key alone decides whether there is
    // progress.
    bool hasSet = false;
    [[nodiscard]] std::optional<std::string> Write(const std::optional<std::vector<int>>& v) const {
        if (!hasSet) return std::nullopt;
        // A set without recorded progress still writes its key, with the text of an empty list, so
        // that key presence keeps marking an active set.
        return Globals::convertAllIntToString(v.value_or(std::vector<int>{}));
    }
    void Read(const Stored& s, std::optional<std::vector<int>>& field) const {
        if (!s.text) {
            field.reset();
            return;
        }
        std::vector<int> progress = ReadIntList(s).value_or(std::vector<int>{});
        // Only the upper length is limited; a shorter list is not padded, unlike in
        // FixedLengthList. Negative steps are then raised to 0, so 3, -1, 2 loads as 3, 0, 2.
        if (progress.size() > ProfileCodec::kMaxTaskProgress) progress.resize(ProfileCodec::kMaxTaskProgress);
        for (int& p : progress) p = std::max(p, 0);
        field = std::move(progress);
    }
};

// Flags per enum member. The enum type selects the Globals conversion, so helmets and characters
// share this encoding, and loading replaces the whole map instead of merging into it.
template <typename E>
struct FlagMap {
    [[nodiscard]] std::string Write(const std::map<E, bool>& v) const {
        return Globals::convertEnumBoolDictionaryToString(v);
    }
    void Read(const Stored& s, std::map<E, bool>& field) const {
        field = Globals::convertStringToEnumBoolDictionary<E>(s.TextOrEmpty());
    }
};

// A list of numbers per character, used for both the unlocked and the seen themes. Loading
// replaces the whole map.
struct ListMap {
    [[nodiscard]] std::string Write(const std::map<CharacterType, std::vector<int>>& v) const {
        return Globals::convertEnumIntArrayDictionaryToString(v);
    }
    void Read(const Stored& s, std::map<CharacterType, std::vector<int>>& field) const {
        field = Globals::convertStringToEnumIntArrayDictionary<CharacterType>(s.TextOrEmpty());
    }
};

struct SelectedThemes {
    [[nodiscard]] std::string Write(const std::map<CharacterType, int>& v) const {
        return Globals::convertEnumIntDictionaryToString(v);
    }
    void Read(const Stored& s, std::map<CharacterType, int>& field) const {
        field = Globals::convertStringToEnumIntDictionary<CharacterType>(s.TextOrEmpty());
        // A selected theme is an index from 1; 0 is stored as absence and anything below cannot be chosen.
        std::erase_if(field, [](const auto& e) { return e.second <= 0; });
    }
};

struct TextMap {
    [[nodiscard]] std::string Write(const std::map<std::string, std::string>& v) const {
        return Globals::convertStringStringDictionaryToString(v);
    }
    void Read(const Stored& s, std::map<std::string, std::string>& field) const {
        field = Globals::convertStringToStringStringDictionary(s.TextOrEmpty());
    }
};

struct Rewards {
    [[nodiscard]] std::string Write(const std::vector<CelebrationReward>& v) const {
        std::string out;
        for (size_t i = 0; i < v.size(); ++i) {
            // The separator goes between rewards only, so one reward has none and an empty list
            // gives an empty text. Read cuts at each semicolon, so a reward's own text has to be
            // free of that character to come back whole.
            if (i) out += ';';
            out += v[i].ToString();
        }
        return out;
    }
    void Read(const Stored& s, std::vector<CelebrationReward>& field) const {
        // Cleared before the early return, so a missing key leaves an empty list and not whatever
        // the field held before.
        field.clear();
        if (!s.text || s.text->empty()) return;
        for (std::string_view piece : ValueText::Split(*s.text, ';')) {
            // Empty pieces, as from a doubled or trailing semicolon, do not become rewards with
            // default contents.
            if (piece.empty()) continue;
            CelebrationReward reward;
            reward.PopulateFromString(piece);
            field.push_back(reward);
        }
    }
};

struct TopRuns {
    [[nodiscard]] std::string Write(const TopRunListAdapter& v) const { return v.ToString(); }
    // The adapter is filled in place, and a missing key reaches it as empty text. Its key is
    // written even for an empty list, which is where OwnRuns differs.
    void Read(const Stored& s, TopRunListAdapter& field) const { field.PopulateFromString(s.TextOrEmpty()); }
};

// The player's own best runs, in the top-run list's form. Written only when there is one, so that a
// profile without any keeps the bytes it has always had.
struct OwnRuns {
    [[nodiscard]] std::optional<std::string> Write(const TopRunListAdapter& v) const {
        // Returning nothing makes the writer leave the key out; on the next load the missing key
        // comes in as empty text.
        if (v.list.empty()) return std::nullopt;
        return v.ToString();
    }
    void Read(const Stored& s, TopRunListAdapter& field) const { field.PopulateFromString(s.TextOrEmpty()); }
};

struct StatisticsText {
    [[nodiscard]] std::string Write(const Statistics& v) const { return v.ToString(); }
    // Missing and empty text go through the same parse, so Statistics itself decides what an empty
    // record looks like.
    void Read(const Stored& s, Statistics& field) const { field = Statistics::Parse(s.TextOrEmpty()); }
};

struct HelmetThemesText {
    [[nodiscard]] std::string Write(const HelmetUserData& v) const { return v.UserDataToString(); }
    void Read(const Stored& s, HelmetUserData& field) const { field = HelmetUserData(s.TextOrEmpty()); }
};

struct CollectCoinsText {
    [[nodiscard]] std::string Write(const CollectCoinsDummyData& v) const { return v.ToSerializedString(); }
    // Replaces the whole object with one built from the text, so no earlier state of the field
    // survives a load.
    void Read(const Stored& s, CollectCoinsDummyData& field) const {
        field = CollectCoinsDummyData(s.TextOrEmpty());
    }
};

// An index into the character catalogue: one the catalogue does not have would index past the symbol
// counts, so it loads as the first character.
struct CharacterIndex {
    [[nodiscard]] std::string Write(int v) const { return std::to_string(v); }
    void Read(const Stored& s, int& field) const {
        Int{}.Read(s, field);
        // The valid range is 0 up to characterCount - 1. With 12 characters, 11 is kept while 12
        // and -1 become 0. The negative test comes before the cast to an unsigned type, so the
        // comparison sees only real indexes.
        if (field < 0 || static_cast<size_t>(field) >= s.context.characterCount) field = 0;
    }
};

// A key that earlier versions wrote as a boolean list: still checked when present, never kept.
struct RetiredBoolList {
    void Read(const Stored& s) const {
        // The converted list is discarded; the call is made only for the conversion's own check of
        // the text. There is no Write because the writer's Retired never asks for one.
        if (s.text && !s.text->empty()) (void)Globals::convertAllStringToBool(*s.text);
    }
};

int NotNegative(int v) {
    return std::max(v, 0);
}
int NoSetBelowNone(int v) {
    // -1 is the one value for no current set, and the table tests for a set with >= 0. A stored -7
    // becomes -1, while 0 and above pass through.
    return std::max(v, -1);
}
// Fewer than one key is none at all.
int KeysFromStored(int v) {
    return v < 1 ? 0 : v;
}

// ---- the key table ----
// Every stored value in stored order: its key, its field and its encoding with the value loading takes
// when the key is missing. Saving and loading both walk this one list, so no value can be written
// without being read back; `Data` is const when saving.
template <typename Io, typename Data>
void KeyTable(Io& io, Data& d) {
    using DateAbsent = Date::Absent;
    // The table order is the order in which entries are written. Loading finds entries by key, so
    // their order in the payload does not matter, but the order of these calls does where an
    // encoding takes its default from another field. The value passes through Int as a plain
    // number, with no masking applied here.
    io.Field(Key::AmountOfCoins, d._xoredAmountOfCoins, Int{0, NotNegative});
    io.Field(Key::HighestScore, d._highestScore, Int{});
    io.Field(Key::DailyWord, d._dailyWord, Text{});
    io.Field(Key::DailyWordUnlockMask, d._dailyWordUnlockedMask, Int{});
    io.Field(Key::DailyWordExpireTime, d._dailyWordExpireTime, Date{DateAbsent::UtcNow});
    io.Field(Key::DailyWordPayedOut, d._dailyWordPayedOut, Bool{});
    io.Field(Key::DailyLandingPayedOut, d._dailyLandingPayedOut, Bool{});
    // Checked against the character count given to Decode, not against anything stored in the
    // profile.
    io.Field(Key::CurrentCharacter, d._currentCharacter, CharacterIndex{});
    io.Field(Key::CurrentMissionSet, d._currentTaskSet, Int{-1, NoSetBelowNone});
    io.Field(Key::AmountOfMysteryBoxesOpened, d._amountOfChestesOpened, Int{});
    io.Field(Key::AmountOfSuperMysteryBoxesOpened, d._amountOfSuperChestesOpened, Int{});
    io.Field(Key::HasFirstMBKey, d._hasReceivedFirstMBKey, Bool{});
    io.Field(Key::HasFirstSMBKey, d._hasReceivedFirstSMBKey, Bool{});
    io.Field(Key::TutorialCompleted, d._tutorialCompleted, Bool{});
    io.Field(Key::PendingTopRunList, d.topRunData._pendingTopRun, TopRuns{});
    io.Field(Key::TopRunWeekString, d.topRunData.weekstring, Text{});
    io.Field(Key::DoubleCoins, d._hasDoubleCoins, Bool{});
    io.Field(Key::PendingTopRunBronzeMedal, d.topRunData.hasBronzeMedal, Int{});
    io.Field(Key::PendingTopRunGoldMedal, d.topRunData.hasGoldMedal, Int{});
    io.Field(Key::PendingTopRunSliverMedal, d.topRunData.hasSliverMedal, Int{});
    io.Field(Key::NumberOfRunsSinceLastGuideline, d._numberOfRunsSinceLastGuideline, Int{});
    io.Field(Key::HasShownHelmetPopup, d._hasShownHelmetPopup, Bool{});
    io.Field(Key::WeeklyHighestScore, d._weeklyHighestScore, Int{});
    io.Field(Key::HasShownHelmetCustomizationPopup, d._hasShownHelmetCustmoizationPopup, Bool{});
    io.Field(Key::HasShownTurboHeadstartIntroductionPopup, d._hasShownTurboHeadstartIntroductionPopup,
             Bool{});
    io.Field(Key::ShouldShowHelmetPopup, d._shouldShowHelmetPopup, Bool{});
    io.Field(Key::ShouldShowDuelsBreadcrumb, d._shouldShowDuelsBreadcrumb, Bool{});
    io.Field(Key::HasShownMission1Popup, d._hasShownTask1Popup, Bool{});
    io.Field(Key::ShouldShowMission1Popup, d._shouldShowTask1Popup, Bool{});
    io.Field(Key::ShouldShownPlayerMenuPopup, d._shouldShownPlayerMenuPopup, Bool{});
    io.Field(Key::HasShownPlayerMenuPopup, d._hasShownPlayerMenuPopup, Bool{});
    io.Field(Key::HasShownMission2Popup, d._hasShownTask2Popup, Bool{});
    io.Field(Key::ShouldShowMission2Popup, d._shouldShowTask2Popup, Bool{});
    io.Field(Key::HasShownKeysPopup, d._hasShownKeysPopup, Bool{});
    io.Field(Key::Country, d.topRunData.country, Text{"CN"});
    // The condition counts when saving: with _currentTaskSet at -1 the key is left out, and the
    // next load then gives no progress at all.
    io.Field(Key::CurrentMissionSetProgress, d._currentTaskProgress, TaskProgress{d._currentTaskSet >= 0});
    io.Field(Key::CollectedCharacterTokens, d._collectedCharacterTokens, FixedLengthList{});
    io.Field(Key::AchievementProgress, d._achievementProgress, FixedLengthList{});
    io.Field(Key::DailyWordInRow, d._dailyWordInRow, Int{});
    io.Field(Key::DailyLandingInRow, d._dailyLandingInRow, Int{0, NotNegative});
    io.Field(Key::DailyWordLastPayoutDayOfYear, d._dailyWordLastPayoutDayOfYear, Int{});
    io.Field(Key::DailyLandingLastPayoutDayOfYear, d._dailyLandingLastPayoutDayOfYear, Int{});
    io.Field(Key::MissionCompletedSum, d._taskCompletedSum, Int{});
    io.Field(Key::HasHelmetsBeenSeen, d._hasHelmetBeenSeen, FlagMap<Helmets_HelmType>{});
    io.Field(Key::UnlockedHelmetTypes, d._helmetUnlockStatus, FlagMap<Helmets_HelmType>{});
    // Strict encoding: a stored helmet name that is not in the enum fails the load, while a
    // missing key gives normal.
    io.Field(Key::CurrentHelmet, d._currentHelmet, Name<Helmets_HelmType>{Helmets_HelmType::normal});
    io.Field(Key::PreviousHelmet, d._previousHelmet, Name<Helmets_HelmType>{Helmets_HelmType::normal});
    io.Field(Key::BreadCrumbsShownOnFrontPage, d._numberOfBreadCrumbsShownOnFrontPage, Int{});
    io.Field(Key::UnreportedGames, d._unreportedGames, Int{});
    io.Field(Key::UnreportedGamesTimestamp, d._unreportedGamesTimestamp, Ticks{});
    io.Field(Key::HistoryOfInapp, d._inappHistory, TextMap{});
    io.Field(Key::HasCharacterBeenSeen, d._hasCharacterBeenSeen, FlagMap<CharacterType>{});
    io.Field(Key::NeverAskForRating, d._neverAskForRating, Bool{});
    io.Field(Key::LastVersionRated, d._lastVersionRated, Text{});
    // A profile without this key starts with 5 keys, whereas a stored 0 stays 0.
    io.Field(Key::AmountOfKeys, d._xoredAmountOfKeys, Int{5, KeysFromStored});
    io.Field(Key::LastPlayDate, d._lastPlayDate, Text{});
    io.Field(Key::CharacterThemesUnlocked, d._characterThemesUnlocked, ListMap{});
    io.Field(Key::CharacterLastSelectedThemes, d._lastSelectedThemes, SelectedThemes{});
    io.Field(Key::CharacterThemesSeen, d._characterThemesSeen, ListMap{});
    io.Field(Key::PendingRewards, d._pendingRewards, Rewards{});
    // True when missing, unlike most flags here, so a profile without the key has notifications
    // on. The fresh install flag below works the same way.
    io.Field(Key::RemoteNotificationsEnabled, d._remoteNotificationsEnabled, Bool{true});
    io.Field(Key::IsFreshInstall, d._isFreshInstall, Bool{true});
    io.Field(Key::LastEventID, d._lastEventID, Long{});
    io.Field(Key::LastEventItemID, d._lastEventItemID, Text{});
    io.Field(Key::LastTimeAnEventHasBeenTried, d._lastTimeAnEventHasBeenTried, Long{});
    io.Field(Key::LastTimeAnEventWasStarted, d._lastTimeAnEventWasStarted, Long{});
    io.Field(Key::LastTimeEventPopupHasBeenForcedShown, d._lastTimeEventPopupHasBeenForcedShown, Long{});
    // A missing expiry lands 86400 seconds after the load, so the daily period starts then instead
    // of being over already; the hourly one below uses 3600.
    io.Field(Key::DailyInterstitialExpireTime, d._dailyInterstitialExpireTime,
             Date{DateAbsent::UtcNowPlusDay});
    io.Field(Key::LastTimeInterstitialWasSeen, d._lastTimeInterstitialWasSeen, Date{});
    io.Field(Key::LastTimeInterstitialProviderHasChanged, d._lastTimeInterstitialProviderHasChanged, Date{});
    io.Field(Key::HourlyInterstitialExpireTime, d._hourlyInterstitialExpireTime,
             Date{DateAbsent::UtcNowPlusHour});
    io.Field(Key::NumberOfInterstitialsPerDay, d._numberOfInterstitialsPerDay, Int{});
    io.Field(Key::NumberOfInterstitialsPerHour, d._numberOfInterstitialsPerHour, Int{});
    io.Field(Key::InterstitialProviderListVersion, d._interstitialProviderListVersion, Int{});
    // Loaded after TutorialCompleted, whose value it takes when missing.
    io.Field(Key::IsSaveMePopupEnabled, d._isSaveMePopupEnabled, Bool{d._tutorialCompleted});
    io.Field(Key::NumberOfRuns, d._numberOfRuns, Int{});
    io.Field(Key::LastCharacterSentToServer, d._lastCharacterSentToServer, Int{});
    io.Field(Key::LastCharacterThemeSentToServer, d._lastCharacterThemeSentToServer, Int{});
    io.Field(Key::LastTimeAVideoForKeysWasSeen, d._lastTimeAVideoForKeysWasSeen, Date{});
    io.Field(Key::LastTimeAppWasUpdatedOrInstalled, d._lastTimeAppWasUpdatedOrInstalled,
             Date{DateAbsent::LocalNow});
    io.Field(Key::FirstInstallDate, d._firstInstallDate, Date{});
    io.Field(Key::Stats, d._stats, StatisticsText{});
    io.Field(Key::HelmetCustomizationData, d._helmetCustomizationData, HelmetThemesText{});
    io.Field(Key::CollectCoinsDummyData, d._collectCoinsDummyData, CollectCoinsText{});
    io.Field(Key::PlayerName, d.topRunData.playerName, Text{});
    io.Field(Key::AmountOfMiniMysteryBoxesOpened, d._amountOfMiniChestesOpened, Int{});
    io.Field(Key::OwnBestRunList, d.topRunData.bestRuns, OwnRuns{});
    // Read when present but never written, so the key disappears from the payload at the next
    // save.
    io.Retired(Key::UnlockedTrophies, RetiredBoolList{});
}

// Saving: the key dictionary's entries in table order.
class Writer {
  public:
    // A vector keeps the table order, which a map sorted by key would lose. Nothing merges
    // duplicates, so a key listed twice in the table would be stored twice.
    std::vector<std::pair<Key, std::string>> entries;
    template <typename T, typename Codec>
    void Field(Key key, const T& field, const Codec& codec) {
        // Chosen at compile time from what the encoding's Write returns: an optional may leave its
        // key out, a plain string is always stored, even when empty. The unused branch must not be
        // compiled, because a plain string cannot be tested or dereferenced like an optional.
        if constexpr (std::is_same_v<decltype(codec.Write(field)), std::optional<std::string>>) {
            if (std::optional<std::string> text = codec.Write(field))
                entries.emplace_back(key, std::move(*text));
        } else {
            entries.emplace_back(key, codec.Write(field));
        }
    }
    // Does nothing, but has to exist so that the shared table compiles for saving too.
    template <typename Codec>
    void Retired(Key, const Codec&) {}
};

// Loading: every field from its stored text or its absent value, in table order.
class Reader {
  public:
    // Takes the dictionary by value and moves it in, so the reader owns the texts that every
    // lookup points to.
    Reader(std::map<Key, std::string> dict, DecodeContext context)
        : dict_(std::move(dict)), context_(std::move(context)) {}
    template <typename T, typename Codec>
    void Field(Key key, T& field, const Codec& codec) const {
        // Read is called even when the key is missing; that call is what puts the absent value
        // into the field.
        codec.Read(Find(key), field);
    }
    template <typename Codec>
    void Retired(Key key, const Codec& codec) const {
        codec.Read(Find(key));
    }

  private:
    [[nodiscard]] Stored Find(Key key) const {
        const auto it = dict_.find(key);
        // The result points into dict_ and refers to context_, so it is valid only while this
        // reader exists. Each one is used up within a single Field or Retired call.
        return Stored{key, it == dict_.end() ? nullptr : &it->second, context_};
    }
    // Entries whose key the table does not list are never looked up. They do not reach the profile
    // and so are not written back by a later save.
    std::map<Key, std::string> dict_;
    DecodeContext context_;
};
}  // namespace

std::string ProfileCodec::Encode(const ProfileData& d) {
    Writer w;
    // The profile is const here, which makes the table's Data type const as well, so saving cannot
    // alter a field.
    KeyTable(w, d);

    BinaryWriter out;
    // The sections carry no names in these calls, so their order is the format: version, text
    // dictionary, upgrade amounts, upgrade tiers. A section added or moved here needs the same
    // change in Decode.
    out.WriteInt32(kVersion);
    FileUtil::WriteEnumStringDictionary(out, w.entries);
    FileUtil::WriteEnumIntDictionary(out, d._upgradeAmounts);
    FileUtil::WriteEnumIntDictionary(out, d._upgradeTiers);
    return out.bytes();
}

ProfileData ProfileCodec::Decode(std::string_view payload, size_t characterCount) {
    // Reading is sequential, so the version has to be consumed for the dictionary to start at the
    // right place. Its value does not influence the load.
    BinaryReader in(payload);
    (void)in.ReadInt32();  // version
    const Reader r(FileUtil::ReadEnumStringDictionary<Key>(in),
                   DecodeContext{DateTime::UtcNow(), DateTime::Now(), characterCount});
    // Must come before the table walk, because FixedLengthList fills lists at their existing
    // length and would keep nothing in an empty one. The profile is local, so an exception further
    // down leaves the caller with no half-loaded result.
    ProfileData d = ProfileData::New(characterCount);
    KeyTable(r, d);

    // Stored amounts are laid over the ones the new profile starts with, so a type that is not
    // stored keeps its starting amount. This loop has to run before the next, since both read from
    // the same stream.
    for (const auto& [type, amount] : FileUtil::ReadEnumIntDictionary<PropType>(in))
        d._upgradeAmounts[type] = amount;
    // A tier below 0 is raised to 0, so a stored -2 loads as 0 and a stored 3 stays 3. Types
    // without a stored tier keep the new profile's value.
    for (const auto& [type, tier] : FileUtil::ReadEnumIntDictionary<PropType>(in))
        d._upgradeTiers[type] = std::max(tier, 0);
    return d;
}
