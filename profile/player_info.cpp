/*
 * Keeps the player's stored state in one ProfileData, loads it from the save files and hands
 * encoded copies to a SaveWriter. Setters change that state and mark it dirty; SaveIfDirty turns
 * the mark into a record at the next save point. The writer's results come back through
 * DispatchSaveResults, which marks the profile dirty again when the newest record failed. Values
 * that belong to a session, such as the run's multiplier bonus, stay outside ProfileData and are
 * not saved. Load must have run before anything else uses the state, so the constructor calls it
 * first.
 */
#include "profile/player_info.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>

#include "catalogues/character_themes.h"
#include "catalogues/enum_names.h"
#include "catalogues/helmets.h"
#include "catalogues/upgrades.h"
#include "platform/application.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/session_state.h"
#include "profile/file_system.h"
#include "profile/file_util.h"
#include "profile/profile_codec.h"
#include "profile/save_secret.h"
#include "profile/save_writer.h"

using Tamsk::Common::FileUtil;

namespace {
// Hands out the owning pointer by reference, so Instance can fill it and ResetInstance can empty
// it. It holds null before the first Instance call and again after a reset.
std::unique_ptr<PlayerInfo>& Slot() {
    static SessionStatic<std::unique_ptr<PlayerInfo>> instance;
    return instance;
}

// The sum is taken in 64 bits, because a signed int overflow is undefined: 2147483647 + 1 becomes
// 2147483648 there and is clamped back to 2147483647. A negative b subtracts with the same
// protection.
int SaturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// An empty catalogue still counts as 1, so the token list sized from this has at least one entry.
size_t CharacterCount() {
    return std::max<size_t>(Characters::characterData().size(), 1);
}
}  // namespace

PlayerInfo& PlayerInfo::Instance() {
    // The slot is filled only once the constructor has returned. Nothing the constructor reaches,
    // Load included, may call Instance, as it would find the slot empty and start building a
    // second profile.
    if (!Slot()) Slot() = std::make_unique<PlayerInfo>();
    return *Slot();
}

PlayerInfo* PlayerInfo::Existing() {
    return Slot().get();
}

void PlayerInfo::ResetInstance() {
    // The destructor waits for records already submitted but submits no new one, so changes that
    // should survive a reset must be saved before it.
    Slot().reset();
}

PlayerInfo::PlayerInfo() : d_(ProfileData::New(CharacterCount())) {
    Load();
    // Saving when the application goes to the background or quits, so that nothing set since the last
    // save is lost when the process is ended there; the process is not let go before the disk has it.
    pauseToken_ = Application::OnApplicationPause.Subscribe([this](bool goingToBackground) {
        // The event also fires on the return to the foreground, where there is nothing to write.
        if (!goingToBackground) return;
        SaveIfDirty();
        WaitForPendingSaves();
    });
    quitToken_ = Application::OnApplicationQuit.Subscribe([this] {
        SaveIfDirty();
        WaitForPendingSaves();
    });
    // Treated like quitting, since a system short of memory may end the process without another
    // call.
    lowMemoryToken_ = Application::OnLowMemory.Subscribe([this] {
        SaveIfDirty();
        WaitForPendingSaves();
    });
}

PlayerInfo::~PlayerInfo() {
    // The three callbacks capture `this`, so they are detached before any member they use is
    // destroyed.
    Application::OnApplicationPause.Unsubscribe(pauseToken_);
    Application::OnApplicationQuit.Unsubscribe(quitToken_);
    Application::OnLowMemory.Unsubscribe(lowMemoryToken_);
    if (!writer_) return;
    writer_->WaitUntilIdle();
    // Only logged: nothing is left to tell once the profile goes.
    for (const SaveWriter::Outcome& o : writer_->TakeOutcomes())
        if (!o.ok) Log::Error("Error saving player info: " + o.error);
}

void PlayerInfo::StartWriter(Tamsk::Common::SlotCursor cursor) {
    // A running writer is drained and its results are reported before it is pointed at the current
    // folder. If Retarget refuses, the writer is replaced below, and results not taken by then
    // would go with it.
    if (writer_) {
        writer_->WaitUntilIdle();
        DispatchSaveResults();
        if (writer_->Retarget(FileSystem::Current(), GetSavePath(), cursor)) return;
    }
    writer_ =
        std::make_unique<SaveWriter>(FileSystem::Current(), GetSavePath(), 1, 5, cursor, savesInBackground_);
}

// Load and StartWriter both take their path from here, so reading and writing work on the same set
// of slot files.
std::string PlayerInfo::GetSavePath() {
    return Application::persistentDataPath() + "/playerdata";
}

void PlayerInfo::Save() {
    // Saves without looking at the dirty mark; SaveIfDirty is the guarded way in. Earlier results
    // are reported first, while lastSubmitted_ still names the record they may belong to.
    DispatchSaveResults();
    try {
        // Two slot files per save, five slots in rotation, after the newest file.
        const std::string payload = ProfileCodec::Encode(d_);
        std::string record = FileUtil::BuildRecord(payload, SaveSecret::Get());
        // Load normally starts the writer. Without one, the position in the rotation is read from
        // the folder, so that the new record follows the newest file.
        if (!writer_) StartWriter(FileUtil::ReadCursor(FileSystem::Current(), GetSavePath()));
        // The mark is cleared only after Submit has returned, so an exception from encoding,
        // building the record or submitting leaves it as it was and a later save point tries
        // again.
        lastSubmitted_ = writer_->Submit(std::move(record));
        // The state is in the writer's hands; a failure of this very record marks the profile again.
        _dirty = false;
    } catch (const std::exception& e) {
        Log::Error(std::string("Error saving player info: ") + e.what());
        return;
    }
    // Picks up a result that is ready already, as when the writer does its work inside Submit
    // instead of on its own thread.
    DispatchSaveResults();
}

