#pragma once
// app/ is the top layer: the application, the autopilot and the run report. It may include every game
// layer; only app/main.cpp and app/sdl_presenter.h include the backend (platform/sdl, platform/gl).
//
// The application around the game: boots the scene, runs the frame loop (windowed in real time or
// headless in fixed 1/60 s frames), drives the autopilot, and keeps the session's report.
#include <functional>
#include <memory>
#include <vector>

#include "app/options.h"
#include "app/run_report.h"
#include "core/run_phase.h"
#include "profile/celebration_reward.h"

class Scene;
struct RenderList;
class IRenderer;

// A windowed or offscreen presentation, given to the loop by main (the SDL backend); headless runs
// have none.
class Presenter {
  public:
    virtual ~Presenter() = default;
    virtual void PollEvents() = 0;
    // Sleeps until an input or window event is waiting, or the time is up.
    virtual void WaitForEvents(double timeoutSeconds) = 0;
    // Sleeps between frames.
    virtual void Sleep(double seconds) = 0;
    virtual IRenderer& renderer() = 0;
    virtual void Present() = 0;
    // Blocks until the GPU has completed the frames presented so far.
    virtual void FinishFrames() = 0;
    virtual bool SaveScreenshot(const std::string& path) = 0;
    // The size of the frame the window really shows, in pixels.
    [[nodiscard]] virtual int drawableWidth() const = 0;
    [[nodiscard]] virtual int drawableHeight() const = 0;
    // The window lost its picture (uncovered, resized) and must be drawn again; reading clears it.
    virtual bool TakeRedrawRequest() = 0;
    // Unfocused, minimised or in the background.
    [[nodiscard]] virtual bool inBackground() const = 0;
    // The system has taken the surface away (a phone's app in the background): nothing is drawn.
    [[nodiscard]] virtual bool suspended() const { return false; }
    [[nodiscard]] virtual double displayPeriodSeconds() const = 0;
    [[nodiscard]] virtual bool vsync() const = 0;
};

class GameApp {
  public:
    explicit GameApp(Options options);
    ~GameApp();
    // Builds the boot scene (start-up, then the loading screen brings in "Merge"). The screen has the
    // presenter's drawable size (whatever the window was asked to be), else the size in the options.
    // False when the game data cannot be loaded; the error has been logged and is in startupError().
    bool Boot(const Presenter* presenter = nullptr);
    // Runs until quit, the time or run limit, or the screenshot frame. Returns the process exit status.
    int Run(Presenter* presenter, std::function<double()> clockSeconds);
    [[nodiscard]] const RunReport& report() const { return report_; }
    [[nodiscard]] const std::string& startupError() const { return startupError_; }
    [[nodiscard]] Scene* scene() { return scene_.get(); }
    // One frame of the loop with the given frame time (tests step the game with it): the players'
    // input (autopilot, replay), then the simulation step.
    void Step(float frameSeconds);
    void FeedPlayers();
    void Simulate(float frameSeconds);

  private:
    void HookRuns();
    // Counts the mission manager's completions into the report.
    void ListenToMissions();
    // Counts the game-over screen's payouts into the report (one per finished run).
    void NotePayouts();
    // Counts the flights and spring jumps of the open run as its phases change.
    void NotePhases();
    // Counts a mystery box the celebration paid out, and its prize, into the report.
    void NoteBoxPayout(const CelebrationReward& paid);
    // --shot-scene: steps toward the named screen; true once the picture should be taken.
    bool DriveToShotScene(long long frame);
    void FinishReport();
    void NoteAdverts();
    // The silent backend's record of the session, one line per event: "frame kind clip value".
    bool WriteSoundLog(const std::string& path) const;
    // Draws list and swaps it onto the screen, timing it from startedAt (when its collection began) into
    // the report.
    void DrawFrame(Presenter& presenter, const RenderList& list, double startedAt, bool steady);
    Options options_;
    std::unique_ptr<Scene> scene_;
    RunReport report_;
    std::string startupError_;
    bool hooked_ = false;
    bool audioInBackground_ = false;
    bool runOpen_ = false;
    int seenPayouts_ = 0;
    int runsFinished_ = 0;
    long long shotReachedFrame_ = -1;
    int shotRunFrames_ = 0;
    float runStartGameTime_ = 0.0f;
    RunPhase lastPhase_ = RunPhase::Starting;
    int seenCrashesAbsorbed_ = 0;
    std::function<double()> clock_;
    int64_t stepIndex_ = 0;
    std::unique_ptr<class InputRecording> recording_;
    std::unique_ptr<class InputRecording> replay_;
    struct AutopilotHolder;
    std::unique_ptr<AutopilotHolder> autopilot_;
};

void RegisterGameComponents();
