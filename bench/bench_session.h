#pragma once
// What every game benchmark starts from: a headless autopilot session on seed 1, quiet below warnings,
// with its profile in a temporary folder of the benchmark's own.
#include <filesystem>
#include <string_view>

#include "app/options.h"
#include "platform/application.h"
#include "platform/log.h"

inline Options BenchSessionOptions(std::string_view folder) {
    Log::SetMinimumLevel(LogLevel::Warning);
    const auto dir = std::filesystem::temp_directory_path() / folder;
    std::filesystem::create_directories(dir);
    Application::SetPersistentDataPath(dir.string());
    Options options;
    options.headless = true;
    options.autoplay = true;
    options.seed = 1;
    return options;
}
