#pragma once
// Application-wide facts and requests: the persistent data directory, quitting, focus.
#include <string>

#include "platform/event.h"
#include "platform/session_state.h"

class Application {
  public:
    // The per-user folder where preferences and the profile live.
    [[nodiscard]] static const std::string& persistentDataPath() { return persistentDataPath_; }
    static void SetPersistentDataPath(std::string path) { persistentDataPath_ = std::move(path); }
    static void Quit() { quitRequested_ = true; }
    [[nodiscard]] static bool quitRequested() { return quitRequested_; }
    static void ResetQuit() { quitRequested_ = false; }
    [[nodiscard]] static bool isHeadless() { return headless_; }
    static void SetHeadless(bool headless) { headless_ = headless; }

    // Raised with true when the application goes to the background (focus lost, minimised, Android's
    // will-enter-background) and false when it comes back; the game pauses and saves on it.
    static inline SessionStatic<Event<bool>> OnApplicationPause;
    // Raised once before the application exits.
    static inline SessionStatic<Event<>> OnApplicationQuit;
    // Raises OnApplicationQuit unless this session has raised it already: a phone that says it is ending
    // the process is told once, and the loop that then winds down does not save a second time.
    static void NotifyQuitting() {
        if (quitNotified_) return;
        quitNotified_ = true;
        OnApplicationQuit();
    }
    // The system is short of memory and may end the process next: what must not be lost is saved now.
    static inline SessionStatic<Event<>> OnLowMemory;

  private:
    // Process-wide, not session state: named on the command line (or by a test harness) before any session.
    static inline std::string persistentDataPath_ = ".";
    static inline SessionStatic<bool> quitRequested_ = false;
    static inline SessionStatic<bool> headless_ = false;
    static inline SessionStatic<bool> quitNotified_ = false;
};
