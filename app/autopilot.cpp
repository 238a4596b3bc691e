#include "app/autopilot.h"

#include <algorithm>

#include "app/autopilot_steering.h"
#include "character/character.h"
#include "core/game.h"
#include "core/save_me_manager.h"
#include "platform/adverts.h"
#include "platform/input.h"
#include "platform/time.h"
#include "platform/ui/ui_button.h"
#include "powerups/character_attachment_collection.h"
#include "powerups/helmet.h"
#include "profile/player_info.h"
#include "store/brume_sdk.h"
#include "ui/celebration_popup.h"
#include "ui/game_over_screen.h"
#include "ui/main_screen.h"
#include "ui/save_me_popup.h"
#include "ui/slidein_powerup_helper.h"
#include "ui/ui_screen_controller.h"

namespace {
constexpr int kFinger = 77;
// A celebration that offers neither button for this long is closed as any other popup is, so that a
// popup without them never holds the session up.
constexpr float kCelebrationPatience = 15.0f;  // a reveal with a coin count-up takes about 8 s
}  // namespace

float Autopilot::Uniform() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

void Autopilot::StartSwipe(SwipeDir dir) {
    dir_ = dir;
    start_ = Vector2(Screen::width() * 0.5f, Screen::height() * 0.4f);
    Input::FingerDown(kFinger, start_);
    gesture_ = 1;
}

bool Autopilot::StepDoubleTap() {
    if (tapStep_ == 0) return false;
    const Vector2 at(Screen::width() * 0.5f, Screen::height() * 0.4f);
    if (tapStep_ == 1 || tapStep_ == 3)
        Input::FingerDown(kFinger, at);
    else
        Input::FingerUp(kFinger, at);
    tapStep_ = tapStep_ == 4 ? 0 : tapStep_ + 1;
    return true;
}

bool Autopilot::FireBoardIfNeeded(Game& game, Character& character) {
    if (!useOwned_ || Time::time() < nextBoardTime_ || !game.IsRunningStateCurrent()) return false;
    if (PlayerInfo::Instance().GetUpgradeAmount(PropType::helmet) < 1) return false;
    CharacterAttachmentCollection& attachments = game.Attachment();
    if (attachments.IsActive(attachments.helmet())) return false;
    AutopilotSteering::Lane lanes[3];
    steering_.Scan(character, game.currentSpeed, lanes);
    const AutopilotSteering::Lane& here = lanes[std::clamp(character.trackIndexTarget, 0, 2)];
    // Too close to dodge by a lane change: a board is what a player in trouble reaches for.
    const float v = std::max(game.currentSpeed, 1.0f);
    if (character.trackMovement != 0 || here.blockedAt > v * 0.3f + 10.0f) return false;
    if (Uniform() > 0.3f + 0.6f * skill_) return false;
    nextBoardTime_ = Time::time() + 3.0f;
    tapStep_ = 1;
    StepDoubleTap();
    return true;
}

bool Autopilot::PressHeadstartIfShown(const Game& game) {
    if (!useOwned_ || headstartRun_ == game.runsEnded) return false;
    SlideinPowerupHelper* helper = SlideinPowerupHelper::instance;
    if (!helper) return false;
    const auto& buttons = helper->powerupButtons();
    for (size_t i = 0; i < buttons.size(); ++i) {
        const PropType type = buttons[i]->propType;
        if (type != PropType::headstart2000 && type != PropType::headstart500) continue;
        UIButton* button = buttons[i]->button();
        if (!helper->IsShown(static_cast<int>(i)) || !button) continue;
        headstartRun_ = game.runsEnded;
        return button->Click();
    }
    return false;
}

bool Autopilot::TapThroughCelebration(float now, float looked) {
    if (looked < 0.8f) return true;
    if (now >= nextCelebrationPress_) {
        // A box still shut is opened; then each prize's prompt is tapped on once it asks for the tap (a
        // tap during the reveal would fast-forward it, and game time with it).
        UIScreenController* ui = UIScreenController::Instance();
        const auto* popup =
            ui ? dynamic_cast<const CelebrationPopup*>(ui->GetScreenFromCache("CelebrationPopup")) : nullptr;
        const bool waiting = !popup || popup->isWaitingForInput();
        if (UIScreenController::PressButton("OpenButton") ||
            (waiting && UIScreenController::PressButton("ContinueButton")))
            lastCelebrationPress_ = now;
        nextCelebrationPress_ = now + 1.0f;
    }
    return now - std::max(lastCelebrationPress_, now - looked) < kCelebrationPatience;
}

