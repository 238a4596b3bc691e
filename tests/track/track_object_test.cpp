#include "track/track_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene.h"
#include "track/track_piece.h"

namespace {
// Objects register with their piece when created; whichever of the two goes first, the other must not
// be touched afterwards (the sanitizer build checks the memory side of it).
TEST(TrackObjectTeardown, ObjectsAndTheirPieceLetGoOfEachOtherInEitherOrder) {
    auto scene = std::make_unique<Scene>("TrackObjectTeardown");
    GameObject& pieceObject = scene->CreateObject("Piece");
    TrackPiece& piece = pieceObject.AddComponent<TrackPiece>();
    GameObject& staying = scene->CreateObject("Staying", &pieceObject.transform());
    TrackObject& stayingHooks = TrackObject::On(staying);
    GameObject& leaving = scene->CreateObject("Leaving", &pieceObject.transform());
    TrackObject& leavingHooks = TrackObject::On(leaving);
    GameObject& outliving = scene->CreateObject("Outliving", &pieceObject.transform());
    TrackObject::On(outliving);
    ASSERT_EQ(piece.objects.size(), 3u);

    // An object destroyed on its own leaves the piece's list.
    scene->Destroy(leaving);
    scene->Frame();
    ASSERT_EQ(piece.objects.size(), 2u);
    EXPECT_EQ(piece.objects[0], &stayingHooks);
    EXPECT_EQ(std::count(piece.objects.begin(), piece.objects.end(), &leavingHooks), 0);

    // The piece destroyed while one of its objects has moved elsewhere and outlives it.
    outliving.transform().SetParent(nullptr);
    scene->Destroy(pieceObject);
    scene->Frame();
    EXPECT_EQ(scene->FindObject("Piece"), nullptr);
    EXPECT_EQ(scene->FindObject("Staying"), nullptr);
    ASSERT_NE(scene->FindObject("Outliving"), nullptr);
    scene.reset();
}

// A whole level torn down at exit: every piece with its objects goes, in any order the scene chooses.
TEST(TrackObjectTeardown, ASceneWithPiecesAndObjectsTearsDownCleanly) {
    auto scene = std::make_unique<Scene>("TrackObjectTeardown");
    for (int p = 0; p < 3; ++p) {
        GameObject& pieceObject = scene->CreateObject("Piece" + std::to_string(p));
        TrackPiece& piece = pieceObject.AddComponent<TrackPiece>();
        pieceObject.AddComponent<TrackObject>();  // hooks on the piece's own object
        for (int o = 0; o < 4; ++o)
            TrackObject::On(scene->CreateObject("Object" + std::to_string(o), &pieceObject.transform()));
        EXPECT_EQ(piece.objects.size(), 5u);
    }
    scene->Frame();
    scene.reset();
}
}  // namespace