void PlayerInfo::WaitForPendingSaves() {
    if (writer_) writer_->WaitUntilIdle();
    DispatchSaveResults();
}

void PlayerInfo::DispatchSaveResults() {
    if (!writer_) return;
    // With records 7 and 8 submitted, a failure of 7 sets saveFailing_ but not the dirty mark,
    // because 8 holds the same changes. If 8 then succeeds, saveFailing_ is cleared; if it fails,
    // the profile becomes dirty again.
    for (const SaveWriter::Outcome& o : writer_->TakeOutcomes()) {
        if (o.ok) {
            // Recovery is announced on the change from failing to working only: two failures
            // followed by two good saves raise OnSaveFailed twice and OnSaveRecovered once. The
            // log line relies on a successful outcome naming at least one written file.
            if (saveFailing_) {
                saveFailing_ = false;
                Log::Info("The profile was saved again (" + o.written.back() + ")");
                OnSaveRecovered();
            }
            continue;
        }
        Log::Error("Error saving player info: " + o.error);
        // Only the newest record carries every change; an older one's failure is covered by it.
        if (o.generation == lastSubmitted_) _dirty = true;
        saveFailing_ = true;
        OnSaveFailed();
    }
}

void PlayerInfo::SaveIfDirty() {
    // Statistics and helmet data are handed out as mutable references, so their changes bypass
    // MarkDirty. They keep dirty marks of their own, which have to be asked here as well or those
    // changes would not trigger a save.
    if (_dirty || d_._stats.dirty() || d_._helmetCustomizationData.IsDirty() ||
        d_._collectCoinsDummyData.IsDirty())
        Save();
}

void PlayerInfo::Load() {
    // Saves still on their way reach the files before they are read.
    if (writer_) {
        writer_->WaitUntilIdle();
        DispatchSaveResults();
    }
    // The newest file whose checksum verifies and which decodes wins; a verifying file that does not
    // decode is logged and the next one is tried, so one bad write never costs the older profiles.
    int tried = 0;
    // The rotation is read from the same listing (future write times moved back first); saves then go
    // on from it without listing the folder again.
    Tamsk::Common::SlotCursor cursor;
    const auto accepted = FileUtil::LoadFirstAccepted(
        GetSavePath(), SaveSecret::Get(),
        [this](const std::string& payload, const std::string& file) {
            try {
                // Decode finishes before the assignment, so a file that makes it throw leaves d_
                // untouched for the next candidate.
                d_ = ProfileCodec::Decode(payload, CharacterCount());
                return true;
            } catch (const std::exception& e) {
                Log::Warning("Save file " + file + " was rejected: " + e.what());
                return false;
            }
        },
        &tried, &cursor);
    // Started before the branch, since a new profile needs the writer as much as a loaded one.
    StartWriter(cursor);
    if (!accepted) {
        // A first start has no file to try and is no cause for a warning; a count above 0 means
        // that files existed and none was accepted.
        if (tried > 0) Log::Warning("No save file could be read; starting a new profile");
        InitNew();
        return;
    }
    // The decoded profile brought its own reward list, so the room reserved for the previous one
    // is gone.
    KeepRoomForRunRewards();
    onCoinsChanged();
    onKeysChanged();
    // Memory now matches the file just read. The mark starts out true, so without this line an
    // unchanged profile would be written at the first save point.
    _dirty = false;
}

// Replaces the stored state only; session values such as _doubleScore stay as they are. Nothing is
// written here: the dirty mark leaves that to the next save point.
void PlayerInfo::InitNew() {
    d_ = ProfileData::New(CharacterCount());
    KeepRoomForRunRewards();
    _dirty = true;
    onCoinsChanged();
    onKeysChanged();
}

void PlayerInfo::ReplaceData(ProfileData data) {
    d_ = std::move(data);
    // The list is fitted to the catalogue, which SymbolIndex relies on: with 12 characters, a list
    // of 10 gains two zeros and a list of 14 loses its last two entries. No coin or key event is
    // raised for the new state.
    d_._collectedCharacterTokens.resize(CharacterCount(), 0);
    KeepRoomForRunRewards();
    MarkDirty();
}

// With 3 rewards waiting, room for at least 35 is reserved. Removing a reward keeps the capacity,
// so the list only has to grow once more than that wait at the same time.
void PlayerInfo::KeepRoomForRunRewards() {
    // A box picked up in a running frame queues its reward without growing the list then.
    d_._pendingRewards.reserve(d_._pendingRewards.size() + 32);
}

// ---- currencies ----
void PlayerInfo::SetAmountOfCoins(int value) {
    // Coins are marked dirty too: a payout or a spend must reach the next save.
    SetWhenChanged(d_._xoredAmountOfCoins, std::max(value, 0));
    // Raised even when the amount stayed the same, so listeners must not take it as proof of a
    // change.
    onCoinsChanged();
}

