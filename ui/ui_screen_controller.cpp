/*
 * Keeps navigation in two lists of names: a stack whose last entry is the current screen, and a
 * queue whose front is the popup with the focus. Names are resolved through one cache, which
 * LoadScreenToCache fills on first use, so hidden screens are kept and reused. PushScreen and the
 * popup methods take requests; ActivateScreen and ActivateNextPopup carry them out and raise the
 * change events. Awake must run first, since it makes the anchors that templates are loaded under
 * and installs the static hooks through which missions, purchases and rewards reach the screens.
 */
#include "ui/ui_screen_controller.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "core/game.h"
#include "core/game_stats.h"
#include "core/load_scene.h"
#include "core/revive.h"
#include "platform/application.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_root.h"
#include "profile/key_bindings.h"
#include "profile/player_info.h"
#include "progression/free_reward_manager.h"
#include "progression/reward_payout.h"
#include "progression/tasks_manager.h"
#include "store/advert_bridge.h"
#include "store/purchase_handler.h"
#include "ui/advert_overlay.h"
#include "ui/back_btn.h"
#include "ui/game_over_screen.h"
#include "ui/ingame_screen.h"
#include "ui/not_enough_curency_popup.h"
#include "ui/pause_screen.h"
#include "ui/save_me_button.h"
#include "ui/save_me_popup.h"
#include "ui/settings_popup.h"
#include "ui/ui_base_screen.h"
#include "ui/ui_effects.h"
#include "ui/ui_save_notice.h"

namespace {
const AudioClipInfo kClickSound{"button_click", 0.97f, 1.03f, 0.55f, 0.65f};
const AudioClipInfo kPopupSound{"popup_open", 0.97f, 1.03f, 0.45f, 0.55f};
}  // namespace

namespace {
// A full-window layer of the UI under which screens, popups or the background are created.
Transform& MakeAnchor(Scene& scene, Transform& parent, const char* name, int depth) {
    // A scene that already holds an anchor of this name keeps it as it is, with its own panel and
    // depth.
    if (Transform* existing = parent.Find(name)) return *existing;
    GameObject& o = scene.CreateObject(name, &parent);
    UIPanel& panel = o.AddComponent<UIPanel>();
    panel.anchorMin = Vector2(0.0f);
    panel.anchorMax = Vector2(1.0f);
    panel.size = Vector2(0.0f);
    panel.depth = depth;
    return o.transform();
}

// The back key's default on screens whose template sets none.
void AddBackButtonBehavior(UIBaseScreen& screen, std::string_view name) {
    if (screen.backButton()) return;
    // Popups pass through here too. A name that matches none of the cases below gets a BackBtn
    // with its default fields.
    BackBtn& back = screen.gameObject().AddComponent<BackBtn>();
    static constexpr std::string_view kToFront[] = {
        "FriendsUI",    "AwardsScreen", "LeaderhelmUI", "CharacterScreen", "UpgradesUI_shop",
        "CoinsUI_shop", "GameoverUI",   "HelmScreen",   "EarnCoinsScreen", "TopRunUI"};
    if (name == "FrontUI") {
        back.screenChangeType = BackBtn::ScreenChangeType::ExitGame;
    } else if (std::find(std::begin(kToFront), std::end(kToFront), name) != std::end(kToFront)) {
        back.ScreenNameToOpen = "FrontUI";
    } else if (name == "PauseUI") {
        back.ScreenNameToOpen = "IngameUI";
    } else if (name == "IngameUI") {
        back.ScreenNameToOpen = "PauseUI";
    }
}
}  // namespace

void UIScreenController::LoadFields(const SceneFields& f) {
    f.Read("LoadMenuOnStart", LoadMenuOnStart);
    f.Read("screensFolder", screensFolder);
    f.Read("popupsFolder", popupsFolder);
}