void Autopilot::ShopOnce(const Game& game) {
    if (!spend_ || shoppedAt_ == game.runsEnded) return;
    shoppedAt_ = game.runsEnded;
    shopping_.Shop();
}

bool Autopilot::DriveScreens(Game& game) {
    UIScreenController* ui = UIScreenController::Instance();
    if (!ui) return false;
    const float now = Time::unscaledTime();
    const std::string_view popup = ui->GetCurrentPopupName();
    const std::string_view top = ui->GetTopScreenName();
    const std::string_view shown = popup.empty() ? top : popup;
    if (shown != shownScreen_) {
        shownScreen_.assign(shown);
        shownSince_ = now;
    }
    const float looked = now - shownSince_;
    if (DriveAdverts(game, popup, top, looked)) return true;
    if (popup == "SaveMePopup") {
        if (looked < 0.8f) return true;
        const bool canPay =
            PlayerInfo::Instance().GetAmountOfKeys() >= SaveMeManager::GetNumberOfKeysToSaveMe();
        if (payKeys_ && canPay)
            UIScreenController::PressButton("UseKeysButton");
        else
            UIScreenController::PressButton("CancelButton");  // ignored during the offer's first second
        return true;
    }
    if (popup == "CelebrationPopup" && TapThroughCelebration(now, looked)) return true;
    // The missions are read for a moment before the popup is closed.
    const bool missions = popup == "Task_Popup" || popup == "Task_popup";
    if (!popup.empty()) {
        if (looked > (missions ? 1.0f : 0.5f) && !UIScreenController::PressButton("CloseButton"))
            UIScreenController::PressButton("BackButton");
        return true;
    }
    if (top == "FrontUI" && IsAtTopMenu(game.Phase())) {
        if (looked <= 0.5f) return true;
        // Once a session a look at the missions before playing.
        if (!missionsLooked_ && UIScreenController::PressButton("MissionsButton")) {
            missionsLooked_ = true;
            return true;
        }
        ShopOnce(game);
        UIScreenController::PressButton("PlayButton");
        return true;
    }
    if (top == "GameoverUI") {
        auto* over = dynamic_cast<GameOverScreen*>(ui->GetScreenFromCache("GameoverUI"));
        // Read the results once the count-up has ended, then play again.
        if (over && over->giftEnable() && looked > 1.0f) {
            lastGameOverScore_ = over->scoreTo();
            lastGameOverCoins_ = over->collectedCoinsTo();
            ShopOnce(game);
            UIScreenController::PressButton("PlayButton");
        }
        return true;
    }
    if (top == "PauseUI") {
        if (looked > 0.5f) UIScreenController::PressButton("ResumeButton");
        return true;
    }
    // Any other menu screen (the character screen a first visit opens): back to the main menu.
    if (!top.empty() && top != "IngameUI" && top != "FrontUI") {
        if (looked > 0.5f) UIScreenController::PressButton("BackButton");
        return true;
    }
    return false;
}

