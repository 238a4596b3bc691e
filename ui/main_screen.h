#pragma once
// "FrontUI", the main menu over the world: the play button, the player's best score, the wallet, the
// helmet count and the corner groups of entries to the other screens. A newcomer sees only the play
// button until the tutorial is done; afterwards the corner groups spring in from off screen each time
// the menu appears, and the popups held back meanwhile (the daily award, the mission hint) follow. The menu
// offers only what can be used: an entry whose screen or popup is still a "coming soon" placeholder is
// not shown, and a first-visit hint leading to one waits (its flags untouched) until it is built.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/event.h"
#include "platform/session_state.h"
#include "profile/date_time.h"
#include "ui/ui_base_screen.h"

class UILabel;

class MainScreen : public UIBaseScreen {
  public:
    static constexpr float kSpringStrength = 5.0f;
    static constexpr float kTweenDelay = 0.5f;  // seconds after the menu first appears

    static inline SessionStatic<bool> buttonsHaveTweened = false;
    // Whether the screen or popup of that name is more than a placeholder; unset, the menu reads its
    // template.
    static inline SessionStatic<bool (*)(std::string_view name, bool popup)> destinationBuiltHook = nullptr;
    static inline SessionStatic<Event<>> tweensHaveFinishedAnimating;

    void LoadFields(const SceneFields& fields) override;
    void Init() override;
    void Show() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Starts the corner groups' spring once the delay after the first call has passed; later calls
    // bring back the popups held while the menu animated in.
    void TweenAndHandle();
    [[nodiscard]] bool tweening() const { return tweening_; }
    [[nodiscard]] bool DestinationBuilt(std::string_view name, bool popup);

    // ---- the free gift (every kGiftCoolDownSeconds, shared with the game-over screen) ----
    static constexpr double kGiftCoolDownSeconds = 180.0;
    // The gift's clock: the local clock (DateTime::Now, which tests fix), unless a session sets its own
    // (a headless autopilot session counts its simulated time, so that its seeded report never depends on how
    // fast the machine ran it).
    static inline SessionStatic<DateTime (*)()> giftClock = nullptr;
    [[nodiscard]] static DateTime GiftNow() { return giftClock ? giftClock() : DateTime::Now(); }
    // When the next gift may be taken (local clock, DateTime::Now); read from the preferences on first use.
    [[nodiscard]] static DateTime NextFreeDTime();
    static void SetNextFreeDTime(DateTime when);
    // Forgets the time read, so that the next use reads the preferences again (each wake of the menu).
    static void ReloadNextFreeDTime() { nextFreeDTime_ = std::nullopt; }
    // The preferences' "NextFreeTimeStr" (DateTime text); empty when never stored.
    [[nodiscard]] static std::string NextFreeTimeStr();
    static void SetNextFreeTimeStr(const std::string& text);
    [[nodiscard]] static bool IsCoolingDownOver();
    // The wait left as "{0:D2}:{1:D2}" (minutes, seconds).
    [[nodiscard]] static std::string GetCoolingDownTime();
    // The gift was taken: the next one in kGiftCoolDownSeconds.
    static void SetFreeTime();
    // A gift of coins or keys through the free-reward popup, when the cool-down is over.
    static bool OfferFreeGift();
    void FreeRewardOnClick() { OfferFreeGift(); }
    // The coin box's video: keys and coins by turns (reward ids 1 and 0).
    void FreeCoinsOnClick();
    // An interstitial, for a button bound to it.
    static void ShowHLInterstitial();
    // Starts a run from the menu, as the play button does.
    static void StartGame();

  private:
    struct Tweened {
        std::string name;
        Vector2 offset{0.0f};  // where it starts, relative to its place
        UIWidget* widget = nullptr;
        Vector2 home{0.0f};
    };
    void SetCornersShown(bool shown);
    void ShowHelmetCount();
    void HideEntriesToPlaceholders();
    void InitGift();
    void UpdateGift();
    static inline SessionStatic<std::optional<DateTime>> nextFreeDTime_;
    UIWidget* freeRewardBtn_ = nullptr;
    UILabel* freeDelayTime_ = nullptr;

    std::vector<Tweened> elementsToTween_;
    std::map<std::string, bool, std::less<>> built_;  // by folder and name
    UILabel* bestLabel_ = nullptr;
    UILabel* helmetLabel_ = nullptr;
    UIWidget* playButton_ = nullptr;
    UIWidget* bottomPlay_ = nullptr;
    int shownBest_ = -1;
    bool tweening_ = false;
    bool tweenRequested_ = false;
    bool firstTween_ = true;
    bool initialized_ = false;
    float tweenStartsAt_ = 0.0f;
    int helmetToken_ = 0;
};
