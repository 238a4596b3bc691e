#pragma once
// profile/ is the profile layer: the player's profile, its save slots and file layer, settings and the
// records it stores (rewards waiting to be paid, the weekly ranking). It may include the catalogues, the
// text table and platform/; never the run, progression, ui/ or app/: the run pushes what the profile
// shows of it (SetRunMultiplierBonus).
//
// The player's persistent profile: currencies, consumables and upgrade tiers, characters and outfits,
// missions, the reward queue, daily state, scores, counters and menu hints. Every change of a stored
// value marks it dirty; SaveIfDirty writes the save file, which the constructor reads back.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogues/characters.h"
#include "catalogues/prop_type.h"
#include "platform/event.h"
#include "platform/session_state.h"
#include "profile/file_util.h"
#include "profile/profile_data.h"

class SaveWriter;

class PlayerInfo {
    template <typename T, T (PlayerInfo::*Get)() const, void (PlayerInfo::*Set)(T)>
    class Property {
      public:
        explicit Property(PlayerInfo& owner) : owner_(owner) {}
        Property(const Property&) = delete;
        operator T() const { return (owner_.*Get)(); }
        Property& operator=(T value) {
            (owner_.*Set)(value);
            return *this;
        }
        Property& operator=(const Property& other) { return *this = static_cast<T>(other); }

      private:
        PlayerInfo& owner_;
    };
    void IgnoreInt(int) {}

  public:
    using CharacterType = Characters::CharacterType;

    // The profile of this process; the first access loads the save file.
    static PlayerInfo& Instance();
    // Forgets the profile (tests, a new data directory); the next Instance loads again.
    static void ResetInstance();
    PlayerInfo();
    ~PlayerInfo();
    PlayerInfo(const PlayerInfo&) = delete;
    PlayerInfo& operator=(const PlayerInfo&) = delete;

    // The profile when one has been created, else nullptr (widgets that must not create one).
    [[nodiscard]] static PlayerInfo* Existing();

    // ---- storage ----
    // Encodes the profile and hands it to the save writer; the disk work happens off the main thread
    // (see SetSavesInBackground). A save that fails keeps the profile dirty, so the next save point
    // tries again, and is logged and announced by OnSaveFailed.
    void Save();
    void SaveIfDirty();
    void Load();
    void InitNew();
    [[nodiscard]] static std::string GetSavePath();
    [[nodiscard]] bool dirty() const { return _dirty; }
    // Blocks until every save handed to the writer has reached the disk or failed, then reports them.
    void WaitForPendingSaves();
    // Reports the saves the writer has finished (logs failures, raises the notifications below); the
    // main thread calls it every frame through the save notice, and every save calls it first.
    void DispatchSaveResults();
    // Whether the last finished save failed (and no later one has succeeded yet).
    [[nodiscard]] bool saveFailing() const { return saveFailing_; }
    // Whether profiles created from now on write on a thread of their own (the default) or inside Save.
    static void SetSavesInBackground(bool background) { savesInBackground_ = background; }
    // Raised on the main thread for every save that wrote no file at all: the progress since the last
    // good save would be lost if the game ended now.
    static inline SessionStatic<Event<>> OnSaveFailed;
    // Raised on the main thread by the first save that succeeds after failed ones.
    static inline SessionStatic<Event<>> OnSaveRecovered;
    [[nodiscard]] const ProfileData& data() const { return d_; }

    // ---- notifications ----
    Event<> onCoinsChanged;
    Event<> onKeysChanged;
    Event<> onScoreMultiplierChanged;
    Event<CharacterType> OnCharacterOutfitUnlocked;
    Event<CharacterType> OnSymbolCollected;
    Event<> onPowerupAmountChanged;

    // ---- currencies (stored values never go below 0; additions saturate) ----
    [[nodiscard]] int GetAmountOfCoins() const { return d_._xoredAmountOfCoins; }
    void SetAmountOfCoins(int value);
    [[nodiscard]] int GetAmountOfKeys() const { return d_._xoredAmountOfKeys; }
    void SetAmountOfKeys(int value);
    Property<int, &PlayerInfo::GetAmountOfCoins, &PlayerInfo::SetAmountOfCoins> amountOfCoins{*this};
    Property<int, &PlayerInfo::GetAmountOfKeys, &PlayerInfo::SetAmountOfKeys> amountOfKeys{*this};
    void AddCoins(int amount);
    void AddKeys(int amount);
    void AddSaveGemToUnlock() { AddKeys(1); }