// Marks dirty on every call, also for an equal amount, where the coin setter compares first. A
// negative value is stored as 0.
void PlayerInfo::SetAmountOfKeys(int value) {
    MarkDirty();
    d_._xoredAmountOfKeys = std::max(value, 0);
    onKeysChanged();
}

// A negative amount spends, and the setter stops at 0: 30 coins with -50 added give 0 instead of
// -20. A caller that must refuse such a spend has to compare the balance beforehand.
void PlayerInfo::AddCoins(int amount) {
    SetAmountOfCoins(SaturatingAdd(d_._xoredAmountOfCoins, amount));
}
void PlayerInfo::AddKeys(int amount) {
    SetAmountOfKeys(SaturatingAdd(d_._xoredAmountOfKeys, amount));
}

// ---- scores and counters ----
void PlayerInfo::SetHighestScore(int value) {
    if (value > d_._highestScore) {
        d_._highestScore = value;
        MarkDirty();
    }
    // A weekly candidate waits in _weeklyHighestScoreTmp until SetWeeklyHighestScore commits it.
    // It is kept outside d_, so the save file does not hold it. A score above 5,000,000 can still
    // raise the overall best but never becomes a candidate.
    if (value <= 5'000'000 && value > d_._weeklyHighestScore && value != _weeklyHighestScoreTmp) {
        _weeklyHighestScoreTmp = value;
        MarkDirty();
    }
}

// Commits the waiting candidate if it beats the stored weekly best, then clears it in either case:
// a best of 1000 with 3000 waiting becomes 3000, with 0 waiting.
void PlayerInfo::SetWeeklyHighestScore() {
    if (d_._weeklyHighestScore < _weeklyHighestScoreTmp) {
        d_._weeklyHighestScore = _weeklyHighestScoreTmp;
        MarkDirty();
    }
    _weeklyHighestScoreTmp = 0;
}

void PlayerInfo::TopRunDataHasChanged() {
    // The record was changed through the reference from topRunData(), which sets no mark, so
    // SaveIfDirty could otherwise find nothing to do.
    MarkDirty();
    SaveIfDirty();
}

int PlayerInfo::RecordTopRun(int score) {
    const int rank = d_.topRunData.RecordRun(score);
    if (rank > 0) MarkDirty();
    return rank;
}

void PlayerInfo::RaiseHighestScore(int score) {
    if (score <= d_._highestScore) return;
    d_._highestScore = score;
    MarkDirty();
}

void PlayerInfo::RunCompleted() {
    d_._numberOfRuns = SaturatingAdd(d_._numberOfRuns, 1);
    d_._numberOfRunsSinceLastGuideline = SaturatingAdd(d_._numberOfRunsSinceLastGuideline, 1);
    MarkDirty();
    if (d_._numberOfRuns >= 4 && !d_._isSaveMePopupEnabled) d_._isSaveMePopupEnabled = true;
    // Asks about today's award after each finished run until the popup counts as shown. An award
    // already taken today settles it at once, so later runs skip the check.
    if (!_hasShowDailyLandingPopup) {
        bool isToday = false;
        GetDailyLandingDaysInRow(isToday);
        if (isToday) {
            _shouldShowDailyLandingPopup = false;
            _hasShowDailyLandingPopup = true;
        } else {
            _shouldShowDailyLandingPopup = true;
        }
    }
    // Every fifth run since the last hint looks for one menu hint to offer. The task hint comes
    // first and returns when it is due, so the player menu hint waits for a later round of five
    // runs.
    if (d_._numberOfRunsSinceLastGuideline >= 5) {
        d_._numberOfRunsSinceLastGuideline = 0;
        if (!d_._hasShownTask1Popup) {
            // The task hint is for players up to task set index 3, whose raw multiplier is 4. From
            // index 4 on it is marked as shown without ever being offered.
            if (rawMultiplier() <= 4) {
                d_._shouldShowTask1Popup = true;
                return;
            }
            d_._shouldShowTask1Popup = false;
            d_._hasShownTask1Popup = true;
        }
        if (!d_._hasShownPlayerMenuPopup) {
            // Someone with two or more outfits or completed collections, as counted by
            // HasThemeUnlockedForCharactersNum, evidently knows the menu, so the hint is retired.
            if (HasThemeUnlockedForCharactersNum() <= 1) {
                d_._shouldShownPlayerMenuPopup = true;
            } else {
                d_._shouldShownPlayerMenuPopup = false;
                d_._hasShownPlayerMenuPopup = true;
            }
        }
    }
}

// ---- consumables and upgrades ----
void PlayerInfo::SetUpgradeAmount(PropType type, int num) {
    // Creates the entry when the type has none, where IncreaseUpgradeAmount refuses. Having an
    // entry is what makes a type count as a consumable in the other methods. No amount event is
    // raised.
    d_._upgradeAmounts[type] = num;
    MarkDirty();
}

void PlayerInfo::IncreaseUpgradeAmount(PropType type, int amount) {
    auto it = d_._upgradeAmounts.find(type);
    if (it == d_._upgradeAmounts.end()) {
        Log::Error("Trying to increase upgrade amount for a non-consumable");
        return;
    }
    it->second = SaturatingAdd(it->second, amount);
    MarkDirty();
    onPowerupAmountChanged();
}

