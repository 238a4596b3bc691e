// The timed attachments in the running game: restarts with a fresh timer, each attachment reading its own
// timer whatever else starts and ends, stopping without the power-down sound, the coin magnet's pull and
// height bands, the doubler's multiplier, super shoes' higher jump, the long magnet's holders and the
// flight pause.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "core/game_stats.h"
#include "platform/collider.h"
#include "platform/layer_table.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"
#include "powerups/attachment_kinds.h"
#include "powerups/character_attachment_collection.h"
#include "powerups/coin_magnet.h"
#include "powerups/helmet.h"
#include "powerups/i_pickup.h"
#include "powerups/long_magnet.h"
#include "powerups/magnet_trigger.h"
#include "powerups/score_doubler.h"
#include "powerups/super_shoes.h"
#include "profile/player_info.h"
#include "profile/profile_data.h"
#include "tests/app/game_fixture.h"
#include "tests/support/expect_log.h"
#include "track/coin.h"

namespace {

using game_test::kFrame;

// Ignores the type, so a timer of whatever kind starts at 10 s. The 7, 9.5 and 5 seconds expected
// further down are worked out from this length.
float TenSeconds(PropType) {
    return 10.0f;
}

// A pickup that counts how often it was collected.
class CountingPickup : public IPickup {
  public:
    // The particles are ignored, so a test needs no effect object to collect it.
    void NotifyPickup(PickupParticles*) override { ++collected; }
    int collected = 0;
};

// Brings each test to a settled run in which power-ups last ten seconds. The accessors fetch the
// attachments from the game on each call, so no test holds a reference from before the game was
// built.
class Attachments : public game_test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so it is asked for here.
        // Without the check the next call would work on a game that may not have been set up.
        if (HasFatalFailure()) return;
        StartRunningSettled();
        if (HasFatalFailure()) return;
        GameStats::profile.powerupDuration = TenSeconds;
    }
    CharacterAttachmentCollection& attachments() { return game->Attachment(); }
    CoinMagnet& magnet() { return attachments().coinMagnet(); }
    SuperShoes& shoes() { return attachments().superShoes(); }
    ScoreDoubler& doubler() { return attachments().scoreDoubler(); }
    Helmet& helmet() { return attachments().helmet(); }

    // Steps until the attachment has ended; false if it was still running after that many frames.
    bool StepUntilEnded(CharacterAttachment& a, int frames) {
        // The collection is asked, not the attachment's own isActive flag: the two differ for an
        // attachment that is paused before its first step. Callers give a frame limit longer than
        // the time left, such as 11 * 60 frames for a ten-second timer.
        return StepUntil([&] { return !attachments().IsActive(a); }, frames);
    }

    // A pooled-style coin, switched on as a layout switches it on, at a place relative to the runner.
    Coin& MakeCoin(const Vector3& offset) {
        GameObject& o = Scene::Current()->CreateObject("coin");
        o.layer = LayerTable::NameToLayer("Pickup");
        // The offset is added to the runner's position at this moment, so a test that moves the
        // runner must do so before it makes the coin.
        o.transform().SetPosition(character->transform().position() + offset);
        BoxCollider& box = o.AddComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = Vector3(3.0f);
        // The collider and the model child exist before the Coin is added and activated, so both
        // steps find a complete object.
        Scene::Current()->CreateObject("coinModel", &o.transform());
        Coin& coin = o.AddComponent<Coin>();
        coin.OnActivate();
        return coin;
    }
};

TEST(AttachmentKinds, EveryAttachmentKindIsRegisteredOnceAndMadeWithItsOwnType) {
    std::vector<PropType> seen;
    for (const AttachmentKind& kind : AttachmentKinds()) {
        SCOPED_TRACE(static_cast<int>(kind.type));
        // Counted before the type is pushed: the first entry of a type sees 0, a second one would
        // see 1.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), kind.type), 0) << "registered twice";
        seen.push_back(kind.type);
        // Addresses are compared, so the lookup has to return the table's own entry and not an
        // equal one.
        EXPECT_EQ(FindAttachmentKind(kind.type), &kind);
        // An entry may come without a factory; then only its lookup is checked.
        if (kind.create) {
            EXPECT_EQ(kind.create()->type(), kind.type);
        }
    }
    EXPECT_EQ(FindAttachmentKind(PropType::chest), nullptr) << "a mystery box has no timer";
}