    // ---- scores and counters ----
    [[nodiscard]] int highestScore() const { return d_._highestScore; }
    void SetHighestScore(int value);
    void SetWeeklyHighestScore();
    [[nodiscard]] int weeklyHighestScore() const { return d_._weeklyHighestScore; }
    [[nodiscard]] int weeklyHighestScoreTmp() const { return _weeklyHighestScoreTmp; }
    [[nodiscard]] int numberOfRuns() const { return d_._numberOfRuns; }
    void RunCompleted();
    [[nodiscard]] Statistics& stats() { return d_._stats; }

    // ---- weekly ranking and the player's own best runs ----
    // Whoever changes the record calls TopRunDataHasChanged, which saves it.
    [[nodiscard]] TopRunData& topRunData() { return d_.topRunData; }
    [[nodiscard]] const TopRunData& topRunData() const { return d_.topRunData; }
    void TopRunDataHasChanged();
    // Keeps a finished run's final score among the player's best runs (marks dirty when it is kept); the
    // rank it took, or 0.
    int RecordTopRun(int score);
    // Raises the stored best score to `score` when it is higher (a ranking that knows a better run of the
    // player's than this device); the weekly best is left alone.
    void RaiseHighestScore(int score);

    // ---- consumables and upgrades ----
    // Throws std::out_of_range for a kind that has no amount entry.
    [[nodiscard]] int GetUpgradeAmount(PropType type) const { return d_._upgradeAmounts.at(type); }
    void SetUpgradeAmount(PropType type, int num);
    void IncreaseUpgradeAmount(PropType type, int amount);
    void UseUpgrade(PropType type);
    void ConvertHeadstartsToMegaHeadstarts();
    [[nodiscard]] int GetCurrentTier(PropType type) const;
    void IncreasePowerupTier(PropType type);
    [[nodiscard]] int GetUpgradeTierSum() const;
    [[nodiscard]] float GetPowerupDuration(PropType type) const;
    [[nodiscard]] float GetPowerupSpeed(PropType type) const;
    [[nodiscard]] float GetPowerupLandSpeed(PropType type) const;
    [[nodiscard]] static float GetHelmCoolDown() { return 5.0f; }

    // ---- multiplier and missions ----
    [[nodiscard]] int currentTaskSet() const { return d_._currentTaskSet; }
    void InitCurrentTaskSet(int taskSet, int taskCount, bool resetProgress);
    [[nodiscard]] int GetCurrentTaskProgress(int task) const;
    void SetCurrentTaskProgress(int task, int progress);
    bool IncrementCurrentTaskProgress(int task, int target);
    // A save whose progress list is missing or short (an old or damaged file) gets zero progress for the
    // tasks it lacks, so that they can count at all.
    void EnsureTaskProgressSlots(int count);
    // Completed task sets, for display; a stored 0 (never counted) reads as the current set index + 1.
    [[nodiscard]] int taskCompletedSum();
    void SetTaskCompletedSum(int value) { d_._taskCompletedSum = value; }
    [[nodiscard]] int rawMultiplier() const;
    // The multiplier shown and scored with: the raw one plus the run's bonus, doubled by a double score.
    [[nodiscard]] int GetScoreMultiplier() const;
    // The run's share of the multiplier (a score booster, the character's day). The run sets it whenever
    // one of its bonuses changes; the profile tells its listeners.
    void SetRunMultiplierBonus(int bonus);
    Property<int, &PlayerInfo::GetScoreMultiplier, &PlayerInfo::IgnoreInt> scoreMultiplier{*this};
    [[nodiscard]] bool doubleScore() const { return _doubleScore; }
    void SetDoubleScore(bool value);

