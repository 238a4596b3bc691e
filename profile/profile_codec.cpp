#include "profile/profile_codec.h"

#include <algorithm>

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
class Writer {
  public:
    std::vector<std::pair<Key, std::string>> entries;
    void Text(Key k, std::string v) { entries.emplace_back(k, std::move(v)); }
    void Int(Key k, int64_t v) { Text(k, std::to_string(v)); }
    void Bool(Key k, bool v) { Text(k, ValueText::BoolText(v)); }
    void Date(Key k, DateTime v) { Text(k, v.ToString()); }
};

class Reader {
  public:
    explicit Reader(std::map<Key, std::string> d) : dict(std::move(d)) {}
    std::map<Key, std::string> dict;
    const std::string* Find(Key k) const {
        auto it = dict.find(k);
        return it == dict.end() ? nullptr : &it->second;
    }
    int Int(Key k, int fallback) const {
        const std::string* s = Find(k);
        return s ? ValueText::ParseInt(*s).value_or(fallback) : fallback;
    }
    int64_t Long(Key k, int64_t fallback) const {
        const std::string* s = Find(k);
        return s ? ValueText::ParseLong(*s).value_or(fallback) : fallback;
    }
    bool Bool(Key k, bool fallback) const {
        const std::string* s = Find(k);
        return s ? ValueText::ParseBool(*s).value_or(fallback) : fallback;
    }
    std::string Text(Key k, std::string fallback = {}) const {
        const std::string* s = Find(k);
        return s ? *s : fallback;
    }
    DateTime Date(Key k, DateTime fallback) const {
        const std::string* s = Find(k);
        if (!s || s->empty()) return fallback;
        return DateTime::Parse(*s).value_or(fallback);
    }
    std::optional<std::vector<int>> IntList(Key k) const {
        const std::string* s = Find(k);
        if (!s || s->empty()) return std::nullopt;
        return Globals::convertAllStringToInt(*s);
    }
    template <typename E>
    E Enum(Key k, E fallback) const {
        const std::string* s = Find(k);
        if (!s) return fallback;
        const auto v = ParseEnum<E>(*s);
        if (!v)
            throw PayloadError("'" + s->substr(0, 32) + "' is not a member for " + std::string(EnumName(k)));
        return *v;
    }
};

// Copies the stored list into an array of fixed length: zeros first, then the overlap.
void Merge(std::vector<int>& into, const std::optional<std::vector<int>>& stored) {
    std::fill(into.begin(), into.end(), 0);
    if (!stored) return;
    std::copy_n(stored->begin(), std::min(stored->size(), into.size()), into.begin());
}

std::string RewardsText(const std::vector<CelebrationReward>& rewards) {
    std::string out;
    for (size_t i = 0; i < rewards.size(); ++i) {
        if (i) out += ';';
        out += rewards[i].ToString();
    }
    return out;
}
}  // namespace

