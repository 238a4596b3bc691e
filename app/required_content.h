#pragma once
// The files the game's loop cannot run without, checked before the first frame: a missing or broken one
// is a start-up error that names it, rather than a session that never reaches a run, or one that stalls
// at the first crash with the run's coins unpaid.
#include <optional>
#include <string>

// Why the data folder cannot run the game, or nothing when it can.
[[nodiscard]] std::optional<std::string> CheckRequiredContent();