bool Autopilot::DriveAdverts(Game& game, std::string_view popup, std::string_view top, float looked) {
    const DesktopAdverts* service = Adverts::Desktop();
    if (!service || service->settings().fill == AdvertFill::Never) return false;
    const float now = Time::unscaledTime();
    if (service->showing()) {
        lastAdvertLook_ = now;
        // A video is watched to its end; an interstitial is closed once its close button has been found.
        if (service->showing()->kind != AdvertKind::Rewarded && service->showing()->elapsed > 1.0f)
            UIScreenController::PressButton("AdvertCloseButton");
        return true;
    }
    if (popup == "GetFreeRewardPopup") {
        // A gift is taken once its panel is in (and, should it never be, closed as any popup is).
        if (looked >= 0.8f) UIScreenController::PressButton("GetButton");
        return looked < 5.0f;
    }
    // The gift a watched video brings comes a moment after the video closed.
    if (now - lastAdvertLook_ < 1.5f) return true;
    if (popup.empty() && top == "FrontUI" && IsAtTopMenu(game.Phase()) && looked > 0.4f) {
        if (MainScreen::IsCoolingDownOver() && UIScreenController::PressButton("FreeGiftButton")) return true;
        // One coin box video a visit to the menu, waiting a little for one to be ready.
        if (boxVideoRun_ != game.runsEnded) {
            if (BrumeSdk::Instance().HasRewardAd() && UIScreenController::PressButton("FreeCoinsButton")) {
                boxVideoRun_ = game.runsEnded;
                return true;
            }
            if (looked < 4.0f) return true;
        }
    }
    if (looked < 0.8f) return false;
    if (popup == "SaveMePopup") {
        // One revive video a run: a run that goes on for ever teaches nothing about the rest.
        // (the first save-me of a run is the one at the starting price).
        if (videoOffer_ == SaveMePopup::offerSerial || SaveMeManager::GetNumberOfKeysToSaveMe() != 2)
            return false;
        if (!UIScreenController::PressButton("WatchVideoButton")) return false;
        videoOffer_ = SaveMePopup::offerSerial;
        return true;
    }
    if (!popup.empty()) return false;
    UIScreenController* ui = UIScreenController::Instance();
    if (top == "GameoverUI" && ui) {
        auto* over = dynamic_cast<GameOverScreen*>(ui->GetScreenFromCache("GameoverUI"));
        if (!over) return false;
        if (over->doubleOffered() && doubledRun_ != game.runsEnded &&
            UIScreenController::PressButton("DoubleCoinsButton")) {
            doubledRun_ = game.runsEnded;
            return true;
        }
        if (over->giftEnable() && MainScreen::IsCoolingDownOver() &&
            UIScreenController::PressButton("GiftButton"))
            return true;
        // The doubled coins are seen before the next run.
        if (doubledRun_ == game.runsEnded && now - lastAdvertLook_ < 2.5f) return true;
        return false;
    }
    return false;
}

void Autopilot::Feed() {
    Game* game = Game::Instance();
    if (!game) return;
    if (StepDoubleTap()) return;
    if (gesture_ == 1) {
        // Far enough on the first movement to be recognised as a swipe at once.
        const float d = 0.12f * static_cast<float>(Screen::height());
        Vector2 offset(0.0f);
        switch (dir_) {
            case SwipeDir::Up:
                offset = {0.0f, d};
                break;
            case SwipeDir::Down:
                offset = {0.0f, -d};
                break;
            case SwipeDir::Left:
                offset = {-d, 0.0f};
                break;
            case SwipeDir::Right:
                offset = {d, 0.0f};
                break;
            case SwipeDir::None:
                break;
        }
        Input::FingerMove(kFinger, start_ + offset);
        gesture_ = 2;
        return;
    }
    if (gesture_ == 2) {
        Input::FingerUp(kFinger, start_);
        gesture_ = 0;
        return;
    }
    if (DriveScreens(*game)) return;
    // Swipes go to the active run state: none during the intro, after a crash, or while the tutorial takes
    // the runner back to its checkpoint (the running phase goes on then, without a state).
    if (!game->GetCharacterState() || game->isPaused()) return;
    Character* character = game->character;
    if (!character) return;
    if (FireBoardIfNeeded(*game, *character)) return;
    if (PressHeadstartIfShown(*game)) return;
    // One gesture at a time, and a short breath between gestures as a human thumb needs.
    if (Time::time() < nextActionTime_) return;
    SwipeDir dir = steering_.Decide(*character, game->currentSpeed, skill_, Uniform());
    if (dir == SwipeDir::None && Uniform() < (1.0f - skill_) * 0.03f) {
        // A restless thumb: now and then a gesture for no reason, more often the worse the player.
        dir = static_cast<SwipeDir>(std::min(3, static_cast<int>(Uniform() * 4.0f)));
        const int lane = character->trackIndexTarget;
        const bool intoWall = (dir == SwipeDir::Left && lane == 0) || (dir == SwipeDir::Right && lane == 2);
        if (intoWall && Uniform() < skill_) dir = dir == SwipeDir::Left ? SwipeDir::Right : SwipeDir::Left;
        // A careful player looks before fidgeting.
        if (Uniform() < skill_ && !steering_.IsSafe(*character, game->currentSpeed, dir))
            dir = SwipeDir::None;
    }
    if (dir == SwipeDir::None) return;
    nextActionTime_ = Time::time() + 0.12f;
    StartSwipe(dir);
}