    // ---- characters, symbols and themes ----
    [[nodiscard]] int GetCurrentCharacter() const { return d_._currentCharacter; }
    void SetCurrentCharacter(int value);
    Property<int, &PlayerInfo::GetCurrentCharacter, &PlayerInfo::SetCurrentCharacter> currentCharacter{*this};
    void CollectSymbol(CharacterType character, int amount);
    void DecreaseSymbol(CharacterType character, int amount);
    [[nodiscard]] int GetCollectedSymbols(CharacterType character) const;
    // Throws std::out_of_range for a character that the catalogue does not have.
    [[nodiscard]] bool IsCollectionComplete(CharacterType character) const;
    [[nodiscard]] bool IsSymbolUseful(CharacterType character) const;
    void UnlockTheme(CharacterType character, int index);
    void ThemeSeen(CharacterType character, int index);
    [[nodiscard]] bool IsThemeUnlockedForCharacter(CharacterType character, int index) const;
    [[nodiscard]] bool IsThemeSeenForCharacter(CharacterType character, int index) const;
    [[nodiscard]] int HasThemeUnlockedForCharactersNum() const;
    [[nodiscard]] int GetIndexForLastSelectedTheme(CharacterType character) const;
    void SetLastSelectedTheme(CharacterType character, int themeIndex);
    [[nodiscard]] int GetCurrentThemeIndex() const;
    void SetCurrentThemeIndex(int value);
    Property<int, &PlayerInfo::GetCurrentThemeIndex, &PlayerInfo::SetCurrentThemeIndex> currentThemeIndex{
        *this};

    // ---- helmets ----
    Event<Helmets_HelmType> OnHelmUnlocked;
    [[nodiscard]] Helmets_HelmType currentHelmet() const { return d_._currentHelmet; }
    void SetCurrentHelmet(Helmets_HelmType helmet) { SetWhenChanged(d_._currentHelmet, helmet); }
    [[nodiscard]] Helmets_HelmType previousHelmet() const { return d_._previousHelmet; }
    void SetPreviousHelmet(Helmets_HelmType helmet) { SetWhenChanged(d_._previousHelmet, helmet); }
    void UnlockHelmet(Helmets_HelmType helmet);
    // Locks an unlocked helmet again; a helmet never unlocked keeps no entry.
    void LockHelm(Helmets_HelmType helmet);
    [[nodiscard]] bool IsHelmetUnlocked(Helmets_HelmType helmet) const;
    [[nodiscard]] const std::map<Helmets_HelmType, bool>& helmetUnlockStatus() const {
        return d_._helmetUnlockStatus;
    }
    // Throws std::out_of_range for a helmet that the helmet catalogue does not have.
    [[nodiscard]] bool HasHelmetBeenSeen(Helmets_HelmType helmet) const;
    void MarkHelmetAsSeen(Helmets_HelmType helmet);

    // ---- helmet themes ----
    // Marks the theme owned (and seen); the theme `none` is refused with a logged error.
    void UnlockTheme(Helmets_HelmType helmet, HelmetThemes_ThemeIdentifier theme) {
        d_._helmetCustomizationData.SetThemeOwned(helmet, theme);
    }
    // Its changes are saved by the next SaveIfDirty.
    [[nodiscard]] HelmetUserData& helmetUserData() { return d_._helmetCustomizationData; }

    // ---- mystery box counters (the first boxes of each kind pay fixed prizes) ----
    [[nodiscard]] int amountOfChestesOpened() const { return d_._amountOfChestesOpened; }
    void SetAmountOfChestesOpened(int value) { SetWhenChanged(d_._amountOfChestesOpened, value); }
    [[nodiscard]] int amountOfSuperChestesOpened() const { return d_._amountOfSuperChestesOpened; }
    void SetAmountOfSuperChestesOpened(int value) { SetWhenChanged(d_._amountOfSuperChestesOpened, value); }
    [[nodiscard]] int amountOfMiniChestesOpened() const { return d_._amountOfMiniChestesOpened; }
    void SetAmountOfMiniChestesOpened(int value) { SetWhenChanged(d_._amountOfMiniChestesOpened, value); }
    [[nodiscard]] bool hasReceivedFirstMBKey() const { return d_._hasReceivedFirstMBKey; }
    void SetHasReceivedFirstMBKey(bool value) { SetWhenChanged(d_._hasReceivedFirstMBKey, value); }
    [[nodiscard]] bool hasReceivedFirstSMBKey() const { return d_._hasReceivedFirstSMBKey; }
    void SetHasReceivedFirstSMBKey(bool value) { SetWhenChanged(d_._hasReceivedFirstSMBKey, value); }

