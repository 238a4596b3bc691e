/*
 * Slides a set of power-up buttons in and out and spends the player's stock when one is pressed.
 * ShowPowerups starts a countdown, Update runs it down and steps the slides, and the timer, the
 * run's end or the save-me screen sends the buttons back. A SlideinPowerupButton hands its click
 * to the helper by index and redraws its amount when the profile reports a change. buttons_ and
 * slides_ run in parallel by that index, and a button's interactable flag doubles as the record of
 * whether it is shown. Init ties buttons to types and must come first, so ShowPowerups calls it.
 */
#include "ui/slidein_powerup_helper.h"

#include <algorithm>

#include "catalogues/enum_names.h"
#include "catalogues/prop_type_names.h"
#include "core/game.h"
#include "core/game_stats.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/ui/number_format.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "presentation/character_audio.h"
#include "profile/player_info.h"
#include "progression/tasks_manager.h"
#include "ui/ui_screen_controller.h"

namespace {
int OwnedAmount(PropType type) {
    const auto& amounts = PlayerInfo::Instance().data()._upgradeAmounts;
    auto it = amounts.find(type);
    // A type without an entry counts as none owned.
    return it == amounts.end() ? 0 : it->second;
}
}  // namespace

SlideinPowerupHelper::~SlideinPowerupHelper() {
    // Cleared only if it still points here, so that a helper which has since taken the place stays
    // registered.
    if (instance == this) instance = nullptr;
    if (runEndToken_) static_cast<Event<>&>(Game::OnGameEnded).Unsubscribe(runEndToken_);
    if (screenToken_)
        if (UIScreenController* ui = UIScreenController::Instance())
            ui->OnChangedScreen.Unsubscribe(screenToken_);
}

void SlideinPowerupHelper::LoadFields(const SceneFields& f) {
    f.Read("positionOff", positionOff);
    f.Read("positionOn", positionOn);
    f.Read("yOff", yOff);
    if (!f.Has("types")) return;
    const SceneFields::Json& list = f.json().at("types");
    if (!list.is_array()) return Log::Error(f.context() + ": types must be an array of power-up names");
    // Reached only with a real array, so a missing or malformed field keeps the default types. A
    // valid list replaces them entirely.
    types.clear();
    for (const auto& name : list) {
        const auto type = name.is_string() ? ParseEnum<PropType>(name.get<std::string>()) : std::nullopt;
        if (!type) {
            Log::Error(f.context() + ": " + name.dump() + " is not a power-up type");
            // A skipped name moves the later ones up: an unknown name followed by scorebooster
            // leaves scorebooster at index 0, on the first button.
            continue;
        }
        types.push_back(*type);
    }
}

void SlideinPowerupHelper::Awake() {
    instance = this;
}

void SlideinPowerupHelper::Init() {
    if (_hasInited) return;
    _hasInited = true;
    buttons_.clear();
    // The order of the direct children decides each button's index, and with it the type it gets.
    for (Transform* child : transform().children())
        if (auto* b = child->gameObject.GetComponent<SlideinPowerupButton>()) buttons_.push_back(b);
    if (buttons_.size() != types.size())
        Log::Error("SlideinPowerupHelper: " + std::to_string(buttons_.size()) + " buttons for " +
                   std::to_string(types.size()) + " power-up types");
    // Buttons and types pair up by index, so with three buttons and two types the third button is
    // left out. With fewer buttons than types, the last types go unused.
    if (buttons_.size() > types.size()) buttons_.resize(types.size());
    // A fresh SlideState has t at 1, which Update takes as standing still.
    slides_.assign(buttons_.size(), SlideState{});
    for (size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->Init(*this, static_cast<int>(i), types[i]);
        if (UIButton* b = buttons_[i]->button()) {
            b->position = positionOff + Vector2(0.0f, yOff);
            b->interactable = false;
        }
    }
    // Held for the helper's life; whether a run's end hides the buttons is the flag below.
    runEndToken_ = static_cast<Event<>&>(Game::OnGameEnded).Subscribe([this] {
        if (listeningForRunEnd_) OnGameEnded();
    });
    if (UIScreenController* ui = UIScreenController::Instance())
        screenToken_ =
            ui->OnChangedScreen.Subscribe([this](std::string_view name) { ScreenDidChange(name); });
}

