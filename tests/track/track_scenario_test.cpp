// A headless 300-second autopilot session of the real game: coins are collected, and every piece the
// track laid and left behind was parked again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/game_app.h"
#include "app/options.h"
#include "character/character.h"
#include "core/game.h"
#include "core/game_stats.h"
#include "platform/application.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/time.h"
#include "track/coin_pool.h"
#include "track/track.h"
#include "track/track_piece.h"

namespace {

TEST(TrackScenario, AnAutopilotSessionCollectsCoinsAndParksWhatFallsBehind) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("sidetrack-track-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Application::SetPersistentDataPath(dir.string());
    Log::SetMinimumLevel(LogLevel::Warning);
    int coins = 0;
    {
        Options options;
        options.headless = true;
        options.autoplay = true;
        options.seed = 3;
        options.seconds = 300.0;
        GameApp app(options);
        ASSERT_TRUE(app.Boot()) << app.startupError();
        double fakeClock = 0.0;
        app.Run(nullptr, [&fakeClock] { return fakeClock += 1e-4; });
        for (const RunRecord& r : app.report().runs) coins += r.coins;

        Track* track = Track::Instance();
        ASSERT_NE(track, nullptr);
        EXPECT_GT(track->piecesLaid, static_cast<int>(track->activeTrackPieces.size()));
        const float characterZ = Character::Instance()->transform().position().z;
        for (TrackPiece* p : TrackPieceController::TrackPieces()) {
            if (track->IsLaid(p)) {
                // Clean-up runs when the chain needs a new piece, so a piece may linger a little past the
                // clean-up distance (the run may also have ended just before the next piece was due).
                EXPECT_GE(p->transform().position().z + p->zSize,
                          characterZ - track->cleanUpDistance - 400.0f);
                continue;
            }
            EXPECT_FLOAT_EQ(p->transform().position().y, Track::PARKED_HEIGHT) << p->gameObject().name;
            EXPECT_FALSE(p->gameObject().activeSelf()) << p->gameObject().name;
        }
        // The pool made at load was enough: nothing was created in play.
        const CoinPool* pool = CoinPool::Instance();
        ASSERT_NE(pool, nullptr);
        EXPECT_EQ(pool->totalCoins(), pool->prewarmCount);
    }
    EXPECT_GT(coins, 0);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