std::string ProfileCodec::Encode(const ProfileData& d) {
    Writer w;
    w.Int(Key::AmountOfCoins, d._xoredAmountOfCoins);
    w.Int(Key::HighestScore, d._highestScore);
    w.Text(Key::DailyWord, d._dailyWord);
    w.Int(Key::DailyWordUnlockMask, d._dailyWordUnlockedMask);
    w.Date(Key::DailyWordExpireTime, d._dailyWordExpireTime);
    w.Bool(Key::DailyWordPayedOut, d._dailyWordPayedOut);
    w.Bool(Key::DailyLandingPayedOut, d._dailyLandingPayedOut);
    w.Int(Key::CurrentCharacter, d._currentCharacter);
    w.Int(Key::CurrentMissionSet, d._currentTaskSet);
    w.Int(Key::AmountOfMysteryBoxesOpened, d._amountOfChestesOpened);
    w.Int(Key::AmountOfSuperMysteryBoxesOpened, d._amountOfSuperChestesOpened);
    w.Bool(Key::HasFirstMBKey, d._hasReceivedFirstMBKey);
    w.Bool(Key::HasFirstSMBKey, d._hasReceivedFirstSMBKey);
    w.Bool(Key::TutorialCompleted, d._tutorialCompleted);
    w.Text(Key::PendingTopRunList, d.topRunData._pendingTopRun.ToString());
    w.Text(Key::TopRunWeekString, d.topRunData.weekstring);
    w.Bool(Key::DoubleCoins, d._hasDoubleCoins);
    w.Int(Key::PendingTopRunBronzeMedal, d.topRunData.hasBronzeMedal);
    w.Int(Key::PendingTopRunGoldMedal, d.topRunData.hasGoldMedal);
    w.Int(Key::PendingTopRunSliverMedal, d.topRunData.hasSliverMedal);
    w.Int(Key::NumberOfRunsSinceLastGuideline, d._numberOfRunsSinceLastGuideline);
    w.Bool(Key::HasShownHelmetPopup, d._hasShownHelmetPopup);
    w.Int(Key::WeeklyHighestScore, d._weeklyHighestScore);
    w.Bool(Key::HasShownHelmetCustomizationPopup, d._hasShownHelmetCustmoizationPopup);
    w.Bool(Key::HasShownTurboHeadstartIntroductionPopup, d._hasShownTurboHeadstartIntroductionPopup);
    w.Bool(Key::ShouldShowHelmetPopup, d._shouldShowHelmetPopup);
    w.Bool(Key::ShouldShowDuelsBreadcrumb, d._shouldShowDuelsBreadcrumb);
    w.Bool(Key::HasShownMission1Popup, d._hasShownTask1Popup);
    w.Bool(Key::ShouldShowMission1Popup, d._shouldShowTask1Popup);
    w.Bool(Key::ShouldShownPlayerMenuPopup, d._shouldShownPlayerMenuPopup);
    w.Bool(Key::HasShownPlayerMenuPopup, d._hasShownPlayerMenuPopup);
    w.Bool(Key::HasShownMission2Popup, d._hasShownTask2Popup);
    w.Bool(Key::ShouldShowMission2Popup, d._shouldShowTask2Popup);
    w.Bool(Key::HasShownKeysPopup, d._hasShownKeysPopup);
    w.Text(Key::Country, d.topRunData.country);
    if (d._currentTaskSet >= 0)
        w.Text(Key::CurrentMissionSetProgress,
               Globals::convertAllIntToString(d._currentTaskProgress.value_or(std::vector<int>{})));
    w.Text(Key::CollectedCharacterTokens, Globals::convertAllIntToString(d._collectedCharacterTokens));
    w.Text(Key::AchievementProgress, Globals::convertAllIntToString(d._achievementProgress));
    w.Int(Key::DailyWordInRow, d._dailyWordInRow);
    w.Int(Key::DailyLandingInRow, d._dailyLandingInRow);
    w.Int(Key::DailyWordLastPayoutDayOfYear, d._dailyWordLastPayoutDayOfYear);
    w.Int(Key::DailyLandingLastPayoutDayOfYear, d._dailyLandingLastPayoutDayOfYear);
    w.Int(Key::MissionCompletedSum, d._taskCompletedSum);
    w.Text(Key::HasHelmetsBeenSeen, Globals::convertEnumBoolDictionaryToString(d._hasHelmetBeenSeen));
    w.Text(Key::UnlockedHelmetTypes, Globals::convertEnumBoolDictionaryToString(d._helmetUnlockStatus));
    w.Text(Key::CurrentHelmet, std::string(EnumName(d._currentHelmet)));
    w.Text(Key::PreviousHelmet, std::string(EnumName(d._previousHelmet)));
    w.Int(Key::BreadCrumbsShownOnFrontPage, d._numberOfBreadCrumbsShownOnFrontPage);
    w.Int(Key::UnreportedGames, d._unreportedGames);
    w.Int(Key::UnreportedGamesTimestamp, d._unreportedGamesTimestamp.ticks());
    w.Text(Key::HistoryOfInapp, Globals::convertStringStringDictionaryToString(d._inappHistory));
    w.Text(Key::HasCharacterBeenSeen, Globals::convertEnumBoolDictionaryToString(d._hasCharacterBeenSeen));
    w.Bool(Key::NeverAskForRating, d._neverAskForRating);
    w.Text(Key::LastVersionRated, d._lastVersionRated);
    w.Int(Key::AmountOfKeys, d._xoredAmountOfKeys);
    w.Text(Key::LastPlayDate, d._lastPlayDate);
    w.Text(Key::CharacterThemesUnlocked,
           Globals::convertEnumIntArrayDictionaryToString(d._characterThemesUnlocked));
    w.Text(Key::CharacterLastSelectedThemes,
           Globals::convertEnumIntDictionaryToString(d._lastSelectedThemes));
    w.Text(Key::CharacterThemesSeen, Globals::convertEnumIntArrayDictionaryToString(d._characterThemesSeen));
    w.Text(Key::PendingRewards, RewardsText(d._pendingRewards));
    w.Bool(Key::RemoteNotificationsEnabled, d._remoteNotificationsEnabled);
    w.Bool(Key::IsFreshInstall, d._isFreshInstall);
    w.Int(Key::LastEventID, d._lastEventID);
    w.Text(Key::LastEventItemID, d._lastEventItemID);
    w.Int(Key::LastTimeAnEventHasBeenTried, d._lastTimeAnEventHasBeenTried);
    w.Int(Key::LastTimeAnEventWasStarted, d._lastTimeAnEventWasStarted);
    w.Int(Key::LastTimeEventPopupHasBeenForcedShown, d._lastTimeEventPopupHasBeenForcedShown);
    w.Date(Key::DailyInterstitialExpireTime, d._dailyInterstitialExpireTime);
    w.Date(Key::LastTimeInterstitialWasSeen, d._lastTimeInterstitialWasSeen);
    w.Date(Key::LastTimeInterstitialProviderHasChanged, d._lastTimeInterstitialProviderHasChanged);
    w.Date(Key::HourlyInterstitialExpireTime, d._hourlyInterstitialExpireTime);
    w.Int(Key::NumberOfInterstitialsPerDay, d._numberOfInterstitialsPerDay);
    w.Int(Key::NumberOfInterstitialsPerHour, d._numberOfInterstitialsPerHour);
    w.Int(Key::InterstitialProviderListVersion, d._interstitialProviderListVersion);
    w.Bool(Key::IsSaveMePopupEnabled, d._isSaveMePopupEnabled);
    w.Int(Key::NumberOfRuns, d._numberOfRuns);
    w.Int(Key::LastCharacterSentToServer, d._lastCharacterSentToServer);
    w.Int(Key::LastCharacterThemeSentToServer, d._lastCharacterThemeSentToServer);
    w.Date(Key::LastTimeAVideoForKeysWasSeen, d._lastTimeAVideoForKeysWasSeen);
    w.Date(Key::LastTimeAppWasUpdatedOrInstalled, d._lastTimeAppWasUpdatedOrInstalled);
    w.Date(Key::FirstInstallDate, d._firstInstallDate);
    w.Text(Key::Stats, d._stats.ToString());
    w.Text(Key::HelmetCustomizationData, d._helmetCustomizationData.UserDataToString());
    w.Text(Key::CollectCoinsDummyData, d._collectCoinsDummyData.ToSerializedString());
    w.Text(Key::PlayerName, d.topRunData.playerName);
    w.Int(Key::AmountOfMiniMysteryBoxesOpened, d._amountOfMiniChestesOpened);

    BinaryWriter out;
    out.WriteInt32(kVersion);
    FileUtil::WriteEnumStringDictionary(out, w.entries);
    FileUtil::WriteEnumIntDictionary(out, d._upgradeAmounts);
    FileUtil::WriteEnumIntDictionary(out, d._upgradeTiers);
    return out.bytes();
}

