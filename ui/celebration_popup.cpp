/*
 * Reveals the queued rewards one after another and pays each into the profile. Show gathers them
 * through SetupCelebrationScreen; a box then idles until a press and release, while a plain reward
 * starts at once, and both end up in the ShowReward coroutine. That routine animates, claims,
 * waits for a continue tap and goes on to NextBox, a fresh round or CloseSelf. The flags
 * celebrationHasStarted_, isWaitingForInput_ and _maySetTimeScale say what a tap means at the
 * moment. paidUids_ outlasts the rounds and keeps a reward from being paid twice.
 */
#include "ui/celebration_popup.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/sound_manager.h"
#include "catalogues/character_themes.h"
#include "catalogues/chest_tables.h"
#include "catalogues/helmets.h"
#include "core/strings.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/time.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_sprite.h"
#include "profile/player_info.h"
#include "progression/chest.h"
#include "progression/reward_manager.h"
#include "progression/tasks_manager.h"
#include "ui/celebration_popup_label_template.h"
#include "ui/new_high_score_handler.h"
#include "ui/ui_screen_controller.h"

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

bool IsBox(CelebrationRewardOrigin origin) {
    return origin == CelebrationRewardOrigin::Chest || origin == CelebrationRewardOrigin::SuperChest ||
           origin == CelebrationRewardOrigin::ChestMini;
}

// Expects a box origin; anything that is neither super nor mini counts as a normal chest.
ChestType BoxType(CelebrationRewardOrigin origin) {
    if (origin == CelebrationRewardOrigin::SuperChest) return ChestType::Super;
    if (origin == CelebrationRewardOrigin::ChestMini) return ChestType::Mini;
    return ChestType::Normal;
}

// Moves start and stop gently: the fraction of the way covered after fraction f of the time.
float SineEase(float f) {
    // A quarter of the time covers about 0.15 of the way, half the time exactly half.
    return (std::sin((f - 0.5f) * kPi) + 1.0f) * 0.5f;
}

// Compares the Uid alone, since a box keeps its Uid when its prize is drawn and its other fields
// change.
bool IsQueued(int64_t uid) {
    const auto& queued = PlayerInfo::Instance().pendingRewards();
    return std::any_of(queued.begin(), queued.end(),
                       [uid](const CelebrationReward& r) { return r.Uid == uid; });
}

// A reward the popup can show: one with something to pay or to announce.
bool IsShowable(const CelebrationReward& reward) {
    // A box whose prize has not been drawn still has the type _notset and fails here.
    return reward.origin != CelebrationRewardOrigin::Notset &&
           reward.rewardType != CelebrationRewardType::_notset;
}
}  // namespace

// ---- set-up ----

void CelebrationPopup::Init() {
    boxParent_ = Find<UIWidget>("BoxParent");
    chestBox_ = Find<UIWidget>("ChestBox");
    superChestBox_ = Find<UIWidget>("SuperChestBox");
    prize_ = Find<UISprite>("Prize");
    glow_ = Find<UISprite>("Glow");
    openButton_ = Find<UIButton>("OpenButton");
    continueButton_ = Find<UIButton>("ContinueButton");
    tapLabel_ = Find<UILabel>("TapLabel");
    label_ = Find<CelebrationPopupLabelTemplate>("RewardLabel");
    highScore_ = Find<NewHighScoreHandler>("NewHighScore");
    // The parts not tested here, such as the glow and the two boxes, may be absent without a
    // message; their uses check for null.
    if (!boxParent_ || !prize_ || !openButton_ || !continueButton_ || !tapLabel_ || !label_)
        Log::Error("CelebrationPopup: the template lacks some of its parts; rewards are paid without them");
    // The rest positions have to be read before anything moves, and before ResetDisplay below,
    // which writes slotBase_ back to the box parent.
    if (boxParent_) slotBase_ = boxParent_->position;
    if (prize_) prizeHome_ = prize_->position;
    if (glow_) glowBaseRotation_ = glow_->rotation;
    if (UIPanel* background = gameObject().GetComponent<UIPanel>(); background && label_)
        label_->Init(background->depth);
    if (openButton_) {
        // A finger: press, then release. A click without a press (the autopilot, a test) does both.
        openButton_->OnPress.Subscribe([this](bool down) { down ? OnPressed() : OnReleased(); });
        openButton_->OnClick.Subscribe([this] {
            // The press and release of this same tap have already begun the reveal, so the click
            // must not count as a second tap.
            if (celebrationHasStarted_) return;
            OnPressed();
            OnReleased();
        });
    }
    if (continueButton_)
        continueButton_->OnClick.Subscribe([this] {
            // One button with two meanings: it continues once the reveal is over and speeds things
            // up before that. The flag is only set here; ShowReward polls it.
            if (isWaitingForInput_)
                continueTapped_ = true;
            else
                SkipNow();
        });
    // Back from the background with a finger still on the box: the tap is completed.
    UIScreenController::OnApplicationResumed.SubscribeOnce(this, [this] {
        if (_isActive && _isFingerPressed && !celebrationHasStarted_) OnReleased();
    });
    ResetDisplay();
}

