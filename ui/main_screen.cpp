#include "ui/main_screen.h"

#include <algorithm>
#include <cmath>

#include "catalogues/prop_type.h"
#include "core/strings.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/time.h"
#include "platform/ui/number_format.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_tween.h"
#include "profile/player_info.h"
#include "track/track.h"
#include "ui/ui_button_change_screen.h"
#include "ui/ui_screen_controller.h"

namespace {
// Headless sessions start past the tutorial, so their menu is the full one too.
bool TutorialDone() {
    return Track::tutorialCompletedHook ? Track::tutorialCompletedHook()
                                        : PlayerInfo::Instance().tutorialCompleted();
}

constexpr const char* kCornerGroups[] = {"topLeft", "bottomLeft", "bottomCenter", "bottomRight"};
constexpr float kSettleDistance = 0.5f;  // reference pixels
// What a template of a feature not built yet says in place of the feature.
constexpr std::string_view kPlaceholderKey = "\"COMMON_COMING_SOON\"";
}  // namespace

bool MainScreen::DestinationBuilt(std::string_view name, bool popup) {
    if (destinationBuiltHook) return destinationBuiltHook(name, popup);
    const UIScreenController* ui = UIScreenController::Instance();
    std::string path =
        popup ? (ui ? ui->popupsFolder : "ui/popups") : (ui ? ui->screensFolder : "ui/screens");
    // Both spellings of the missions popup reach one template.
    path += "/" + std::string(name == "Task_popup" ? std::string_view("Task_Popup") : name);
    if (const auto found = built_.find(path); found != built_.end()) return found->second;
    const std::optional<std::string> text = Resources::LoadText(path);
    // A missing template cannot be opened either; the screen controller logs that when asked to.
    const bool built = text && text->find(kPlaceholderKey) == std::string::npos;
    built_.emplace(path, built);
    return built;
}

void MainScreen::HideEntriesToPlaceholders() {
    std::vector<UIButtonChangeScreen*> entries;
    gameObject().GetComponentsInChildren(entries, true);
    for (UIButtonChangeScreen* entry : entries) {
        using Type = UIButtonChangeScreen::ScreenChangeType;
        const Type t = entry->screenChangeType;
        if (t == Type::BackToPrevious || t == Type::ClosePopup || entry->ScreenNameToOpen.empty()) continue;
        const bool popup = t == Type::QueuePopup || t == Type::PushPopup;
        if (!DestinationBuilt(entry->ScreenNameToOpen, popup)) entry->gameObject().SetActive(false);
    }
}

void MainScreen::LoadFields(const SceneFields& f) {
    UIBaseScreen::LoadFields(f);
    // "tweenIn": {"bottomLeft": [0, 260], ...}: the elements that spring in and where they start from.
    elementsToTween_.clear();
    if (!f.Has("tweenIn")) return;
    const SceneFields::Json& list = f.json()["tweenIn"];
    if (!list.is_object()) {
        Log::Error(f.context() + ": \"tweenIn\" must map element names to start offsets");
        return;
    }
    for (auto it = list.begin(); it != list.end(); ++it) {
        Tweened t;
        t.name = it.key();
        const SceneFields item(list, f.context());
        if (!item.Read(it.key().c_str(), t.offset)) continue;
        elementsToTween_.push_back(std::move(t));
    }
}

void MainScreen::Init() {
    bestLabel_ = Find<UILabel>("BestLabel");
    helmetLabel_ = Find<UILabel>("HelmetCountLabel");
    playButton_ = Find<UIWidget>("PlayButton");
    bottomPlay_ = Find<UIWidget>("bottomPlay");
    for (Tweened& t : elementsToTween_) {
        t.widget = Find<UIWidget>(t.name);
        if (t.widget) t.home = t.widget->position;
    }
    HideEntriesToPlaceholders();
    InitGift();
    initialized_ = true;
}

void MainScreen::Show() {
    UIBaseScreen::Show();
    PlayerInfo& profile = PlayerInfo::Instance();
    if (bottomPlay_) bottomPlay_->gameObject().SetActive(!TutorialDone());
    shownBest_ = -1;
    if (playButton_) {
        playButton_->scale = Vector2(0.6f);
        UITween::Scale(*playButton_, Vector2(1.0f), 0.35f);
    }
    UIScreenController* ui = UIScreenController::Instance();
    if (profile.shouldShowDailyLandingPopup() && !profile.hasShowDailyLandingPopup() &&
        DestinationBuilt("DailyRewardsPopup", true)) {
        if (ui) ui->QueuePopup("DailyRewardsPopup");
        profile.SetShouldShowDailyLandingPopup(false);
        profile.SetHasShowDailyLandingPopup(true);
    }
    bool characterMenuDue = true;
    if (profile.shouldShowTask1Popup() && !profile.hasShownTask1Popup() &&
        DestinationBuilt("Task_Popup", true)) {
        if (ui) ui->QueuePopup("Task_Popup");
        profile.SetHasShownTask1Popup(true);
        profile.SetShouldShowTask1Popup(false);
        characterMenuDue = false;  // one hint per visit
    }
    if (characterMenuDue && profile.shouldShowPlayerMenuPopup() && !profile.hasShownPlayerMenuPopup() &&
        DestinationBuilt("CharacterScreen", false)) {
        profile.SetHasShownPlayerMenuPopup(true);
        profile.SetShouldShowPlayerMenuPopup(false);
        if (ui) ui->PushScreen("CharacterScreen");
    }
    ShowHelmetCount();
}

