#pragma once
// One ready-made stretch of track: its length, how likely and from which distance it may be drawn, its
// tutorial checkpoints, and the activation hooks of the objects inside it. A piece exists once in the
// scene; laying moves it to the end of the chain and parking moves it out of sight.
#include <utility>
#include <vector>

#include "platform/scene.h"
#include "platform/scene_loader.h"

class TrackObject;

class TrackPiece : public Component, public SceneLoadable {
  public:
    struct TrackCheckPoint {
        int TrackNumber = 1;
        float Z = 0.0f;
    };

    ~TrackPiece() override;
    void LoadFields(const SceneFields& fields) override;
    void Awake() override;

    float zSize = 40.0f;
    int probability = 1;
    float zMinimum = 0.0f;
    bool zMaximumActive = false;
    float zMaximum = 0.0f;
    std::vector<TrackCheckPoint> CheckPoints;
    // Every TrackObject in the piece's tree, inactive ones included (each registers itself when created).
    std::vector<TrackObject*> objects;
    bool isTutorial = false;
    int TurboHeadstart = 0;
    // Nodes moved out of the way by the obstacle clearing, with the local position to restore.
    std::vector<std::pair<Transform*, Vector3>> hiddenObstacles;

    // Calls every object's deactivation hooks, in the order of objects.
    void Deactivate();
    [[nodiscard]] float GetLastCheckPoint(float characterZ) const;
    // Moves every flagged obstacle that begins before maxZ out of reach (local height -1000).
    void DeactivateObstacles(float maxZ);
    void RestoreHiddenObstacles();
    // Orders objects by their world z (the laying routine activates the nearest first).
    void SortObjectsByZ();

    void AddObject(TrackObject& object);
    void ForgetObject(TrackObject& object);

  private:
    void DeactivateObstaclesUnder(Transform& node, float maxZ);
    std::vector<std::pair<float, TrackObject*>> sortScratch_;
    bool registered_ = false;
};
