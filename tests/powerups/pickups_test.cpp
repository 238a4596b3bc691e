// The pickups of the real game, built from their prefab files: what each one does once, that a second
// touch does nothing, the height band, the spring pickup during a jetpack flight, the box into the
// reward queue and the key into the profile.
#include "powerups/pickups.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/game_stats.h"
#include "platform/collider.h"
#include "platform/rendering.h"
#include "platform/scene_loader.h"
#include "powerups/character_attachment_collection.h"
#include "powerups/coin_magnet.h"
#include "powerups/flypack.h"
#include "powerups/glow.h"
#include "powerups/score_doubler.h"
#include "powerups/spring_jump.h"
#include "powerups/super_shoes.h"
#include "presentation/pickup_particles.h"
#include "profile/player_info.h"
#include "profile/statistics.h"
#include "tests/app/game_fixture.h"
#include "track/pickup_rotate.h"
#include "track/track_object.h"

namespace {

class Pickups : public game_test::GameFixture {
  protected:
    // The prefab data/track/pickups/<file>.json under a holder of its own, switched on as a laid piece
    // switches it on.
    IPickup& Spawn(const std::string& file, const Vector3& at = Vector3(0.0f, -500.0f, 0.0f)) {
        GameObject& holder = game->scene().CreateObject("holder_" + file);
        holder.transform().SetPosition(at);
        EXPECT_TRUE(SceneLoader::LoadInto(game->scene(), "track/pickups/" + file, &holder.transform()));
        EXPECT_EQ(holder.transform().childCount(), 1);
        GameObject& root = holder.transform().GetChild(0)->gameObject;
        auto* pickup = root.GetComponent<IPickup>();
        EXPECT_NE(pickup, nullptr) << file;
        root.GetComponent<TrackObject>()->Activate();
        return *pickup;
    }
    [[nodiscard]] PickupParticles* particles() const { return character->CharacterPickupParticleSystem; }
    [[nodiscard]] static bool Shown(const IPickup& p) {
        return p.meshRenderer && p.meshRenderer->enabled() && p.glow && p.glow->enabled();
    }
};

TEST_F(Pickups, EachPickupDoesItsEffectOnceAndIsTakenAway) {
    StartRunningSettled();
    GameStats& stats = GameStats::Instance();
    PlayerInfo& profile = PlayerInfo::Instance();
    CharacterAttachmentCollection& attachments = game->Attachment();
    const struct Case {
        const char* file;
        std::function<int()> count;  // what one pickup adds one to
        std::function<bool()> effect;
    } cases[] = {
        {"coin_magnet", [&] { return stats.coinMagnetsPickups(); },
         [&] { return attachments.IsActive(attachments.coinMagnet()); }},
        {"double_score", [&] { return stats.doubleMultiplierPickups(); },
         [&] { return attachments.IsActive(attachments.scoreDoubler()); }},
        {"super_shoes", [&] { return stats.superShoesPickups(); },
         [&] { return attachments.IsActive(attachments.superShoes()); }},
        {"gem", [&] { return stats.saveMeSymbolPickup(); },
         [&] { return profile.stats().Get(Stat::KeysCollected) > 0; }},
        {"chest", [&] { return stats.chestPickups(); }, [&] { return !profile.pendingRewards().empty(); }},
        {"super_chest", [&] { return stats.superChestPickups(); },
         [&] { return !profile.pendingRewards().empty(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        IPickup& pickup = Spawn(c.file);
        EXPECT_TRUE(pickup.CanPickup());
        EXPECT_TRUE(Shown(pickup));
        const int before = c.count();
        const int flashes = particles()->flashesStarted;
        pickup.NotifyPickup(particles());
        EXPECT_EQ(c.count(), before + 1);
        EXPECT_TRUE(c.effect());
        EXPECT_EQ(particles()->flashesStarted, flashes + 1) << "no power-up feedback";
        EXPECT_FALSE(pickup.CanPickup());
        EXPECT_FALSE(Shown(pickup));
        EXPECT_FALSE(pickup.pickupCollider->enabled());
        // The same contact reported again, or another frame's: nothing more.
        pickup.NotifyPickup(particles());
        EXPECT_EQ(c.count(), before + 1);
        EXPECT_EQ(particles()->flashesStarted, flashes + 1);
    }
}

TEST_F(Pickups, AKeyGoesIntoTheProfileAndABoxIntoTheRewardQueue) {
    StartRunningSettled();
    PlayerInfo& profile = PlayerInfo::Instance();
    const int keys = profile.GetAmountOfKeys();
    Spawn("gem").NotifyPickup(particles());
    EXPECT_EQ(profile.GetAmountOfKeys(), keys + 1);
    EXPECT_EQ(profile.stats().Get(Stat::KeysCollected), 1);

    const int score = GameStats::Instance().score();
    Spawn("chest").NotifyPickup(particles());
    Spawn("super_chest").NotifyPickup(particles());
    ASSERT_EQ(profile.pendingRewards().size(), 2u);
    EXPECT_EQ(profile.pendingRewards()[0].origin, CelebrationRewardOrigin::Chest);
    EXPECT_EQ(profile.pendingRewards()[1].origin, CelebrationRewardOrigin::SuperChest);
    EXPECT_NE(profile.pendingRewards()[0].Uid, profile.pendingRewards()[1].Uid);
    // A mystery box scores like a power-up; a super box does not.
    EXPECT_EQ(GameStats::Instance().score(), score + 30 * PlayerInfo::Instance().GetScoreMultiplier());

    // The boxes wait in the profile, to be saved with the run's coins and keys: nothing is lost when the
    // profile is saved next.
    PlayerInfo::Instance().SaveIfDirty();
    PlayerInfo::ResetInstance();
    ASSERT_EQ(PlayerInfo::Instance().pendingRewards().size(), 2u);
    EXPECT_EQ(PlayerInfo::Instance().pendingRewards()[1].origin, CelebrationRewardOrigin::SuperChest);
}

TEST_F(Pickups, TheJetpackPickupStartsAFlightAndIsCountedOnce) {
    StartRunningSettled();
    IPickup& pickup = Spawn("flypack");
    pickup.NotifyPickup(particles());
    pickup.NotifyPickup(particles());
    EXPECT_EQ(GameStats::Instance().flypackPickups(), 1);
    EXPECT_FALSE(pickup.CanPickup());
}

TEST_F(Pickups, ASpringPickupStartsTheJumpButStaysDuringAJetpackFlight) {
    StartRunningSettled();
    IPickup& spring = Spawn("spring_jump");
    // In flight: nothing happens and the pickup stays where it is, visible and collectable.
    game->ChangeState(game->flypack);
    ASSERT_TRUE(game->IsInFlypackMode());
    const int flashes = particles()->flashesStarted;
    spring.NotifyPickup(particles());
    EXPECT_TRUE(spring.CanPickup());
    EXPECT_TRUE(Shown(spring));
    EXPECT_EQ(GameStats::Instance().powerJumperPickups(), 0);
    EXPECT_EQ(particles()->flashesStarted, flashes);

    game->ChangeState(game->running);
    spring.NotifyPickup(particles());
    EXPECT_EQ(GameStats::Instance().powerJumperPickups(), 1);
    // The track's spring pickup has its first jump end in front of a pickup, as the later ones do.
    ASSERT_NE(game->springJump, nullptr);
    EXPECT_TRUE(game->springJump->WillShowPickup);
    EXPECT_FALSE(spring.CanPickup());
}

TEST_F(Pickups, ARemovedPieceTakesItsPickupAwayAndALaidOneBringsItBack) {
    IPickup& pickup = Spawn("coin_magnet");
    TrackObject& hooks = *pickup.GetComponent<TrackObject>();
    hooks.Deactivate();
    EXPECT_FALSE(pickup.CanPickup());
    EXPECT_FALSE(Shown(pickup));
    hooks.Activate();
    EXPECT_TRUE(pickup.CanPickup());
    EXPECT_TRUE(Shown(pickup));
    // Placed by hand (a flight's rows), and taken away again.
    pickup.Deactivate();
    EXPECT_FALSE(pickup.gameObject().activeSelf());
    EXPECT_FALSE(pickup.CanPickup());
    pickup.Activate();
    EXPECT_TRUE(pickup.gameObject().activeSelf());
    EXPECT_TRUE(pickup.CanPickup());
    EXPECT_TRUE(pickup.pickupCollider->enabled());
}

TEST_F(Pickups, EveryPrefabSpinsItsModelAndHasAGlow) {
    for (const char* file : {"coin_magnet", "double_score", "super_shoes", "flypack", "spring_jump", "chest",
                             "super_chest", "gem"}) {
        SCOPED_TRACE(file);
        IPickup& pickup = Spawn(file);
        auto* rotate = pickup.GetComponent<PickupRotate>();
        ASSERT_NE(rotate, nullptr);
        EXPECT_TRUE(rotate->enabled()) << "a laid pickup spins";
        ASSERT_NE(rotate->target, nullptr);
        EXPECT_EQ(rotate->target->gameObject.name, "Model");
        EXPECT_NE(pickup.glow, nullptr);
        ASSERT_NE(pickup.pickupCollider, nullptr);
        EXPECT_TRUE(pickup.pickupCollider->isTrigger);
        // Nothing that tells coins by their name or tag takes a power-up for a coin.
        const std::string& name = pickup.gameObject().name;
        EXPECT_FALSE(name.starts_with("coin") || name.starts_with("Coin")) << name;
        EXPECT_FALSE(pickup.gameObject().CompareTag("Coin"));
    }
}

// The runner runs through a pickup in its lane: taken when the pickup stands in the running band (from 0,
// with a unit of slack below for a model settled a hair low), left hanging when it is in the flight band.
TEST_F(Pickups, TheRunnerTakesAPickupInTheRunningBandAndLeavesOneInTheFlightBand) {
    StartRunningSettled();
    const float ahead = character->transform().position().z + 60.0f;
    const struct {
        float height;
        bool taken;
    } cases[] = {{0.0f, true}, {-0.5f, true}, {72.0f, false}};
    float z = ahead;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        IPickup& pickup = Spawn("super_shoes", Vector3(character->transform().position().x, c.height, z));
        const int before = GameStats::Instance().superShoesPickups();
        ASSERT_TRUE(StepUntil([&] { return character->transform().position().z > z + 20.0f; }, 600));
        EXPECT_EQ(GameStats::Instance().superShoesPickups(), before + (c.taken ? 1 : 0));
        EXPECT_EQ(pickup.CanPickup(), !c.taken);
        z = character->transform().position().z + 60.0f;
    }
}

}  // namespace
