/*
 * A plain record in which each field already has a starting value, so a default-constructed
 * ProfileData can be used as a blank. Only New() adds what depends on the catalogue size or the
 * clock: the token list and four of the dates. The maps about characters and helmets start empty,
 * so readers must cope with a missing key, while the two upgrade maps start with their keys in
 * place. No rule between fields is enforced here, so code that changes one must keep related ones
 * in step itself.
 */
#pragma once
// Everything the profile stores, with the values a new profile starts from. Decoding a save fills a
// separate record that replaces the profile's only when the whole file decoded.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "catalogues/characters.h"
#include "catalogues/helmet_enums.h"
#include "catalogues/prop_type.h"
#include "profile/celebration_reward.h"
#include "profile/collect_coins_dummy_data.h"
#include "profile/date_time.h"
#include "profile/helmet_user_data.h"
#include "profile/statistics.h"
#include "profile/top_run_data.h"

struct ProfileData {
    using CharacterType = Characters::CharacterType;
    static constexpr int kAchievementCount = 41;

    // A new profile for a character catalogue of `characterCount` entries.
    [[nodiscard]] static ProfileData New(size_t characterCount);

    // The parentheses matter: they ask for 41 zeros, with valid indices 0 to 40. Braces around the
    // same two arguments would give a list of two elements, 41 and 0.
    std::vector<int> _achievementProgress = std::vector<int>(kAchievementCount, 0);
    int _amountOfMiniChestesOpened = 0;
    int _amountOfChestesOpened = 0;
    int _amountOfSuperChestesOpened = 0;
    // Both theme maps start empty. Use find to ask about a character without changing the record;
    // operator[] would insert an empty list for it.
    std::map<CharacterType, std::vector<int>> _characterThemesSeen;
    std::map<CharacterType, std::vector<int>> _characterThemesUnlocked;
    CollectCoinsDummyData _collectCoinsDummyData;
    // Empty in a default-constructed record. New(12) gives it twelve zeros, indices 0 to 11, so
    // check the size before indexing a record that came from elsewhere.
    std::vector<int> _collectedCharacterTokens;
    int _currentCharacter = 0;
    Helmets_HelmType _currentHelmet = Helmets_HelmType::normal;
    // No value and an empty list are two different states, so test that a list is held before
    // reading it.
    std::optional<std::vector<int>> _currentTaskProgress;
    // Starts at -1, which is outside any zero-based table, so it must be checked before it is used
    // as an index.
    int _currentTaskSet = -1;
    // New() puts this 24 hours ahead and the hourly one 3600 seconds ahead, both from the same
    // reading of the clock.
    DateTime _dailyInterstitialExpireTime;
    std::string _dailyWord;
    // New() sets this to the current moment with nothing added, so on a new profile it has been
    // reached by the first later check.
    DateTime _dailyWordExpireTime;
    int _dailyWordInRow = 0;
    int _dailyWordLastPayoutDayOfYear = 0;
    bool _dailyWordPayedOut = false;
    int _dailyWordUnlockedMask = 0;
    int _dailyLandingInRow = 0;
    int _dailyLandingLastPayoutDayOfYear = 0;
    bool _dailyLandingPayedOut = false;
    // New() does not stamp this date; it holds DateTime's default until other code sets it.
    DateTime _firstInstallDate;
    // An absent key and a stored false both read as false through operator[], but that read also
    // adds the key.
    std::map<CharacterType, bool> _hasCharacterBeenSeen;
    bool _hasDoubleCoins = false;
    std::map<Helmets_HelmType, bool> _hasHelmetBeenSeen;
    bool _hasReceivedFirstMBKey = false;
    bool _hasReceivedFirstSMBKey = false;
    bool _hasShownHelmetCustmoizationPopup = false;
    bool _hasShownHelmetPopup = false;
    bool _hasShownKeysPopup = false;
    bool _hasShownTask1Popup = false;
    bool _hasShownTask2Popup = false;
    bool _hasShownPlayerMenuPopup = false;
    bool _hasShownTurboHeadstartIntroductionPopup = false;
    int _highestScore = 0;
    DateTime _hourlyInterstitialExpireTime;
    HelmetUserData _helmetCustomizationData;
    std::map<Helmets_HelmType, bool> _helmetUnlockStatus;
    std::map<std::string, std::string> _inappHistory;
    int _interstitialProviderListVersion = 0;
    bool _isFreshInstall = true;
    bool _isSaveMePopupEnabled = false;
    int _lastCharacterSentToServer = 0;
    int _lastCharacterThemeSentToServer = 0;
    // 64 bits wide, as are the event times below; passing it through an int could lose the upper
    // half.
    int64_t _lastEventID = 0;
    std::string _lastEventItemID;
    std::string _lastPlayDate;
    std::map<CharacterType, int> _lastSelectedThemes;
    int64_t _lastTimeAnEventHasBeenTried = 0;
    int64_t _lastTimeAnEventWasStarted = 0;
    DateTime _lastTimeAppWasUpdatedOrInstalled;
    DateTime _lastTimeAVideoForKeysWasSeen;
    int64_t _lastTimeEventPopupHasBeenForcedShown = 0;
    DateTime _lastTimeInterstitialProviderHasChanged;
    DateTime _lastTimeInterstitialWasSeen;
    std::string _lastVersionRated;
    int _taskCompletedSum = 0;
    bool _neverAskForRating = false;
    int _numberOfBreadCrumbsShownOnFrontPage = 0;
    int _numberOfInterstitialsPerDay = 0;
    int _numberOfInterstitialsPerHour = 0;
    int _numberOfRuns = 0;
    int _numberOfRunsSinceLastGuideline = 0;
    int _weeklyHighestScore = 0;
    std::vector<CelebrationReward> _pendingRewards;
    // Its constructor draws a nickname from the clock, so two default-constructed records need not
    // be equal.
    TopRunData topRunData;
    Helmets_HelmType _previousHelmet = Helmets_HelmType::normal;
    bool _remoteNotificationsEnabled = true;
    bool _shouldShowDuelsBreadcrumb = true;
    bool _shouldShownPlayerMenuPopup = false;
    bool _shouldShowHelmetPopup = false;
    bool _shouldShowTask1Popup = false;
    bool _shouldShowTask2Popup = false;
    // Starts with zero counters and a clear dirty flag. The flag is part of the value, so a copy
    // of changed statistics is dirty too.
    Statistics _stats;
    bool _tutorialCompleted = false;
    int _unreportedGames = 0;
    DateTime _unreportedGamesTimestamp;
    // Holds the items that are counted, with three helmets to start. The zero entries are
    // deliberate keys: at() works for these five and throws for any other PropType.
    std::map<PropType, int> _upgradeAmounts = {{PropType::helmet, 3},
                                               {PropType::headstart500, 0},
                                               {PropType::headstart2000, 0},
                                               {PropType::chest, 0},
                                               {PropType::scorebooster, 0}};
    // Shares no key with the amounts above, so a PropType looked up in the wrong map is simply not
    // found.
    std::map<PropType, int> _upgradeTiers = {{PropType::flypack, 0},
                                             {PropType::supershoes, 0},
                                             {PropType::coinmagnet, 0},
                                             {PropType::letters, 0},
                                             {PropType::doubleMultiplier, 0}};
    int _xoredAmountOfCoins = 0;
    int _xoredAmountOfKeys = 5;
};
