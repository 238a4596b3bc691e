// Save and load of a full profile, on the real file system in a temporary folder. A save's cost on the
// main thread (payload build, checksum, hand-over to the writer thread) is measured apart from the whole
// save reaching the disk (two slot writes through a temporary file flushed to disk, then the folder).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "catalogues/character_themes.h"
#include "catalogues/characters.h"
#include "catalogues/upgrades.h"
#include "platform/application.h"
#include "platform/log.h"
#include "profile/player_info.h"

namespace {
// A profile with every list and map filled as a long-time player's would be.
PlayerInfo& FullProfile() {
    static const bool ready = [] {
        (void)Characters::LoadFile();
        (void)CharacterThemes::LoadFile();
        Upgrades::LoadFile();
        const auto dir =
            std::filesystem::temp_directory_path() / ("sidetrack-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        Application::SetPersistentDataPath(dir.string());
        return true;
    }();
    (void)ready;
    PlayerInfo& p = PlayerInfo::Instance();
    p.amountOfCoins = 1234567;
    p.InitCurrentTaskSet(12, 3, true);
    for (int c = 0; c < 13; ++c) {
        const auto type = static_cast<Characters::CharacterType>(c);
        p.CollectSymbol(type, 40 + c);
        p.UnlockTheme(type, 1);
        p.UnlockTheme(type, 2);
        p.ThemeSeen(type, 1);
    }
    for (int i = 0; i < 20; ++i) {
        CelebrationReward r;
        r.origin = CelebrationRewardOrigin::Chest;
        r.rewardType = CelebrationRewardType::coins;
        r.amount = 500 + i;
        r.Uid = 1000 + i;
        p.AddPendingReward(r);
    }
    for (int s = 1; s < 32; ++s) p.stats().Set(static_cast<Stat>(s), s * 11);
    return p;
}
}  // namespace

static void BM_ProfileSaveMainThread(benchmark::State& state) {
    PlayerInfo& p = FullProfile();
    for (auto _ : state) p.Save();
    p.WaitForPendingSaves();
}
BENCHMARK(BM_ProfileSaveMainThread)->Unit(benchmark::kMicrosecond);

static void BM_ProfileSaveToDisk(benchmark::State& state) {
    PlayerInfo& p = FullProfile();
    for (auto _ : state) {
        p.Save();
        p.WaitForPendingSaves();
    }
}
BENCHMARK(BM_ProfileSaveToDisk)->Unit(benchmark::kMicrosecond);

// The same save written on the calling thread, without the hand-over.
static void BM_ProfileSaveInline(benchmark::State& state) {
    FullProfile().WaitForPendingSaves();
    PlayerInfo::SetSavesInBackground(false);
    PlayerInfo::ResetInstance();
    PlayerInfo& p = FullProfile();
    for (auto _ : state) p.Save();
    PlayerInfo::SetSavesInBackground(true);
    PlayerInfo::ResetInstance();
}
BENCHMARK(BM_ProfileSaveInline)->Unit(benchmark::kMicrosecond);

static void BM_ProfileLoad(benchmark::State& state) {
    FullProfile().Save();
    PlayerInfo& p = PlayerInfo::Instance();
    for (auto _ : state) p.Load();
    benchmark::DoNotOptimize(p.amountOfCoins.operator int());
}
BENCHMARK(BM_ProfileLoad)->Unit(benchmark::kMicrosecond);
