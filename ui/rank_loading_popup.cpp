/*
 * Runs the wait in front of the ranking: showing it starts a coroutine that fades the tip in and
 * later switches it off, while a background press and Escape end in the same handler, which closes
 * the popup and tells the ranking screen to keep quiet about the reply.
 */
#include "ui/rank_loading_popup.h"

#include "platform/input.h"
#include "platform/time.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_tween.h"
#include "ui/rank_screen.h"
#include "ui/ui_screen_controller.h"

void RankLoadingPopup::Init() {
    bgBtn = Find<UIButton>("Background");
    tipLbl = Find<UILabel>("TipLabel");
    if (bgBtn) bgBtn->OnPress.Subscribe([this](bool pressed) { OnPress(pressed); });
}

void RankLoadingPopup::Show() {
    UIBaseScreen::Show();
    StartCoroutine(ShowTip());
}

Routine RankLoadingPopup::ShowTip() {
    if (!tipLbl) co_return;
    tipLbl->gameObject().SetActive(true);
    tipLbl->alpha = 0.0f;
    UITween::Alpha(*tipLbl, 1.0f, 0.5f);
    for (float t = kTipSeconds; t > 0.0f; t -= Time::unscaledDeltaTime()) co_yield nullptr;
    UITween::StopAll(*tipLbl);
    tipLbl->gameObject().SetActive(false);
}

void RankLoadingPopup::Hide() {
    UIBaseScreen::Hide();
    if (tipLbl) UITween::StopAll(*tipLbl);
}

void RankLoadingPopup::Update() {
    if (Input::GetKeyDown(Key::Escape)) OnPress(true);
}

void RankLoadingPopup::OnPress(bool pressed) {
    if (!pressed) return;
    UIScreenController* ui = UIScreenController::Instance();
    // Either input can arrive while another popup is in front; the name check keeps ClosePopup
    // from closing that one instead.
    if (!ui || ui->GetCurrentPopupName() != "RankLoadingPopup") return;
    ui->ClosePopup();
    if (ui->GetTopScreenName() == "RankScreen") {
        if (auto* rank = dynamic_cast<RankScreen*>(ui->GetScreenFromCache("RankScreen")))
            rank->SetCancelShow();
    }
}