// Holds references to the timers across later registrations and a removal. Attachments keep such a
// pointer in Powerup, so a timer must not move or change its type when the list is reordered.
TEST(ActivePowerupTimers, EachTimerStaysWithItsTypeWhateverStartsOrEndsAround) {
    GameStats& stats = GameStats::Instance();
    GameStats::profile.powerupDuration = TenSeconds;
    ActiveProp& firstMagnet = stats.RegisterPowerup(PropType::coinmagnet);
    ActiveProp& shoesTimer = stats.RegisterPowerup(PropType::supershoes);
    // Four seconds against the magnet's ten lets the values tell which timer a reference reads.
    shoesTimer.timeLeft = 4.0f;
    ActiveProp& secondMagnet = stats.RegisterPowerup(PropType::coinmagnet);
    // The list moved the shoes to the front; neither timer moved.
    ASSERT_EQ(stats.GetActivePowerups().size(), 2u);
    // Registering the magnet again takes it from the front to the end: magnet, shoes becomes
    // shoes, magnet.
    EXPECT_EQ(stats.GetActivePowerups()[0].type, PropType::supershoes);
    EXPECT_EQ(firstMagnet.type, PropType::coinmagnet) << "the magnet's timer reads another power-up";
    EXPECT_EQ(&firstMagnet, &secondMagnet) << "a restart starts the type's own timer afresh";
    EXPECT_FLOAT_EQ(firstMagnet.timeLeft, 10.0f);
    EXPECT_EQ(shoesTimer.type, PropType::supershoes);
    EXPECT_FLOAT_EQ(shoesTimer.timeLeft, 4.0f);
    // The shoes run out and leave the list; the magnet's timer still counts its own time.
    stats.UpdatePowerupTimes(5.0f);
    // Five seconds pass: the magnet has 10 - 5 = 5 left and stays, the shoes reach 4 - 5 = -1 and
    // go.
    ASSERT_EQ(stats.GetActivePowerups().size(), 1u);
    EXPECT_EQ(firstMagnet.type, PropType::coinmagnet);
    EXPECT_FLOAT_EQ(firstMagnet.timeLeft, 5.0f);
    // The reference is read after the entry has left the list, so the timer's storage must outlast
    // its place there.
    EXPECT_LT(shoesTimer.timeLeft, 0.0f) << "the shoes, removed, still read their own ended timer";
}

TEST(ActivePowerupTimers, AnUnknownTypeIsLoggedAndGetsATimerOfNoTime) {
    // Made before the call that logs, since the expectation has to be in place when the error
    // arrives.
    ExpectLogError expect("unknown power-up type 99");
    GameStats& stats = GameStats::Instance();
    ActiveProp& p = stats.RegisterPowerup(static_cast<PropType>(99));
    // The caller gets a reference even for an unknown type, so there has to be a timer to refer
    // to; with no time on it, one update is enough to leave the list empty.
    EXPECT_EQ(p.timeLeft, 0.0f);
    stats.UpdatePowerupTimes(kFrame);
    EXPECT_TRUE(stats.GetActivePowerups().empty());
}

