// The cost of one simulation step of the real game with a jetpack flight in progress (the main flight,
// with its coin trail being laid and collected), next to a step of a spring jump; compare with
// BM_SimulationStep, a step of steady running.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/alloc_stats.h"
#include "app/game_app.h"
#include "bench/bench_session.h"
#include "core/game.h"
#include "platform/application.h"
#include "platform/log.h"
#include "powerups/flypack.h"
#include "powerups/spring_jump.h"
#include "track/coin_pool.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

bool BootIntoRun(GameApp& app, benchmark::State& state) {
    if (!app.Boot()) {
        state.SkipWithError("the game did not boot");
        return false;
    }
    for (int i = 0; i < 60 * 8; ++i) app.Step(kFrame);
    if (!Game::Instance() || !Game::Instance()->IsRunningStateCurrent()) {
        state.SkipWithError("the run did not reach steady running");
        return false;
    }
    return true;
}

Options BenchOptions() {
    return BenchSessionOptions("sidetrack-bench-flight");
}

void BM_SimulationStepInFlight(benchmark::State& state) {
    GameApp app(BenchOptions());
    if (!BootIntoRun(app, state)) return;
    Game* game = Game::Instance();
    Flypack* flypack = Flypack::Instance();
    size_t allocations = 0, frames = 0;
    for (auto _ : state) {
        if (!flypack->isActive || !game->IsInFlypackMode()) {
            // Each new flight is a phase change (its routine and the track it lays): not a steady frame.
            state.PauseTiming();
            if (!game->IsRunningStateCurrent()) {
                state.SkipWithError("the run ended during the benchmark");
                break;
            }
            // Run on until the last flight's pieces are cleaned up behind the runner, as between two
            // jetpacks of a real run, then take off.
            // A crash on the way: the autopilot starts the next run.
            for (int i = 0; i < 60 * 12; ++i) app.Step(kFrame);
            for (int i = 0; i < 60 * 60 && !game->IsRunningStateCurrent(); ++i) app.Step(kFrame);
            if (!game->IsRunningStateCurrent()) {
                state.SkipWithError("the run ended during the benchmark");
                break;
            }
            game->StartFlypack();
            for (int i = 0; i < 120; ++i) app.Step(kFrame);  // past the take-off and its track laying
            state.ResumeTiming();
        }
        const size_t before = AllocStats::Count();
        app.Step(kFrame);
        allocations += AllocStats::Count() - before;
        ++frames;
    }
    state.counters["allocsPerFrame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["flights"] = flypack->flightsStarted;
    if (const CoinPool* pool = CoinPool::Instance())
        state.counters["coinsLentHigh"] = pool->numberOfActiveCoins_high;
}
BENCHMARK(BM_SimulationStepInFlight)->Unit(benchmark::kMicrosecond);

void BM_SimulationStepInSpringJump(benchmark::State& state) {
    GameApp app(BenchOptions());
    if (!BootIntoRun(app, state)) return;
    Game* game = Game::Instance();
    SpringJump* spring = SpringJump::Instance();
    size_t allocations = 0, frames = 0;
    for (auto _ : state) {
        if (!spring->isActive) {
            state.PauseTiming();
            // Between jumps the runner falls back to the track; after a crash the autopilot runs again.
            for (int i = 0; i < 60 * 60 && !game->IsRunningStateCurrent(); ++i) app.Step(kFrame);
            if (!game->IsRunningStateCurrent() && !spring->isActive) {
                state.SkipWithError("the run ended during the benchmark");
                break;
            }
            if (!spring->isActive) game->PickupPowerJumper(true);
            app.Step(kFrame);
            state.ResumeTiming();
        }
        const size_t before = AllocStats::Count();
        app.Step(kFrame);
        allocations += AllocStats::Count() - before;
        ++frames;
    }
    state.counters["allocsPerFrame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["jumps"] = spring->jumpsStarted;
}
BENCHMARK(BM_SimulationStepInSpringJump)->Unit(benchmark::kMicrosecond);
}  // namespace
