/*
 * Checks how pieces are sorted into the catalogue and the headstart lists when created, and how
 * the controller picks among them. Initialize builds the window of eligible pieces for a laying
 * position, MoveForward updates it as that position advances, and GetRandomActive draws from the
 * window by weight. Flight and headstart pieces are instead read by index, counted from the end of
 * their list.
 */
#include "track/track_piece_controller.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <map>
#include <vector>

#include "platform/log.h"
#include "tests/track/track_test_scene.h"

namespace {
using track_test::PieceSpec;
using track_test::TrackScene;

std::vector<std::string> Names(const std::vector<TrackPiece*>& pieces) {
    std::vector<std::string> out;
    for (const TrackPiece* p : pieces) out.push_back(p->gameObject().name);
    return out;
}

class PieceCatalogue : public TrackScene {};

TEST_F(PieceCatalogue, StaysSortedByZMinimumWithTheNewestFirstAmongEquals) {
    AddPiece({"late", 300, 500});
    AddPiece({"first", 300, 0});
    AddPiece({"second", 300, 0});
    AddPiece({"mid", 300, 200});
    EXPECT_EQ(Names(TrackPieceController::TrackPieces()),
              (std::vector<std::string>{"second", "first", "mid", "late"}));
}

TEST_F(PieceCatalogue, HeadstartPiecesGoToTheirOwnListsAndOtherValuesNowhere) {
    AddPiece({"normal", 300, 0});
    AddPiece({"h1", 300, 0, 0, false, 1, 1});
    AddPiece({"h2a", 300, 0, 0, false, 1, 2});
    AddPiece({"h2b", 300, 0, 0, false, 1, 2});
    AddPiece({"loose", 300, 0, 0, false, 1, 3});
    EXPECT_EQ(Names(TrackPieceController::TrackPieces()), (std::vector<std::string>{"normal"}));
    EXPECT_EQ(Names(TrackPieceController::TurboHeadstart1TrackPieces()), (std::vector<std::string>{"h1"}));
    EXPECT_EQ(Names(TrackPieceController::TurboHeadstart2TrackPieces()),
              (std::vector<std::string>{"h2a", "h2b"}));
    // Headstart lists are used from their end backwards.
    EXPECT_EQ(track->trackPieces.GetTurboHeadstart2Piece(0)->gameObject().name, "h2b");
    EXPECT_EQ(track->trackPieces.GetTurboHeadstart2Piece(1)->gameObject().name, "h2a");
    LogCapture log;
    // h1 is the only entry, so index 1 runs off the list and gives null, whereas a flight index
    // past the flight pieces still gives a piece.
    EXPECT_EQ(track->trackPieces.GetTurboHeadstart1Piece(1), nullptr);
    EXPECT_TRUE(log.Contains("missing TrackChunks used in headstart mode"));
}

TEST_F(PieceCatalogue, ZMaximumInactiveMeansNoUpperBound) {
    // The spec leaves zMaximum at 0 and inactive. Taken as a live bound, that 0 would drop the
    // piece as soon as laying moved on.
    TrackPiece& p = AddPiece({"open", 300, 0});
    EXPECT_EQ(p.zMaximum, FLT_MAX);
}

// The window at a laying position: which pieces are eligible after Initialize(0) and MoveForward(z).
TEST_F(PieceCatalogue, WindowFollowsTheLayingPosition) {
    AddPiece({"always", 300, 0});
    AddPiece({"early", 300, 0, 1000, true});
    AddPiece({"later", 300, 800});
    AddPiece({"late", 300, 2000});
    struct Case {
        float z;
        std::vector<std::string> window;
    };
    const Case cases[] = {
        // "early" was created after "always" with the same zMinimum, so it precedes it.
        {0, {"early", "always"}},
        {799, {"early", "always"}},
        {800, {"early", "always", "later"}},
        {1000, {"early", "always", "later"}},  // zMaximum itself is still eligible
        {1001, {"always", "later"}},
        {2500, {"always", "later", "late"}},
    };
    TrackPieceController& c = track->trackPieces;
    // Initialize runs once and the cases go by rising z, so each one starts from the window the
    // previous one left.
    c.Initialize(0);
    for (const Case& k : cases) {
        c.MoveForward(k.z);
        EXPECT_EQ(Names(c.activeTrackPieces), k.window) << "at z " << k.z;
    }
}

TEST_F(PieceCatalogue, InitializeTakesOnlyPiecesEligibleAtThatZ) {
    AddPiece({"early", 300, 0, 100, true});
    AddPiece({"mid", 300, 500});
    TrackPieceController& c = track->trackPieces;
    c.Initialize(600);
    EXPECT_EQ(Names(c.activeTrackPieces), (std::vector<std::string>{"mid"}));
    // mid is second in the catalogue, at index 1. early comes before it but is passed over,
    // because 600 is beyond its zMaximum of 100.
    EXPECT_EQ(c.lastAddedIndex, 1);
    // A second Initialize rebuilds the window: mid goes and early comes back.
    c.Initialize(0);
    EXPECT_EQ(Names(c.activeTrackPieces), (std::vector<std::string>{"early"}));
}

TEST_F(PieceCatalogue, DrawsByWeightAndNeverAZeroWeightPiece) {
    AddPiece({"never", 300, 0, 0, false, 0});
    AddPiece({"once", 300, 0, 0, false, 1});
    AddPiece({"thrice", 300, 0, 0, false, 3});
    TrackPieceController& c = track->trackPieces;
    c.Initialize(0);
    // Each piece takes as many entries as its weight: 0 + 1 + 3 = 4, so thrice holds 3 of 4, or
    // 0.75 of the draws.
    EXPECT_EQ(c.randomSpace.size(), 4u);
    std::map<std::string, int> counts;
    for (int i = 0; i < 4000; ++i) ++counts[c.GetRandomActive()->gameObject().name];
    EXPECT_EQ(counts["never"], 0);
    // The standard deviation over 4000 draws is about 0.007, so 0.03 leaves room for chance yet
    // still catches wrong weights.
    EXPECT_NEAR(counts["thrice"] / 4000.0, 0.75, 0.03);
}

TEST_F(PieceCatalogue, FlightPiecesComeFromTheCatalogueEnd) {
    AddPiece({"normal", 300, 0});
    AddPiece({"flightA", 300, 1000000, 0, true});
    AddPiece({"flightB", 300, 1000001, -1, true});
    TrackPieceController& c = track->trackPieces;
    EXPECT_EQ(c.GetJetPakPiece(0)->gameObject().name, "flightB");
    EXPECT_EQ(c.GetJetPakPiece(1)->gameObject().name, "flightA");
    LogCapture log;
    // The catalogue order is normal, flightA, flightB, so index 2 from the end runs past the
    // flight pieces into normal.
    EXPECT_EQ(c.GetJetPakPiece(2)->gameObject().name, "normal");  // logged, laid anyway
    EXPECT_TRUE(log.Contains("Illegal TrackChunk used in jetpack mode. Index=2 Name : normal"));
}

}  // namespace