    // ---- reward queue ----
    [[nodiscard]] const std::vector<CelebrationReward>& pendingRewards() const { return d_._pendingRewards; }
    void AddPendingReward(const CelebrationReward& reward);
    void RemovePendingReward(const CelebrationReward& reward);

    // ---- the daily word ----
    // The word's letters arrive one at a time as pickups; the whole word pays the streak ladder's reward.
    // Its day is the day of the year of its expiry (UTC); consecutive words have consecutive days.
    Event<> OnPickedUpLetter;
    Event<> OnDailyWordInRowChanged;
    // Raised whenever a word is set (the letter pickups take the next letter).
    Event<> OnDailyWordSet;
    // Pays a completed word (mission events, the ladder's reward): set by the progression layer at start-up.
    // Called with the new streak length, once per word.
    static inline SessionStatic<std::function<void(int inRow)>> dailyWordPayout;
    [[nodiscard]] const std::string& dailyWord() const { return d_._dailyWord; }
    [[nodiscard]] int dailyWordUnlockedMask() const { return d_._dailyWordUnlockedMask; }
    [[nodiscard]] DateTime dailyWordExpireTime() const { return d_._dailyWordExpireTime; }
    [[nodiscard]] bool dailyWordPayedOut() const { return d_._dailyWordPayedOut; }
    [[nodiscard]] int dailyWordInRow() const { return d_._dailyWordInRow; }
    [[nodiscard]] bool willShowSMBAfterDailyChallenge() const { return _willShowSMBAfterDailyChallenge; }
    void SetWillShowSMBAfterDailyChallenge(bool value) { _willShowSMBAfterDailyChallenge = value; }
    // The leftmost letter not collected yet; 0 when the word is empty or complete.
    [[nodiscard]] char GetNewDailyLetter() const;
    // Marks the leftmost uncollected occurrence of the letter; completing the word pays it once.
    void PickedupLetter(char letter);
    [[nodiscard]] bool isDailyWordComplete() const;
    // The streak as the word's day sees it: the stored count while the last completion was that day or
    // the day before (across a new year too), else 0 (the stored count is replaced at the next completion).
    int GetDailyWordDaysInARow(bool& mostRecentIsToday) const;
    // A different word starts with nothing collected and unpaid; the expiry moves to now + secondsLeft.
    void InitDailyWord(const std::string& word, double secondsLeft);
    // Seconds until the word expires (negative once it has).
    [[nodiscard]] double dailyWordTimeLeft() const;

    // ---- daily log-in awards ----
    // The award for the current streak, bounded to the table: a streak longer than the table keeps
    // getting its last award. Nothing for an empty table.
    [[nodiscard]] static std::optional<size_t> DailyLandingAwardIndex(int inRow, size_t tableSize);
    // Records today's award as taken and lengthens the streak. Refused (false, nothing changes) when an
    // award was already recorded for today or for a later day (a clock set back): a day pays once.
    bool CompleteDailyLandingPayout();
    // The streak on the local calendar: unchanged when today (or a later day, the clock having gone back)
    // was paid; kept when yesterday was; else 0. A new day clears the paid flag.
    int GetDailyLandingDaysInRow(bool& isToday);
    // Whether today's landing award may still be taken.
    [[nodiscard]] bool CanReceiveDailyLandingPayout();
    [[nodiscard]] int dailyLandingInRow() const { return d_._dailyLandingInRow; }
    [[nodiscard]] bool dailyLandingPayedOut() const { return d_._dailyLandingPayedOut; }
    void InitDailyLanding();