ProfileData ProfileCodec::Decode(std::string_view payload, size_t characterCount) {
    BinaryReader in(payload);
    (void)in.ReadInt32();  // version
    const Reader r(FileUtil::ReadEnumStringDictionary<Key>(in));
    ProfileData d = ProfileData::New(characterCount);
    const DateTime utc = DateTime::UtcNow();

    d._xoredAmountOfCoins = std::max(r.Int(Key::AmountOfCoins, 0), 0);
    d._highestScore = r.Int(Key::HighestScore, 0);
    d._dailyWord = r.Text(Key::DailyWord);
    d._dailyWordUnlockedMask = r.Int(Key::DailyWordUnlockMask, 0);
    d._dailyWordExpireTime = r.Date(Key::DailyWordExpireTime, utc);
    d._dailyWordPayedOut = r.Bool(Key::DailyWordPayedOut, false);
    d._dailyLandingPayedOut = r.Bool(Key::DailyLandingPayedOut, false);
    // A character that the catalogue does not have would index past the symbol counts.
    const int character = r.Int(Key::CurrentCharacter, 0);
    d._currentCharacter = character >= 0 && static_cast<size_t>(character) < characterCount ? character : 0;
    d._currentTaskSet = std::max(r.Int(Key::CurrentMissionSet, -1), -1);
    d._amountOfChestesOpened = r.Int(Key::AmountOfMysteryBoxesOpened, 0);
    d._amountOfSuperChestesOpened = r.Int(Key::AmountOfSuperMysteryBoxesOpened, 0);
    d._hasReceivedFirstMBKey = r.Bool(Key::HasFirstMBKey, false);
    d._hasReceivedFirstSMBKey = r.Bool(Key::HasFirstSMBKey, false);
    d._tutorialCompleted = r.Bool(Key::TutorialCompleted, false);
    d.topRunData._pendingTopRun.PopulateFromString(r.Text(Key::PendingTopRunList));
    d.topRunData.weekstring = r.Text(Key::TopRunWeekString);
    d._hasDoubleCoins = r.Bool(Key::DoubleCoins, false);
    d.topRunData.hasBronzeMedal = r.Int(Key::PendingTopRunBronzeMedal, 0);
    d.topRunData.hasGoldMedal = r.Int(Key::PendingTopRunGoldMedal, 0);
    d.topRunData.hasSliverMedal = r.Int(Key::PendingTopRunSliverMedal, 0);
    d._numberOfRunsSinceLastGuideline = r.Int(Key::NumberOfRunsSinceLastGuideline, 0);
    d._hasShownHelmetPopup = r.Bool(Key::HasShownHelmetPopup, false);
    d._weeklyHighestScore = r.Int(Key::WeeklyHighestScore, 0);
    d._hasShownHelmetCustmoizationPopup = r.Bool(Key::HasShownHelmetCustomizationPopup, false);
    d._hasShownTurboHeadstartIntroductionPopup = r.Bool(Key::HasShownTurboHeadstartIntroductionPopup, false);
    d._shouldShowHelmetPopup = r.Bool(Key::ShouldShowHelmetPopup, false);
    d._shouldShowDuelsBreadcrumb = r.Bool(Key::ShouldShowDuelsBreadcrumb, false);
    d._hasShownTask1Popup = r.Bool(Key::HasShownMission1Popup, false);
    d._shouldShowTask1Popup = r.Bool(Key::ShouldShowMission1Popup, false);
    d._shouldShownPlayerMenuPopup = r.Bool(Key::ShouldShownPlayerMenuPopup, false);
    d._hasShownPlayerMenuPopup = r.Bool(Key::HasShownPlayerMenuPopup, false);
    d._hasShownTask2Popup = r.Bool(Key::HasShownMission2Popup, false);
    d._shouldShowTask2Popup = r.Bool(Key::ShouldShowMission2Popup, false);
    d._hasShownKeysPopup = r.Bool(Key::HasShownKeysPopup, false);
    d.topRunData.country = r.Text(Key::Country, "CN");
    if (r.Find(Key::CurrentMissionSetProgress)) {
        std::vector<int> progress = r.IntList(Key::CurrentMissionSetProgress).value_or(std::vector<int>{});
        if (progress.size() > kMaxTaskProgress) progress.resize(kMaxTaskProgress);
        for (int& p : progress) p = std::max(p, 0);
        d._currentTaskProgress = std::move(progress);
    } else {
        d._currentTaskProgress.reset();
    }
    Merge(d._collectedCharacterTokens, r.IntList(Key::CollectedCharacterTokens));
    Merge(d._achievementProgress, r.IntList(Key::AchievementProgress));
    d._dailyWordInRow = r.Int(Key::DailyWordInRow, 0);
    d._dailyLandingInRow = std::max(r.Int(Key::DailyLandingInRow, 0), 0);
    d._dailyWordLastPayoutDayOfYear = r.Int(Key::DailyWordLastPayoutDayOfYear, 0);
    d._dailyLandingLastPayoutDayOfYear = r.Int(Key::DailyLandingLastPayoutDayOfYear, 0);
    d._taskCompletedSum = r.Int(Key::MissionCompletedSum, 0);
    d._hasHelmetBeenSeen =
        Globals::convertStringToEnumBoolDictionary<Helmets_HelmType>(r.Text(Key::HasHelmetsBeenSeen));
    d._helmetUnlockStatus =
        Globals::convertStringToEnumBoolDictionary<Helmets_HelmType>(r.Text(Key::UnlockedHelmetTypes));
    d._currentHelmet = r.Enum(Key::CurrentHelmet, Helmets_HelmType::normal);
    d._previousHelmet = r.Enum(Key::PreviousHelmet, Helmets_HelmType::normal);
    d._numberOfBreadCrumbsShownOnFrontPage = r.Int(Key::BreadCrumbsShownOnFrontPage, 0);
    d._unreportedGames = r.Int(Key::UnreportedGames, 0);
    d._unreportedGamesTimestamp = DateTime::FromTicks(r.Long(Key::UnreportedGamesTimestamp, 0));
    d._inappHistory = Globals::convertStringToStringStringDictionary(r.Text(Key::HistoryOfInapp));
    d._hasCharacterBeenSeen =
        Globals::convertStringToEnumBoolDictionary<CharacterType>(r.Text(Key::HasCharacterBeenSeen));
    d._neverAskForRating = r.Bool(Key::NeverAskForRating, false);
    d._lastVersionRated = r.Text(Key::LastVersionRated);
    const int keys = r.Int(Key::AmountOfKeys, 5);
    d._xoredAmountOfKeys = keys < 1 ? 0 : keys;
    d._lastPlayDate = r.Text(Key::LastPlayDate);
    d._characterThemesUnlocked =
        Globals::convertStringToEnumIntArrayDictionary<CharacterType>(r.Text(Key::CharacterThemesUnlocked));
    d._lastSelectedThemes =
        Globals::convertStringToEnumIntDictionary<CharacterType>(r.Text(Key::CharacterLastSelectedThemes));
    // A selected theme is an index from 1; 0 is stored as absence and anything below cannot be chosen.
    std::erase_if(d._lastSelectedThemes, [](const auto& e) { return e.second <= 0; });
    d._characterThemesSeen =
        Globals::convertStringToEnumIntArrayDictionary<CharacterType>(r.Text(Key::CharacterThemesSeen));
    d._pendingRewards.clear();
    if (const std::string text = r.Text(Key::PendingRewards); !text.empty()) {
        for (std::string_view piece : ValueText::Split(text, ';')) {
            if (piece.empty()) continue;
            CelebrationReward reward;
            reward.PopulateFromString(piece);
            d._pendingRewards.push_back(reward);
        }
    }
    d._remoteNotificationsEnabled = r.Bool(Key::RemoteNotificationsEnabled, true);
    d._isFreshInstall = r.Bool(Key::IsFreshInstall, true);
    d._lastEventID = r.Long(Key::LastEventID, 0);
    d._lastEventItemID = r.Text(Key::LastEventItemID);
    d._lastTimeAnEventHasBeenTried = r.Long(Key::LastTimeAnEventHasBeenTried, 0);
    d._lastTimeAnEventWasStarted = r.Long(Key::LastTimeAnEventWasStarted, 0);
    d._lastTimeEventPopupHasBeenForcedShown = r.Long(Key::LastTimeEventPopupHasBeenForcedShown, 0);
    d._dailyInterstitialExpireTime = r.Date(Key::DailyInterstitialExpireTime, utc.AddSeconds(24 * 3600.0));
    d._lastTimeInterstitialWasSeen = r.Date(Key::LastTimeInterstitialWasSeen, DateTime::MinValue());
    d._lastTimeInterstitialProviderHasChanged =
        r.Date(Key::LastTimeInterstitialProviderHasChanged, DateTime::MinValue());
    d._hourlyInterstitialExpireTime = r.Date(Key::HourlyInterstitialExpireTime, utc.AddSeconds(3600.0));
    d._numberOfInterstitialsPerDay = r.Int(Key::NumberOfInterstitialsPerDay, 0);
    d._numberOfInterstitialsPerHour = r.Int(Key::NumberOfInterstitialsPerHour, 0);
    d._interstitialProviderListVersion = r.Int(Key::InterstitialProviderListVersion, 0);
    d._isSaveMePopupEnabled = r.Bool(Key::IsSaveMePopupEnabled, d._tutorialCompleted);
    d._numberOfRuns = r.Int(Key::NumberOfRuns, 0);
    d._lastCharacterSentToServer = r.Int(Key::LastCharacterSentToServer, 0);
    d._lastCharacterThemeSentToServer = r.Int(Key::LastCharacterThemeSentToServer, 0);
    d._lastTimeAVideoForKeysWasSeen = r.Date(Key::LastTimeAVideoForKeysWasSeen, DateTime::MinValue());
    d._lastTimeAppWasUpdatedOrInstalled = r.Date(Key::LastTimeAppWasUpdatedOrInstalled, DateTime::Now());
    d._firstInstallDate = r.Date(Key::FirstInstallDate, DateTime::MinValue());
    d._stats = Statistics::Parse(r.Text(Key::Stats));
    d._helmetCustomizationData = HelmetUserData(r.Text(Key::HelmetCustomizationData));
    d._collectCoinsDummyData = CollectCoinsDummyData(r.Text(Key::CollectCoinsDummyData));
    d.topRunData.playerName = r.Text(Key::PlayerName);
    d._amountOfMiniChestesOpened = r.Int(Key::AmountOfMiniMysteryBoxesOpened, 0);
    if (const std::string* trophies = r.Find(Key::UnlockedTrophies); trophies && !trophies->empty())
        (void)Globals::convertAllStringToBool(*trophies);

    for (const auto& [type, amount] : FileUtil::ReadEnumIntDictionary<PropType>(in))
        d._upgradeAmounts[type] = amount;
    for (const auto& [type, tier] : FileUtil::ReadEnumIntDictionary<PropType>(in))
        d._upgradeTiers[type] = std::max(tier, 0);
    return d;
}