void CelebrationPopup::OnDestroy() {
    // The handler captured this popup and would otherwise be called on a destroyed one.
    UIScreenController::OnApplicationResumed.Unsubscribe(static_cast<const void*>(this));
}

void CelebrationPopup::Show() {
    UIBaseScreen::Show();
    hiding_ = false;
    // The reveal runs at normal speed whatever the game was doing; fast-forward is the player's choice.
    _timeScaleBeforeCelebrationPopup = Time::timeScale();
    // Saved on the line before and put back by Hide: a game halted at 0 runs at 1 while the popup
    // is up and returns to 0 afterwards.
    Time::SetTimeScale(1.0f);
    if (glow_) glow_->gameObject().SetActive(false);
    SetupCelebrationScreen();
}

void CelebrationPopup::Hide() {
    // Whatever was under way stops here; a reward not yet paid stays queued for the next time.
    hiding_ = true;
    // Stopped before the reset, or a running animation could move or show widgets again after they
    // were put away.
    StopAllCoroutines();
    ResetDisplay();
    _isFingerPressed = false;
    celebrationHasStarted_ = false;
    isWaitingForInput_ = false;
    _maySetTimeScale = false;
    UIBaseScreen::Hide();
    Time::SetTimeScale(_timeScaleBeforeCelebrationPopup);
    hiding_ = false;
}

// Returns the widgets to their resting state but leaves the reward list and paidUids_ alone, so it
// can be called at the start of each round as well as on hiding.
void CelebrationPopup::ResetDisplay() {
    if (prize_) prize_->gameObject().SetActive(false);
    if (label_) label_->Hide();
    if (highScore_) highScore_->End();
    if (glow_) glow_->gameObject().SetActive(false);
    if (chestBox_) chestBox_->gameObject().SetActive(false);
    if (superChestBox_) superChestBox_->gameObject().SetActive(false);
    // Made transparent rather than inactive, so that a later Fade is enough to bring it back.
    if (tapLabel_) tapLabel_->alpha = 0.0f;
    if (boxParent_) boxParent_->position = slotBase_;
    // Besides marking that no box is present, this ends BoxDown and OpenLid, whose loops run only
    // while box_ is still the box they began with.
    box_ = nullptr;
    SetOpenButton(false);
}

// Swaps each unopened box in the queue for its drawn prize and saves at once. The outcome is
// therefore fixed before the box is opened, and a popup closed early shows the same prize next
// time.
void CelebrationPopup::DrawPrizesOfQueuedBoxes() {
    PlayerInfo& profile = PlayerInfo::Instance();
    // A copy, because the loop removes from and adds to the profile's own queue.
    const std::vector<CelebrationReward> queued = profile.pendingRewards();
    bool drawn = false;
    for (const CelebrationReward& box : queued) {
        if (!IsBox(box.origin) || box.rewardType != CelebrationRewardType::_notset) continue;
        std::optional<CelebrationReward> prize = Chest::Roll(BoxType(box.origin));
        // A box for which nothing could be drawn is left in the queue as it was.
        if (!prize) continue;
        // Origin and Uid carry over: the origin still selects the box to show, and the Uid is what
        // Claim looks for in the queue.
        prize->origin = box.origin;
        prize->Uid = box.Uid;
        profile.RemovePendingReward(box);
        profile.AddPendingReward(*prize);
        drawn = true;
    }
    if (drawn) profile.SaveIfDirty();
}

