// The cost of one simulation step of the real game in steady running, headless, as the autopilot plays.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/game_app.h"
#include "bench/bench_session.h"
#include "core/game.h"
#include "platform/application.h"
#include "platform/log.h"

namespace {
void BM_SimulationStep(benchmark::State& state) {
    GameApp app(BenchSessionOptions("sidetrack-bench"));
    if (!app.Boot()) {
        state.SkipWithError("the game did not boot");
        return;
    }
    // Into the run and past its first seconds.
    for (int i = 0; i < 60 * 8; ++i) app.Step(1.0f / 60.0f);
    for (auto _ : state) app.Step(1.0f / 60.0f);
    state.counters["running"] = Game::Instance() && Game::Instance()->IsRunningStateCurrent() ? 1 : 0;
}
BENCHMARK(BM_SimulationStep)->Unit(benchmark::kMicrosecond);
}  // namespace