void UIScreenController::Awake() {
    SceneSingleton<UIScreenController>::Set(this);
    SceneSingleton<RunScreens>::Set(this);
    isInstanced = true;
    // What the missions ask of the screens.
    TasksManager::isPauseScreenOnTop = [] {
        const UIScreenController* ui = SceneSingleton<UIScreenController>::Get();
        return ui && ui->GetTopScreenName() == "PauseUI";
    };
    UIButton::OnAnyClick = [](const UIButton&) { SoundManager::PlayAudioClip(kClickSound); };
    // The static hooks are not taken back in OnDestroy, so this one looks the controller up on
    // each call instead of capturing it, and does nothing once the singleton is cleared.
    TasksManager::queueCelebration = [] {
        if (UIScreenController* ui = SceneSingleton<UIScreenController>::Get()) ui->QueueChest();
    };
    PurchaseHandler::showNotEnoughPopup = [](int cost, bool keys) {
        NotEnoughCurencyPopup::SetupNativePopup(cost, keys);
    };
    root_ = GetComponent<UIRoot>();
    if (!root_) root_ = &gameObject().AddComponent<UIRoot>();
    Scene& s = scene();
    // The depths set what covers what: background 0, screens 10, the layer of the collect texts
    // 11, popups 100, the save notice 200 and adverts 300. Despite its name the super-popup layer
    // lies below the popups.
    backgroundAnchor = &MakeAnchor(s, transform(), "BackgroundAnchor", 0);
    screenAnchor = &MakeAnchor(s, transform(), "ScreenAnchor", 10);
    popupAnchor = &MakeAnchor(s, transform(), "PopupAnchor", 100);
    superPopupAnchor = &MakeAnchor(s, transform(), "SuperPopupAnchor", 11);
    // Above every screen and popup: the line that says the progress could not be saved.
    if (!transform().Find("NoticeAnchor"))
        UISaveNotice::Create(s, MakeAnchor(s, transform(), "NoticeAnchor", 200));
    SetUpAdverts(s);
    _popupQueue.reserve(8);
    _screenStack.reserve(8);
    // The handler captures this, so OnDestroy has to unsubscribe it before the controller goes.
    pauseToken_ = Application::OnApplicationPause.Subscribe([this](bool paused) { OnPause(paused); });
    pressToken_ = UICamera::OnAnyPress.Subscribe([] {
        if (Game* game = Game::Instance()) game->wasButtonClicked = true;
    });
}

void UIScreenController::Start() {
    // A tenth of an inch of travel tells a drag from a click; 30 pixels where the density is unknown.
    const float threshold = Screen::dpi() > 0.0f ? Screen::dpi() * 0.1f : 30.0f;
    // At 160 dots per inch the threshold is 16 pixels. Drag and click share the one value, so the
    // same travel that starts a drag ends the chance of a click.
    root_->camera.touchDragThreshold = threshold;
    root_->camera.touchClickThreshold = threshold;
    if (LoadMenuOnStart) ShowMainMenu();
}

void UIScreenController::OnDestroy() {
    Application::OnApplicationPause.Unsubscribe(pauseToken_);
    UICamera::OnAnyPress.Unsubscribe(pressToken_);
    // If another controller has already taken the singleton, the destruction of the old one must
    // not clear it.
    if (SceneSingleton<UIScreenController>::Get() == this) {
        SceneSingleton<UIScreenController>::Set(nullptr);
        SceneSingleton<RunScreens>::Set(nullptr);
        isInstanced = false;
    }
}

// ---- templates and the cache ----

UIBaseScreen* UIScreenController::LoadScreenToCache(std::string_view name, bool isPopup) {
    // Both spellings of the missions popup reach one template.
    const std::string_view file = name == "Task_popup" ? std::string_view("Task_Popup") : name;
    const std::string path = (isPopup ? popupsFolder : screensFolder) + "/" + std::string(file);
    Transform* anchor = isPopup ? popupAnchor : screenAnchor;
    // The notebook panel is the backdrop of other screens, so it goes to the lowest layer although
    // it is loaded like a screen.
    if (name == "NotebookPanel") anchor = backgroundAnchor;
    if (!Resources::ResolvePath(path)) {
        Log::Error("UIScreenController: no template for the screen or popup '" + std::string(name) + "' (" +
                   path + ")");
        return nullptr;
    }
    // LoadInto reports success but not the object it made, so the new child is found by position:
    // with three children before the call it is children()[3].
    const size_t before = anchor->children().size();
    if (!SceneLoader::LoadInto(scene(), path, anchor) || anchor->children().size() <= before) {
        Log::Error("UIScreenController: the template of '" + std::string(name) + "' could not be loaded");
        return nullptr;
    }
    GameObject& created = anchor->children()[before]->gameObject;
    UIBaseScreen* screen = created.GetComponentInChildren<UIBaseScreen>(true);
    if (!screen) {
        Log::Error("UIScreenController: the template of '" + std::string(name) + "' has no screen component");
        scene().Destroy(created);
        return nullptr;
    }
    // The key is the name as requested, not the file name, so later lookups must use the same
    // spelling. The two spellings of the missions popup are cached as separate instances.
    _cachedScreens.emplace(std::string(name), screen);
    AddBackButtonBehavior(*screen, name);
    // Init runs once for a cached screen, here. Hide then keeps it out of sight until the caller
    // has arranged the stack or the queue and shows it.
    screen->Init();
    screen->Hide();
    return screen;
}