// Starts a round from the current queue; called by Show and again by ShowReward when more rewards
// came in meanwhile. Drawing the prizes must precede the filter, which would otherwise drop each
// unopened box as not showable.
void CelebrationPopup::SetupCelebrationScreen() {
    ResetDisplay();
    DrawPrizesOfQueuedBoxes();
    rewardsToUnlock_.clear();
    for (const CelebrationReward& r : RewardManager::GetRewardsToUnlockForCelebration()) {
        if (!IsShowable(r)) {
            // A box whose prize cannot be drawn yet keeps its place in the queue, unopened.
            Log::Warning("CelebrationPopup: a queued box has no prize to show; it stays queued");
            continue;
        }
        // Already claimed by this popup, so not celebrated again even if the list still holds it.
        if (std::find(paidUids_.begin(), paidUids_.end(), r.Uid) != paidUids_.end()) continue;
        rewardsToUnlock_.push_back(r);
    }
    _numberOfRewards = static_cast<int>(rewardsToUnlock_.size());
    _currentReward = 0;
    _isFingerPressed = false;
    celebrationHasStarted_ = false;
    if (rewardsToUnlock_.empty()) {
        anotherReward = false;
        SetOpenButton(false);
        // Not from inside Show: the controller is still putting the popup up.
        StartCoroutine(CloseNextFrame());
        return;
    }
    anotherReward = _numberOfRewards > 1;
    if (tapLabel_) {
        tapLabel_->position = _continueLabelPosition;
        tapLabel_->alpha = 0.0f;
    }
    UpdateGui();
    const CelebrationReward& first = rewardsToUnlock_.front();
    PresentBox(first);
    // A box waits for the player's tap. Anything else has nothing to open, so its reveal starts as
    // if a tap had been completed.
    if (IsTwoStepsCelebration(first))
        StartIdle();
    else
        OnReleased();
}

void CelebrationPopup::UpdateGui() {
    // _currentReward must be a valid index here, which is why the empty list returns earlier.
    const CelebrationReward& r = rewardsToUnlock_[static_cast<size_t>(_currentReward)];
    SetOpenButton(IsBox(r.origin));
}

// Puts up the closed box for a reward, or none for a plain one. box_ stays null in that case, and
// ShowReward reads this as having no lid to open and no box to move away.
void CelebrationPopup::PresentBox(const CelebrationReward& reward) {
    // Both are hidden first, since the previous reward may have used the other one.
    if (chestBox_) chestBox_->gameObject().SetActive(false);
    if (superChestBox_) superChestBox_->gameObject().SetActive(false);
    box_ = nullptr;
    if (!IsTwoStepsCelebration(reward)) return;
    box_ = reward.origin == CelebrationRewardOrigin::SuperChest ? superChestBox_ : chestBox_;
    if (!box_) return;
    box_->gameObject().SetActive(true);
    box_->position = Vector2(0.0f);
    box_->alpha = 1.0f;
    // A mini chest has no widget of its own: it is the normal box at another scale.
    const float s = reward.origin == CelebrationRewardOrigin::ChestMini ? _miniboxScale : 1.0f;
    box_->scale = Vector2(s);
    if (UIWidget* lid =
            Find<UIWidget>(reward.origin == CelebrationRewardOrigin::SuperChest ? "SuperLid" : "Lid")) {
        // Closes the lid again. OpenLid leaves it shifted by (-40, -150), at (-40, -202), and
        // turned by -35 degrees.
        lid->position = Vector2(0.0f, -52.0f);
        lid->rotation = 0.0f;
    }
}

void CelebrationPopup::SetOpenButton(bool enabled) {
    if (openButton_) openButton_->gameObject().SetActive(enabled);
}

bool CelebrationPopup::openButtonEnabled() const {
    return openButton_ && openButton_->clickable();
}

bool CelebrationPopup::IsTwoStepsCelebration(const CelebrationReward& reward) {
    return IsBox(reward.origin);
}

// A coin prize at or above the limit of its own box. A mini chest has no limit and so is never a
// jackpot.
bool CelebrationPopup::IsJackpot(const CelebrationReward& reward) {
    if (reward.rewardType != CelebrationRewardType::coins) return false;
    return (reward.origin == CelebrationRewardOrigin::Chest &&
            reward.amount >= ChestTables::chestGreatAmount) ||
           (reward.origin == CelebrationRewardOrigin::SuperChest &&
            reward.amount >= ChestTables::superchestGreatAmount);
}

bool CelebrationPopup::IsMegaJackpot(int amount) {
    // Strictly above the super chest limit and whatever the origin: a super chest paying exactly
    // the limit is a jackpot but not a mega one.
    return amount > ChestTables::superchestGreatAmount;
}

// Grows evenly from 1.5 seconds at 0 coins to 4 at 100000, so 50000 take 2.75. Larger amounts are
// clamped and take no longer.
float CelebrationPopup::CoinCountTime(int amount) {
    const float f = std::clamp(static_cast<float>(amount) / 100000.0f, 0.0f, 1.0f);
    return 1.5f + (4.0f - 1.5f) * f;
}