void MainScreen::OnEnable() {
    // Creating the template enables the screen once before it is set up and hidden: not a visit.
    if (!initialized_) return;
    PlayerInfo& profile = PlayerInfo::Instance();
    if (!TutorialDone()) {
        SetCornersShown(false);
    } else {
        SetCornersShown(true);
        if (UIWidget* topRight = Find<UIWidget>("topRight")) topRight->gameObject().SetActive(true);
        // Each group waits off screen for the spring.
        for (Tweened& t : elementsToTween_)
            if (t.widget) {
                t.widget->gameObject().SetActive(true);
                t.widget->position = t.home + t.offset;
            }
        TweenAndHandle();
    }
    helmetToken_ = profile.onPowerupAmountChanged.Subscribe([this] { ShowHelmetCount(); });
}

void MainScreen::OnDisable() {
    if (helmetToken_) PlayerInfo::Instance().onPowerupAmountChanged.Unsubscribe(helmetToken_);
    helmetToken_ = 0;
    // Leaving mid-spring puts every group in its place for the next visit.
    for (Tweened& t : elementsToTween_)
        if (t.widget) t.widget->position = t.home;
    tweening_ = false;
    tweenRequested_ = false;
}

void MainScreen::TweenAndHandle() {
    if (buttonsHaveTweened || tweenRequested_) {
        if (UIScreenController* ui = UIScreenController::Instance()) ui->RequeueDelayedPopups();
    }
    if (!tweenRequested_) {
        tweenRequested_ = true;
        tweenStartsAt_ = Time::unscaledTime() + (firstTween_ ? kTweenDelay : 0.0f);
        firstTween_ = false;
    }
    // Unlocks and best scores left in the profile's queue are settled here without a celebration; only
    // mystery boxes wait for theirs.
    if (UIScreenController* ui = UIScreenController::Instance()) {
        const std::vector<CelebrationReward> queued = PlayerInfo::Instance().pendingRewards();
        for (const CelebrationReward& reward : queued)
            if (reward.origin != CelebrationRewardOrigin::Chest &&
                reward.origin != CelebrationRewardOrigin::SuperChest)
                ui->PayoutCelebrationReward(reward);
        // Boxes still waiting (the application closed during or before their celebration) are
        // celebrated now rather than at the end of the next run.
        const auto& waiting = PlayerInfo::Instance().pendingRewards();
        const bool boxWaiting = std::any_of(waiting.begin(), waiting.end(), [](const CelebrationReward& r) {
            return (r.origin == CelebrationRewardOrigin::Chest ||
                    r.origin == CelebrationRewardOrigin::SuperChest) &&
                   r.rewardType != CelebrationRewardType::_notset;
        });
        if (boxWaiting && ui->IsPopupQueueEmpty() && ui->GetTopScreenName() == "FrontUI") ui->QueueChest();
    }
}

void MainScreen::SetCornersShown(bool shown) {
    for (const char* name : kCornerGroups)
        if (UIWidget* w = Find<UIWidget>(name)) w->gameObject().SetActive(shown);
}

void MainScreen::ShowHelmetCount() {
    if (!helmetLabel_) return LogFail("MainScreen: the template has no HelmetCountLabel");
    std::string number;
    NumberFormat::Thousands(number, PlayerInfo::Instance().GetUpgradeAmount(PropType::helmet));
    helmetLabel_->text = number;
}

void MainScreen::Update() {
    UpdateGift();
    const PlayerInfo& profile = PlayerInfo::Instance();
    if (bestLabel_ && profile.highestScore() != shownBest_) {
        shownBest_ = profile.highestScore();
        std::string number;
        NumberFormat::Thousands(number, shownBest_);
        bestLabel_->text = Strings::Get(LanguageKey::FRONT_UI_HIGHSCORE) + " " + number;
    }
    // The newcomer's "Tap to play" breathes, drawing the eye to the one thing to do.
    if (bottomPlay_ && bottomPlay_->gameObject().activeSelf())
        bottomPlay_->scale = Vector2(1.0f + 0.06f * std::sin(Time::unscaledTime() * 4.0f));
    if (tweenRequested_ && !tweening_ && Time::unscaledTime() >= tweenStartsAt_) tweening_ = true;
    if (!tweening_) return;
    // A spring towards each group's place that keeps its pace when the game's clock is slowed or stopped.
    const float k = 1.0f - std::exp(-kSpringStrength * Time::unscaledDeltaTime());
    bool settled = true;
    for (Tweened& t : elementsToTween_) {
        if (!t.widget) continue;
        t.widget->position += (t.home - t.widget->position) * k;
        if (glm::length(t.home - t.widget->position) > kSettleDistance)
            settled = false;
        else
            t.widget->position = t.home;
    }
    if (!settled) return;
    tweening_ = false;
    tweenRequested_ = false;
    buttonsHaveTweened = true;
    tweensHaveFinishedAnimating();
    if (UIScreenController* ui = UIScreenController::Instance()) ui->RequeueDelayedPopups();
}
