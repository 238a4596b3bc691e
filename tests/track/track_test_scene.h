#pragma once
// A bare scene with a Track and hand-made pieces, stepped frame by frame, for the track's tests.
#include <gtest/gtest.h>

#include <string>

#include "platform/random.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "track/track.h"
#include "track/track_piece.h"

namespace track_test {

struct PieceSpec {
    const char* name;
    float zSize = 300.0f;
    float zMinimum = 0.0f;
    float zMaximum = 0.0f;  // used when zMaximumActive
    bool zMaximumActive = false;
    int probability = 1;
    int turbo = 0;
};

class TrackScene : public ::testing::Test {
  protected:
    void SetUp() override {
        Time::Reset();
        Random::Seed(7);
        scene.BeginBatch();
        GameObject& t = scene.CreateObject("Track");
        track = &t.AddComponent<Track>();
        scene.CreateObject("TrackLeft", &t.transform()).transform().localPosition = Vector3(-20, 0, 0);
        scene.CreateObject("TrackRight", &t.transform()).transform().localPosition = Vector3(20, 0, 0);
        scene.EndBatch();
    }

    // Pieces are built in a batch so that their fields are set before they register.
    TrackPiece& AddPiece(const PieceSpec& spec) {
        scene.BeginBatch();
        GameObject& o = scene.CreateObject(spec.name, &track->transform());
        auto& p = o.AddComponent<TrackPiece>();
        p.zSize = spec.zSize;
        p.zMinimum = spec.zMinimum;
        p.zMaximum = spec.zMaximum;
        p.zMaximumActive = spec.zMaximumActive;
        p.probability = spec.probability;
        p.TurboHeadstart = spec.turbo;
        scene.EndBatch();
        return p;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Time::Advance(1.0f / 60.0f);
            scene.Frame();
        }
    }

    Scene scene{"TrackTest"};
    Track* track = nullptr;
};

}  // namespace track_test
