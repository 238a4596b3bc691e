/*
 * Runs the ranking request and the views, loading popup and tips around it. Show draws the stored
 * record and calls RequestList, Update drives the ranking service and the popup's deadline, and
 * PullListListener writes the reply into the profile before both views are redrawn from there.
 * These steps share closeLoadingAt_: whichever of reply, time-out or Hide comes first sets it back
 * to -1. Tips pass through a queue that TipRoutine works off one at a time. Init has to run before
 * the rest, since it looks up the widgets.
 */
#include "ui/rank_screen.h"

#include <utility>

#include "platform/log.h"
#include "platform/time.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_toggle.h"
#include "platform/ui/ui_tween.h"
#include "profile/player_info.h"
#include "store/ranking_service.h"
#include "ui/rank_cell.h"
#include "ui/rank_loading_popup.h"
#include "ui/top_run_scroll_view.h"
#include "ui/ui_screen_controller.h"

namespace {
constexpr std::string_view kLoadingPopup = "RankLoadingPopup";
constexpr float kTipOffRight = 600.0f;  // reference pixels beyond the tip's place

}  // namespace

void RankScreen::LoadFields(const SceneFields& f) {
    UIBaseScreen::LoadFields(f);
    f.Read("activeTabColor", activeTabColor);
    f.Read("inactiveTabColor", inactiveTabColor);
}

void RankScreen::Init() {
    if (Transform* t = FindObject(transform(), "HighScoreView"))
        highScore = t->gameObject.GetComponent<TopRunScrollView>();
    if (Transform* t = FindObject(transform(), "MedalView"))
        medal = t->gameObject.GetComponent<MyMedalView>();
    toggleScore = Find<UIToggle>("ScoreTab");
    toggleMedal = Find<UIToggle>("MedalTab");
    rankLoading = FindObject(transform(), "RankLoading");
    tipPanel_ = Find<UIWidget>("TipPanel");
    tipLabel_ = Find<UILabel>("TipLabel");
    if (!highScore || !medal) Log::Error("RankScreen: the template lacks its high-score or medal view");
    // A tab pressed while it is on stays on: the pair behaves as one group whose active tab picks the view.
    if (toggleScore)
        toggleScore->OnClick.Subscribe([this] {
            // The tabs are set first because ToggleGroupChange reads the score tab's value to pick
            // the view.
            SetTabs(true, false);
            ToggleGroupChange();
        });
    if (toggleMedal)
        toggleMedal->OnClick.Subscribe([this] {
            SetTabs(false, true);
            ToggleGroupChange();
        });
    if (tipPanel_) tipPanel_->gameObject().SetActive(false);
    if (rankLoading) rankLoading->gameObject.SetActive(false);
}

void RankScreen::Show() {
    UIBaseScreen::Show();
    // Each showing starts on the high-score view, whichever tab was active before.
    type = RankPopupType::HighScore;
    if (highScore) highScore->gameObject().SetActive(true);
    if (medal) medal->gameObject().SetActive(false);
    SetTabs(true, false);
    ShowStoredRecord();
    RequestList();
}

void RankScreen::Hide() {
    // A reply for a screen no longer shown is not waited for; the next showing asks again.
    RankingService::Current().Cancel();
    closeLoadingAt_ = -1.0f;
    // The loading popup belongs to this screen: it does not stay over the next one.
    CloseLoadingPopupIfFront();
    tips_.clear();
    tipShowing_ = false;
    if (tipPanel_) tipPanel_->gameObject().SetActive(false);
    if (rankLoading) rankLoading->gameObject.SetActive(false);
    UIBaseScreen::Hide();
    type = RankPopupType::None;
    if (highScore) highScore->gameObject().SetActive(false);
    if (medal) medal->gameObject().SetActive(false);
    SetTabs(false, false);
}

void RankScreen::OnDestroy() {
    // The unanswered request's handler points at this screen.
    if (RankingService* service = RankingService::Existing()) service->Cancel();
}

void RankScreen::Update() {
    // The deadline is in real time, so a changed time scale does not stretch the wait. When it
    // passes, the popup and the loading object go but the request is not cancelled: a later reply
    // is still stored and reported.
    if (closeLoadingPending() && Time::unscaledTime() >= closeLoadingAt_) LoadingTimedOut();
    RankingService::Current().Update(Time::unscaledDeltaTime());
}

void RankScreen::SetTabs(bool scoreOn, bool medalOn) {
    for (auto [tab, on] : {std::pair{toggleScore, scoreOn}, std::pair{toggleMedal, medalOn}}) {
        if (!tab) continue;
        tab->value = on;
        tab->color = on ? activeTabColor : inactiveTabColor;
    }
}

void RankScreen::ChangeState(RankPopupType newType) {
    type = newType;
    if (highScore) highScore->gameObject().SetActive(type == RankPopupType::HighScore);
    if (medal) medal->gameObject().SetActive(type == RankPopupType::Medal);
    SetTabs(type == RankPopupType::HighScore, type == RankPopupType::Medal);
}

void RankScreen::ToggleGroupChange() {
    // With no score tab in the template this falls to the medal view.
    ChangeState(toggleScore && toggleScore->value ? RankPopupType::HighScore : RankPopupType::Medal);
}