UIBaseScreen* UIScreenController::GetScreenFromCache(std::string_view name) const {
    // A name that has not been loaded yields null and is not loaded from here; callers use that to
    // leave unopened screens alone.
    const auto it = _cachedScreens.find(name);
    return it == _cachedScreens.end() ? nullptr : it->second;
}

// ---- screens ----

std::string_view UIScreenController::GetTopScreenName() const {
    // The view points into the stack's own string, so it holds only until the stack changes. Copy
    // it before navigating, as ShowScreen does.
    return _screenStack.empty() ? std::string_view() : std::string_view(_screenStack.back());
}

IngameScreen* UIScreenController::RunScreenOnTop() const {
    auto* ingame = dynamic_cast<IngameScreen*>(GetScreenFromCache("IngameUI"));
    return ingame && IsRunScreenOnTop() ? ingame : nullptr;
}

bool UIScreenController::ActivateScreen(std::string_view name) {
    UIBaseScreen* screen = GetScreenFromCache(name);
    if (screen && !_screenStack.empty()) {
        const auto found = std::find(_screenStack.rbegin(), _screenStack.rend(), name);
        if (found != _screenStack.rend()) {
            // Already in the stack: whatever lies above it goes, and no second copy is pushed.
            const size_t index = static_cast<size_t>(_screenStack.rend() - found) - 1;
            for (size_t i = index + 1; i < _screenStack.size(); ++i)
                if (UIBaseScreen* above = GetScreenFromCache(_screenStack[i])) above->Hide();
            _screenStack.resize(index + 1);
            ShowScreen(name, *screen);
            return true;
        }
    }
    if (!screen) screen = LoadScreenToCache(name, false);
    if (!screen) return false;  // the error is logged; the current screen stays
    if (!_screenStack.empty())
        if (UIBaseScreen* top = GetScreenFromCache(_screenStack.back())) top->Hide();
    _screenStack.emplace_back(name);
    ShowScreen(name, *screen);
    return true;
}

void UIScreenController::ShowScreen(std::string_view requested, UIBaseScreen& screen) {
    // Showing a screen may navigate on (the main menu opens the character screen on a first visit), which
    // moves the stack the requested name may point into.
    const std::string name(requested);
    const auto& plain = _screenNamesWithoutBackground;
    SetBackground(std::find(plain.begin(), plain.end(), name) == plain.end());
    screen.Show();
    if (GetTopScreenName() != name) return;  // the screen it went on to has announced itself
    if (name == "GameoverUI")
        if (auto* over = dynamic_cast<GameOverScreen*>(&screen)) {
            // The game-over screen is set up in two halves. With rewards pending, the second half
            // waits until the celebration closes, when RemovePopup calls SetupAfterChest; without
            // them both run here.
            over->SetupBeforeChest();
            if (PlayerInfo::Instance().pendingRewards().empty())
                over->SetupAfterChest();
            else
                QueuePopup("CelebrationPopup");
        }
    OnChangedScreen(name);
    OnNavigateToScreen(name);
}

void UIScreenController::SetBackground(bool state) {
    UIBaseScreen* panel = GetScreenFromCache("NotebookPanel");
    if (state) {
        // The panel is loaded the first time a screen needs it. Turning the background off before
        // that has nothing to hide.
        if (!panel) panel = LoadScreenToCache("NotebookPanel", false);
        if (panel) panel->Show();
    } else if (panel) {
        panel->Hide();
    }
}

void UIScreenController::PushScreen(std::string_view name) {
    if (name.empty()) return;
    // Leaving the game-over screen for the menu also has to put the game itself back to its top
    // menu, which a plain change of screen would not do.
    if (name == "FrontUI" && GetTopScreenName() == "GameoverUI") {
        GoToMainMenuFromGame();
        return;
    }
    Game* game = Game::Instance();
    // The guards here apply to requests made through PushScreen; a direct call of ActivateScreen
    // passes them by. The pause screen opens only while a run is being played.
    if (name == "PauseUI" && (!game || !IsPlaying(game->Phase()))) return;
    if (GetTopScreenName() == "PauseUI" && name == "IngameUI")
        if (auto* pause = dynamic_cast<PauseScreen*>(GetScreenFromCache("PauseUI"));
            pause && pause->IsWaiting())
            return;
    ActivateScreen(name);
}

