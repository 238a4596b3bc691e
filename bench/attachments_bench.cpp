// The cost of a simulation step of the real game while timed attachments run, each started again
// whenever it ends, as the autopilot plays: the coin magnet alone (pulling the lanes' coins), and the
// magnet with super shoes (whose long magnet takes the coins further ahead first) and the score doubler.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/game_app.h"
#include "bench/bench_session.h"
#include "core/game.h"
#include "platform/application.h"
#include "platform/log.h"
#include "powerups/character_attachment_collection.h"
#include "powerups/coin_magnet.h"
#include "powerups/score_doubler.h"
#include "powerups/super_shoes.h"

namespace {
void KeepOn(bool all) {
    Game* game = Game::Instance();
    if (!game || !game->IsRunningStateCurrent()) return;
    CharacterAttachmentCollection& a = game->Attachment();
    if (!a.IsActive(a.coinMagnet())) a.Add(a.coinMagnet());
    if (!all) return;
    if (!a.IsActive(a.superShoes())) a.Add(a.superShoes());
    if (!a.IsActive(a.scoreDoubler())) a.Add(a.scoreDoubler());
}

void BM_SimulationStepWithAttachments(benchmark::State& state) {
    const bool all = state.range(0) != 0;
    GameApp app(BenchSessionOptions("sidetrack-bench-attachments"));
    if (!app.Boot()) {
        state.SkipWithError("the game did not boot");
        return;
    }
    for (int i = 0; i < 60 * 8; ++i) {
        KeepOn(all);
        app.Step(1.0f / 60.0f);
    }
    const CoinMagnet& magnet = Game::Instance()->Attachment().coinMagnet();
    const int pulledBefore = magnet.coinsPulled;
    for (auto _ : state) {
        KeepOn(all);
        app.Step(1.0f / 60.0f);
    }
    state.counters["running"] = Game::Instance() && Game::Instance()->IsRunningStateCurrent() ? 1 : 0;
    state.counters["coinsPulled"] = magnet.coinsPulled - pulledBefore;
}
BENCHMARK(BM_SimulationStepWithAttachments)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
}  // namespace
