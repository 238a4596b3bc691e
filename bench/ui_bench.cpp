// The cost of laying out and collecting the UI of one frame (the in-run display, and the main menu), in the
// real game booted headless: what the UI adds to every drawn frame before the renderer sees it.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/game_app.h"
#include "core/game.h"
#include "platform/application.h"
#include "platform/log.h"
#include "platform/render_list.h"
#include "platform/ui/ui_root.h"
#include "ui/ui_screen_controller.h"

namespace {
void CollectUI(benchmark::State& state, bool inRun) {
    Log::SetMinimumLevel(LogLevel::Warning);
    const auto dir = std::filesystem::temp_directory_path() / "sidetrack-bench-ui";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Application::SetPersistentDataPath(dir.string());
    Options options;
    options.headless = true;
    options.autoplay = inRun;
    options.seed = 1;
    GameApp app(options);
    if (!app.Boot()) {
        state.SkipWithError("the game did not boot");
        return;
    }
    // Into the run and past its first seconds, or just the main menu settled.
    for (int i = 0; i < 60 * (inRun ? 8 : 2); ++i) app.Step(1.0f / 60.0f);
    const UIScreenController* ui = UIScreenController::Instance();
    const std::string_view expected = inRun ? "IngameUI" : "FrontUI";
    if (!ui || ui->GetTopScreenName() != expected) {
        state.SkipWithError("the expected screen is not shown");
        return;
    }
    RenderList list;
    for (auto _ : state) {
        list.Clear();
        UIRoot::CollectAll(list);
        benchmark::DoNotOptimize(list.rects.data());
    }
    state.counters["rects"] = static_cast<double>(list.rects.size());
    state.counters["texts"] = static_cast<double>(list.texts.size());
}

void BM_CollectInRunDisplay(benchmark::State& state) {
    CollectUI(state, true);
}
void BM_CollectMainMenu(benchmark::State& state) {
    CollectUI(state, false);
}
BENCHMARK(BM_CollectInRunDisplay)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CollectMainMenu)->Unit(benchmark::kMicrosecond);
}  // namespace
