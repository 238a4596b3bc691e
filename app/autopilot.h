#pragma once
// The built-in player of headless runs and demos: goes through the screens by pressing their buttons by
// name (Play, the save-me offer, the game-over screen) and steers with synthetic taps and swipes through
// the same touch input a finger would use. Its choices come from its own
// random generator seeded from the session's seed: it is a player, not part of the simulation, so it
// never draws from the game's random source and a replay of its recorded input reproduces the run.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/autopilot_shopping.h"
#include "app/autopilot_steering.h"
#include "core/swipe.h"
#include "platform/math.h"

class Autopilot {
  public:
    Autopilot(float skill, uint32_t seed) : skill_(skill), rng_(seed * 2654435761u + 0x9E3779B9u) {}
    // Called once per frame before the frame's input is latched.
    void Feed();
    // Whether the save-me offer is paid with keys when the player has enough (else it is declined).
    void SetPayKeys(bool pay) { payKeys_ = pay; }
    // Whether owned helmet boards and headstarts are used (a board when a crash is near, a headstart at
    // the start of a run); power-ups on the track are taken either way.
    void SetUseOwnedPowerups(bool use) { useOwned_ = use; }

    // Whether the coins and keys earned are spent in the menus between runs (characters, outfits and
    // upgrade tiers, through the store); on by default.
    void SetSpend(bool spend) { spend_ = spend; }
    [[nodiscard]] const AutopilotShopping& shopping() const { return shopping_; }

    // The last game-over screen read: its score and coins after the count-up.
    [[nodiscard]] int lastGameOverScore() const { return lastGameOverScore_; }
    [[nodiscard]] int lastGameOverCoins() const { return lastGameOverCoins_; }

  private:
    // Presses the buttons of the screen or popup on display by name, as a player would after a moment's
    // look; false while the run is on and steering is due.
    bool DriveScreens(class Game& game);
    // With the advert service filling: watches the videos offered (revive, double coins, the coin box)
    // and takes the free gifts; true while it is busy with them.
    bool DriveAdverts(class Game& game, std::string_view popup, std::string_view top, float looked);
    void StartSwipe(SwipeDir dir);
    // Double taps for the helmet board when an obstacle it will not dodge is close ahead.
    bool FireBoardIfNeeded(class Game& game, class Character& character);
    // Presses an owned headstart once a run, as soon as its button has slid in.
    bool PressHeadstartIfShown(const class Game& game);
    // Steps a double tap in progress (finger down, up, down, up on consecutive frames).
    bool StepDoubleTap();
    float Uniform();
    float Uniform(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
    float skill_;
    int gesture_ = 0;  // of the current swipe: 0 idle, 1 finger down, 2 moved
    SwipeDir dir_ = SwipeDir::None;
    float nextActionTime_ = 0.0f;
    bool payKeys_ = false;
    bool useOwned_ = true;
    int tapStep_ = 0;
    float nextBoardTime_ = 0.0f;
    int headstartRun_ = -1;  // the run (by runs ended before it) whose headstart was pressed
    // Presses through the reward celebration: the box opens, then each prize is taken in turn. False once
    // the popup has offered neither button for a while: it is then closed as any other popup.
    bool TapThroughCelebration(float now, float looked);
    // One visit to the shops after each run (and one before the first), before Play is pressed.
    void ShopOnce(const class Game& game);
    bool spend_ = true;
    int shoppedAt_ = -1;  // runs ended at the last visit
    AutopilotShopping shopping_;
    bool missionsLooked_ = false;  // the missions popup was opened from the menu this session
    float nextCelebrationPress_ = 0.0f;
    float lastCelebrationPress_ = -1e9f;
    std::string shownScreen_;
    float shownSince_ = 0.0f;
    int lastGameOverScore_ = 0;
    int lastGameOverCoins_ = 0;
    Vector2 start_{0.0f};
    int videoOffer_ = -1;   // the save-me offer (by its number) whose video was asked for
    int doubledRun_ = -1;   // the run (by runs ended) whose coins were doubled
    int boxVideoRun_ = -1;  // the menu visit (by runs ended) whose coin box video was asked for
    float lastAdvertLook_ = 0.0f;
    uint32_t rng_;
    AutopilotSteering steering_;
};
