#include "ui/main_screen.h"

#include "core/strings.h"
#include "platform/ui/number_format.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_tween.h"
#include "profile/player_info.h"
#include "ui/ui_screen_controller.h"

void MainScreen::Init() {
    bestLabel_ = Find<UILabel>("BestLabel");
    playButton_ = Find<UIWidget>("PlayButton");
}

void MainScreen::Show() {
    UIBaseScreen::Show();
    shownBest_ = -1;
    // The play button springs in; then the popups held back while it did may show.
    if (playButton_) {
        playButton_->scale = Vector2(0.6f);
        UITween::Scale(*playButton_, Vector2(1.0f), 0.35f);
    }
    buttonsHaveTweened = true;
    if (UIScreenController* ui = UIScreenController::Instance()) ui->RequeueDelayedPopups();
}

void MainScreen::Update() {
    const PlayerInfo& profile = PlayerInfo::Instance();
    if (bestLabel_ && profile.highestScore() != shownBest_) {
        shownBest_ = profile.highestScore();
        std::string number;
        NumberFormat::Thousands(number, shownBest_);
        bestLabel_->text = Strings::Get(LanguageKey::FRONT_UI_HIGHSCORE) + " " + number;
    }
}