// Raises OnHelmUnlocked on each call, also for a helmet that was unlocked before. The status is
// stored first, so a listener already reads it as unlocked.
void PlayerInfo::UnlockHelmet(Helmets_HelmType helmet) {
    d_._helmetUnlockStatus[helmet] = true;
    OnHelmUnlocked(helmet);
    MarkDirty();
}

void PlayerInfo::LockHelm(Helmets_HelmType helmet) {
    auto it = d_._helmetUnlockStatus.find(helmet);
    if (it == d_._helmetUnlockStatus.end()) return;
    it->second = false;
    MarkDirty();
}

bool PlayerInfo::IsHelmetUnlocked(Helmets_HelmType helmet) const {
    auto it = d_._helmetUnlockStatus.find(helmet);
    // Finding an entry is not enough, because LockHelm keeps the entry and sets it to false.
    return it != d_._helmetUnlockStatus.end() && it->second;
}

bool PlayerInfo::HasHelmetBeenSeen(Helmets_HelmType helmet) const {
    if (!Helmets::Find(helmet))
        throw std::out_of_range("HasHelmetBeenSeen: no helmet " + std::string(EnumName(helmet)) +
                                " in the helmet catalogue");
    auto it = d_._hasHelmetBeenSeen.find(helmet);
    return it != d_._hasHelmetBeenSeen.end() && it->second;
}

void PlayerInfo::MarkHelmetAsSeen(Helmets_HelmType helmet) {
    d_._hasHelmetBeenSeen[helmet] = true;
    MarkDirty();
}

void PlayerInfo::UseUpgrade(PropType type) {
    auto it = d_._upgradeAmounts.find(type);
    // A type without an entry is skipped silently here, while IncreaseUpgradeAmount logs an error
    // for it.
    if (it == d_._upgradeAmounts.end()) return;
    it->second = SaturatingAdd(it->second, -1);
    MarkDirty();
    onPowerupAmountChanged();
}

// Converts one for one: 3 small and 2 mega headstarts become 0 and 5. GetUpgradeAmount throws if
// the profile has no entry for headstart500.
void PlayerInfo::ConvertHeadstartsToMegaHeadstarts() {
    const int small = GetUpgradeAmount(PropType::headstart500);
    if (small < 1) return;
    IncreaseUpgradeAmount(PropType::headstart2000, small);
    SetUpgradeAmount(PropType::headstart500, 0);
}

// A type without a tier entry reads as tier 0, so GetUpgradeTierSum and GetPowerupDuration need no
// check of their own.
int PlayerInfo::GetCurrentTier(PropType type) const {
    auto it = d_._upgradeTiers.find(type);
    return it == d_._upgradeTiers.end() ? 0 : it->second;
}

// Sets no upper limit on the tier; GetPowerupDuration bounds it when it looks up the catalogue.
void PlayerInfo::IncreasePowerupTier(PropType type) {
    auto it = d_._upgradeTiers.find(type);
    if (it == d_._upgradeTiers.end()) {
        Log::Error("Trying to increase tier for a non-tiered upgrade");
        return;
    }
    it->second = SaturatingAdd(it->second, 1);
    MarkDirty();
}

int PlayerInfo::GetUpgradeTierSum() const {
    return GetCurrentTier(PropType::flypack) + GetCurrentTier(PropType::doubleMultiplier) +
           GetCurrentTier(PropType::coinmagnet) + GetCurrentTier(PropType::supershoes);
}

float PlayerInfo::GetPowerupDuration(PropType type) const {
    const Upgrade* u = Upgrades::Find(type);
    // The empty list has to be turned away here, since size() - 1 below is unsigned and would wrap
    // to a huge index. With 6 durations, tier 9 then reads index 5 and tier -2 reads index 0.
    if (!u || !u->durations || u->durations->empty()) return 0.0f;
    // A tier beyond the catalogue's list (a file from a game with more tiers) gets the last duration.
    const size_t tier =
        std::min(static_cast<size_t>(std::max(GetCurrentTier(type), 0)), u->durations->size() - 1);
    return (*u->durations)[tier];
}

float PlayerInfo::GetPowerupSpeed(PropType type) const {
    const Upgrade* u = Upgrades::Find(type);
    return u ? u->speed : 0.0f;
}

float PlayerInfo::GetPowerupLandSpeed(PropType type) const {
    const Upgrade* u = Upgrades::Find(type);
    return u ? u->landSpeed : 0.0f;
}

// ---- multiplier and missions ----
void PlayerInfo::InitCurrentTaskSet(int taskSet, int taskCount, bool resetProgress) {
    // Setting the same set again changes nothing, so repeated calls cannot wipe the progress made
    // in it.
    if (taskSet == d_._currentTaskSet) return;
    d_._currentTaskSet = taskSet;
    // In place: a set finished in a running frame must not allocate.
    if (resetProgress) {
        if (!d_._currentTaskProgress) d_._currentTaskProgress = std::vector<int>();
        // The count is held between 0 and 16: 3 tasks give three zeros, 20 give sixteen. Assigning
        // reuses the list's memory when its capacity suffices.
        d_._currentTaskProgress->assign(static_cast<size_t>(std::clamp(taskCount, 0, 16)), 0);
    }
    MarkDirty();
    // The raw multiplier is derived from the task set index, so a new set means a new multiplier.
    onScoreMultiplierChanged();
}