void RankScreen::ShowStoredRecord() {
    const TopRunData& record = PlayerInfo::Instance().topRunData();
    if (highScore) highScore->FillTable(record);
    if (medal) medal->UpdateUI(record.hasGoldMedal, record.hasSliverMedal, record.hasBronzeMedal);
}

void RankScreen::RequestList() {
    // A dismissal counts for one request, so a new one may report its outcome again.
    cancleShow = false;
    // The outcome of an earlier request says nothing about this one (the loading popup's time-out asks).
    result = PullListResult::None;
    pullListTime = Time::unscaledTime();
    if (UIScreenController* ui = UIScreenController::Instance()) {
        // Asking again while the popup is still queued must not stack a second one.
        if (!ui->IsPopupAlreadyQueued(kLoadingPopup)) ui->QueuePopup(kLoadingPopup);
    }
    if (rankLoading) rankLoading->gameObject.SetActive(true);
    // Set before PullList, so that a reply handled during that call would already find the wait
    // pending and end it. A request made at second 100 times out at 108.
    closeLoadingAt_ = Time::unscaledTime() + kLoadingTimeoutSeconds;
    RankingService::Current().PullList(PlayerInfo::Instance().topRunData().ToUserInfo(),
                                       [this](const std::string& reply) { PullListListener(reply); });
}

void RankScreen::LoadingTimedOut() {
    closeLoadingAt_ = -1.0f;
    if (rankLoading) rankLoading->gameObject.SetActive(false);
    CloseLoadingPopup();
}

bool RankScreen::closeLoadingPending() const {
    return closeLoadingAt_ >= 0.0f;
}

void RankScreen::CloseLoadingPopupIfFront() {
    UIScreenController* ui = UIScreenController::Instance();
    if (ui && ui->GetCurrentPopupName() == kLoadingPopup) ui->ClosePopup();
}

void RankScreen::CloseLoadingPopup() {
    // RequestList leaves result at None until a reply is read, so the time-out passes this check.
    if (result == PullListResult::Success) return;
    CloseLoadingPopupIfFront();
}

void RankScreen::PullListListener(const std::string& data) {
    // After a time-out the wait is no longer pending and the popup has been dealt with. After a
    // dismissal it is still pending, but the name check then finds no loading popup in front to
    // close.
    if (closeLoadingPending()) {
        closeLoadingAt_ = -1.0f;
        CloseLoadingPopupIfFront();
    }
    if (rankLoading) rankLoading->gameObject.SetActive(false);
    const TopRunReply reply = TopRunReply::Read(data);
    result = reply.result;
    // The profile is updated first because ShowStoredRecord draws from it, not from the reply.
    reply.ApplyTo(PlayerInfo::Instance());
    if (reply.message && !cancleShow) SliderIn(UISliderInController::SlideInType::TopRunTip, *reply.message);
    ShowStoredRecord();
}

// ---- the tip ----

void RankScreen::SliderIn(UISliderInController::SlideInType slideType, std::string_view message) {
    if (slideType != UISliderInController::SlideInType::TopRunTip) return;
    // A message that arrives while a tip is on display waits here; TipRoutine fetches it when it
    // ends.
    tips_.emplace_back(message);
    if (!tipShowing_) ShowNextTip();
}

std::string_view RankScreen::shownTip() const {
    return tipShowing_ && tipLabel_ ? std::string_view(tipLabel_->text) : std::string_view();
}

void RankScreen::ShowNextTip() {
    if (tips_.empty() || !tipPanel_ || !tipLabel_ || !isActiveAndEnabled()) return;
    tipLabel_->text = std::move(tips_.front());
    tips_.pop_front();
    tipShowing_ = true;
    tipPanel_->gameObject().SetActive(true);
    StartCoroutine(TipRoutine());
}

Routine RankScreen::TipRoutine() {
    // One tip takes about 3.2 seconds: 0.35 to slide from x 600 to 0, 2.5 at rest and 0.35 back
    // out. The panel keeps its height, while x is set afresh, since the last tip left it off to
    // the right.
    const Vector2 home(0.0f, tipPanel_->position.y);
    tipPanel_->position.x = kTipOffRight;
    UITween::Position(*tipPanel_, home, kTipSlideSeconds);
    for (float t = kTipSlideSeconds + kTipShowSeconds; t > 0.0f; t -= Time::unscaledDeltaTime())
        co_yield nullptr;
    UITween::Position(*tipPanel_, Vector2(kTipOffRight, home.y), kTipSlideSeconds);
    for (float t = kTipSlideSeconds; t > 0.0f; t -= Time::unscaledDeltaTime()) co_yield nullptr;
    tipPanel_->gameObject().SetActive(false);
    // Cleared before ShowNextTip, which sets it again if another tip starts; left on, it would
    // make SliderIn queue the next message without starting it.
    tipShowing_ = false;
    ShowNextTip();
}

void RegisterRankComponents() {
    ComponentRegistry::Register<RankScreen>("RankScreen");
    ComponentRegistry::Register<RankLoadingPopup>("RankLoadingPopup");
    ComponentRegistry::Register<TopRunScrollView>("TopRunScrollView");
    ComponentRegistry::Register<MyMedalView>("MyMedalView");
    RegisterRankCellComponents();
}