// Takes the three attachments one after another. Each runs out before the next is added, so the
// timers and counts of one do not mix with those of the next.
TEST_F(Attachments, AddingAnActiveAttachmentRestartsItWithAFreshTimerAndNoPowerDownSound) {
    for (TimedAttachment* a : std::initializer_list<TimedAttachment*>{&magnet(), &doubler(), &shoes()}) {
        SCOPED_TRACE(static_cast<int>(a->type()));
        attachments().Add(*a);
        Step();
        ASSERT_NE(a->Powerup, nullptr);
        EXPECT_TRUE(attachments().IsActive(*a));
        Step(180);  // three seconds
        // 180 frames are 3 s, so 10 - 3 = 7 are left; the tolerance of 0.1 s is six frames.
        EXPECT_NEAR(a->Powerup->timeLeft, 7.0f, 0.1f);
        // Read between the two adds, so the difference below is the restart alone: it counts as
        // one more pickup.
        const int pickedUp = GameStats::Instance().pickedUpPowerups();
        attachments().Add(*a);
        Step();
        EXPECT_TRUE(attachments().IsActive(*a));
        EXPECT_NEAR(a->Powerup->timeLeft, 10.0f, 0.05f) << "the restart did not get a full timer";
        // A restart must not pass through the normal end of the attachment, which is where the
        // sound is counted.
        EXPECT_EQ(a->powerDownsPlayed, 0);
        EXPECT_EQ(GameStats::Instance().pickedUpPowerups(), pickedUp + 1);
        // Runs out: the power-down sound plays once.
        ASSERT_TRUE(StepUntilEnded(*a, 11 * 60));
        // One sound for two adds: only the timer running out counts, not the start that was
        // replaced.
        EXPECT_EQ(a->powerDownsPlayed, 1);
    }
}

TEST_F(Attachments, TheMagnetAfterMagnetShoesMagnetReadsItsOwnTimer) {
    attachments().Add(magnet());
    Step();
    attachments().Add(shoes());
    Step();
    attachments().Add(magnet());
    Step();
    ASSERT_NE(magnet().Powerup, nullptr);
    ASSERT_NE(shoes().Powerup, nullptr);
    EXPECT_EQ(magnet().Powerup->type, PropType::coinmagnet);
    EXPECT_EQ(shoes().Powerup->type, PropType::supershoes);
    // The shoes end early; the magnet goes on for the rest of its own time.
    shoes().Powerup->timeLeft = 0.5f;
    // Half a second is about 30 frames, so the limit of 60 leaves room but still fails if the
    // shoes were reading the magnet's ten seconds.
    ASSERT_TRUE(StepUntilEnded(shoes(), 60));
    EXPECT_TRUE(attachments().IsActive(magnet()));
    EXPECT_EQ(magnet().Powerup->type, PropType::coinmagnet);
    // The magnet was restarted just before, so it has 10 s less the half second the shoes took to
    // end.
    EXPECT_NEAR(magnet().Powerup->timeLeft, 9.5f, 0.1f);
}

// Runs the same checks for both ways of stopping. The second pass adds the same attachments again,
// so it also needs the first to have left them ready to start.
TEST_F(Attachments, StoppingEndsEveryAttachmentWithoutThePowerDownSound) {
    for (const auto flag : {CharacterAttachment::StopFlag::Stop, CharacterAttachment::StopFlag::StopSilent}) {
        SCOPED_TRACE(static_cast<int>(flag));
        attachments().Add(magnet());
        attachments().Add(shoes());
        attachments().Add(doubler());
        Step();
        // The state is checked while running first; otherwise the checks after the stop would also
        // pass for a magnet that never came on.
        ASSERT_TRUE(magnet().isActive);
        ASSERT_NE(magnet().coinMagnetCollider, nullptr);
        EXPECT_TRUE(magnet().coinMagnetCollider->ColliderEnabled());
        ASSERT_NE(magnet().magnetMesh, nullptr) << "the runner has no magnet to hold";
        EXPECT_TRUE(magnet().magnetMesh->activeSelf());
        if (flag == CharacterAttachment::StopFlag::Stop)
            attachments().StopAll();
        else
            attachments().StopAllSilent();
        // The collection is updated directly instead of stepping the game, so the stop has a
        // single pass to switch everything off and empty the list.
        attachments().Update();
        EXPECT_TRUE(attachments().modifiers().empty());
        for (TimedAttachment* a : std::initializer_list<TimedAttachment*>{&magnet(), &doubler(), &shoes()})
            EXPECT_EQ(a->powerDownsPlayed, 0);
        EXPECT_FALSE(magnet().isActive);
        EXPECT_FALSE(magnet().coinMagnetCollider->ColliderEnabled());
        EXPECT_FALSE(magnet().magnetMesh->activeSelf());
        EXPECT_FALSE(shoes().isActive);
        EXPECT_FALSE(character->IsJumpingHigher());
        EXPECT_FALSE(PlayerInfo::Instance().doubleScore());
    }
}