void PlayerInfo::EnsureTaskProgressSlots(int count) {
    auto& p = d_._currentTaskProgress;
    const auto wanted = static_cast<size_t>(std::clamp(count, 0, 16));
    // The list is only ever lengthened, and progress already made stays: one slot holding 2 with 3
    // wanted becomes 2, 0, 0.
    if (p && p->size() >= wanted) return;
    if (!p) p = std::vector<int>();
    p->resize(wanted, 0);
    MarkDirty();
}

int PlayerInfo::GetCurrentTaskProgress(int task) const {
    const auto& p = d_._currentTaskProgress;
    if (!p || task < 0 || static_cast<size_t>(task) >= p->size()) return 0;
    return (*p)[static_cast<size_t>(task)];
}

// A task without a slot is ignored, not added. EnsureTaskProgressSlots or a resetting
// InitCurrentTaskSet has to make the slot first.
void PlayerInfo::SetCurrentTaskProgress(int task, int progress) {
    auto& p = d_._currentTaskProgress;
    if (!p || task < 0 || static_cast<size_t>(task) >= p->size()) return;
    SetWhenChanged((*p)[static_cast<size_t>(task)], progress);
}

// Returns true only for the call that reaches the target, so completion can be handled once. With
// target 3, going from 1 to 2 gives false, from 2 to 3 gives true, and further calls give false
// and leave the value alone.
bool PlayerInfo::IncrementCurrentTaskProgress(int task, int target) {
    auto& p = d_._currentTaskProgress;
    if (!p || task < 0 || static_cast<size_t>(task) >= p->size()) return false;
    int& value = (*p)[static_cast<size_t>(task)];
    if (value >= target) return false;
    value = SaturatingAdd(value, 1);
    MarkDirty();
    return value == target;
}

int PlayerInfo::taskCompletedSum() {
    // A read that may write: with set index 4, a stored 0 becomes 5 and from then on no longer
    // follows the index. No dirty mark is set, so the number reaches a file only with a save made
    // for another reason.
    if (d_._taskCompletedSum == 0) d_._taskCompletedSum = d_._currentTaskSet + 1;
    return d_._taskCompletedSum;
}

// Set index 0 gives 1, index 29 gives 30, and anything higher stays at 30. A negative index from a
// file gives 1.
int PlayerInfo::rawMultiplier() const {
    return std::clamp(d_._currentTaskSet + 1, 1, 30);
}

int PlayerInfo::GetScoreMultiplier() const {
    // The run's bonus is added before the doubling: set index 4 and a bonus of 5 give (5 + 5) * 2
    // = 20.
    const int m = rawMultiplier() + runMultiplierBonus_;
    return _doubleScore ? m * 2 : m;
}

void PlayerInfo::SetRunMultiplierBonus(int bonus) {
    runMultiplierBonus_ = bonus;
    onScoreMultiplierChanged();
}

void PlayerInfo::SetDoubleScore(bool value) {
    if (value == _doubleScore) return;
    _doubleScore = value;
    onScoreMultiplierChanged();
}

// ---- characters, symbols and themes ----
void PlayerInfo::SetCurrentCharacter(int value) {
    SetWhenChanged(d_._currentCharacter, value);
}

// The enum value serves as the index into the token list. It is not checked here, so each caller
// compares the result with the list's size before using it.
size_t PlayerInfo::SymbolIndex(CharacterType character) const {
    // The two share one symbol count.
    if (character == CharacterType::ravi) character = CharacterType::gumbo;
    return static_cast<size_t>(character);
}

void PlayerInfo::CollectSymbol(CharacterType character, int amount) {
    const size_t i = SymbolIndex(character);
    if (i >= d_._collectedCharacterTokens.size()) return;
    d_._collectedCharacterTokens[i] = SaturatingAdd(d_._collectedCharacterTokens[i], amount);
    MarkDirty();
    // The event names the owner of the shared count, so symbols collected for ravi are reported as
    // gumbo's.
    OnSymbolCollected(static_cast<CharacterType>(i));
}

void PlayerInfo::DecreaseSymbol(CharacterType character, int amount) {
    const size_t i = SymbolIndex(character);
    if (i >= d_._collectedCharacterTokens.size()) return;
    // The count stops at 0: taking 5 from 3 leaves 0.
    d_._collectedCharacterTokens[i] = std::max(SaturatingAdd(d_._collectedCharacterTokens[i], -amount), 0);
    MarkDirty();
}

int PlayerInfo::GetCollectedSymbols(CharacterType character) const {
    const size_t i = SymbolIndex(character);
    return i < d_._collectedCharacterTokens.size() ? d_._collectedCharacterTokens[i] : 0;
}

bool PlayerInfo::IsCollectionComplete(CharacterType character) const {
    // ravi shares gumbo's symbols, so a complete collection is credited to gumbo alone; otherwise
    // HasThemeUnlockedForCharactersNum would count the one collection twice.
    if (character == CharacterType::ravi) return false;
    const Characters::Model* m = Characters::Find(character);
    if (!m) throw std::out_of_range("no catalogue entry for character " + std::string(EnumName(character)));
    if (m->unlockType == Characters::UnlockType::free) return true;
    return GetCollectedSymbols(character) >= m->Price;
}