const char* CelebrationPopup::PrizeSprite(const CelebrationReward& reward) {
    switch (reward.rewardType) {
        case CelebrationRewardType::coins:
            return "coin";
        case CelebrationRewardType::keys:
            return "key";
        case CelebrationRewardType::symbol:
            return "icon_star";
        case CelebrationRewardType::character:
            return "icon_character";
        case CelebrationRewardType::specialHelm:
            return "icon_helmet";
        case CelebrationRewardType::highscore:
        case CelebrationRewardType::trophy:
            return "icon_trophy";
        case CelebrationRewardType::medal:
        case CelebrationRewardType::topRun:
            return "medal";
        case CelebrationRewardType::powerup:
            switch (reward.powerupType) {
                case PropType::helmet:
                    return "powerup_helmet";
                case PropType::headstart500:
                case PropType::headstart2000:
                    return "powerup_headstart";
                case PropType::scorebooster:
                    return "powerup_scorebooster";
                // A power-up without a picture of its own shows the mystery box.
                default:
                    return "powerup_mysterybox";
            }
        default:
            return "coin";
    }
}

// ---- the player's taps ----

void CelebrationPopup::OnPressed() {
    // Accepted once per reward: _isFingerPressed stays set after the release and is cleared when
    // the reward is finished or the popup resets.
    if (_isFingerPressed || !_isActive || hiding_) return;
    stopIdleAnim = true;
    _isFingerPressed = true;
    // The press only squeezes the box; the release is what opens it.
    if (!rewardsToUnlock_.empty() &&
        IsTwoStepsCelebration(rewardsToUnlock_[static_cast<size_t>(_currentReward)]))
        StartCoroutine(BoxDown());
}

// The single way into ShowReward, used by the finger, the back key, resuming the application and
// plain rewards alike.
void CelebrationPopup::OnReleased() {
    // A release while the popup goes away (the button loses its finger) opens nothing.
    if (celebrationHasStarted_ || !_isActive || hiding_ || rewardsToUnlock_.empty()) return;
    // Set before the coroutine starts, so a second release cannot start another reveal of the same
    // reward.
    celebrationHasStarted_ = true;
    stopIdleAnim = true;
    SetOpenButton(false);
    if (tapLabel_) StartCoroutine(Fade(tapLabel_, 0.0f, 0.5f));
    StartCoroutine(ShowReward(_currentReward));
}

void CelebrationPopup::SkipNow() {
    // The routine that raises the flag also puts the speed back to 1, so a tap outside that
    // stretch must not change it.
    if (_maySetTimeScale) Time::SetTimeScale(kFastForward);
}

// Gives the back key the meaning a tap would have now: open the box, continue, or fast-forward.
void CelebrationPopup::Update() {
    if (!_isActive) return;
    if (Input::GetKeyDown(Key::Escape)) {
        if (openButtonEnabled()) {
            OnPressed();
            OnReleased();
        } else if (isWaitingForInput_) {
            continueTapped_ = true;
        } else {
            SkipNow();
        }
    }
}

void CelebrationPopup::StartIdle() {
    if (tapLabel_) {
        tapLabel_->text = Strings::Get(LanguageKey::CELEBRATION_POPUP_OPEN);
        tapLabel_->alpha = 1.0f;
    }
    // Must be cleared before the routine starts, as its loop ends at the first test of a set flag.
    stopIdleAnim = false;
    StartCoroutine(IdleAnim());
}

// ---- the reveal ----

