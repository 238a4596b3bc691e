// A real session of the game: the autopilot runs the shipped track for three minutes, and the runner meets
// power-ups, keys and boxes that the spawn points show (counted by type when the runner comes up to one).
// Whether it takes them is the autopilot's policy; what a pickup does once taken is pickups_test.cpp's.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/game_app.h"
#include "app/options.h"
#include "character/character.h"
#include "core/game.h"
#include "core/game_stats.h"
#include "powerups/daily_letter_pickup.h"
#include "powerups/pickups.h"
#include "tests/app/game_fixture.h"
#include "track/coin.h"
#include "track/track.h"

namespace {

std::string KindOf(const IPickup* p) {
    if (dynamic_cast<const CoinMagnetPickup*>(p)) return "coinMagnet";
    if (dynamic_cast<const DoubleScoreMultiplierPickup*>(p)) return "doubleScore";
    if (dynamic_cast<const SuperShoesPickup*>(p)) return "superShoes";
    if (dynamic_cast<const FlypackPickup*>(p)) return "flypack";
    if (dynamic_cast<const SpringJumpPickup*>(p)) return "springJump";
    if (dynamic_cast<const ChestPickup*>(p)) return "chest";
    if (dynamic_cast<const PickupSuperChest*>(p)) return "superChest";
    if (dynamic_cast<const GemPickup*>(p)) return "gem";
    if (dynamic_cast<const DailyLetterPickup*>(p)) return "letter";
    return "other";
}

struct Tally {
    std::map<std::string, int> met;
    int collected = 0;
    int runs = 0;
    std::vector<float> metAtMeters;
};

void AddCollected(Tally& t, const GameStats& s) {
    t.collected += s.coinMagnetsPickups() + s.doubleMultiplierPickups() + s.superShoesPickups() +
                   s.flypackPickups() + s.powerJumperPickups() + s.chestPickups() + s.superChestPickups() +
                   s.saveMeSymbolPickup();
}

Tally PlayMinutes(uint32_t seed, float minutes) {
    game_test::UseEmptyProfileFolder();
    Options options;
    options.headless = true;
    options.autoplay = true;
    options.seed = seed;
    Tally tally;
    GameApp app(options);
    EXPECT_TRUE(app.Boot()) << app.startupError();
    // The main scene loads behind the loading screen.
    for (int i = 0; i < 600 && !(Game::Instance() && Game::Instance()->IsInTopMenu.Value()); ++i)
        app.Step(game_test::kFrame);
    Game* game = Game::Instance();
    Track* track = Track::Instance();
    if (!game || !track) {
        ADD_FAILURE() << "no game scene";
        return tally;
    }
    std::vector<IPickup*> pickups;
    track->gameObject().GetComponentsInChildren(pickups, true);
    std::erase_if(pickups, [](IPickup* p) { return dynamic_cast<Coin*>(p) != nullptr; });
    EXPECT_GT(pickups.size(), 100u) << "the pieces' spawn points hold the pickups";
    game->OnGameOver.Subscribe([&tally](GameStats& s) {
        AddCollected(tally, s);
        ++tally.runs;
    });
    // A pickup is met once per laying: by its object and the z it was laid at.
    std::set<std::pair<const IPickup*, int>> seen;
    const int frames = static_cast<int>(minutes * 60.0f * 60.0f);
    for (int i = 0; i < frames; ++i) {
        app.Step(game_test::kFrame);
        if (!game->IsInGame.Value() || !game->character) continue;
        const float z = game->character->transform().position().z;
        for (IPickup* p : pickups) {
            if (!p->CanPickup() || !p->gameObject().activeInHierarchy()) continue;
            const float ahead = p->transform().position().z - z;
            if (ahead <= 0.0f || ahead > 40.0f) continue;
            if (seen.insert({p, static_cast<int>(p->transform().position().z)}).second) {
                ++tally.met[KindOf(p)];
                tally.metAtMeters.push_back(GameStats::Instance().meters);
            }
        }
    }
    if (game->IsInGame.Value()) AddCollected(tally, GameStats::Instance());
    return tally;
}

TEST(PowerupSession, AThreeMinuteSessionMeetsSeveralPowerUpsKeysAndBoxes) {
    const Tally t = PlayMinutes(21, 3.0f);
    std::string seen;
    int total = 0;
    for (const auto& [kind, n] : t.met) {
        seen += kind + " " + std::to_string(n) + ", ";
        total += n;
    }
    SCOPED_TRACE("met: " + seen + "collected " + std::to_string(t.collected) + " over " +
                 std::to_string(t.runs) + " ended runs");
    EXPECT_EQ(t.met.count("other"), 0u);
    EXPECT_GE(total, 6) << "a three-minute session meets several pickups";
    EXPECT_GE(t.met.size(), 3u) << "of several kinds";
    // None in a run's first 250 meters.
    for (float m : t.metAtMeters) EXPECT_GT(m, 245.0f);
}

}  // namespace