void UIScreenController::SwitchScreen(std::string_view name) {
    // Loading comes first, so that a missing template leaves the present screen where it is.
    if (!GetScreenFromCache(name) && !LoadScreenToCache(name, false)) return;
    if (!_screenStack.empty()) {
        if (UIBaseScreen* top = GetScreenFromCache(_screenStack.back())) top->Hide();
        // The top is replaced, not covered: A, B switched to C becomes A, C. If C already lies
        // deeper in the stack, ActivateScreen cuts the stack back to it.
        _screenStack.pop_back();
    }
    ActivateScreen(name);
}

void UIScreenController::BackToPrevious() {
    if (_screenStack.size() <= 1) {
        Log::Warning("Tried to remove the only screen in the stack. You dun goofed.");
        return;
    }
    if (UIBaseScreen* top = GetScreenFromCache(_screenStack.back())) top->Hide();
    _screenStack.pop_back();
    const std::string_view now = _screenStack.back();
    // The uncovered screen is shown directly and not through ShowScreen, so going back raises
    // neither OnChangedScreen nor OnNavigateToScreen.
    if (UIBaseScreen* screen = GetScreenFromCache(now)) screen->Show();
    const auto& plain = _screenNamesWithoutBackground;
    SetBackground(std::find(plain.begin(), plain.end(), now) == plain.end());
}

void UIScreenController::ShowMainMenu() {
    // The menu comes up from a coroutine that waits a frame at a time for the scene to finish
    // loading, so it may not be on the stack yet when this returns.
    StartCoroutine(MainMenuWhenLoaded());
}

Routine UIScreenController::MainMenuWhenLoaded() {
    while (!LoadScene::finished) co_yield nullptr;
    ActivateScreen("FrontUI");
}

void UIScreenController::GameOverTriggered() {
    // A second trigger while the game-over screen is on top would count the run as completed and
    // record its score twice.
    if (GetTopScreenName() == "GameoverUI") return;
    // Before the game-over screen covers the run: at-most missions of a run that really ended complete.
    TasksManager::Instance().SetInRun(false);
    PlayerInfo::Instance().RunCompleted();
    // The run's final score, coins counted in as the best score counts them, joins the player's best runs.
    const GameStats& run = GameStats::Instance();
    PlayerInfo::Instance().RecordTopRun(run.score() + GameStats::CoinToScoreConversion(run.coins()));
    if (ActivateScreen("GameoverUI")) return;
    // Without its screen the run still ends as one: its coins are paid and saved, and the menu comes back.
    Log::Error("UIScreenController: no game-over screen; the run's coins are paid without it");
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.AddCoins(GameStats::Instance().coins());
    profile.SaveIfDirty();
    GoToMainMenuFromGame();
}

// ---- what the run asks of the screens ----

void UIScreenController::ShowMainMenuAtIntro() {
    if (isInstanced) ShowMainMenu();
}

void UIScreenController::RunStarted() {
    // While this flag is set OnPause ignores the application losing and regaining the foreground;
    // a new run clears it.
    isGetBtnPressed = false;
}

void UIScreenController::ShowPauseButton() {
    if (auto* ingame = dynamic_cast<IngameScreen*>(GetScreenFromCache("IngameUI")))
        ingame->SetPauseButtonVisibility(true);
}

void UIScreenController::ReviveAfterAdvert() {
    SaveMeButton::ReviveGameSuc();
}

void UIScreenController::GoToMainMenuFromGame() {
    // Still under the pause screen when the run is abandoned from it, which completes nothing.
    TasksManager::Instance().SetInRun(false);
    if (Game* game = Game::Instance()) {
        Game::IsTestChar = false;
        game->StartTopMenu();
        game->TriggerPause(false);
    }
    // From a stack of FrontUI, IngameUI, PauseUI this hides the two upper screens and leaves
    // FrontUI alone on the stack.
    ActivateScreen("FrontUI");
}

// ---- popups ----

