#pragma once
// The game's command line.
#include <optional>
#include <string>
#include <vector>

#include "platform/adverts.h"

struct Options {
    bool headless = false;
    bool autoplay = false;
    std::optional<uint32_t> seed;
    std::optional<double> seconds;
    std::optional<int> runs;
    std::optional<std::string> reportPath;
    std::optional<std::string> screenshotPath;
    int frames = 120;
    std::optional<std::string> dataDir;
    std::optional<std::string> assetsDir;
    std::optional<std::string> recordPath;    // input recording to write
    std::optional<std::string> soundLogPath;  // what the silent audio backend was asked to play
    std::optional<std::string> replayPath;    // input recording to play back
    float autopilotSkill = 0.9f;
    int width = 540, height = 960;
    bool fullscreen = false;
    bool debugFreeCoins = false;
    bool finishFrames = false;  // each drawn frame waits for the GPU, and the report times it completed
    bool payKeys = false;       // the autopilot pays keys for the save-me offer when it can
    bool keepPowerups = false;  // the autopilot never uses owned boards or headstarts
    std::optional<std::string> shotScene;  // --screenshot drives to this screen or popup first
    // What the game's own ranking service answers: list, net-error, data-error, no-data, server-error.
    std::optional<std::string> rankingReply;
    // Pixels a phone's notch, corners and bars cover at each edge (left, top, right, bottom), simulated on
    // a desktop; the controls keep inside what they leave.
    int safeArea[4] = {0, 0, 0, 0};
    bool gles = false;  // an OpenGL ES 3.0 context, as on phones (SIDETRACK_GLES=1 does the same)
    std::optional<AdvertFill> adverts;  // the built-in advert service's fill (default: never headless)

    // Parses argv; on a bad flag or value writes why to error and returns nothing.
    static std::optional<Options> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};
