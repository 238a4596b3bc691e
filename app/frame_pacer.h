#pragma once
// Holds a windowed loop to the display's rate. Where the swap waits for the display (vsync) the pacer
// only watches that it really does; where it does not (no vsync, or a driver that accepts the setting and
// ignores it) the loop sleeps to fixed deadlines one display period apart.
class FramePacer {
  public:
    FramePacer(double periodSeconds, bool vsync);

    // Call at the end of each frame with the clock and whether the frame was swapped onto the screen;
    // returns how long to sleep before the next one.
    [[nodiscard]] double SecondsToWait(double nowSeconds, bool presented);
    // The loop slept or waited for events outside the pacer: start the deadlines afresh.
    void Restart() { frameStart_ = -1.0; }
    [[nodiscard]] bool trustsVsync() const { return vsync_; }
    [[nodiscard]] double periodSeconds() const { return period_; }

  private:
    static constexpr int kVsyncProbeFrames = 60;
    double period_;
    bool vsync_;
    double frameStart_ = -1.0;  // when the frame now ending began, as planned
    double probeStart_ = -1.0;
    int probeFrames_ = 0;
};
