#pragma once
// The phase of the run controller: which of its own routines is current. The controller changes it in
// one place, where its current routine changes; screens, the autopilot and the application's loop ask it
// instead of piecing the phase together from the controller's flags.
//
// Two things are not phases because the current routine does not change for them:
// - pause, which freezes the clock in any phase while the current routine is still advanced (with a frame
//   time of 0) and resumes into the same phase; it stays the controller's own flag (`isPaused()`);
// - the tutorial's return to the last checkpoint, during which the running routine keeps running and
//   only the run state is cleared; it stays `goingBackToCheckpoint`.
// The flags the game's design names (`IsInGame`, `IsInTopMenu`, `isDead`) stay as they are, and scene
// code subscribes to them. They may trail the phase: the top menu routine clears `IsInGame` and the
// intro clears `isDead` at their first step, in the controller's next update after the phase began.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

enum class RunPhase : std::uint8_t {
    // The controller exists but has not started: its start-up routine has not handed over to the menu.
    Starting,
    // The top menu routine: the character stands in the menu pose, the track is parked and Play starts a
    // run. Reached at start-up, from the game-over screen's menu button and by leaving a paused run.
    TopMenu,
    // The intro routine: the camera pans in behind the character while its intro clip plays; no run state
    // takes input yet. Ends in Running.
    Intro,
    // The running state's routine: the character runs on the track and swipes steer it.
    Running,
    // The jetpack state's routine (a jetpack pickup or a headstart).
    Flying,
    // The spring-jump state's routine.
    SpringJumping,
    // A fatal crash ended the run's play: the character drops to the ground (or, after a fall into water,
    // half a second passes) before the die sequence begins.
    Falling,
    // The die sequence and what follows it: the save-me offer is queued and waits for the player's
    // decision. A paid save-me's revive effects play in this phase; the run goes on in Running.
    SaveMe,
    // The save-me offer was declined: the controller is back at its top menu routine and the game-over
    // screen covers it. Play starts the next run; the screen's menu button leads to TopMenu.
    GameOver,
    // Not a phase: the number of phases. Stays last.
    Count,
};

inline constexpr std::size_t kRunPhaseCount = static_cast<std::size_t>(RunPhase::Count);

// Names for logs and test messages, in the enumeration's order.
inline constexpr std::string_view kRunPhaseNames[] = {
    "Starting", "TopMenu", "Intro", "Running", "Flying", "SpringJumping", "Falling", "SaveMe", "GameOver",
};
static_assert(std::size(kRunPhaseNames) == kRunPhaseCount, "every run phase needs its name");
static_assert(
    [] {
        for (std::size_t i = 0; i < kRunPhaseCount; ++i) {
            if (kRunPhaseNames[i].empty()) return false;
            for (std::size_t j = 0; j < i; ++j)
                if (kRunPhaseNames[i] == kRunPhaseNames[j]) return false;
        }
        return true;
    }(),
    "run phase names are not empty and not repeated");

[[nodiscard]] constexpr std::string_view RunPhaseName(RunPhase phase) {
    const auto i = static_cast<std::size_t>(phase);
    return i < kRunPhaseCount ? kRunPhaseNames[i] : std::string_view("?");
}

// The controller is at its top menu (the phases in which `IsInTopMenu` holds).
[[nodiscard]] constexpr bool IsAtTopMenu(RunPhase phase) {
    return phase == RunPhase::TopMenu || phase == RunPhase::GameOver;
}

// A run is under way: from Play until the controller goes back to its top menu (the phases in which
// `IsInGame` holds).
[[nodiscard]] constexpr bool IsInRun(RunPhase phase) {
    return phase == RunPhase::Intro || phase == RunPhase::Running || phase == RunPhase::Flying ||
           phase == RunPhase::SpringJumping || phase == RunPhase::Falling || phase == RunPhase::SaveMe;
}

// The run is being played: under way and not ended by a crash (`IsInGame` without `isDead`).
[[nodiscard]] constexpr bool IsPlaying(RunPhase phase) {
    return IsInRun(phase) && phase != RunPhase::Falling && phase != RunPhase::SaveMe;
}