void UIScreenController::QueuePopup(std::string_view name) {
    if (name.empty()) return;
    _popupQueue.emplace_back(name);
    // With a popup on display the name just waits; RemovePopup brings up the next one when the
    // front closes.
    if (!_popupActive) ActivateNextPopup({});
}

// Brings the front of the queue on display. The loop goes round again only when the front has no
// template and was dropped, and oldPopupName is set when PushPopup lays a popup over another.
void UIScreenController::ActivateNextPopup(std::string_view oldPopupName) {
    OnPopupShown();
    while (!_popupQueue.empty()) {
        // A copy, because the queue entry may be erased below while the name is still needed.
        const std::string next = _popupQueue.front();
        // Several popups can be on display at once after a push. The front one takes the focus and
        // the others on display lose it.
        for (const std::string& queued : _popupQueue)
            if (UIBaseScreen* s = GetScreenFromCache(queued); s && s->isActive()) {
                if (queued == next)
                    s->GainFocus();
                else
                    s->LooseFocus();
            }
        UIBaseScreen* popup = GetScreenFromCache(next);
        if (!popup) popup = LoadScreenToCache(next, true);
        if (!popup) {
            // No template: the name is dropped and what is on display stays. Without its offer the crash
            // is taken as declined, so that the run still ends.
            _popupQueue.erase(_popupQueue.begin());
            if (next == "SaveMePopup")
                if (Revive* revive = Revive::Instance()) revive->SendSkipRevive();
            continue;
        }
        // The celebration takes the place of the current screen, except over the game-over screen.
        // RemovePopup shows the hidden screen again when the celebration closes.
        if (next == "CelebrationPopup" && !_screenStack.empty() && GetTopScreenName() != "GameoverUI")
            if (UIBaseScreen* top = GetScreenFromCache(_screenStack.back())) top->Hide();
        // A popup that was covered by a pushed one is still active when it returns to the front.
        // It has regained the focus above and needs neither Show nor the opening sound.
        if (!popup->isActive()) {
            if (!oldPopupName.empty()) popup->parentScreen = std::string(oldPopupName);
            popup->Show();
            // The save-me offer and the celebration bring their own sounds.
            if (next != "SaveMePopup" && next != "CelebrationPopup") SoundManager::PlayAudioClip(kPopupSound);
        }
        _popupActive = true;
        OnChangedScreen(next);
        return;
    }
}

// Closes the named popup, or the front one for an empty name; a name that is not queued changes
// nothing. The closed popup leaves the queue before the events are raised, so that handlers see
// the queue without it.
void UIScreenController::RemovePopup(std::string_view name) {
    if (_popupQueue.empty()) return;
    std::string closed;
    if (name.empty()) {
        closed = _popupQueue.front();
        _popupQueue.erase(_popupQueue.begin());
    } else {
        const auto it = std::find(_popupQueue.begin(), _popupQueue.end(), name);
        if (it == _popupQueue.end()) return;
        closed = *it;
        _popupQueue.erase(it);
    }
    if (UIBaseScreen* popup = GetScreenFromCache(closed)) {
        popup->Hide();
        popup->parentScreen.clear();
    }
    OnPopupClosed(closed);
    _popupActive = false;
    if (_popupQueue.empty()) OnChangedScreen(GetTopScreenName());
    // The remaining popups are set aside before the next one is activated; otherwise the first of
    // them would appear at once.
    if (doSaveAndDelayRemainingPopups) SaveAndDelayPopups();
    ActivateNextPopup({});
    if (closed == "CelebrationPopup" && !_screenStack.empty()) {
        if (GetTopScreenName() != "GameoverUI") {
            // Counterpart of the hiding in ActivateNextPopup: the screen under the celebration
            // comes back.
            if (UIBaseScreen* top = GetScreenFromCache(_screenStack.back())) top->Show();
        } else if (auto* over = dynamic_cast<GameOverScreen*>(GetScreenFromCache("GameoverUI"))) {
            over->SetupAfterChest();
        }
    }
    // Tested again because ActivateNextPopup can empty the queue by dropping names without a
    // template. The ignore flag swallows a single closing event and resets itself.
    if (_popupQueue.empty()) {
        if (ignoreLastPopupClosed)
            ignoreLastPopupClosed = false;
        else
            OnLastPopupClosed();
    }
}

void UIScreenController::ClosePopup() {
    RemovePopup({});
}

