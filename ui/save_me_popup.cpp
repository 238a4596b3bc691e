/*
 * Lays out the offer for the current price and runs it against a clock. Init records the designed
 * positions, and Show places the buttons and price from those records, not from where the last
 * showing left them. Show also gives the showing a new serial and starts the Clock coroutine,
 * which counts down and then calls Decline. The advert listener can set reviveDue_, which holds
 * the clock until Hide or the next Show clears it.
 */
#include "ui/save_me_popup.h"

#include <algorithm>

#include "core/revive.h"
#include "core/save_me_manager.h"
#include "core/strings.h"
#include "platform/adverts.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/ui/number_format.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "profile/accessibility_options.h"
#include "profile/player_info.h"
#include "store/brume_sdk_listener.h"
#include "store/reward_ids.h"
#include "ui/ingame_screen.h"
#include "ui/save_me_animate_clock.h"
#include "ui/save_me_button.h"
#include "ui/ui_screen_controller.h"

void SaveMePopup::Init() {
    clock_ = Find<SaveMeAnimateClock>("Clock");
    watchVideoBtn_ = Find<UIWidget>("WatchVideoButton");
    useKeysBtn_ = Find<UIWidget>("UseKeysButton");
    priceLabel_ = Find<UILabel>("PriceLabel");
    keysOwnedLabel_ = Find<UILabel>("KeysOwnedLabel");
    keyIcon_ = Find<UIWidget>("KeyIcon");
    if (priceLabel_) {
        priceHome_ = priceLabel_->position;
        priceSizeHome_ = priceLabel_->size;
    }
    if (keyIcon_) keyIconHome_ = keyIcon_->position;
    if (watchVideoBtn_) oldwatch_ = watchVideoBtn_->position;
    if (useKeysBtn_) oldusekey_ = useKeysBtn_->position;
    if (UILabel* l = Find<UILabel>("SaveMeButtonLabel"))
        l->text = Strings::Get(LanguageKey::SAVE_ME_POPUP_BUTTON_LABEL);
    if (auto* video = dynamic_cast<UIButton*>(watchVideoBtn_))
        video->OnClick.Subscribe([] { SaveMeButton::RequestReviveVideo(); });
    BrumeSdkListener::OnAdEvent.SubscribeOnce(
        this, [this](BrumeSdk::AdEventType type, int id, const std::string&) {
            // The video asked from this showing was watched: hold the clock until the revive arrives.
            if (type == BrumeSdk::AdEventType::RewardAdShowFinished && id == ToInt(RewardId::Revive) &&
                isActive() && videoForOffer == offerSerial)
                reviveDue_ = true;
        });
}

SaveMePopup::~SaveMePopup() {
    // The handler captures this popup, so it must be gone before the popup is; the pointer given
    // at subscription identifies it.
    BrumeSdkListener::OnAdEvent.Unsubscribe(static_cast<const void*>(this));
}

bool SaveMePopup::clockHeld() const {
    return reviveDue_ || Adverts::IsShowing();
}

void SaveMePopup::Hide() {
    // The hold belongs to the showing whose video was watched and must not carry over to the next.
    reviveDue_ = false;
    UIBaseScreen::Hide();
}

bool SaveMePopup::IsOfferOpen() {
    UIScreenController* ui = UIScreenController::Instance();
    // Just the current popup counts, so the offer reads as closed while another one is in front.
    return ui && ui->GetCurrentPopupName() == "SaveMePopup";
}

bool SaveMePopup::watchVideoShown() const {
    return watchVideoBtn_ && watchVideoBtn_->gameObject().activeSelf();
}
bool SaveMePopup::useKeysShown() const {
    return useKeysBtn_ && useKeysBtn_->gameObject().activeSelf();
}

void SaveMePopup::Show() {
    UIBaseScreen::Show();
    // From here on a video asked for from an earlier showing no longer matches.
    offerSerial = offerSerial + 1;
    reviveDue_ = false;
    StartCoroutine(Clock());
    IngameScreen::SetPauseButtonVisibilityOnTop(false);
    const int price = SaveMeManager::GetNumberOfKeysToSaveMe();
    const bool advert = hasRewardAdvert && hasRewardAdvert();
    // At price 2 a single button shows: the video if an advert is ready, else the keys. At 4 with
    // an advert both stand at their designed places; without one the keys button is alone and
    // moves to x 0.
    if (price == 2) {
        // The first save-me of a run offers one way only, on the popup's centre line.
        if (watchVideoBtn_) {
            watchVideoBtn_->gameObject().SetActive(advert);
            watchVideoBtn_->position = Vector2(0.0f, oldwatch_.y);
        }
        if (useKeysBtn_) {
            useKeysBtn_->gameObject().SetActive(!advert);
            useKeysBtn_->position = Vector2(0.0f, oldusekey_.y);
        }
    } else {
        // Without adverts the keys button keeps the centre line.
        if (watchVideoBtn_) {
            watchVideoBtn_->gameObject().SetActive(advert);
            watchVideoBtn_->position = oldwatch_;
        }
        if (useKeysBtn_) {
            useKeysBtn_->gameObject().SetActive(true);
            useKeysBtn_->position = advert ? oldusekey_ : Vector2(0.0f, oldusekey_.y);
        }
    }
    if (priceLabel_) {
        NumberFormat::Padded(priceLabel_->text, price, 1);
        // Colour-safe: the price says what it is in a word as well as with the key's shape.
        const bool word = AccessibilityOptions::colourSafe();
        if (word) priceLabel_->text.append(" ").append(Strings::Get(LanguageKey::COMMON_KEYS));
        // Both cases are written out on each showing, so switching the option off puts label and
        // icon back. With the word, the label moves 12 left and widens by 64, and the icon moves
        // 46 left.
        priceLabel_->position = word ? Vector2(priceHome_.x - 12.0f, priceHome_.y) : priceHome_;
        priceLabel_->size = word ? Vector2(priceSizeHome_.x + 64.0f, priceSizeHome_.y) : priceSizeHome_;
        if (keyIcon_)
            keyIcon_->position = word ? Vector2(keyIconHome_.x - 46.0f, keyIconHome_.y) : keyIconHome_;
    }
    if (keysOwnedLabel_) {
        std::string keys;
        NumberFormat::Thousands(keys, PlayerInfo::Instance().GetAmountOfKeys());
        keysOwnedLabel_->text = Strings::Get(LanguageKey::COMMON_KEYS) + ": " + keys;
    }
}

Routine SaveMePopup::Clock() {
    timeLeft = kDuration;
    // The loop runs past zero to -0.2, so the empty clock stays up for a fifth of a second before
    // the offer lapses; the clamp keeps fill at 0 there. With 7.5 seconds left, fill is 0.75.
    while (timeLeft > kRunOutSeconds) {
        const float fill = std::clamp(timeLeft / kDuration, 0.0f, 1.0f);
        if (clock_) clock_->Set(fill);
        // A held clock is still redrawn each frame; just the countdown stops.
        if (!clockHeld()) timeLeft -= Time::deltaTime();
        co_yield nullptr;
    }
    Decline();
}

void SaveMePopup::Decline() {
    if (UIScreenController* ui = UIScreenController::Instance()) ui->ClosePopup();
    if (Revive* revive = Revive::Instance()) revive->SendSkipRevive();
    SaveMeManager::ResetSaveMeForNewRun();
}
