// Component fields of shapes and sizes no shipped scene uses, read as the loader reads them: each is
// logged or ignored, and the load goes on with the component's defaults.
#include <gtest/gtest.h>

#include <string>

#include "app/game_app.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"
#include "track/track_piece.h"

namespace {
GameObject* Build(Scene& scene, const std::string& component) {
    RegisterGameComponents();
    // The batch stays open: no component wakes, only the fields are read.
    scene.BeginBatch();
    const auto description =
        SceneFields::Json::parse(R"({"name": "Hostile", "components": [)" + component + "]}");
    return SceneLoader::Instantiate(scene, description, nullptr, "hostile");
}

TEST(HostileFields, AFieldShapedUnlikeItsReaderExpectsStopsThatComponentOnly) {
    for (const char* component : {
             R"({"type": "Track", "TurboHeadstartLandingPiece": {"first": "a", "second": "b"}})",
             R"({"type": "Track", "TurboHeadstartLandingPiece": "piece"})",
             R"({"type": "Track", "TurboHeadstartLandingPiece": [["a"], 5]})",
         }) {
        SCOPED_TRACE(component);
        Scene scene("Hostile");
        EXPECT_NE(Build(scene, component), nullptr);
    }
}

TEST(HostileFields, ACheckpointNumberNoIntOrFloatHoldsKeepsItsDefault) {
    Scene scene("Hostile");
    GameObject* o = Build(scene, R"({"type": "TrackPiece", "CheckPoints": [
        {"TrackNumber": 1e300, "Z": 1e300}, {"TrackNumber": 3000000000, "Z": -1e39}, {"TrackNumber": 2, "Z": 5}]})");
    ASSERT_NE(o, nullptr);
    const TrackPiece* piece = o->GetComponent<TrackPiece>();
    ASSERT_NE(piece, nullptr);
    ASSERT_EQ(piece->CheckPoints.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(piece->CheckPoints[i].TrackNumber, 1);
        EXPECT_EQ(piece->CheckPoints[i].Z, 0.0f);
    }
    EXPECT_EQ(piece->CheckPoints[2].TrackNumber, 2);
    EXPECT_EQ(piece->CheckPoints[2].Z, 5.0f);
}
}  // namespace