void SlideinPowerupHelper::ShowPowerups() {
    Init();
    _currentHeadstartGear = 0;
    for (size_t i = 0; i < buttons_.size(); ++i) ShowPowerup(static_cast<int>(i));
    // The headstart's flight announcing it takes no more presses hides them as well (see
    // OnHidTurboHeadstartButtons).
    listeningForRunEnd_ = true;
    // Counted from the start of the slide in, so the 5 seconds include its 0.3.
    hideIn_ = kHideAfterSeconds;
}

void SlideinPowerupHelper::Update() {
    const float dt = Time::deltaTime();
    if (hideIn_ > 0.0f) {
        hideIn_ -= dt;
        // HidePowerups sets hideIn_ back to 0, so the timer fires once.
        if (hideIn_ <= 0.0f) HidePowerups(false);
    }
    for (size_t i = 0; i < slides_.size() && i < buttons_.size(); ++i) {
        SlideState& s = slides_[i];
        if (s.t >= 1.0f) continue;
        // A frame of 0.03 s adds 0.1, so a slide takes about ten such frames. The clamp keeps a
        // long frame from carrying the button past its target; halfway from x = -100 to 50 it is
        // at -25.
        s.t = std::min(1.0f, s.t + dt / kSlideSeconds);
        if (UIButton* b = buttons_[i]->button()) b->position = s.from + (s.to - s.from) * s.t;
    }
}

// Starts from wherever the button is now, so turning round in mid-slide makes no jump, though the
// shorter way still takes the full time. The callers have already checked the index and that the
// button exists.
void SlideinPowerupHelper::StartSlide(int index, Vector2 to) {
    UIButton* b = buttons_[static_cast<size_t>(index)]->button();
    SlideState& s = slides_[static_cast<size_t>(index)];
    s.from = b->position;
    s.to = to;
    s.t = 0.0f;
}

void SlideinPowerupHelper::HidePowerups(bool instant) {
    CancelPendingHide();
    listeningForRunEnd_ = false;
    for (size_t i = 0; i < buttons_.size(); ++i) HidePowerup(instant, static_cast<int>(i));
}

void SlideinPowerupHelper::OnGameEnded() {
    HidePowerups(false);
}

void SlideinPowerupHelper::ScreenDidChange(std::string_view name) {
    if (name == "SaveMePopup") HidePowerups(false);
}

bool SlideinPowerupHelper::IsShown(int index) const {
    if (index < 0 || index >= static_cast<int>(buttons_.size())) return false;
    const UIButton* b = buttons_[static_cast<size_t>(index)]->button();
    // HidePowerup clears interactable as the slide out begins, so a button still moving away no
    // longer counts as shown.
    return b && b->interactable;
}

void SlideinPowerupHelper::ShowPowerup(int index) {
    if (index < 0 || index >= static_cast<int>(buttons_.size())) return;
    SlideinPowerupButton& button = *buttons_[static_cast<size_t>(index)];
    // A button with nothing in stock stays off screen.
    if (OwnedAmount(button.propType) < 1) return;
    UIButton* b = button.button();
    if (!b) return;
    button.RefreshAmount();
    // Put on its own row first, so that the slide in is purely sideways: by default index 1 goes
    // from (-100, 160) to (50, 160).
    b->position = positionOff + Vector2(0.0f, yOff * static_cast<float>(index));
    b->interactable = true;
    StartSlide(index, positionOn + Vector2(0.0f, yOff * static_cast<float>(index)));
}

void SlideinPowerupHelper::HidePowerup(bool instant, int index) {
    if (index < 0 || index >= static_cast<int>(buttons_.size())) return;
    UIButton* b = buttons_[static_cast<size_t>(index)]->button();
    if (!b) return;
    // Only a button that was shown starts sliding; hiding it again must not restart a slide
    // already under way.
    const bool wasShown = b->interactable;
    b->interactable = false;
    const Vector2 off = positionOff + Vector2(0.0f, yOff);
    if (instant) {
        // Ends any running slide, which Update would otherwise go on applying over the position
        // set next.
        slides_[static_cast<size_t>(index)].t = 1.0f;
        b->position = off;
    } else if (wasShown) {
        StartSlide(index, off);
    }
}

