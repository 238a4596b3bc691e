#pragma once
// ui/ is the UI layer: the game's screens and popups. It may include the run layer (core/, character/,
// track/, powerups/, presentation/) and everything below it; never app/.
//
// Opens screens and popups by name. Every menu page is a screen and every dialog a popup, created from
// its template under data/ui/ on first use and then kept: screens stack (the top one is shown), popups
// queue (the first one is shown; one pushed in front of another keeps the other displayed below it).
// Also routes the back key, pauses the run when the application loses focus, switches a finished run to
// the game-over screen and leads back to the main menu.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/run_screens.h"
#include "platform/event.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"
#include "platform/session_state.h"
#include "profile/celebration_reward.h"
#include "ui/ui_effects.h"

class IngameScreen;
class UIBaseScreen;
class UIRoot;

class UIScreenController : public Component, public SceneLoadable, public RunScreens {
  public:
    static UIScreenController* Instance() { return SceneSingleton<UIScreenController>::Get(); }
    static inline SessionStatic<bool> isInstanced = false;
    // While set, focus and pause notifications of the application are ignored.
    static inline SessionStatic<bool> isGetBtnPressed = false;
    static inline SessionStatic<Event<std::string_view>> OnNavigateToScreen;
    static inline SessionStatic<Event<>> OnApplicationResumed;

    Transform* backgroundAnchor = nullptr;
    Transform* screenAnchor = nullptr;
    Transform* popupAnchor = nullptr;
    Transform* superPopupAnchor = nullptr;  // floating "collect" texts
    bool LoadMenuOnStart = false;
    bool doSaveAndDelayRemainingPopups = false;
    bool ignoreLastPopupClosed = false;
    std::vector<std::string> _screenNamesWithoutBackground{"FrontUI", "IngameUI", "CharacterScreen",
                                                           "HelmScreen"};
    // Where templates are read from (data/<folder>/<name>.json).
    std::string screensFolder = "ui/screens";
    std::string popupsFolder = "ui/popups";

    Event<std::string_view> OnChangedScreen;
    Event<std::string_view> OnPopupClosed;
    Event<> OnLastPopupClosed;
    Event<> OnPopupShown;

    void LoadFields(const SceneFields& fields) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // ---- screens ----
    void PushScreen(std::string_view screenName);
    void SwitchScreen(std::string_view screenName);
    void BackToPrevious();
    // The top of the screen stack; empty when the stack is empty.
    [[nodiscard]] std::string_view GetTopScreenName() const;
    [[nodiscard]] UIBaseScreen* GetScreenFromCache(std::string_view name) const;
    // The in-run screen "IngameUI" when it is the top screen; null when a menu is over it or it was never
    // opened.
    [[nodiscard]] IngameScreen* RunScreenOnTop() const;
    [[nodiscard]] const std::vector<std::string>& screenStack() const { return _screenStack; }
    void ShowMainMenu();
    void GameOverTriggered();
    void GoToMainMenuFromGame();

    // ---- what the run asks of the screens ----
    void ShowMainMenuAtIntro() override;
    void RunStarted() override;
    void OfferSaveMe() override { QueuePopup("SaveMePopup"); }
    void ShowGameOver() override { GameOverTriggered(); }
    [[nodiscard]] bool IsRunScreenOnTop() const override { return GetTopScreenName() == "IngameUI"; }
    void ShowPauseButton() override;
    void ReviveAfterAdvert() override;

    // ---- popups ----
    void QueuePopup(std::string_view popupName);
    void PushPopup(std::string_view popupName);
    void QueuePopupRightAfterCurrentActivePopup(std::string_view popupName);
    void QueueChest();
    void ClosePopup();
    void CloseActivePopups(std::string_view popupToStopAt);
    [[nodiscard]] bool IsPopupAlreadyQueued(std::string_view popupName) const;
    // The first queue entry, or empty.
    [[nodiscard]] std::string_view GetCurrentPopupName() const;
    [[nodiscard]] bool IsPopupQueueEmpty() const { return _popupQueue.empty(); }
    [[nodiscard]] bool isShowingPopup() const { return !_popupQueue.empty(); }
    [[nodiscard]] const std::vector<std::string>& popupQueue() const { return _popupQueue; }
    void SaveAndDelayPopups();
    void RequeueDelayedPopups();

    // ---- rewards (settled with the profile by RewardPayout) ----
    // Pays a reward that is not celebrated as a chest: coins, keys or a power-up's amount; the profile
    // drops it from its queue and is saved.
    void PayoutCelebrationReward(const CelebrationReward& reward);
    // Queues the unlock's celebration (kept in the profile until it has been shown).
    void ShowUnlockAnimationForCharacter(Characters::CharacterType character, int themeIndex);
    void ShowUnlockAnimationForHelmet(Helmets_HelmType helmet, Helmet_HelmAbility power);

    // ---- effects (UIEffects) ----
    // A text that fades in and floats up from a UI point (reference pixels) under the floating-text
    // layer, then fades away.
    void SpawnCollectText(Vector2 startPosition, std::string_view text);
    // Linear blends of a label's alpha or a widget's position over seconds of game time, a step a frame.
    static Routine AnimateAlpha(UILabel& label, float duration, float toAlpha) {
        return UIEffects::AnimateAlpha(label, duration, toAlpha);
    }
    static Routine MoveTransform(UIWidget& widget, float duration, Vector2 toPosition) {
        return UIEffects::MoveTransform(widget, duration, toPosition);
    }
    // Whether the network may be used; the game needs none.
    [[nodiscard]] static bool CheckNetwork() { return true; }

    // ---- input ----
    // What the back key does now: the current popup's back button, else the top screen's.
    bool HandleBackKey();
    // Clicks the clickable button with this object name, as a tap would. False when there is none.
    static bool PressButton(std::string_view buttonName);
    [[nodiscard]] bool GameIsFocused() const { return _gameIsFocused; }
    [[nodiscard]] UIRoot* root() const { return root_; }

  private:
    UIBaseScreen* LoadScreenToCache(std::string_view name, bool isPopup);
    bool ActivateScreen(std::string_view name);
    void ShowScreen(std::string_view name, UIBaseScreen& screen);
    void SetBackground(bool state);
    void ActivateNextPopup(std::string_view oldPopupName);
    void RemovePopup(std::string_view name);
    void OnPause(bool paused);
    Routine MainMenuWhenLoaded();
    void SetUpAdverts(Scene& scene);

    std::map<std::string, UIBaseScreen*, std::less<>> _cachedScreens;
    std::vector<std::string> _delayedPopups;
    std::vector<std::string> _popupQueue;
    std::vector<std::string> _screenStack;
    bool _gameIsFocused = true;
    bool _isApplicationResuming = false;
    bool _popupActive = false;
    UIRoot* root_ = nullptr;
    int pauseToken_ = 0;
    int pressToken_ = 0;
};
