/*
 * Presents one gift and pays it when the player takes it. Showing runs a coroutine that copies the
 * manager's record, lays out the panel, darkens the backdrop and only then enables the buttons;
 * hiding runs a second one that fades back and drops the record. The two coroutine ids keep them
 * from running together, as each side stops the other or itself before starting. The ready flag
 * and the copied record guard both button handlers, which close the popup through the screen
 * controller.
 */
#include "ui/get_free_reward_popup.h"

#include <algorithm>

#include "catalogues/prop_type.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "profile/player_info.h"
#include "store/brume_sdk.h"
#include "ui/main_screen.h"
#include "ui/ui_screen_controller.h"

namespace {
const Vector2 kHiddenAt(0.0f, 330.0f);
const Vector2 kShownAt(0.0f, 30.0f);
const Vector2 kShownOverGameOver(0.0f, 0.0f);
constexpr float kMaskHidden = 0.1f;
constexpr float kMaskShown = 0.5f;

float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// Accepts null, so a template may leave out optional widgets.
void SetShown(UIWidget* widget, bool shown) {
    if (widget) widget->gameObject().SetActive(shown);
}
}  // namespace

void GetFreeRewardPopup::LoadFields(const SceneFields& f) {
    UIBaseScreen::LoadFields(f);
    f.Read("delayGiftClick", delayGiftClick);
    // Written as a negated comparison so that NaN is refused as well; a plain "less than 0" test
    // would let it through.
    if (!(delayGiftClick >= 0.0f) || delayGiftClick > 60.0f) {
        Log::Error(f.context() + ": \"delayGiftClick\" must be between 0 and 60 seconds; 0.5 is used");
        delayGiftClick = 0.5f;
    }
}

void GetFreeRewardPopup::Init() {
    RewardMask = Find<UISprite>("RewardMask");
    RewardBG = Find<UIWidget>("RewardBG");
    ShowRewardIcon = Find<UIWidget>("ShowRewardIcon");
    RewardHeadstartIcons = Find<UIWidget>("RewardHeadstartIcons");
    RewardScoreboosterIcons = Find<UIWidget>("RewardScoreboosterIcons");
    closeBtn = Find<UIButton>("CloseButton");
    getBtn = Find<UIButton>("GetButton");
    finger = Find<UIWidget>("Finger");
    FreeMessageLabel = Find<UILabel>("FreeMessageLabel");
    if (!RewardBG || !getBtn) Log::Error("GetFreeRewardPopup: the template has no RewardBG or GetButton");
    if (getBtn) getBtn->OnClick.Subscribe([this] { GetBtnOnClick(); });
    if (closeBtn) closeBtn->OnClick.Subscribe([this] { CloseBtnOnClick(); });
    if (RewardBG) RewardBG->position = kHiddenAt;
    SetButtons(false);
}

// The one place that changes ready_, keeping it in step with both buttons and the finger hint. The
// click handlers test ready_ themselves.
void GetFreeRewardPopup::SetButtons(bool on) {
    ready_ = on;
    if (getBtn) getBtn->interactable = on;
    if (closeBtn) closeBtn->interactable = on;
    SetShown(finger, on);
}

void GetFreeRewardPopup::Show() {
    UIBaseScreen::Show();
    // A fade-out left running would clear the new gift's record and switch the popup off again
    // while it is being shown.
    if (hiding_) StopCoroutine(hiding_);
    hiding_ = 0;
    if (showing_) StopCoroutine(showing_);
    showing_ = StartCoroutine(ShowRoutine());
}

Routine GetFreeRewardPopup::ShowRoutine() {
    isRewardShowing_ = true;
    SetButtons(false);
    if (RewardMask) RewardMask->alpha = kMaskHidden;
    const FreeRewardPopupData* data = FreeRewardManager::Instance().GetRewardPopupData();
    // Without a record from the manager a default one is used, so popupData_ holds a value for the
    // rest of this routine.
    popupData_ = data ? std::optional<FreeRewardPopupData>(*data)
                      : std::optional<FreeRewardPopupData>(FreeRewardPopupData{});
    if (FreeMessageLabel) FreeMessageLabel->text = popupData_->popupDescription;
    SetShown(closeBtn, popupData_->useCloseBtn);
    switch (popupData_->rewardType) {
        case FreeRewardType::coins:
        case FreeRewardType::keys:
        case FreeRewardType::viewcoins:
        case FreeRewardType::viewkeys:
        case FreeRewardType::doublecoins:
            SetShown(FreeMessageLabel, true);
            SetShown(ShowRewardIcon, false);
            break;
        case FreeRewardType::headstart2000:
        // Power-ups are shown by icon instead of by the message text, with one of the two icon
        // groups visible.
        case FreeRewardType::scorebooster: {
            const bool headstart = popupData_->rewardType == FreeRewardType::headstart2000;
            SetShown(FreeMessageLabel, false);
            SetShown(ShowRewardIcon, true);
            SetShown(RewardHeadstartIcons, headstart);
            SetShown(RewardScoreboosterIcons, !headstart);
            break;
        }
        case FreeRewardType::notset:
            break;
    }
    const UIScreenController* ui = UIScreenController::Instance();
    if (RewardBG) {
        RewardBG->position = ui && ui->GetTopScreenName() == "GameoverUI" ? kShownOverGameOver : kShownAt;
        RewardBG->gameObject().SetActive(true);
    }
    // The backdrop darkens on real time: gifts are also handed out over a paused game.
    for (float elapsed = 0.0f; elapsed < kFadeSeconds; elapsed += Time::unscaledDeltaTime()) {
        // Halfway, at 0.15 of 0.3 seconds, the alpha is 0.1 + 0.4 * 0.5 = 0.3.
        if (RewardMask) RewardMask->alpha = Lerp(kMaskHidden, kMaskShown, elapsed / kFadeSeconds);
        co_yield nullptr;
    }
    // The loop ends without drawing its last step, so the final alpha is set here.
    if (RewardMask) RewardMask->alpha = kMaskShown;
    SetButtons(true);
    // The record is still there after the yields because Hide stops this routine before anything
    // resets popupData_.
    if (popupData_->showAdDelay) {
        // The buttons already work during this wait. If the popup is hidden meanwhile, the routine
        // is stopped and this interstitial is not requested.
        for (float waited = 0.0f; waited < delayGiftClick; waited += Time::unscaledDeltaTime())
            co_yield nullptr;
        ShowHLInterstitial();
    }
    showing_ = 0;
}