TEST_F(Attachments, TheMagnetPullsACoinFromAnotherLaneAndCollectsIt) {
    attachments().Add(magnet());
    Step();
    const int coinsBefore = GameStats::Instance().coins();
    // Two lanes over and ahead: the runner's own capsule never touches it.
    const Vector3 offset(character->TrackIndex() == 0 ? 40.0f : -20.0f, 2.0f, 40.0f);
    Coin& coin = MakeCoin(offset);
    // The coin is followed by its pivot, the transform the pull moves.
    const Vector3 start = coin.PivotTransform()->position();
    Step();
    // With its collider off the coin cannot also be picked up by the runner while it flies, which
    // would count it twice.
    EXPECT_FALSE(coin.pickupCollider->enabled()) << "the pulled coin is not left to the runner's capsule";
    float lastDistance = glm::length(start - magnet().MagnetPosition());
    bool closing = true;
    const bool collected = StepUntil(
        [&] {
            const float d = glm::length(coin.PivotTransform()->position() - magnet().MagnetPosition());
            // The magnet's position is read afresh each frame because the runner keeps moving.
            // Half a unit of slack allows for that, and once the distance grows by more, closing
            // stays false.
            closing = closing && d <= lastDistance + 0.5f;
            lastDistance = d;
            // Waits on the magnet's own count, so a coin collected by the runner's body would not
            // end the wait.
            return GameStats::Instance().coinsCoinMagnet() == 1;
        },
        120);
    ASSERT_TRUE(collected) << "the coin never arrived";
    EXPECT_TRUE(closing) << "the coin did not fly towards the magnet";
    EXPECT_EQ(GameStats::Instance().coins(), coinsBefore + 1);
    EXPECT_FALSE(coin.CanPickup());
    EXPECT_EQ(magnet().coinsPulled, 1);
}

TEST_F(Attachments, TheMagnetPullsOnlyCoinsInTheRunnersHeightBandAndNothingForACrashedRunner) {
    attachments().Add(magnet());
    Step();
    const struct {
        const char* what;
        float characterY, coinY;
        bool dead;
        bool pulled;
    } cases[] = {
        {"both on the ground", 0.0f, 2.0f, false, true},
        {"on a train roof, a ground coin", 80.0f, 2.0f, false, false},
        {"on a train roof, a roof coin", 80.0f, 82.0f, false, true},
        {"on the ground, a flight coin", 0.0f, 90.0f, false, false},
        {"below the track, a ground coin", -10.0f, 2.0f, false, false},
        {"crashed, waiting for the save-me offer", 0.0f, 2.0f, true, false},
    };
    const Vector3 home = character->transform().position();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        character->transform().SetPosition(Vector3(home.x, c.characterY, home.z));
        // Heights in the table are absolute, while MakeCoin takes an offset: a roof coin gives 82
        // - 80 = 2, a ground coin below a roof runner 2 - 80 = -78.
        Coin& coin = MakeCoin(Vector3(0.0f, c.coinY - c.characterY, 30.0f));
        MagnetTrigger& trigger = *magnet().coinMagnetCollider;
        // Clears pulls left from earlier, so the scheduler check below speaks for this coin alone.
        trigger.StopAllCoroutines();
        // Set only around the call, with no frame stepped in between, so the rest of the game does
        // not react to a dead runner.
        game->isDead = c.dead;
        // The hit is handed over directly, which leaves the trigger's size and place out of the
        // test: only the height band and the crash decide.
        magnet().CoinTriggerHit(*coin.pickupCollider);
        game->isDead = false;
        EXPECT_EQ(!coin.pickupCollider->enabled(), c.pulled);
        EXPECT_EQ(!trigger.scheduler().Empty(), c.pulled);
        // The pull is stopped before the coin is destroyed, or its routine would be left holding a
        // destroyed object.
        trigger.StopAllCoroutines();
        Scene::Current()->Destroy(coin.gameObject());
    }
    character->transform().SetPosition(home);
}

