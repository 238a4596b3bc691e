#pragma once
// Lays the world ahead of the character and parks what falls behind. This first form lays an endless
// flat ground with rails and sleepers from a ring of recycled segments; the pieces of railway with
// their obstacles arrive with the track catalogue.
#include <vector>

#include "platform/scene.h"
#include "platform/scene_loader.h"

class Track : public Component, public SceneLoadable {
public:
    static Track* Instance() { return SceneSingleton<Track>::Get(); }
    void LoadFields(const SceneFields& fields) override;
    void Awake() override;

    int numberOfTracks = 3;
    float trackSpacing = 20.0f;
    float aheadDistance = 700.0f;
    float segmentLength = 400.0f;
    Transform* trackLeft = nullptr;

    void Restart();
    void LayTrackPieces(float characterZ);
    void LayTracksUpTo(float characterZ, float ahead, bool isJetpack, int turboHeadstart);
    void DeactivateTrackPieces();
    [[nodiscard]] bool IsRunningOnTutorialTrack() const { return false; }
    [[nodiscard]] float GetLastCheckPoint(float z) const { return 0.0f; }
    [[nodiscard]] static float GetTrackX(int trackIndex);
    [[nodiscard]] Vector3 GetPosition(float x, float z) const;
    // The distance along the track of a world point.
    [[nodiscard]] float DistanceOf(const Vector3& world) const;
    // Trains and moving coins drive on by themselves once the run has ended.
    static void ActivateAutoPilotOfMovingObjects() {}

private:
    std::vector<Transform*> segments_;
    float laidUpTo_ = 0.0f;
};