Routine CelebrationPopup::ShowReward(int index) {
    // A copy, since the routine is suspended many times and the list is rebuilt by a new round.
    const CelebrationReward reward = rewardsToUnlock_[static_cast<size_t>(index)];
    const CelebrationRewardOrigin origin = reward.origin;
    if (glow_) {
        glow_->gameObject().SetActive(true);
        glowAlpha_ = 0.0f;
        glow_->rotation = glowBaseRotation_;
        glow_->color.a = 0.0f;
    }
    if (prize_) {
        prize_->SetSprite(PrizeSprite(reward));
        prize_->position = prizeHome_;
        prize_->gameObject().SetActive(true);
    }
    // ScalePrize starts from whatever scale it finds, so the small starting size has to be in
    // place first.
    prizeScale_ = _rewardStartScale;
    prizeSpin_ = 0.0f;
    ApplyPrizeTransform();

    // These three have no box: their prize grows in half a second instead of two, and fast-forward
    // is never switched on for them.
    const bool unlock = origin == CelebrationRewardOrigin::CharacterUnlock ||
                        origin == CelebrationRewardOrigin::HelmetUnlock ||
                        origin == CelebrationRewardOrigin::NewHighScore;
    if (unlock) {
        SoundManager::SetLoopState(SoundManager::LoopType::unlock);
        SoundManager::BackgroundSoundChange(false);
        StartCoroutine(ScalePrize(_rewardEndScale, 0.5f));
        StartCoroutine(GlowTo(1.0f, 0.5f));
        if (origin == CelebrationRewardOrigin::NewHighScore && highScore_) highScore_->Begin();
        InitRewardLabelTemplate(reward);
        // A high score has no text in this label; InitRewardLabelTemplate has just hidden it.
        if (reward.rewardType != CelebrationRewardType::highscore) StartCoroutine(FadeLabel(1.0f, 0.2f));
        co_await WaitForSeconds{0.5f};
    } else {
        SoundManager::SetLoopState(SoundManager::LoopType::chestopen);
        SoundManager::BackgroundSoundChange(false);
        if (box_) {
            StartCoroutine(OpenLid(0.4f));
            // Half of the lid's 0.4 seconds: the prize begins to grow while the lid is still
            // moving.
            co_await WaitForSeconds{0.2f};
        }
        // From here until the continue prompt a tap may speed up the reveal.
        _maySetTimeScale = true;
        const bool jackpot = IsJackpot(reward);
        if (reward.rewardType == CelebrationRewardType::coins) {
            // These motions overlap on purpose. Growing takes 2 seconds, while the waits of 0.5
            // and 1.3 bring up the label after 1.8, just before full size.
            StartCoroutine(ScalePrize(jackpot ? _rewardEndScale_coin_jackpot : _rewardEndScale_coin, 2.0f));
            if (jackpot && prize_) StartCoroutine(Move(prize_, _jackpotPosition, 1.0f));
        } else {
            StartCoroutine(ScalePrize(_rewardEndScale, 2.0f));
        }
        if (box_) StartCoroutine(Move(box_, _outOfScreenPosition, 0.7f));
        // A jackpot moves to its own position instead of spinning.
        if (!jackpot) StartCoroutine(SpinPrize(1500.0f, 4.0f));
        co_await WaitForSeconds{0.5f};
        StartCoroutine(GlowTo(1.0f, 1.5f));
        StartCoroutine(SpinGlow(-270.0f, 3.0f));
        co_await WaitForSeconds{1.3f};
        // The prize is revealed.
        SoundManager::SetLoopState(SoundManager::LoopType::chestshow);
        SoundManager::BackgroundSoundChange(false);
        InitRewardLabelTemplate(reward);
        if (reward.rewardType != CelebrationRewardType::highscore) StartCoroutine(FadeLabel(1.0f, 0.2f));
        co_await WaitForSeconds{0.5f};
    }

    if (reward.rewardType == CelebrationRewardType::coins) {
        StartCoroutine(CountUpCoins(reward));
        // CountUpCoins runs beside this routine, which waits a fixed time and not for the count to
        // end.
        co_await WaitForSeconds{2.5f};
    } else if (origin != CelebrationRewardOrigin::CharacterUnlock &&
               origin != CelebrationRewardOrigin::HelmetUnlock && origin != CelebrationRewardOrigin::Award) {
        co_await WaitForSeconds{1.0f};
    }

    if (origin != CelebrationRewardOrigin::TopRun) StartCoroutine(GlowTo(0.0f, 0.5f));
    // Coins were already claimed when their count began, so for them this call finds the Uid in
    // paidUids_ and does nothing.
    Claim(reward);
    if (origin != CelebrationRewardOrigin::CharacterUnlock && origin != CelebrationRewardOrigin::HelmetUnlock)
        co_await WaitForSeconds{1.0f};

    if (tapLabel_) {
        tapLabel_->text = Strings::Get(LanguageKey::CELEBRATION_POPUP_CONTINUE);
        StartCoroutine(Fade(tapLabel_, 1.0f, 0.5f));
    }
    // Fast-forward is barred before the speed returns to normal, so no tap can raise it again
    // during the wait.
    _maySetTimeScale = false;
    Time::SetTimeScale(1.0f);
    // Cleared so that only a tap made from now on counts as continuing.
    continueTapped_ = false;
    isWaitingForInput_ = true;
    while (!continueTapped_) co_yield nullptr;
    isWaitingForInput_ = false;

    if (prize_) prize_->gameObject().SetActive(false);
    if (label_) label_->Hide();
    if (highScore_) highScore_->End();
    if (glow_) glow_->gameObject().SetActive(false);
    if (box_) box_->gameObject().SetActive(false);
    box_ = nullptr;

    // Finish: the next box, another round with what was queued meanwhile, or close.
    _isFingerPressed = false;
    // Has to be false before NextBox, which calls OnReleased for a plain reward and would be
    // turned away there.
    celebrationHasStarted_ = false;
    if (anotherReward) {
        StartCoroutine(NextBox());
        co_return;
    }
    SetOpenButton(false);
    if (tapLabel_) tapLabel_->alpha = 0.0f;
    // Looks for rewards queued while this round was running. Those in paidUids_ are passed over,
    // or the same reward could start one round after another.
    bool waiting = false;
    for (const CelebrationReward& r : RewardManager::GetRewardsToUnlockForCelebration())
        if (IsShowable(r) && std::find(paidUids_.begin(), paidUids_.end(), r.Uid) == paidUids_.end())
            waiting = true;
    if (waiting && static_cast<bool>(RewardManager::canShowMultipleQueuedCelebrations)) {
        // Fills the list anew and starts its own routines, so this one ends right after.
        SetupCelebrationScreen();
        co_return;
    }
    if (RewardManager::rewardsToUnlockCount() == 0) RewardManager::canShowMultipleQueuedCelebrations = false;
    CloseSelf();  // hides the popup, which ends this routine: nothing after this line
}