// Symbols are useful while the count is below Price: with a Price of 10, the tenth still helps and
// an eleventh does not. ravi is answered before the catalogue lookup and so never throws.
bool PlayerInfo::IsSymbolUseful(CharacterType character) const {
    if (character == CharacterType::ravi) return false;
    const Characters::Model* m = Characters::Find(character);
    if (!m) throw std::out_of_range("no catalogue entry for character " + std::string(EnumName(character)));
    return GetCollectedSymbols(character) < m->Price;
}

void PlayerInfo::UnlockTheme(CharacterType character, int index) {
    auto it = d_._characterThemesUnlocked.find(character);
    if (it == d_._characterThemesUnlocked.end()) {
        d_._characterThemesUnlocked[character] = {index};
    } else {
        // An outfit already owned leaves before the mark and the event, so listeners hear of each
        // unlocked outfit once.
        if (std::find(it->second.begin(), it->second.end(), index) != it->second.end()) return;
        it->second.push_back(index);
    }
    MarkDirty();
    OnCharacterOutfitUnlocked(character);
}

void PlayerInfo::ThemeSeen(CharacterType character, int index) {
    d_._characterThemesSeen[character].push_back(index);
    MarkDirty();
}

bool PlayerInfo::IsThemeUnlockedForCharacter(CharacterType character, int index) const {
    // Index 0 is the outfit that needs no unlocking and has no entry. SetLastSelectedTheme stores
    // nothing for it either, and GetIndexForLastSelectedTheme falls back to it.
    if (index == 0) return true;
    auto it = d_._characterThemesUnlocked.find(character);
    return it != d_._characterThemesUnlocked.end() &&
           std::find(it->second.begin(), it->second.end(), index) != it->second.end();
}

bool PlayerInfo::IsThemeSeenForCharacter(CharacterType character, int index) const {
    if (index == 0) return false;
    auto it = d_._characterThemesSeen.find(character);
    return it != d_._characterThemesSeen.end() &&
           std::find(it->second.begin(), it->second.end(), index) != it->second.end();
}

int PlayerInfo::HasThemeUnlockedForCharactersNum() const {
    if (d_._characterThemesUnlocked.empty()) return 0;
    // Adds up outfits, not characters: one character with 2 unlocked outfits plus 3 complete
    // collections makes 5. Collections are counted only when some outfit entry exists.
    size_t n = 0;
    for (const auto& [c, list] : d_._characterThemesUnlocked) n += list.size();
    for (const auto& [c, model] : Characters::characterData())
        if (IsCollectionComplete(c)) ++n;
    return static_cast<int>(std::min<size_t>(n, std::numeric_limits<int>::max()));
}

int PlayerInfo::GetIndexForLastSelectedTheme(CharacterType character) const {
    auto it = d_._lastSelectedThemes.find(character);
    if (it == d_._lastSelectedThemes.end()) return 0;
    const auto* themes = CharacterThemes::TryGetCustomThemesForChar(character);
    // Custom themes are numbered from 1, as 0 stands for the default outfit, so an index equal to
    // the size is still valid: with 2 themes, 1 and 2 pass and 3 reads as 0. The stored choice
    // itself is not altered.
    if (!themes || it->second < 0 || static_cast<size_t>(it->second) > themes->size()) return 0;
    return it->second;
}

void PlayerInfo::SetLastSelectedTheme(CharacterType character, int themeIndex) {
    // Choosing 0 or less simply leaves no entry, which reads back as 0.
    d_._lastSelectedThemes.erase(character);
    if (themeIndex > 0) d_._lastSelectedThemes[character] = themeIndex;
    MarkDirty();
}

// Works on whichever character is selected at the time of the call, so a caller changing both must
// set the character before the theme.
int PlayerInfo::GetCurrentThemeIndex() const {
    return GetIndexForLastSelectedTheme(static_cast<CharacterType>(d_._currentCharacter));
}

void PlayerInfo::SetCurrentThemeIndex(int value) {
    SetLastSelectedTheme(static_cast<CharacterType>(d_._currentCharacter), value);
}

// ---- reward queue ----
void PlayerInfo::AddPendingReward(const CelebrationReward& reward) {
    auto& list = d_._pendingRewards;
    bool queued = false;
    std::optional<size_t> firstHighScore;
    // One pass looks for a reward with the same Uid and for the first high score entry.
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].Uid == reward.Uid) queued = true;
        if (!firstHighScore && list[i].origin == CelebrationRewardOrigin::NewHighScore) firstHighScore = i;
    }
    if (queued) return;
    // Other rewards go ahead of the high scores: adding a chest to chest, high score gives chest,
    // chest, high score. Without a high score in the queue the reward goes to the end.
    list.insert(firstHighScore ? list.begin() + static_cast<std::ptrdiff_t>(*firstHighScore) : list.end(),
                reward);
    MarkDirty();
}

void PlayerInfo::RemovePendingReward(const CelebrationReward& reward) {
    auto& list = d_._pendingRewards;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const CelebrationReward& r) { return r.Uid == reward.Uid; });
    // Chests may be removed by kind: when no Uid matches, the first waiting reward of the same
    // origin goes instead. For any other origin a missing Uid means that nothing is removed.
    if (it == list.end() && (reward.origin == CelebrationRewardOrigin::Chest ||
                             reward.origin == CelebrationRewardOrigin::SuperChest))
        it = std::find_if(list.begin(), list.end(),
                          [&](const CelebrationReward& r) { return r.origin == reward.origin; });
    if (it == list.end()) return;
    list.erase(it);
    MarkDirty();
}

