#pragma once
// track/ belongs to the run layer (with core/, character/, powerups/, presentation/): the track pieces,
// coins and obstacles read the runner and the run controller, which lay and reset them. It may include
// that layer and the layers below it (progression, profile, catalogues, text, audio, store, platform);
// never ui/ or app/.
//
// Lays the world ahead of the character piece by piece and takes pieces off the chain once they fall far
// enough behind. Laying a piece runs the randomizer pass that decides what the piece shows this time,
// switches the chosen objects on a few per frame and then fires the objects' activation hooks one per
// frame. Flight and headstarts lay fixed sequences; a first-time player starts on the tutorial piece.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/event.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"
#include "platform/session_state.h"
#include "track/track_piece_controller.h"

class TrackPiece;

class Track : public Component, public SceneLoadable {
  public:
    // Objects on this layer are switched on before all others and are never cleared away.
    static constexpr int HIGH_PRIORITY_LAYER = 16;
    // Where pieces wait while they are not laid.
    static constexpr float PARKED_HEIGHT = -1000.0f;

    Track();
    ~Track() override;
    static Track* Instance() { return SceneSingleton<Track>::Get(); }
    void LoadFields(const SceneFields& fields) override;
    void Awake() override;

    // ---- fields ----
    Transform* trackLeft = nullptr;
    Transform* trackRight = nullptr;
    int numberOfTracks = 3;
    float cleanUpDistance = 2000.0f;
    float aheadDistance = 700.0f;
    TrackPiece* jetpackLandingPiece = nullptr;
    std::array<TrackPiece*, 2> TurboHeadstartLandingPiece{};
    bool tutorial = false;
    TrackPiece* tutorialTrackPiece = nullptr;
    std::vector<TrackPiece*> activeTrackPieces;
    bool firstTrackPiece = true;
    TrackPieceController trackPieces;
    std::vector<TrackPiece*> trackPiecesForDeactivation;
    float trackPieceZ = 0.0f;
    float trackSpacing = 20.0f;

    // What the track reads of the player's profile; without a profile bound the tutorial counts as done.
    static inline SessionStatic<bool (*)()> tutorialCompletedHook = nullptr;
    static inline SessionStatic<void (*)()> completeTutorialHook = nullptr;
    // Raised when a piece whose zMaximum is exactly -1 is laid, with the piece's z: the jetpack flight
    // places its pickups there.
    static inline SessionStatic<Event<float>> OnPlaceFlypackPickups;
    // When false no piece is laid: the runner has the bare ground ring (tests of movement and contacts
    // that place their own obstacles).
    static inline SessionStatic<bool> layPieces = true;

    // ---- operations ----
    [[nodiscard]] bool IsRunningOnTutorialTrack() const { return isRunningOnTutorialTrack_; }
    void SetIsRunningOnTutorialTrack(bool value) { isRunningOnTutorialTrack_ = value; }
    void Restart();
    void LayTrackPieces(float characterZ) { LayTracksUpTo(characterZ, aheadDistance, false, 0); }
    void LayTracksUpTo(float characterZ, float trackAheadDistance, bool isJetpack, int turboHeadstart);
    float LayJetpackPieces(float characterZ, float flyLength);
    float LayTurboHeadstartPieces(float characterZ, float flyLength, int version);
    void LayTrackPiece(TrackPiece& piece);
    void LayEmptyPieces(float characterZ, float removeDistance) {
        RemovePieceObstacles(characterZ + removeDistance);
    }
    void RemovePieceObstacles(float maxZ);
    void CleanupTrackPieces(float characterZ);
    void DeactivateTrackPieces();
    [[nodiscard]] float GetLastCheckPoint(float characterZ) const;
    [[nodiscard]] Vector3 GetPosition(float x, float z) const;
    [[nodiscard]] static float GetTrackX(int trackIndex);
    [[nodiscard]] static bool IsLowPriority(const GameObject& object) {
        return object.layer != HIGH_PRIORITY_LAYER;
    }
    void Initialize(float characterZ) { trackPieces.Initialize(characterZ); }
    [[nodiscard]] bool IsLaid(const TrackPiece* piece) const;
    // Trains and moving coins close to the character drive on by themselves once the run has ended.
    static void ActivateAutoPilotOfMovingObjects();

    // The randomizer pass over a piece's tree (see the laying routine).
    Routine PerformRecursiveRandomizer(GameObject* root, bool sortSpawnUpgrades);
    // Moves a piece out of sight and switches it off, so that its colliders and renderers cost nothing
    // until it is laid again.
    static void Park(TrackPiece& piece);

    // How many pieces have been laid since the scene was created (reports and tests).
    int piecesLaid = 0;

  private:
    struct PassScratch;
    class PassLease;
    Routine LayTrackPieceRoutine(TrackPiece* piece);
    // A piece anywhere below the track, by its object's name.
    TrackPiece* FindPiece(const std::string& name) const;

    bool isRunningOnTutorialTrack_ = false;
    std::string jetpackLandingPath_, tutorialPath_;
    std::array<std::string, 2> headstartLandingPaths_;
    // Buffers for the randomizer passes in progress (several may run at once, one per piece being laid).
    std::vector<std::unique_ptr<PassScratch>> scratch_;
    std::vector<PassScratch*> freeScratch_;
};