// Fills in the text but leaves the fading in to the caller. Positions differ because a character
// or helmet unlock has its own place for the label.
void CelebrationPopup::InitRewardLabelTemplate(const CelebrationReward& reward) {
    if (!label_) return;
    if (UIWidget* w = label_->gameObject().GetComponent<UIWidget>())
        w->position = reward.origin == CelebrationRewardOrigin::CharacterUnlock ||
                              reward.origin == CelebrationRewardOrigin::HelmetUnlock
                          ? _labelPositionCelebration
                          : _labelPosition;
    switch (reward.rewardType) {
        case CelebrationRewardType::coins:
            label_->SetupCoins();
            break;
        case CelebrationRewardType::powerup:
            label_->SetupPowerup(reward.powerupType, reward.amount);
            break;
        case CelebrationRewardType::symbol:
            label_->SetupSymbol(reward.characterType, reward.amount);
            break;
        case CelebrationRewardType::keys:
            label_->SetupKeys(reward.amount);
            break;
        case CelebrationRewardType::specialHelm: {
            // The abilities have no words of their own in the text table: the board is named.
            const Helmets::Helm* helm = Helmets::Find(reward.helmType);
            // Without a helmet entry or a text key, the name of the enum value is shown instead.
            label_->SetupSpecialHelm(helm && helm->name != LanguageKey::NULL_KEY
                                         ? Strings::Get(helm->name)
                                         : std::string(EnumName(reward.helmType)));
            break;
        }
        case CelebrationRewardType::character: {
            const CharacterTheme* theme =
                CharacterThemes::GetThemeForCharacter(reward.characterType, reward.characterThemeIndex);
            label_->SetupCharacter(theme && theme->title != LanguageKey::NULL_KEY
                                       ? Strings::Get(theme->title)
                                       : CelebrationPopupLabelTemplate::CharacterName(reward.characterType));
            break;
        }
        // Medals, trophies, top runs and high scores have no label.
        default:
            label_->Hide();
            break;
    }
}

// Takes the reward by value: a coroutine keeps a reference parameter as a reference, and the
// caller's copy may be gone before the count ends.
Routine CelebrationPopup::CountUpCoins(CelebrationReward reward) {
    const int amount = reward.amount;
    const bool mega = IsMegaJackpot(amount);
    // Paid as the count starts, and in the same frame taken off the queue and saved: coins shown
    // counting up are never paid a second time, whatever happens before the count ends.
    Claim(reward);
    const float countTime = CoinCountTime(amount);
    displayedCoins_ = 0;
    if (label_) label_->UpdateCoins(0, false);
    co_await WaitForSeconds{0.5f};
    float factor = 0.0f;
    while (factor < 1.0f) {
        // Capped at 1, where the curve below gives exactly 1 and the loop ends, however long the
        // last frame was.
        factor = std::min(1.0f, factor + Time::deltaTime() / countTime);
        // Slow at both ends: a quarter of the time gives 0.156, so 1000 coins read 156 at that
        // point.
        const float s = factor * factor * (3.0f - 2.0f * factor);
        displayedCoins_ = static_cast<int>(std::lround(static_cast<double>(amount) * s));
        if (label_) label_->UpdateCoins(displayedCoins_, mega);
        // A mega jackpot is not counted up: after one step the full amount is written below.
        if (mega) factor = 1.0f;
        co_yield nullptr;
    }
    displayedCoins_ = amount;
    if (label_) label_->UpdateCoins(amount, mega);
}