// ---- the daily word ----
namespace {
// Words longer than the mask's bits cannot be tracked; the word list keeps far below this.
constexpr size_t kMaxDailyWordLength = 31;

// One bit per letter, the first letter lowest: length 5 gives 31. Length 32 is handled apart
// because shifting a 32-bit value by 32 is undefined.
uint32_t FullMask(size_t length) {
    return length >= 32 ? 0xFFFFFFFFu : (1u << length) - 1u;
}

// Midnight of the local calendar day of `t`.
DateTime CalendarDay(DateTime t) {
    return DateTime::FromCivil(t.Year(), t.Month(), t.Day()).value_or(t);
}

// The local calendar day of the last landing award, kept beside the profile in the preferences (the save
// file's layout is fixed): with the full date a clock set back is told from a new day. Nothing when no
// award was recorded with a date, or the text is not a date.
constexpr std::string_view kLandingPaidDayPref = "DailyLandingLastPayoutDate";

std::optional<DateTime> LandingPaidDay() {
    if (!PlayerPrefs::HasKey(kLandingPaidDayPref)) return std::nullopt;
    const std::string text = PlayerPrefs::GetString(kLandingPaidDayPref);
    const std::optional<DateTime> day = DateTime::Parse(text);
    if (!day)
        Log::Error(std::string(kLandingPaidDayPref) + ": '" + text +
                   "' is not a date; going by the day of the year");
    return day;
}
}  // namespace

char PlayerInfo::GetNewDailyLetter() const {
    const std::string& word = d_._dailyWord;
    const auto mask = static_cast<uint32_t>(d_._dailyWordUnlockedMask);
    for (size_t i = 0; i < word.size() && i < kMaxDailyWordLength; ++i)
        if ((mask & (1u << i)) == 0) return word[i];
    return 0;
}

bool PlayerInfo::isDailyWordComplete() const {
    const std::string& word = d_._dailyWord;
    // An empty word has a full mask of 0, which any collected mask would match, so it would count
    // as complete without this test.
    if (word.empty()) return false;
    return (static_cast<uint32_t>(d_._dailyWordUnlockedMask) & FullMask(word.size())) ==
           FullMask(word.size());
}

int PlayerInfo::GetDailyWordDaysInARow(bool& mostRecentIsToday) const {
    const int day = d_._dailyWordExpireTime.DayOfYear();
    const int last = d_._dailyWordLastPayoutDayOfYear;
    mostRecentIsToday = false;
    if (last == day) {
        mostRecentIsToday = true;
        return d_._dailyWordInRow;
    }
    // The streak survives if the last completion was the day before: day 120 after 119, or day 1
    // after 365 or 366, the last day of a common or a leap year.
    if (last == day - 1 || (day == 1 && last >= 365)) return d_._dailyWordInRow;
    return 0;
}

void PlayerInfo::PickedupLetter(char letter) {
    const std::string& word = d_._dailyWord;
    auto mask = static_cast<uint32_t>(d_._dailyWordUnlockedMask);
    for (size_t i = 0; i < word.size() && i < kMaxDailyWordLength; ++i) {
        // Skips letters already collected, so a repeated letter fills its places one pickup at a
        // time: in a word like ALL, the first L sets bit 1 and the second sets bit 2.
        if (word[i] != letter || (mask & (1u << i)) != 0) continue;
        mask |= 1u << i;
        d_._dailyWordUnlockedMask = static_cast<int>(mask);
        OnPickedUpLetter();
        MarkDirty();
        break;
    }
    // Checked even when the letter matched nothing, so a word that is complete but unpaid is
    // settled by the next pickup of any letter.
    if (!isDailyWordComplete() || d_._dailyWordPayedOut) return;
    bool mostRecentIsToday = false;
    // Read before the payout day is overwritten below, as the word would otherwise look completed
    // already. A stored streak of 4 last extended on day 119 becomes 5 on day 120; last extended
    // on day 110, it starts again at 1.
    const int inRow = GetDailyWordDaysInARow(mostRecentIsToday);
    // Set before any event or payout runs, so a pickup triggered from one of them cannot pay the
    // word again.
    d_._dailyWordPayedOut = true;
    MarkDirty();
    // A second word on a day already completed (the clock was set back and forth) lengthens nothing and
    // pays nothing: each day of the word's calendar pays once.
    if (mostRecentIsToday) return;
    d_._dailyWordInRow = SaturatingAdd(inRow, 1);
    d_._dailyWordLastPayoutDayOfYear = d_._dailyWordExpireTime.DayOfYear();
    OnDailyWordInRowChanged();
    const std::function<void(int)>& payout = dailyWordPayout;
    // The handler may not be set; the streak has then still grown, but nothing is paid for it.
    if (payout) payout(d_._dailyWordInRow);
}