TEST_F(Attachments, TheDoublerDoublesTheMultiplierWhileItRuns) {
    PlayerInfo& profile = PlayerInfo::Instance();
    const int plain = profile.GetScoreMultiplier();
    int changes = 0;
    profile.onScoreMultiplierChanged.Subscribe([&] { ++changes; });
    attachments().Add(doubler());
    Step();
    EXPECT_EQ(profile.GetScoreMultiplier(), 2 * plain);
    EXPECT_EQ(changes, 1);
    EXPECT_FLOAT_EQ(doubler().ratio, 1.0f);
    Step(300);
    // 300 frames are 5 of the 10 seconds, so half of the timer is left.
    EXPECT_NEAR(doubler().ratio, 0.5f, 0.02f);
    // A second doubler restarts the first; the multiplier is doubled once, not four times.
    attachments().Add(doubler());
    Step();
    EXPECT_EQ(profile.GetScoreMultiplier(), 2 * plain);
    EXPECT_NEAR(doubler().ratio, 1.0f, 0.01f);
    ASSERT_TRUE(StepUntilEnded(doubler(), 11 * 60));
    EXPECT_EQ(profile.GetScoreMultiplier(), plain);
    EXPECT_FALSE(profile.doubleScore());
}

TEST_F(Attachments, SuperShoesJumpHigherUntilTheyEnd) {
    const auto peakOfAJump = [&] {
        // The lambda returns a value, so ASSERT, which returns nothing, cannot be used in it.
        EXPECT_TRUE(StepUntil([&] { return controller()->isGrounded() && !character->IsJumping(); }, 240));
        const float ground = Height();
        character->Jump();
        float peak = ground;
        // Lets the runner leave the ground first; a wait begun at once could still see it grounded
        // and end with a peak of zero.
        Step(3);
        StepUntil(
            [&] {
                // The condition is evaluated during the wait, so it also serves to record the
                // highest point until the landing.
                peak = std::max(peak, Height());
                return controller()->isGrounded();
            },
            240);
        return peak - ground;
    };
    const float normal = peakOfAJump();
    int switched = 0, stopped = 0;
    shoes().OnSwitchToSuperShoes.Subscribe([&] { ++switched; });
    shoes().SuperShoesOnStop.Subscribe([&] { ++stopped; });
    attachments().Add(shoes());
    Step();
    EXPECT_EQ(switched, 1);
    EXPECT_TRUE(character->IsJumpingHigher());
    const float high = peakOfAJump();
    EXPECT_GT(high, normal * 1.5f) << "normal " << normal << ", with the shoes " << high;
    EXPECT_GT(shoes().timeActiveInARow, 0.5f);
    // Less than one frame, so the timer runs out at the next steps instead of after ten seconds.
    shoes().Powerup->timeLeft = 0.01f;
    ASSERT_TRUE(StepUntilEnded(shoes(), 10));
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(character->IsJumpingHigher());
    EXPECT_EQ(shoes().timeActiveInARow, 0.0f);
}