// Pays a reward at most once and returns true only when this call paid it. The Uid is noted before
// the queue is checked, so a reward settled elsewhere is not taken up again either.
bool CelebrationPopup::Claim(const CelebrationReward& reward) {
    if (std::find(paidUids_.begin(), paidUids_.end(), reward.Uid) != paidUids_.end()) return false;
    paidUids_.push_back(reward.Uid);
    if (!IsQueued(reward.Uid)) {
        // Settled meanwhile (the main menu pays unlocks and plain rewards itself): not paid twice.
        Log::Info("CelebrationPopup: reward already settled, not paid again");
        return false;
    }
    PlayerInfo& profile = PlayerInfo::Instance();
    // The mission events go with the payout, so that a celebration cut short and shown again does not
    // count them twice.
    switch (reward.rewardType) {
        case CelebrationRewardType::coins:
            profile.AddCoins(reward.amount);
            TasksManager::Instance().PlayerDidThis(TaskTarget::EarnCoin, reward.amount, -1);
            break;
        case CelebrationRewardType::powerup:
            profile.IncreaseUpgradeAmount(reward.powerupType, reward.amount);
            break;
        case CelebrationRewardType::symbol:
            profile.CollectSymbol(reward.characterType, reward.amount);
            TasksManager::Instance().PlayerDidThis(TaskTarget::Symbols, reward.amount, -1);
            break;
        case CelebrationRewardType::keys:
            profile.AddKeys(reward.amount);
            break;
        default:
            // Characters, helmets and best scores were granted before their celebration.
            break;
    }
    // Counts normal chests only, not super or mini ones.
    if (reward.origin == CelebrationRewardOrigin::Chest) profile.stats().Increment(Stat::ChestesOpened);
    RewardManager::RewardPayedOut(reward);
    // Comes last, so that the payout and the reward's removal from the queue go into the same
    // save.
    profile.SaveIfDirty();
    return true;
}

Routine CelebrationPopup::NextBox() {
    Time::SetTimeScale(1.0f);
    ++_currentReward;
    // The last index is one below the count: with three rewards the flag is still true at index 1
    // and drops at index 2.
    if (_currentReward >= _numberOfRewards - 1) anotherReward = false;
    UpdateGui();
    if (glow_) glow_->gameObject().SetActive(false);
    // UpdateGui has just enabled the button for a box; it stays off until the box has slid in.
    // This holds back the back key too, since Update asks openButtonEnabled.
    SetOpenButton(false);
    const CelebrationReward& reward = rewardsToUnlock_[static_cast<size_t>(_currentReward)];
    PresentBox(reward);
    if (!IsTwoStepsCelebration(reward)) {
        OnReleased();
        co_return;
    }
    if (boxParent_) boxParent_->position = slotBase_;
    if (box_) {
        box_->position = _nextBoxPosition;
        // The slide moves box_ while the idle bobbing moves boxParent_, so the two can run
        // together.
        StartCoroutine(Move(box_, Vector2(0.0f), 0.35f));
    }
    StartIdle();
    // As long as the slide, so the button comes on when the box is in place.
    co_await WaitForSeconds{0.35f};
    SetOpenButton(true);
}

// Goes through the controller when this popup is its current one, so that the controller's own
// record follows; otherwise it just hides itself.
void CelebrationPopup::CloseSelf() {
    UIScreenController* ui = UIScreenController::Instance();
    if (ui && ui->GetCurrentPopupName() == "CelebrationPopup")
        ui->ClosePopup();
    else
        Hide();
}

Routine CelebrationPopup::CloseNextFrame() {
    co_yield nullptr;
    CloseSelf();
}

// ---- motion ----

void CelebrationPopup::ApplyPrizeTransform() {
    if (!prize_) return;
    // A turn about the upright axis, seen from the front: the prize narrows and widens.
    const float turn = std::abs(std::cos(prizeSpin_ * kPi / 180.0f));
    // Scale and spin come from two routines that each change their own field and call this to
    // combine them. At 60 degrees the prize is half as wide; edge-on it keeps 0.06 of its width
    // rather than vanishing.
    prize_->scale = Vector2(prizeScale_ * std::max(turn, 0.06f), prizeScale_);
}

Routine CelebrationPopup::IdleAnim() {
    if (!boxParent_) co_return;
    // A random start, so the bobbing does not begin at the same point each time.
    float t = Random::Range(0.0f, 6.0f);
    UIWidget* effect = box_ == superChestBox_ ? Find<UIWidget>("SuperChestEffect") : nullptr;
    while (!stopIdleAnim) {
        t += Time::deltaTime();
        boxParent_->position.y = slotBase_.y + kBobAmplitude * std::sin(kBobFrequency * t);
        if (effect) effect->rotation += 30.0f * Time::deltaTime();
        co_yield nullptr;
    }
    // Once stopped, the box glides back to its rest height instead of jumping.
    while (std::abs(boxParent_->position.y - slotBase_.y) > 0.001f) {
        const float step = kBobReturnSpeed * Time::deltaTime();
        const float dy = slotBase_.y - boxParent_->position.y;
        // The step is limited to the remaining distance, so the box lands on the rest height
        // without swinging past it.
        boxParent_->position.y += std::clamp(dy, -step, step);
        co_yield nullptr;
    }
}