void PlayerInfo::InitDailyWord(const std::string& word, double secondsLeft) {
    if (word.size() > kMaxDailyWordLength) {
        Log::Error("PlayerInfo: daily word \"" + word + "\" has more than " +
                   std::to_string(kMaxDailyWordLength) + " letters; keeping \"" + d_._dailyWord + "\"");
        return;
    }
    // The same word given again keeps its collected letters and paid state; only its expiry is
    // renewed.
    if (word != d_._dailyWord) {
        d_._dailyWord = word;
        d_._dailyWordUnlockedMask = 0;
        d_._dailyWordPayedOut = false;
        MarkDirty();
    }
    // The day of the year of this expiry is the day the word's streak goes by, so moving it can
    // move the word to another day.
    SetWhenChanged(d_._dailyWordExpireTime, DateTime::UtcNow().AddSeconds(secondsLeft));
    OnDailyWordSet();
}

double PlayerInfo::dailyWordTimeLeft() const {
    return d_._dailyWordExpireTime.SecondsSince(DateTime::UtcNow());
}

// ---- daily log-in awards ----
std::optional<size_t> PlayerInfo::DailyLandingAwardIndex(int inRow, size_t tableSize) {
    // An empty table must leave here, since tableSize - 1 would wrap. With 7 awards, a streak of 2
    // gives index 2 and a streak of 9 gives index 6.
    if (tableSize == 0) return std::nullopt;
    return std::min(static_cast<size_t>(std::max(inRow, 0)), tableSize - 1);
}

bool PlayerInfo::CompleteDailyLandingPayout() {
    bool isToday = false;
    // Called for its effects as well as its answer: it sets a broken streak to 0, and the
    // increment below counts on from that.
    GetDailyLandingDaysInRow(isToday);
    // Today, or a later day than today (the clock went back), was recorded already.
    if (isToday) return false;
    const DateTime now = DateTime::Now();
    const DateTime today = CalendarDay(now);
    // The day of the year goes into the profile and the full date into the preferences. Both come
    // from the same `now`, because GetDailyLandingDaysInRow discards a date that disagrees with
    // the profile's day.
    d_._dailyLandingLastPayoutDayOfYear = now.DayOfYear();
    PlayerPrefs::SetString(kLandingPaidDayPref, today.ToString());
    PlayerPrefs::Save();
    d_._dailyLandingInRow = SaturatingAdd(d_._dailyLandingInRow, 1);
    d_._dailyLandingPayedOut = true;
    MarkDirty();
    return true;
}

// Despite its name it updates the profile, clearing the paid flag on a new day and zeroing a
// broken streak. Paid on the 10th with a streak of 3, it gives 3 with isToday on the 10th, 3
// without it on the 11th, and 0 on the 12th.
int PlayerInfo::GetDailyLandingDaysInRow(bool& isToday) {
    const DateTime now = DateTime::Now();
    const DateTime today = CalendarDay(now);
    const int t = now.DayOfYear();
    const int last = d_._dailyLandingLastPayoutDayOfYear;
    isToday = false;
    bool yesterday = false;
    // The date is trusted only while it agrees with the profile's day of the year (a profile reset or
    // restored from another device goes by its own record).
    std::optional<DateTime> lastDate = LandingPaidDay();
    if (lastDate && lastDate->DayOfYear() != last) lastDate.reset();
    if (lastDate) {
        // The full date is known: today, or a later day than today (the clock went back), is paid.
        if (*lastDate >= today) {
            isToday = true;
            SetWhenChanged(d_._dailyLandingPayedOut, true);
            return d_._dailyLandingInRow;
        }
        // Brought back to midnight like the stored day, as the two are compared for exact
        // equality.
        yesterday = *lastDate == CalendarDay(today.AddDays(-1));
    } else {
        // A save from before the date was kept knows only the day of the year.
        if (last == t) {
            isToday = true;
            return d_._dailyLandingInRow;
        }
        // On 1 January the last payout must carry the real number of 31 December, 366 after a leap
        // year and 365 otherwise.
        yesterday = last == t - 1 || (t == 1 && last == now.AddDays(-1).DayOfYear());
    }
    // A new day can be paid. Only a change is worth a save: the popup asks on every refresh.
    SetWhenChanged(d_._dailyLandingPayedOut, false);
    if (yesterday) return d_._dailyLandingInRow;
    SetWhenChanged(d_._dailyLandingInRow, 0);
    return 0;
}

bool PlayerInfo::CanReceiveDailyLandingPayout() {
    bool isToday = false;
    // Has to run before the paid flag is read, because it clears a flag left over from an earlier
    // day.
    GetDailyLandingDaysInRow(isToday);
    return !isToday && !d_._dailyLandingPayedOut;
}

// Clears the paid flag only. The recorded day and the streak stay, so an award already taken today
// is still recognised by GetDailyLandingDaysInRow.
void PlayerInfo::InitDailyLanding() {
    SetWhenChanged(d_._dailyLandingPayedOut, false);
}

// ---- flags ----
void PlayerInfo::SetShouldShowDuelsBreadcrumb(bool value) {
    SetWhenChanged(d_._shouldShowDuelsBreadcrumb, value);
}

// Marks dirty without comparing, so even an equal time leads to a write at the next save point.
void PlayerInfo::SetLastTimeAppWasUpdatedOrInstalled(DateTime value) {
    d_._lastTimeAppWasUpdatedOrInstalled = value;
    MarkDirty();
}

void PlayerInfo::SetFirstInstallDate(DateTime value) {
    d_._firstInstallDate = value;
    MarkDirty();
}

void PlayerInfo::SetTutorialCompleted(bool value) {
    SetWhenChanged(d_._tutorialCompleted, value);
}
