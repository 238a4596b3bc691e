// Sidetrack: a three-lane endless runner. Entry point: parses the command line, picks the window or the
// headless backend, boots the game and runs it.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/game_app.h"
#include "app/options.h"
#include "app/sdl_presenter.h"
#include "platform/application.h"
#include "platform/audio.h"
#include "platform/data_files.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_data_source.h"
#include "platform/sdl/sdl_paths.h"
#include "platform/sdl/sdl_platform.h"

namespace {
// Seconds on a clock that never goes back, counted from the first call, which returns a value near
// zero.
double WallSeconds() {
    using Clock = std::chrono::steady_clock;
    static const Clock::time_point start = Clock::now();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void ChooseAssets(const Options& o) {
    // Data is read through SDL, which on Android serves it from the package's assets.
    DataFiles::SetSource(std::make_unique<SdlDataSource>());
    if (o.assetsDir) {
        Resources::SetDataDirectory(*o.assetsDir);
        return;
    }
#ifdef __ANDROID__
    // The package carries data/ as assets/data/; asset paths are relative to the assets' root.
    Resources::SetDataDirectory("data");
    return;
#endif
    // An installed game keeps its data beside the binary; a build tree uses the source folder.
    const std::string base = SdlPaths::BasePath();
    for (const char* rel : {"data", "../data", "../share/sidetrack/data"}) {
        const std::filesystem::path candidate = std::filesystem::path(base) / rel / "scenes" / "Boot.json";
        if (!base.empty() && DataFiles::IsFile(candidate.string())) {
            Resources::SetDataDirectory((std::filesystem::path(base) / rel).lexically_normal().string());
            return;
        }
    }
}

bool ChooseDataDir(const Options& o) {
    std::string dir = o.dataDir ? *o.dataDir : SdlPaths::PrefPath();
    if (dir.empty()) dir = ".";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir, ec)) {
        std::fprintf(stderr, "sidetrack: cannot use the data directory '%s'\n", dir.c_str());
        return false;
    }
    Application::SetPersistentDataPath(dir);
    return true;
}

int WriteReport(const Options& o, const RunReport& report) {
    if (!o.reportPath) return 0;
    const std::string json = report.ToJson();
    if (*o.reportPath == "-") {
        std::cout << json << std::endl;
        return 0;
    }
    std::ofstream out(*o.reportPath, std::ios::binary);
    out << json << '\n';
    // Writes to a stream that failed to open do nothing and leave it failed, so this one test also
    // catches a path that cannot be opened.
    if (!out) {
        std::fprintf(stderr, "sidetrack: cannot write the report to '%s'\n", o.reportPath->c_str());
        return 1;
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    WallSeconds();
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const auto& a : args)
        if (a == "--help" || a == "-h") {
            std::fputs(Options::Usage(), stdout);
            return 0;
        }
    std::string error;
    auto options = Options::Parse(args, error);
    if (!options) {
        std::fprintf(stderr, "sidetrack: %s\n%s", error.c_str(), Options::Usage());
        return 2;
    }
    ChooseAssets(*options);
    if (!ChooseDataDir(*options)) return 1;
    Application::SetHeadless(options->headless);
    if (options->headless) Log::SetMinimumLevel(LogLevel::Warning);

    // The window outlives the game: the game's sounds and scene go first, then the device and SDL itself.
    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<SdlPresenter> presenter;
    GameApp app(*options);
    if (!options->headless) {
        if (options->screenshotPath && !std::getenv("SDL_VIDEODRIVER"))
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        platform = std::make_unique<SdlPlatform>();
        WindowOptions w;
        w.width = options->width;
        w.height = options->height;
        w.offscreen = options->screenshotPath.has_value();
        w.vsync = !options->screenshotPath;
        w.gles = options->gles;
        if (!platform->Open(w)) {
            std::fprintf(stderr, "sidetrack: could not open a window (see the log above); try --headless\n");
            return 1;
        }
        if (options->fullscreen) platform->SetFullscreen(true);
        presenter = std::make_unique<SdlPresenter>(*platform);
        // A window plays its sound on the device; a picture for a screenshot keeps the silent recorder, and
        // so does a machine whose device will not open (it says so once).
        if (!options->screenshotPath)
            if (auto audio = OpenSdlAudio()) {
                Log::Info("Audio: " + audio->Describe());
                Audio::SetBackend(std::move(audio));
            }
    }
    if (!app.Boot(presenter.get())) {
        std::fprintf(stderr, "sidetrack: the game could not start: %s\n", app.startupError().c_str());
        if (platform && !options->screenshotPath)
            SdlPaths::ShowError("Sidetrack could not start", app.startupError());
        return 1;
    }
    const int status = app.Run(presenter.get(), &WallSeconds);
    const int reportStatus = WriteReport(*options, app.report());
    return status != 0 ? status : reportStatus;
}
