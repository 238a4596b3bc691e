// Save (payload build, checksum, two slot writes through a temporary file flushed to disk) and load of a
// full profile, on the real file system in a temporary folder.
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

static void BM_ProfileSave(benchmark::State& state) {
    PlayerInfo& p = FullProfile();
    for (auto _ : state) p.Save();
}
BENCHMARK(BM_ProfileSave)->Unit(benchmark::kMicrosecond);

static void BM_ProfileLoad(benchmark::State& state) {
    FullProfile().Save();
    PlayerInfo& p = PlayerInfo::Instance();
    for (auto _ : state) p.Load();
    benchmark::DoNotOptimize(p.amountOfCoins.operator int());
}
BENCHMARK(BM_ProfileLoad)->Unit(benchmark::kMicrosecond);
