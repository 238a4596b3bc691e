/*
 * Fills the daily award table and its receive button. Opening the popup's rows happens once: they
 * are collected, sorted by object name, numbered from 1 and given their award. What changes from
 * day to day, meaning the highlight, the check marks and the choice between the button and the
 * wait notice, is redrawn from the profile on show and after a press. The rows hold no streak of
 * their own, so a change to the profile appears here after the next refresh.
 */
#include "ui/daily_landing_popup.h"

#include <algorithm>
#include <string>

#include "core/strings.h"
#include "platform/ui/number_format.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "profile/player_info.h"
#include "progression/daily_landing_awards.h"
#include "ui/ui_screen_controller.h"

namespace {
// Today glows gold; the other days sit back in slate, the taken ones with a check mark.
constexpr Vector4 kTodayColor{0.98f, 0.72f, 0.12f, 1.0f};
constexpr Vector4 kOtherColor{0.20f, 0.28f, 0.50f, 1.0f};

// Gives null both when the object is missing and when it lacks a T, so the callers test each
// pointer before use.
template <typename T>
T* Under(Component& c, std::string_view name) {
    Transform* t = UIBaseScreen::FindObject(c.transform(), name);
    return t ? t->gameObject.GetComponent<T>() : nullptr;
}

GameObject* ObjectUnder(Component& c, std::string_view name) {
    Transform* t = UIBaseScreen::FindObject(c.transform(), name);
    return t ? &t->gameObject : nullptr;
}
}  // namespace

void DailyLandingHelp::Awake() {
    dayLabel_ = Under<UILabel>(*this, "DayLabel");
    amountLabel_ = Under<UILabel>(*this, "AmountLabel");
    icon_ = Under<UISprite>(*this, "Icon");
    background_ = GetComponent<UISprite>();
    check_ = ObjectUnder(*this, "Check");
    inactiveBackground_ = ObjectUnder(*this, "InactiveBg");
}

// Runs once per row from the popup's Init and sets what the day gives; Refresh later touches the
// day text, colours and marks but not the award. A day without an entry in the table hides its
// whole row.
void DailyLandingHelp::Init(int dayId) {
    dayIndex = dayId;
    const DailyLandingAward* award = DailyLandingAwards::GetDailyLandingAwardByID(dayId);
    using T = DailyLandingAward::DailyLandingRewardType;
    const bool chest = award && award->type == T::Chest;
    if (amountLabel_) {
        amountLabel_->gameObject().SetActive(award && !chest);
        if (award) {
            amountLabel_->text.clear();
            NumberFormat::Thousands(amountLabel_->text, award->Amount);
        }
    }
    if (icon_ && award)
        icon_->SetSprite(award->type == T::Coins                 ? "coin"
                         : award->type == T::Keys                ? "key"
                         : award->chestType == ChestType::Normal ? "powerup_mysterybox"
                                                                 : "icon_gift");
    gameObject().SetActive(award != nullptr);
}

void DailyLandingHelp::Refresh() {
    PlayerInfo& profile = PlayerInfo::Instance();
    bool taken = false;
    const int inRow = profile.GetDailyLandingDaysInRow(taken);
    const int size = static_cast<int>(DailyLandingAwards::awards.size());
    // a is the number of days already behind today. With a table of 5 and a streak of 3, an
    // untaken award gives a = 3, so today is day 4 and days 1 to 3 are checked. Once it is taken
    // the streak of 4 gives a = 3 again, so the highlight stays on day 4, now with its check.
    const int a = std::clamp(inRow, 0, size) - (taken ? 1 : 0);
    // A streak past the table stays on its last day.
    const bool isToday = dayIndex == std::min(a + 1, size);
    if (isToday) {
        if (dayLabel_) dayLabel_->text = Strings::Get(LanguageKey::DAILY_CHALLENGE_TODAY_2);
        if (background_) background_->color = kTodayColor;
        if (check_) check_->SetActive(taken);
        if (inactiveBackground_) inactiveBackground_->SetActive(false);
        return;
    }
    if (dayLabel_)
        dayLabel_->text = Strings::Get(LanguageKey::DAILY_CHALLENGE_DAY) + " " + std::to_string(dayIndex);
    if (background_) background_->color = kOtherColor;
    if (inactiveBackground_) inactiveBackground_->SetActive(true);
    if (check_) check_->SetActive(dayIndex <= a);
}

void DailyLandingPopup::Init() {
    gameObject().GetComponentsInChildren(helps, true);
    // The day number comes from the position after this sort, so the names must sort as text in
    // day order: a name ending in 10 would come before one ending in 2.
    std::sort(helps.begin(), helps.end(), [](const DailyLandingHelp* x, const DailyLandingHelp* y) {
        return x->gameObject().name < y->gameObject().name;
    });
    for (size_t i = 0; i < helps.size(); ++i) helps[i]->Init(static_cast<int>(i) + 1);
    if (Transform* t = FindObject(transform(), "ReceiveButton")) receiveGo = &t->gameObject;
    if (Transform* t = FindObject(transform(), "WaitTomorrow")) waitTomorrowGo = &t->gameObject;
    if (UIButton* receive = Find<UIButton>("ReceiveButton"))
        receive->OnClick.Subscribe([this] { OnReceiceClick(); });
}

void DailyLandingPopup::Show() {
    UIBaseScreen::Show();
    Refresh();
}

void DailyLandingPopup::Refresh() {
    const bool canReceive = PlayerInfo::Instance().CanReceiveDailyLandingPayout();
    if (receiveGo) receiveGo->SetActive(canReceive);
    if (waitTomorrowGo) waitTomorrowGo->SetActive(!canReceive);
    for (DailyLandingHelp* help : helps) help->Refresh();
}

void DailyLandingPopup::OnReceiceClick() {
    // The day's award is already on its way through the gift popup: a second press would queue a second
    // gift for the same day.
    if (const UIScreenController* ui = UIScreenController::Instance();
        ui && ui->IsPopupAlreadyQueued("GetFreeRewardPopup"))
        return;
    // The callback redraws the table when the payout reports back; the call after it redraws at
    // once from the profile as it stands.
    DailyLandingAwards::ReceiveDailyLandingPayout(PlayerInfo::Instance(), [this] { Refresh(); });
    Refresh();
}