TEST_F(Attachments, TheLongMagnetStaysOnAfterTheShoesWhileADrifterHelmetRuns) {
    LongMagnet* longMagnet = LongMagnet::Instance();
    ASSERT_NE(longMagnet, nullptr);
    ASSERT_NE(longMagnet->coinMagnetLongCollider, nullptr);
    EXPECT_FALSE(longMagnet->coinMagnetLongCollider->ColliderEnabled());
    const struct {
        const char* what;
        bool drifterOn;
        bool onAfterShoes;
    } cases[] = {
        {"shoes alone", false, false},
        {"shoes with a drifter helmet on", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The board's own routine arrives with the helmet: its state is set here as the board sets it.
        const_cast<ProfileData&>(PlayerInfo::Instance().data())._currentHelmet =
            c.drifterOn ? Helmets_HelmType::drifter : Helmets_HelmType::normal;
        // The flag is set without adding the helmet, so its routine never runs and has no part in
        // the result.
        helmet().isActive = c.drifterOn;
        attachments().Add(shoes());
        Step();
        EXPECT_TRUE(longMagnet->longMagnetSuction.Value());
        EXPECT_TRUE(longMagnet->coinMagnetLongCollider->ColliderEnabled());
        shoes().Powerup->timeLeft = 0.01f;
        ASSERT_TRUE(StepUntilEnded(shoes(), 10));
        // The shoes have let go by now, so only an active drifter helmet can keep the collider on.
        EXPECT_EQ(longMagnet->coinMagnetLongCollider->ColliderEnabled(), c.onAfterShoes);
        // Undone by hand, because a helmet that was never started will not release the long magnet
        // itself.
        helmet().isActive = false;
        longMagnet->longMagnetSuction.Clear();
    }
}

TEST_F(Attachments, TheLongMagnetTakesAPickupAtOnceAndACoinAfterADelay) {
    LongMagnet* longMagnet = LongMagnet::Instance();
    ASSERT_NE(longMagnet, nullptr);
    attachments().Add(shoes());
    Step();
    Coin& coin = MakeCoin(Vector3(0.0f, 2.0f, 150.0f));
    const int before = GameStats::Instance().coins();
    longMagnet->CoinHit(*coin.pickupCollider);
    EXPECT_FALSE(coin.pickupCollider->enabled());
    // The hit takes the coin away from the runner's collider at once but counts it only later, so
    // the two are checked separately.
    EXPECT_EQ(GameStats::Instance().coins(), before) << "collected before its delay";
    const Vector3 start = coin.PivotTransform()->position();
    ASSERT_TRUE(StepUntil([&] { return GameStats::Instance().coins() == before + 1; }, 120));
    EXPECT_EQ(coin.PivotTransform()->position(), start) << "a long-magnet coin does not fly";

    // A power-up volume whose pickup sits on its model is collected at once; a train touched by the
    // trigger does not hand over the pickup on its roof, which has a volume of its own.
    GameObject& volume = Scene::Current()->CreateObject("powerup");
    BoxCollider& volumeBox = volume.AddComponent<BoxCollider>();
    volumeBox.isTrigger = true;
    // The pickup sits on the child while the collider is on the parent, so the hit has to search
    // below the object it touched.
    CountingPickup& powerup =
        Scene::Current()->CreateObject("model", &volume.transform()).AddComponent<CountingPickup>();
    GameObject& train = Scene::Current()->CreateObject("train");
    BoxCollider& trainBox = train.AddComponent<BoxCollider>();
    GameObject& roof = Scene::Current()->CreateObject("roofPickup", &train.transform());
    // This trigger is what sets the roof pickup apart from the powerup above: a child with its own
    // volume waits for its own hit.
    roof.AddComponent<BoxCollider>().isTrigger = true;
    CountingPickup& roofPickup = roof.AddComponent<CountingPickup>();
    longMagnet->CoinHit(volumeBox);
    longMagnet->CoinHit(trainBox);
    EXPECT_EQ(powerup.collected, 1);
    EXPECT_EQ(roofPickup.collected, 0);
}

TEST_F(Attachments, FlightPausesTheShoesButNotTheMagnetAndResumeAllUndoesIt) {
    attachments().Add(magnet());
    attachments().Add(shoes());
    attachments().Add(helmet());
    attachments().PauseInFlypackMode();
    EXPECT_TRUE(shoes().isPaused);
    // The board only hides in the air: its routine goes on while the run statistics hold its timer.
    EXPECT_FALSE(helmet().isPaused);
    EXPECT_FALSE(magnet().isPaused) << "the magnet keeps pulling coins in the air";
    Step(30);
    EXPECT_TRUE(magnet().isActive);
    // The shoes were paused before their first step, so isActive was never set, though the
    // collection already lists them as running.
    EXPECT_FALSE(shoes().isActive) << "a paused attachment took a step";
    EXPECT_TRUE(attachments().IsActive(shoes()));
    attachments().ResumeAll();
    EXPECT_FALSE(shoes().isPaused);
    EXPECT_FALSE(helmet().isPaused);
    helmet().stop = CharacterAttachment::StopFlag::StopSilent;  // the board itself is not under test
    Step();
    EXPECT_TRUE(shoes().isActive);
    const float inARow = shoes().timeActiveInARow;
    // Paused while running: the shoes' steps stop, so their time in a row stands still.
    attachments().PauseInFlypackMode();
    Step(30);
    EXPECT_EQ(shoes().timeActiveInARow, inARow);
    attachments().ResumeAll();
    Step(30);
    EXPECT_GT(shoes().timeActiveInARow, inARow);
}

}  // namespace

