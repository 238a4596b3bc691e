#include "ui/task_popup.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/game.h"
#include "core/game_stats.h"
#include "core/strings.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_progress_bar.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_toggle.h"
#include "profile/player_info.h"
#include "progression/daily_landing_awards.h"
#include "store/brume_sdk.h"
#include "ui/ui_screen_controller.h"

namespace {
void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

void Write(UILabel* label, std::string text) {
    if (label) label->text = std::move(text);
}

// The text of a template's key; a template without that text (a NULL key) shows nothing.
const std::string& TextOf(LanguageKey key) {
    static const std::string none;
    return key == LanguageKey::NULL_KEY ? none : Strings::Get(key);
}

// The set number the player sees: sets finished over the whole game, so that it keeps counting up while
// the repeatable sets come round again. A profile that never counted reads as its current set.
int SetNumber() {
    const PlayerInfo& profile = PlayerInfo::Instance();
    const int sum = profile.data()._taskCompletedSum;
    return sum != 0 ? sum : std::max(profile.currentTaskSet(), 0) + 1;
}

bool SameDrawing(const TaskInfo& a, const TaskInfo& b) {
    return a.progress == b.progress && a.complete == b.complete;
}
}  // namespace

std::string TaskPopup::FormatText(std::string_view text, std::string_view value0, std::string_view value1) {
    // One pass over the text: a value that itself reads "{1}" stays as it is.
    std::string out;
    out.reserve(text.size() + value0.size() + value1.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const std::string_view rest = text.substr(i);
        if (rest.starts_with("{0}") || rest.starts_with("{1}")) {
            out += rest[1] == '0' ? value0 : value1;
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string TaskPopup::FormatFraction(std::string_view text, double fraction) {
    const std::string percent = std::to_string(static_cast<long long>(std::lround(fraction * 100.0))) + "%";
    std::string out(text);
    ReplaceAll(out, "{0:P0}", percent);
    ReplaceAll(out, "{0}", percent);
    return out;
}

void TaskPopup::Init() {
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        CheckBox_[i] = Find<UIToggle>("CheckBox" + n);
        Label_[i] = Find<UILabel>("Label" + n);
        Number_[i] = Find<UILabel>("Number" + n);
        // The ticks show what is done; a tap on one changes nothing.
        if (CheckBox_[i]) CheckBox_[i]->interactable = false;
        tick_[i] = Find<UIWidget>("Tick" + n);
    }
    progressSlider_ = Find<UIProgressBar>("progressSlider");
    progressLabel_ = Find<UILabel>("progressLabel");
    GoalLabel_ = Find<UILabel>("GoalLabel");
    goalLabelLine2_ = Find<UILabel>("goalLabelLine2");
    goalSprite_ = Find<UISprite>("goalSprite");
    SetLabel_ = Find<UILabel>("SetLabel");
    RewardExplanationLine1_ = Find<UILabel>("RewardExplanationLine1");
    RewardExplanationLine2_ = Find<UILabel>("RewardExplanationLine2");
    popupMainTitleLabel_ = Find<UILabel>("popupMainTitleLabel");
    Write(popupMainTitleLabel_, Strings::Get(LanguageKey::TASK_POPUP_MAIN_TITLE));
}

void TaskPopup::Show() {
    UIBaseScreen::Show();
    BrumeSdk::Instance().ShowAd();
    // A broken daily streak takes the streak mission's progress with it before the missions are shown.
    DailyLandingAwards::CheckIfWeShouldRemoveProgressForDailyQuestInRow(PlayerInfo::Instance());
    RefreshContents();
}

void TaskPopup::RefreshContents() {
    const TasksManager& tasks = TasksManager::Instance();
    _currentTasks = tasks.GetTaskInfo();
    const int set = tasks.currentTaskSet();
    // The set number and the multiplier are part of the drawing too: after the only repeatable set comes
    // round again the index is the same, with the same zero progress, but the number has gone up.
    const int setNumber = SetNumber();
    const int multiplier = PlayerInfo::Instance().rawMultiplier();
    if (hasCached && set == _cachedTaskSet && setNumber == cachedSetNumber_ &&
        multiplier == cachedMultiplier_ && SameDrawing(_cachedTaskInfo[0], _currentTasks[0]) &&
        SameDrawing(_cachedTaskInfo[1], _currentTasks[1]) &&
        SameDrawing(_cachedTaskInfo[2], _currentTasks[2]))
        return;
    ++redraws_;
    // The ticks are set with the drawing: a popup closed before a later frame would otherwise keep stale
    // ticks under a drawing it thinks is current.
    for (int i = 0; i < 3; ++i) {
        if (CheckBox_[i]) CheckBox_[i]->Set(_currentTasks[i].complete);
        if (tick_[i]) tick_[i]->gameObject().SetActive(_currentTasks[i].complete);
    }
    hasCached = true;
    for (int i = 0; i < 3; ++i) {
        LabelAndNumberUpdate(i, Label_[i], Number_[i]);
        if (Label_[i]) Label_[i]->alpha = _currentTasks[i].complete ? 0.5f : 1.0f;
    }
    _cachedTaskInfo = _currentTasks;
    _cachedTaskSet = set;
    cachedSetNumber_ = setNumber;
    cachedMultiplier_ = multiplier;

    int done = 0;
    for (const TaskInfo& t : _currentTasks) done += t.complete ? 1 : 0;
    const double fraction = done / 3.0;
    if (progressSlider_) progressSlider_->SetValue(static_cast<float>(fraction));
    Write(progressLabel_, FormatFraction(Strings::Get(LanguageKey::TASK_POPUP_PROGRESS_DONE), fraction));
    Write(SetLabel_, Strings::Get(LanguageKey::TASK_POPUP_TASK_SET_NUMBER) + " " + std::to_string(setNumber));

    const bool top = multiplier >= kMaxMultiplier;
    if (top) {
        // At the top multiplier a finished set pays a super mystery box instead.
        Write(RewardExplanationLine1_, Strings::Get(LanguageKey::TASK_POPUP_SUPER));
        Write(RewardExplanationLine2_, Strings::Get(LanguageKey::TASK_POPUP_MYSTERY_BOX));
        Write(GoalLabel_, "");
        Write(goalLabelLine2_, "");
    } else {
        Write(RewardExplanationLine1_, Strings::Get(LanguageKey::TASK_POPUP_SCORE));
        Write(RewardExplanationLine2_, Strings::Get(LanguageKey::TASK_POPUP_MULTIPLIER));
        std::string goal = "x";
        goal += std::to_string(multiplier + 1);
        Write(GoalLabel_, std::move(goal));
        Write(goalLabelLine2_, Strings::Get(LanguageKey::TASK_POPUP_SCORE));
    }
    if (goalSprite_) goalSprite_->gameObject().SetActive(top);
}

void TaskPopup::LabelAndNumberUpdate(int i, UILabel* label, UILabel* number) {
    if (i < 0 || i >= 3) return;
    const TaskInfo& r = _currentTasks[i];
    const int aim = r.task.aim;
    const TaskTemplate& t = r.templ;
    const std::string goal = std::to_string(aim);
    if (r.complete) {
        Write(label,
              FormatText(TextOf(aim == 1 ? t.ultraShortDescriptionSingle : t.ultraShortDescription), goal));
        Write(number, "");
        return;
    }
    long long left = static_cast<long long>(aim) - r.progress;
    if (r.task.type == TaskType::TimeDeath) {
        left = 0;
        const UIScreenController* ui = UIScreenController::Instance();
        if (ui && ui->GetTopScreenName() == "PauseUI") {
            // The run's seconds go on between openings: every opening over the paused run redraws.
            if (const Game* game = Game::Instance()) left = static_cast<long long>(game->GetDuration());
            hasCached = false;
        }
    } else if (r.task.type == TaskType::OneOfEachPowerup) {
        left = oneOfEach();
    }
    Write(label,
          FormatText(TextOf(aim == 1 ? t.descriptionSingle : t.description), goal, std::to_string(left)));
    Write(number, std::to_string(i + 1));
}

int TaskPopup::oneOfEach() {
    const Game* game = Game::Instance();
    if (!game || !game->IsInGame.Value()) return 4;
    const GameStats& stats = GameStats::Instance();
    int left = stats.doubleMultiplierPickups() > 0 ? 3 : 4;
    if (stats.coinMagnetsPickups() > 0) --left;
    if (stats.superShoesPickups() > 0) --left;
    if (stats.flypackPickups() > 0) --left;
    return left;
}
