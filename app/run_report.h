#pragma once
// What a session did, written as one JSON object at exit: frames, times, each run's outcome, the cost of
// the simulation step and of drawn frames, and the heap allocations of steady running frames.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "app/percentile_keeper.h"

struct RunRecord {
    float meters = 0.0f;
    int score = 0;
    int coins = 0;
    std::string endReason = "running";
    float durationSeconds = 0.0f;
    int coinsPaid = 0;                   // paid into the profile by the game-over screen
    int revives = 0;                     // save-mes that went through
    std::map<std::string, int> pickups;  // power-ups, keys and boxes taken, by kind
    int flights = 0;                     // jetpack flights and headstarts
    int springJumps = 0;                 // jumps of spring chains
    int boardSaves = 0;                  // crashes the helmet board absorbed
    std::string character;               // who ran (the catalogue's name) and in which outfit
    int outfit = 0;
};

class RunReport {
  public:
    void AddFrame(double simMicros) { simMicros_.Add(simMicros); }
    std::vector<RunRecord> runs;
    long long frames = 0;
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    std::size_t steadyFrameAllocations = 0;
    // The same for collecting and drawing those frames (windowed and screenshot sessions only).
    std::size_t steadyRenderAllocations = 0;
    long long steadyFrames = 0;
    double coldStartMillis = -1.0;
    // Drawn frames: from collecting the picture to the return of the swap, which does not wait for the GPU;
    // with --finish-frames also to the frame's completion.
    PercentileKeeper renderMicros;
    PercentileKeeper completedMicros;
    long long drawnFrames = 0;
    // The missions and mystery boxes of the session: completions heard from the mission manager, the
    // profile's set and raw multiplier at exit, the boxes the celebration paid out and what they paid
    // ("coins", "keys", "powerups", "symbols"; other prizes by their type's name).
    int missionsCompleted = 0;
    int taskSet = 0;
    int multiplier = 1;
    int boxesOpened = 0;
    std::map<std::string, int> boxPrizes;
    // What the session bought with coins and keys (the autopilot's shopping between runs included).
    int purchases = 0;
    int coinsSpent = 0;
    int keysSpent = 0;
    // The adverts of the session: the service's fill policy, reward videos asked for and watched to the
    // end (by what they were for), interstitials shown, what the videos paid ("coins", "keys",
    // "revives"), the free gifts taken and what they paid, and the profile's wallet at exit.
    struct Adverts {
        std::string fill = "never";
        int requests = 0;
        int interstitials = 0;
        std::map<std::string, int> watched;
        std::map<std::string, int> paid;
        int giftsTaken = 0;
        std::map<std::string, int> gifts;
        int profileCoins = 0;
        int profileKeys = 0;
    };
    Adverts adverts;
    // The daily challenges: words completed and the coins and keys they paid, landing awards taken and the
    // coins and keys paid for them directly (the letters collected are summed from the runs).
    int dailyWordsCompleted = 0;
    int dailyWordCoins = 0;
    int dailyWordKeys = 0;
    int landingAwardsTaken = 0;
    int landingCoins = 0;
    int landingKeys = 0;

    [[nodiscard]] std::string ToJson() const;

  private:
    PercentileKeeper simMicros_;
};