Routine CelebrationPopup::BoxDown() {
    UIWidget* box = box_;
    if (!box) co_return;
    const Vector2 from = box->scale;
    // Squeezed to 1.06 of its width and 0.9 of its height, then back to the scale it had. Starting
    // from that scale keeps a mini chest small.
    const Vector2 to(from.x * 1.06f, from.y * 0.9f);
    for (float f = 0.0f; f < 1.0f && box_ == box;) {
        f = std::min(1.0f, f + Time::deltaTime() / 0.1f);
        box->scale = from + (to - from) * f;
        co_yield nullptr;
    }
    for (float f = 0.0f; f < 1.0f && box_ == box;) {
        f = std::min(1.0f, f + Time::deltaTime() / 0.15f);
        box->scale = to + (from - to) * f;
        co_yield nullptr;
    }
}

Routine CelebrationPopup::OpenLid(float duration) {
    UIWidget* box = box_;
    if (!box) co_return;
    UIWidget* lid = Find<UIWidget>(box == superChestBox_ ? "SuperLid" : "Lid");
    if (!lid) co_return;
    // An offset from the closed position, so PresentBox must have closed the lid beforehand.
    const Vector2 from = lid->position, to = from + Vector2(-40.0f, -150.0f);
    for (float f = 0.0f; f < 1.0f && box_ == box;) {
        f = std::min(1.0f, f + Time::deltaTime() / duration);
        lid->position = from + (to - from) * SineEase(f);
        lid->rotation = -35.0f * f;
        co_yield nullptr;
    }
}

// Needs a widget that is not null and a duration above zero. The last step assigns the target
// itself, so no rounding error remains.
Routine CelebrationPopup::Move(UIWidget* widget, Vector2 to, float duration) {
    const Vector2 from = widget->position;
    for (float f = 0.0f; f < 1.0f;) {
        f = std::min(1.0f, f + Time::deltaTime() / duration);
        widget->position = f >= 1.0f ? to : from + (to - from) * SineEase(f);
        co_yield nullptr;
    }
}

Routine CelebrationPopup::ScalePrize(float to, float duration) {
    const float from = prizeScale_;
    for (float f = 0.0f; f < 1.0f;) {
        f = std::min(1.0f, f + Time::deltaTime() / duration);
        // Rises from 0 to 1 along half a cosine wave, passing 0.5 at half time, so growth starts
        // and ends gently.
        const float w = (std::cos(kPi + f * kPi) + 1.0f) * 0.5f;
        prizeScale_ = from + (to - from) * w;
        ApplyPrizeTransform();
        co_yield nullptr;
    }
}

Routine CelebrationPopup::SpinPrize(float degrees, float duration) {
    for (float f = 0.0f; f < 1.0f;) {
        f = std::min(1.0f, f + Time::deltaTime() / duration);
        // The cosine's last quarter before a full turn: fastest at the start and slowing to a
        // stop.
        prizeSpin_ = degrees * (std::cos(1.5f * kPi + f * 0.5f * kPi) + 1.0f) * 0.5f;
        ApplyPrizeTransform();
        co_yield nullptr;
    }
}

Routine CelebrationPopup::Fade(UIWidget* widget, float to, float duration) {
    // Starts from the present alpha, so a fade that follows another does not jump.
    const float from = widget->alpha;
    for (float f = 0.0f; f < 1.0f;) {
        f = std::min(1.0f, f + Time::deltaTime() / duration);
        widget->alpha = from + (to - from) * f;
        co_yield nullptr;
    }
}

// A fade of its own, because the label template offers Alpha and SetAlpha for its parts together.
Routine CelebrationPopup::FadeLabel(float to, float duration) {
    if (!label_) co_return;
    const float from = label_->Alpha();
    for (float f = 0.0f; f < 1.0f;) {
        f = std::min(1.0f, f + Time::deltaTime() / duration);
        label_->SetAlpha(from + (to - from) * f);
        co_yield nullptr;
    }
}

Routine CelebrationPopup::GlowTo(float alpha, float duration) {
    if (!glow_) co_return;
    const float from = glow_->color.a;
    for (float f = 0.0f; f < 1.0f;) {
        f = std::min(1.0f, f + Time::deltaTime() / duration);
        // Changes the alpha within the colour, the same value ShowReward sets to 0 before the glow
        // appears.
        glow_->color.a = from + (alpha - from) * f;
        co_yield nullptr;
    }
}

Routine CelebrationPopup::SpinGlow(float degrees, float duration) {
    if (!glow_) co_return;
    const float start = glow_->rotation;
    for (float f = 0.0f; f < 1.0f;) {
        f = std::min(1.0f, f + Time::deltaTime() / duration);
        // Added to the rotation found at the start and slowing down like SpinPrize; it ends at
        // that rotation plus the given degrees.
        glow_->rotation = start + degrees * (std::cos(1.5f * kPi + f * 0.5f * kPi) + 1.0f) * 0.5f;
        co_yield nullptr;
    }
}