void GetFreeRewardPopup::Hide() {
    // The screens count the popup as gone at once; it fades out on its own before it is switched off.
    _isActive = false;
    SetButtons(false);
    if (showing_) StopCoroutine(showing_);
    showing_ = 0;
    // With the object inactive there is no fade to show, so the state is cleared and the base hide
    // done at once.
    if (!gameObject().activeInHierarchy()) {
        popupData_.reset();
        isRewardShowing_ = false;
        UIBaseScreen::Hide();
        return;
    }
    // A repeated Hide lets the running fade finish instead of starting it over.
    if (!hiding_) hiding_ = StartCoroutine(HideRoutine());
}

Routine GetFreeRewardPopup::HideRoutine() {
    SetShown(RewardBG, false);
    for (float elapsed = 0.0f; elapsed < kFadeSeconds; elapsed += Time::unscaledDeltaTime()) {
        if (RewardMask) RewardMask->alpha = Lerp(kMaskShown, kMaskHidden, elapsed / kFadeSeconds);
        co_yield nullptr;
    }
    // Kept until the fade is over, so popupData() and isRewardShowing() still describe the gift
    // while it fades.
    popupData_.reset();
    isRewardShowing_ = false;
    hiding_ = 0;
    UIBaseScreen::Hide();
    if (RewardBG) RewardBG->position = kHiddenAt;
}

void GetFreeRewardPopup::GetBtnOnClick() {
    // Once per showing, and only once the panel is in: the first press starts the hide.
    if (!isRewardShowing_ || !ready_ || !popupData_) return;
    SetButtons(false);
    // A copy, because closing the popup resets popupData_, at once if the object is inactive, and
    // the callback may do anything to the popup while it runs.
    const FreeRewardPopupData data = *popupData_;
    PlayerInfo& profile = PlayerInfo::Instance();
    BrumeSdk::Ledger& ledger = BrumeSdk::Instance().ledger;
    if (!data.startGame) {
        switch (data.rewardType) {
            // Both types add the same amount and differ in the bookkeeping. 500 of coins goes to
            // ledger.gifts and raises giftsTaken by one; 500 of viewcoins goes to ledger.paid and
            // leaves giftsTaken alone. Keys follow the same pattern.
            case FreeRewardType::coins:
            case FreeRewardType::viewcoins:
                profile.AddCoins(data.num);
                (data.rewardType == FreeRewardType::coins ? ledger.gifts : ledger.paid)["coins"] += data.num;
                break;
            case FreeRewardType::keys:
            case FreeRewardType::viewkeys:
                profile.AddKeys(data.num);
                (data.rewardType == FreeRewardType::keys ? ledger.gifts : ledger.paid)["keys"] += data.num;
                break;
            default:
                break;
        }
        if (data.rewardType == FreeRewardType::coins || data.rewardType == FreeRewardType::keys)
            ++ledger.giftsTaken;
    } else {
        UIScreenController::isGetBtnPressed = true;
        if (UIScreenController::CheckNetwork()) {
            ShowHLInterstitial();
            // Any type other than headstart2000 is credited as a scorebooster here, so a new
            // power-up type needs its own case.
            profile.IncreaseUpgradeAmount(data.rewardType == FreeRewardType::headstart2000
                                              ? PropType::headstart2000
                                              : PropType::scorebooster,
                                          data.num);
        }
    }
    // The profile is saved before the giver's callback runs, so the callback starts with the gift
    // already stored.
    profile.SaveIfDirty();
    if (data.getCallback) data.getCallback();
    if (UIScreenController* ui = UIScreenController::Instance()) ui->ClosePopup();
}

void GetFreeRewardPopup::CloseBtnOnClick() {
    if (!isRewardShowing_ || !ready_ || !popupData_) return;
    SetButtons(false);
    // Read before ClosePopup, which can clear popupData_. The giver's callback is not run on this
    // path.
    const bool startGame = popupData_->startGame;
    if (UIScreenController* ui = UIScreenController::Instance()) ui->ClosePopup();
    if (startGame) MainScreen::StartGame();
}

void GetFreeRewardPopup::ShowHLInterstitial() {
    BrumeSdk::Instance().ShowAd();
}
