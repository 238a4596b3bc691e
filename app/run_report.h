#pragma once
// What a session did, written as one JSON object at exit: frames, times, each run's outcome, the cost of
// the simulation step, and the heap allocations of steady running frames.
#include <cstddef>
#include <string>
#include <vector>

struct RunRecord {
    float meters = 0.0f;
    int score = 0;
    int coins = 0;
    std::string endReason = "running";
    float durationSeconds = 0.0f;
    int coinsPaid = 0;  // paid into the profile by the game-over screen
    int revives = 0;    // save-mes that went through
};

class RunReport {
  public:
    RunReport() { simMicros_.reserve(1 << 16); }
    void AddFrame(double simMicros) {
        if (simMicros_.size() < simMicros_.capacity()) simMicros_.push_back(static_cast<float>(simMicros));
    }
    std::vector<RunRecord> runs;
    long long frames = 0;
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    std::size_t steadyFrameAllocations = 0;
    // The same for collecting and drawing those frames (windowed and screenshot sessions only).
    std::size_t steadyRenderAllocations = 0;
    long long steadyFrames = 0;
    double coldStartMillis = -1.0;
    std::vector<float> renderMicros;

    [[nodiscard]] std::string ToJson() const;

  private:
    std::vector<float> simMicros_;
};