void UIScreenController::PushPopup(std::string_view name) {
    if (name.empty()) return;
    const std::string current = _popupQueue.empty() ? std::string() : _popupQueue.front();
    UIBaseScreen* covered = current.empty() ? nullptr : GetScreenFromCache(current);
    // Measured before the new popup is activated; -1 means that nothing is covered and no depths
    // need to move.
    const int maxDepth = covered ? covered->MaxPanelDepth() : -1;
    // The new popup goes in front and the covered one stays queued behind it: A becomes B, A, and
    // closing B gives A the focus again.
    _popupQueue.emplace(_popupQueue.begin(), name);
    ActivateNextPopup(current);
    if (UIBaseScreen* pushed = GetScreenFromCache(name); pushed && maxDepth >= 0) {
        // Lifts the pushed popup just above the covered one: with a highest covered depth of 112
        // and a lowest own depth of 100 the offset is 13, which puts that panel at 113. A negative
        // offset means it already lies higher.
        const int offset = maxDepth + 1 - pushed->MinActivePanelDepth();
        if (offset >= 0) pushed->AddToPanelDepths(offset);
    }
}

void UIScreenController::QueuePopupRightAfterCurrentActivePopup(std::string_view name) {
    // With A on display and C waiting, B goes between them as A, B, C, and A keeps the focus. An
    // empty queue has no place after its front, so the popup opens at once.
    if (_popupQueue.empty())
        QueuePopup(name);
    else
        _popupQueue.emplace(_popupQueue.begin() + 1, name);
}

void UIScreenController::QueueChest() {
    const std::string_view current = GetCurrentPopupName();
    // A celebration at the front is not doubled. Callers such as the unlock methods put their
    // reward into the profile before they come here.
    if (current == "CelebrationPopup") return;
    if (!current.empty())
        PushPopup("CelebrationPopup");
    else
        QueuePopup("CelebrationPopup");
}

void UIScreenController::CloseActivePopups(std::string_view popupToStopAt) {
    if (!IsPopupAlreadyQueued(popupToStopAt)) return;
    // The names are collected first because RemovePopup erases from the queue that this loop
    // walks. The popup to stop at is closed as well if it is active.
    std::vector<std::string> closing;
    for (const std::string& queued : _popupQueue) {
        UIBaseScreen* s = GetScreenFromCache(queued);
        if (s && s->isActive()) closing.push_back(queued);
        if (queued == popupToStopAt) break;
    }
    for (const std::string& name : closing) RemovePopup(name);
}

bool UIScreenController::IsPopupAlreadyQueued(std::string_view name) const {
    return std::find(_popupQueue.begin(), _popupQueue.end(), name) != _popupQueue.end();
}

std::string_view UIScreenController::GetCurrentPopupName() const {
    return _popupQueue.empty() ? std::string_view() : std::string_view(_popupQueue.front());
}

void UIScreenController::SaveAndDelayPopups() {
    doSaveAndDelayRemainingPopups = false;
    // Added behind names that are already set aside, so the order in which they were queued
    // survives until RequeueDelayedPopups.
    _delayedPopups.insert(_delayedPopups.end(), _popupQueue.begin(), _popupQueue.end());
    _popupQueue.clear();
}

void UIScreenController::RequeueDelayedPopups() {
    std::vector<std::string> delayed;
    // The list is emptied before anything is queued: showing a popup may set popups aside again,
    // and those must not join the list being walked.
    delayed.swap(_delayedPopups);
    for (const std::string& name : delayed) QueuePopup(name);
}

// ---- input and the application ----

bool UIScreenController::PressButton(std::string_view buttonName) {
    UIButton* button = UIButton::Find(buttonName);
    return button && button->Click();
}

bool UIScreenController::HandleBackKey() {
    UIBaseScreen* target = nullptr;
    if (!_popupQueue.empty())
        target = GetScreenFromCache(_popupQueue.front());
    else if (!_screenStack.empty())
        target = GetScreenFromCache(_screenStack.back());
    // A popup at the front takes the back key even if it has no back button of its own; the key
    // does not fall through to the screen below.
    BackBtn* back = target ? target->backButton() : nullptr;
    return back && back->Send();
}