    // ---- flags and stored-only values ----
    [[nodiscard]] bool GetShouldShowDuelsBreadcrumb() const { return d_._shouldShowDuelsBreadcrumb; }
    void SetShouldShowDuelsBreadcrumb(bool value);
    Property<bool, &PlayerInfo::GetShouldShowDuelsBreadcrumb, &PlayerInfo::SetShouldShowDuelsBreadcrumb>
        shouldShowDuelsBreadcrumb{*this};
    [[nodiscard]] DateTime GetLastTimeAppWasUpdatedOrInstalled() const {
        return d_._lastTimeAppWasUpdatedOrInstalled;
    }
    void SetLastTimeAppWasUpdatedOrInstalled(DateTime value);
    Property<DateTime, &PlayerInfo::GetLastTimeAppWasUpdatedOrInstalled,
             &PlayerInfo::SetLastTimeAppWasUpdatedOrInstalled>
        lastTimeAppWasUpdatedOrInstalled{*this};
    [[nodiscard]] DateTime GetFirstInstallDate() const { return d_._firstInstallDate; }
    void SetFirstInstallDate(DateTime value);
    Property<DateTime, &PlayerInfo::GetFirstInstallDate, &PlayerInfo::SetFirstInstallDate> firstInstallDate{
        *this};
    [[nodiscard]] bool tutorialCompleted() const { return d_._tutorialCompleted; }
    void SetTutorialCompleted(bool value);
    [[nodiscard]] bool isSaveMePopupEnabled() const { return d_._isSaveMePopupEnabled; }
    [[nodiscard]] bool shouldShowTask1Popup() const { return d_._shouldShowTask1Popup; }
    void SetShouldShowTask1Popup(bool value) { SetWhenChanged(d_._shouldShowTask1Popup, value); }
    [[nodiscard]] bool hasShownTask1Popup() const { return d_._hasShownTask1Popup; }
    void SetHasShownTask1Popup(bool value) { SetWhenChanged(d_._hasShownTask1Popup, value); }
    [[nodiscard]] bool remoteNotificationsEnabled() const { return d_._remoteNotificationsEnabled; }
    [[nodiscard]] bool shouldShowPlayerMenuPopup() const { return d_._shouldShownPlayerMenuPopup; }
    void SetShouldShowPlayerMenuPopup(bool value) { SetWhenChanged(d_._shouldShownPlayerMenuPopup, value); }
    [[nodiscard]] bool hasShownPlayerMenuPopup() const { return d_._hasShownPlayerMenuPopup; }
    void SetHasShownPlayerMenuPopup(bool value) { SetWhenChanged(d_._hasShownPlayerMenuPopup, value); }
    // Offered once per launch of the application, after its first finished run; not stored.
    [[nodiscard]] bool shouldShowDailyLandingPopup() const { return _shouldShowDailyLandingPopup; }
    void SetShouldShowDailyLandingPopup(bool value) { _shouldShowDailyLandingPopup = value; }
    [[nodiscard]] bool hasShowDailyLandingPopup() const { return _hasShowDailyLandingPopup; }
    void SetHasShowDailyLandingPopup(bool value) { _hasShowDailyLandingPopup = value; }

    // Lets tests and tools set the whole stored state at once (marks dirty).
    void ReplaceData(ProfileData data);

  private:
    void MarkDirty() { _dirty = true; }
    void KeepRoomForRunRewards();
    [[nodiscard]] size_t SymbolIndex(CharacterType character) const;
    template <typename T>
    void SetWhenChanged(T& field, T value) {
        if (field == value) return;
        field = value;
        MarkDirty();
    }

    void StartWriter(Tamsk::Common::SlotCursor cursor);

    ProfileData d_;
    bool _dirty = true;
    static inline SessionStatic<bool> savesInBackground_ = true;
    std::unique_ptr<SaveWriter> writer_;
    uint64_t lastSubmitted_ = 0;  // generation of the newest record handed to the writer
    bool saveFailing_ = false;
    bool _doubleScore = false;
    int runMultiplierBonus_ = 0;
    int _weeklyHighestScoreTmp = 0;
    bool _shouldShowDailyLandingPopup = false;
    bool _hasShowDailyLandingPopup = false;
    bool _willShowSMBAfterDailyChallenge = false;
    int quitToken_ = 0;
    int pauseToken_ = 0;
    int lowMemoryToken_ = 0;
};
