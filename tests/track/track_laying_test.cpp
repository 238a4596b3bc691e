/*
 * Checks how a Track builds, trims and resets its chain of pieces. Each test registers hand-made
 * pieces first, since laying draws from the catalogue, then calls Restart for an empty chain at z
 * 0 and lays up to a distance ahead of a given character z. The results are read from
 * activeTrackPieces and from trackPieceZ, the end of the chain where the next piece goes. Hooks on
 * track objects and captured log lines show the side effects.
 */
#include <gtest/gtest.h>

#include "platform/log.h"
#include "tests/support/expect_log.h"
#include "tests/track/track_test_scene.h"
#include "track/track.h"
#include "track/track_object.h"

namespace {
using track_test::PieceSpec;
using track_test::TrackScene;

class TrackLaying : public TrackScene {
  protected:
    // The pieces have zMinimum 0 and no upper bound, so they can be drawn at any laying position
    // here. PieceSpec holds a bare pointer, so names_ keeps the string alive while AddPiece reads
    // it.
    void AddNormalPieces(int n, float zSize = 300.0f) {
        for (int i = 0; i < n; ++i) {
            names_.push_back("p" + std::to_string(i));
            AddPiece({names_.back().c_str(), zSize, 0});
        }
    }
    std::vector<std::string> names_;
};

TEST_F(TrackLaying, LaysUntilTheChainReachesAheadOfTheCharacterAndBackToBack) {
    AddNormalPieces(8);
    track->Restart();
    track->LayTrackPieces(0.0f);
    ASSERT_EQ(track->activeTrackPieces.size(), 3u);  // 0, 300, 600: the chain reaches 900 > 700
    EXPECT_FLOAT_EQ(track->trackPieceZ, 900.0f);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(track->activeTrackPieces[i]->transform().position().z,
                        300.0f * static_cast<float>(i));
    track->LayTracksUpTo(150.0f, 700.0f, false, 0);
    EXPECT_EQ(track->activeTrackPieces.size(), 3u);  // 850 is still inside the chain
    track->LayTracksUpTo(250.0f, 700.0f, false, 0);
    EXPECT_EQ(track->activeTrackPieces.size(), 4u);
}

TEST_F(TrackLaying, AnEmptyWindowLaysNothingNotEvenTheTutorial) {
    AddPiece({"later", 300, 5000});
    // The last value of the tutorial's spec, 3, keeps it out of the catalogue, so it can't fill
    // the window. The other piece starts at 5000, so nothing is eligible at 0 and laying ends
    // before the tutorial is placed.
    TrackPiece& tutorial = AddPiece({"tutorial", 300, 0, 0, false, 1, 3});
    track->tutorialTrackPiece = &tutorial;
    track->tutorial = true;
    track->Restart();
    track->LayTrackPieces(0.0f);
    EXPECT_TRUE(track->activeTrackPieces.empty());
}

TEST_F(TrackLaying, TheTutorialPieceComesFirstEvenForAFlightCall) {
    AddNormalPieces(6);
    AddPiece({"flight", 300, 1000000, 0, true});
    TrackPiece& tutorial = AddPiece({"tutorial", 1200, 0, 0, false, 1, 3});
    tutorial.CheckPoints = {{1, 0.0f}, {1, 400.0f}, {1, 800.0f}};
    track->tutorialTrackPiece = &tutorial;
    track->tutorial = true;
    track->Restart();
    // The third argument asks for flight pieces, yet the tutorial goes first, and its 1200 units
    // already cover the 100 requested.
    track->LayTracksUpTo(0.0f, 100.0f, true, 0);
    ASSERT_FALSE(track->activeTrackPieces.empty());
    EXPECT_EQ(track->activeTrackPieces.front(), &tutorial);
    EXPECT_TRUE(track->IsRunningOnTutorialTrack());
    EXPECT_FALSE(track->firstTrackPiece);
}

TEST_F(TrackLaying, CheckpointsReturnTheLastOneReachedOrTheFirst) {
    AddNormalPieces(6);
    TrackPiece& tutorial = AddPiece({"tutorial", 1200, 0, 0, false, 1, 3});
    tutorial.CheckPoints = {{1, 800.0f}, {1, 0.0f}, {1, 400.0f}};
    scene.Destroy(tutorial.gameObject());  // rebuilt below so that creation sorts the checkpoints
    Step();
    scene.BeginBatch();
    GameObject& o = scene.CreateObject("tutorial2", &track->transform());
    auto& t2 = o.AddComponent<TrackPiece>();
    t2.TurboHeadstart = 3;
    t2.zSize = 1200;
    t2.CheckPoints = {{1, 800.0f}, {1, 0.0f}, {1, 400.0f}};
    scene.EndBatch();
    // The points were given as 800, 0, 400 before EndBatch, so a front of 0 shows that creation
    // put them in order.
    ASSERT_FLOAT_EQ(t2.CheckPoints.front().Z, 0.0f);
    track->tutorialTrackPiece = &t2;
    track->tutorial = true;
    track->Restart();
    track->LayTrackPieces(0.0f);
    struct Case {
        float characterZ, expected;
    };
    // -50 lies before every checkpoint and falls back to the first. 400 counts as reached at
    // exactly 400, while 799 has not reached 800 and stays at 400.
    for (const Case& c : {Case{-50, 0}, Case{100, 0}, Case{400, 400}, Case{799, 400}, Case{5000, 800}})
        EXPECT_FLOAT_EQ(track->GetLastCheckPoint(c.characterZ), c.expected) << c.characterZ;
    // A first checkpoint away from 0 tells the fallback apart from a plain zero: character z 0
    // still gives 300.
    t2.CheckPoints = {{1, 300.0f}};
    EXPECT_FLOAT_EQ(track->GetLastCheckPoint(0.0f), 300.0f);
    track->SetIsRunningOnTutorialTrack(false);
    LogCapture log;
    EXPECT_FLOAT_EQ(track->GetLastCheckPoint(100.0f), 0.0f);
    EXPECT_TRUE(log.Contains("No checkpoints in track"));
}

TEST_F(TrackLaying, CleanUpRemovesOnlyPiecesEndingStrictlyBeforeTheBoundary) {
    AddNormalPieces(20);
    track->Restart();
    track->LayTracksUpTo(0.0f, 700.0f, false, 0);
    TrackPiece* first = track->activeTrackPieces.front();
    // The first piece ends at 300: it stays while 300 >= characterZ - 2000.
    track->CleanupTrackPieces(2300.0f);
    EXPECT_TRUE(track->IsLaid(first));
    track->CleanupTrackPieces(2300.5f);
    EXPECT_FALSE(track->IsLaid(first));
    // Taken off the chain, it is parked: out of sight and switched off.
    EXPECT_FLOAT_EQ(first->transform().position().y, Track::PARKED_HEIGHT);
    EXPECT_FALSE(first->gameObject().activeSelf());
}

// Counts its hooks: how often its piece activated and deactivated it.
struct HookCounter {
    int activations = 0, deactivations = 0;
    // The hooks keep this counter's address, so it has to stay in place for as long as they can
    // fire.
    void Attach(TrackObject& o) {
        o.OnActivate.Subscribe([this] { ++activations; });
        o.OnDeactivate.Subscribe([this] { ++deactivations; });
    }
};

TEST_F(TrackLaying, TheTutorialPieceIsTakenOffTheChainWithoutDeactivatingItsObjects) {
    AddNormalPieces(20);
    TrackPiece& tutorial = AddPiece({"tutorial", 300, 0, 0, false, 1, 3});
    tutorial.isTutorial = true;
    HookCounter hooks;
    hooks.Attach(scene.CreateObject("hook", &tutorial.transform()).AddComponent<TrackObject>());
    track->tutorialTrackPiece = &tutorial;
    track->tutorial = true;
    track->Restart();
    // Taken after Restart, so that only deactivations caused by laying and clean-up are compared.
    const int before = hooks.deactivations;
    track->LayTrackPieces(0.0f);
    // At 3000 the clean-up boundary is 1000. The tutorial ends at 300, so the clean-up that goes
    // with laying removes it.
    track->LayTracksUpTo(3000.0f, 700.0f, false, 0);
    EXPECT_FALSE(track->IsLaid(&tutorial));
    EXPECT_EQ(hooks.deactivations, before);
}

TEST_F(TrackLaying, ObjectsActivateOnePerFrameNearestFirstAfterThePass) {
    TrackPiece& p = AddPiece({"only", 1000, 0});
    std::vector<std::string> order;
    for (float z : {500.0f, 100.0f, 300.0f}) {
        GameObject& o = scene.CreateObject("at" + std::to_string(static_cast<int>(z)), &p.transform());
        o.transform().localPosition.z = z;
        auto& hooks = o.AddComponent<TrackObject>();
        // The objects are made in the order 500, 100, 300, so a result sorted by z can't come from
        // creation order. The capture refers to the scene's object, which outlives this turn of
        // the loop.
        hooks.OnActivate.Subscribe([&order, &o] { order.push_back(o.name); });
    }
    track->Restart();
    track->LayTrackPieces(0.0f);
    // Four objects (root and three) are switched on in the pass's first frame, then one hook per frame.
    Step();
    EXPECT_EQ(order.size(), 1u);
    Step(5);
    EXPECT_EQ(order, (std::vector<std::string>{"at100", "at300", "at500"}));
}

// The fault of the redraw limit: when every eligible piece is laid, the last draw used to be laid again,
// moving a live piece from under the character. Now nothing more is laid and the error is logged.
TEST_F(TrackLaying, NeverRelaysAPieceThatIsStillOnTheChain) {
    AddNormalPieces(2);
    track->Restart();
    LogCapture log;
    ExpectLogError expect("every eligible piece is laid already");
    track->LayTracksUpTo(0.0f, 5000.0f, false, 0);
    ASSERT_EQ(track->activeTrackPieces.size(), 2u);
    EXPECT_NE(track->activeTrackPieces[0], track->activeTrackPieces[1]);
    EXPECT_FLOAT_EQ(track->activeTrackPieces[0]->transform().position().z, 0.0f);
    EXPECT_FLOAT_EQ(track->trackPieceZ, 600.0f);
    EXPECT_TRUE(log.Contains("every eligible piece is laid already"));
}

// The window may empty while the loop lays (the laying position passes an early-only piece's zMaximum):
// the loop stops instead of drawing from nothing.
TEST_F(TrackLaying, StopsWhenTheWindowEmptiesInsideTheLoop) {
    AddPiece({"a", 300, 0, 400, true});
    AddPiece({"b", 300, 0, 400, true});
    track->Restart();
    // At 0 and at 300 the laying position is within the zMaximum of 400, so both pieces get laid.
    // At 600 neither is eligible and the loop ends on an empty window.
    track->LayTracksUpTo(0.0f, 5000.0f, false, 0);
    EXPECT_EQ(track->activeTrackPieces.size(), 2u);
    EXPECT_FLOAT_EQ(track->trackPieceZ, 600.0f);
}

TEST_F(TrackLaying, AFlightPieceWithZMaximumMinusOneAsksForThePickups) {
    AddNormalPieces(4);
    AddPiece({"flightA", 300, 1000000, 0, true});
    AddPiece({"flightB", 300, 1000001, -1, true});
    std::vector<float> at;
    // The event is static and outlives this test, so the subscription that writes to the local
    // vector is dropped by its token below.
    const auto token = Track::OnPlaceFlypackPickups.Subscribe([&at](float z) { at.push_back(z); });
    track->Restart();
    track->LayTrackPieces(0.0f);
    // The chain ends at 900 and has to reach 900 + 500 = 1400: flightB fills 900 to 1200 and
    // flightA 1200 to 1500. The return value is the reach past the z passed in, 600.
    const float distance = track->LayJetpackPieces(900.0f, 500.0f);
    Track::OnPlaceFlypackPickups.Unsubscribe(token);
    ASSERT_EQ(at.size(), 1u);  // flightB (-1) first, then flightA (0) which asks for nothing
    EXPECT_FLOAT_EQ(at[0], 900.0f);
    EXPECT_FLOAT_EQ(distance, 1500.0f - 900.0f);
}

TEST_F(TrackLaying, DeactivatingForTheMenuKeepsTheChainAndRestartParksEverything) {
    AddNormalPieces(6);
    HookCounter hooks;
    for (TrackPiece* p : TrackPieceController::TrackPieces())
        hooks.Attach(scene.CreateObject("hook", &p->transform()).AddComponent<TrackObject>());
    track->Restart();
    track->LayTrackPieces(0.0f);
    const size_t laid = track->activeTrackPieces.size();
    track->DeactivateTrackPieces();
    EXPECT_EQ(track->activeTrackPieces.size(), laid);
    // One counter serves all the pieces, each with one hook, so this equals the chain's length
    // only if laid pieces fire once and parked ones stay silent.
    EXPECT_EQ(hooks.deactivations, static_cast<int>(laid));
    track->Restart();
    EXPECT_TRUE(track->activeTrackPieces.empty());
    EXPECT_FLOAT_EQ(track->trackPieceZ, 0.0f);
    for (TrackPiece* p : TrackPieceController::TrackPieces())
        EXPECT_FLOAT_EQ(p->transform().position().y, Track::PARKED_HEIGHT);
}

}  // namespace