namespace {

// Read as the loader reads them, without waking the components.
GameObject* BuildHostile(Scene& scene, const std::string& component) {
    // These tests run without the game fixture, so the component types must be registered before
    // the loader can find them by name.
    RegisterGameComponents();
    // The batch is left open on purpose of the read: the fields are loaded, but the components
    // stay asleep.
    scene.BeginBatch();
    const auto description =
        SceneFields::Json::parse(R"({"name": "Hostile", "components": [)" + component + "]}");
    return SceneLoader::Instantiate(scene, description, nullptr, "hostile");
}

TEST(MagnetFields, APullSpeedThatIsNotAPositiveNumberIsLoggedAndTheDefaultKept) {
    const struct {
        const char* component;
        const char* error;
        float magnetTrigger;  // MagnetTrigger::pullSpeed after the load (0: the magnet's own)
        float longMagnet;     // LongMagnet::pullSpeed after the load
    } cases[] = {
        {R"({"type": "MagnetTrigger", "pullSpeed": 120})", nullptr, 120.0f, 200.0f},
        {R"({"type": "MagnetTrigger", "pullSpeed": -5})", "pullSpeed must be a positive number", 0.0f,
         200.0f},
        {R"({"type": "MagnetTrigger", "pullSpeed": 0})", "pullSpeed must be a positive number", 0.0f, 200.0f},
        {R"({"type": "LongMagnet", "pullSpeed": 300})", nullptr, 0.0f, 300.0f},
        {R"({"type": "LongMagnet", "pullSpeed": -1})", "pullSpeed must be a positive number", 0.0f, 200.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.component);
        // Only the cases with an error create an expectation, and it lasts to the end of the pass,
        // past the load and the scene's destruction.
        std::optional<ExpectLogError> expect;
        // For a MagnetTrigger speed of 0 the kept default is 0 as well, so the logged error alone
        // shows that the value was refused.
        if (c.error) expect.emplace(c.error);
        Scene scene("Hostile");
        GameObject* o = BuildHostile(scene, c.component);
        ASSERT_NE(o, nullptr);
        // Each case loads one of the two components, so only that component's column is compared;
        // the other is not looked at.
        if (const auto* t = o->GetComponent<MagnetTrigger>()) {
            EXPECT_EQ(t->pullSpeed, c.magnetTrigger);
        }
        if (const auto* m = o->GetComponent<LongMagnet>()) {
            EXPECT_EQ(m->pullSpeed, c.longMagnet);
        }
    }
}

}  // namespace