void SlideinPowerupHelper::SlideinPowerupClicked(int index) {
    Game* game = Game::Instance();
    if ((game && game->isPaused()) || !IsShown(index)) return;
    const PropType type = buttons_[static_cast<size_t>(index)]->propType;
    // Read before anything is spent, so the tests below see the stock as it was at the press.
    const int owned = OwnedAmount(type);
    if (type == PropType::scorebooster) {
        GameStats::Instance().SetScoreBoosterActivated(true);
        TasksManager::Instance().PlayerDidThis(TaskTarget::ScoreBooster, 1, -1);
        OnScoreBoostActivated();
        if (CharacterAudio* audio = CharacterAudio::Instance()) audio->OnScoreBoostActivated();
        HidePowerup(false, index);
    } else if (type == PropType::headstart2000) {
        _currentHeadstartGear += 1;
        // Using a headstart stops the countdown, so the buttons still shown can stay past the five
        // seconds for further presses.
        CancelPendingHide();
        if (owned >= 1) {
            // The last one in stock takes its button away. Otherwise the third press does, below:
            // with five owned, presses one and two leave the button up, and the third hides it
            // with two left.
            if (owned == 1) HidePowerup(false, index);
            if (game) game->Megaheadstart();
            if (_currentHeadstartGear > 2) HidePowerup(false, index);
            TasksManager::Instance().PlayerDidThis(TaskTarget::Headstart, 1, -1);
            OnHeadstartActivated();
        }
    }
    // One used from the stock; never below none (a press racing the slide-out must not owe one).
    if (owned >= 1) PlayerInfo::Instance().UseUpgrade(type);
}

// ---- one button ----

SlideinPowerupButton::~SlideinPowerupButton() {
    // A token of 0 means Init never subscribed. The profile may already be gone at this point,
    // hence the null check.
    if (amountToken_)
        if (PlayerInfo* profile = PlayerInfo::Existing())
            profile->onPowerupAmountChanged.Unsubscribe(amountToken_);
}

void SlideinPowerupButton::LoadFields(const SceneFields& f) {
    f.Read("INACTIVE_BUTTON_BACKGROUND_COLOR", INACTIVE_BUTTON_BACKGROUND_COLOR);
    f.Read("ACTIVE_BUTTON_BACKGROUND_COLOR", ACTIVE_BUTTON_BACKGROUND_COLOR);
}

void SlideinPowerupButton::Awake() {
    _background = GetComponent<UIButton>();
    // Without a UIButton, button() stays null, which the helper tests for before moving or showing
    // it.
    if (!_background) return LogFail("SlideinPowerupButton: '" + gameObject().name + "' is not a button");
    if (Transform* amount = transform().Find("Amount")) _amount = amount->gameObject.GetComponent<UILabel>();
    _background->color = INACTIVE_BUTTON_BACKGROUND_COLOR;
    _background->OnClick.Subscribe([this] {
        // Until Init has set _helper, a click does nothing.
        if (_helper) _helper->SlideinPowerupClicked(index);
    });
    _background->OnPress.Subscribe([this](bool down) {
        const Game* game = Game::Instance();
        // Only the press is ignored while paused. A release still restores the colour, so a button
        // held as the pause begins does not stay lit.
        if (down && game && game->isPaused()) return;
        _background->color = down ? ACTIVE_BUTTON_BACKGROUND_COLOR : INACTIVE_BUTTON_BACKGROUND_COLOR;
    });
}

void SlideinPowerupButton::OnDisable() {
    // A button disabled while held may get no release, so its colour is reset here.
    if (_background) _background->color = INACTIVE_BUTTON_BACKGROUND_COLOR;
}

void SlideinPowerupButton::Init(SlideinPowerupHelper& helper, int buttonIndex, PropType type) {
    _helper = &helper;
    index = buttonIndex;
    propType = type;
    // Set before RefreshAmount, which returns at once without it.
    hasInit = true;
    RefreshAmount();
    // Guards against a second subscription if Init is called again.
    if (!amountToken_)
        amountToken_ = PlayerInfo::Instance().onPowerupAmountChanged.Subscribe([this] { RefreshAmount(); });
}

void SlideinPowerupButton::RefreshAmount() {
    if (!_amount || !hasInit) return;
    NumberFormat::Thousands(_amount->text, OwnedAmount(propType));
}