void UIScreenController::Update() {
    // A key pressed to choose a move's key in the settings is that choice, nothing else.
    if (SettingsPopup::KeyTakenThisFrame()) return;
    // An advert on display takes the back key: it closes the advert, not the screen below.
    if (Input::GetKeyDown(Key::Escape) && AdvertOverlay::Instance() &&
        AdvertOverlay::Instance()->covering()) {
        AdvertOverlay::Instance()->CloseOnClick();
        return;
    }
    if (Input::GetKeyDown(Key::Escape)) {
        HandleBackKey();
        return;
    }
    // Desktop conveniences: the pause key (P unless changed) pauses and resumes; Enter or Space plays
    // from the main and game-over screens and resumes from pause (in the run Space is the helmet).
    if (KeyBindings::Pressed(KeyAction::Pause) && _popupQueue.empty()) {
        // Both directions go through PushScreen, so its checks on the phase of the run and on a
        // waiting pause screen hold for the key too.
        if (GetTopScreenName() == "IngameUI")
            PushScreen("PauseUI");
        else if (GetTopScreenName() == "PauseUI")
            PushScreen("IngameUI");
    }
    if ((Input::GetKeyDown(Key::Enter) || Input::GetKeyDown(Key::Space)) && _popupQueue.empty()) {
        const std::string_view top = GetTopScreenName();
        if (top == "FrontUI" || top == "GameoverUI")
            PressButton("PlayButton");
        else if (top == "PauseUI")
            PressButton("ResumeButton");
    }
}

void UIScreenController::OnPause(bool paused) {
    if (isGetBtnPressed) return;
    _gameIsFocused = !paused;
    if (paused) {
        PlayerInfo::Instance().SaveIfDirty();
        // The run stops where it is; the pause screen opens when the application comes back.
        Game* game = Game::Instance();
        if (game && GetTopScreenName() == "IngameUI" && IsPlaying(game->Phase())) game->TriggerPause(true);
    } else {
        // Just a flag: LateUpdate acts on it once, after the Updates of that frame.
        _isApplicationResuming = true;
    }
}

void UIScreenController::LateUpdate() {
    if (!_isApplicationResuming) return;
    _isApplicationResuming = false;
    Game* game = Game::Instance();
    // OnPause stopped the run without changing screens, so a run that was interrupted still has
    // IngameUI on top here.
    if (GetTopScreenName() == "IngameUI" && (!game || IsPlaying(game->Phase()))) {
        PushScreen("PauseUI");
        if (auto* pause = dynamic_cast<PauseScreen*>(GetScreenFromCache("PauseUI")))
            pause->WaitBeforeResume();
    }
    // Raised on a return to the application whatever screen is on top, after the pause screen has
    // been put up if it was needed.
    OnApplicationResumed();
}

// ---- rewards ----

void UIScreenController::PayoutCelebrationReward(const CelebrationReward& reward) {
    RewardPayout::PayNonChestReward(PlayerInfo::Instance(), reward);
}

void UIScreenController::ShowUnlockAnimationForCharacter(Characters::CharacterType character,
                                                         int themeIndex) {
    // The unlock goes into the profile before the celebration is asked for, because QueueChest
    // carries no reward itself.
    RewardPayout::QueueUnlock(PlayerInfo::Instance(), RewardPayout::CharacterUnlock(character, themeIndex));
    QueueChest();
}

void UIScreenController::ShowUnlockAnimationForHelmet(Helmets_HelmType helmet, Helmet_HelmAbility power) {
    RewardPayout::QueueUnlock(PlayerInfo::Instance(), RewardPayout::HelmetUnlock(helmet, power));
    QueueChest();
}

// ---- adverts ----

void UIScreenController::SetUpAdverts(Scene& s) {
    // Above everything, the notice included: an advert covers the whole game while it plays.
    if (!transform().Find("AdvertAnchor"))
        AdvertOverlay::Create(s, MakeAnchor(s, transform(), "AdvertAnchor", 300));
    FreeRewardManager::pushPopup = [](const std::string& name) {
        if (UIScreenController* ui = SceneSingleton<UIScreenController>::Get()) ui->PushPopup(name);
    };
    // Reads the run's coins at the moment of the call, not when the hook is installed.
    FreeRewardManager::runCoins = [] { return GameStats::Instance().coins(); };
    SaveMePopup::hasRewardAdvert = [] { return AdvertBridge::HasReward(); };
}

// ---- effects ----

void UIScreenController::SpawnCollectText(Vector2 startPosition, std::string_view text) {
    // The anchor is made in Awake and dereferenced on the next line, so a call before Awake stops
    // here.
    SIDETRACK_CHECK(superPopupAnchor);
    UIEffects::SpawnCollectText(*this, *superPopupAnchor, startPosition, text);
}
