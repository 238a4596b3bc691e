#pragma once
// Jetpack flight and headstarts as a run state: the runner takes off, flies high above a track of flight
// pieces along a trail of air coins (jetpack) or climbs long-headstart levels (headstart), and drops onto
// the landing piece at the end. One stepped routine: a start step, the take-off, the main flight.
#include <array>
#include <vector>

#include "catalogues/prop_type.h"
#include "character/smooth_damp.h"
#include "core/character_state.h"
#include "platform/animation_curve.h"
#include "platform/event.h"
#include "platform/scene_fields.h"
#include "platform/scene_loader.h"

struct ActiveProp;
class Character;
class CharacterCamera;
class Game;
class InAirCoinsManager;
class Running;
class Track;

class Flypack : public CharacterState, public SceneLoadable {
  public:
    // The shortest main flight: a flight over very little laid track still flies this long and ends.
    static constexpr float kMinMainFlightSeconds = 0.25f;

    Flypack();
    ~Flypack() override;
    static Flypack* Instance() { return SceneSingleton<Flypack>::Get(); }
    void LoadFields(const SceneFields& fields) override;
    void Awake() override;
    void Start() override;

    Routine Begin() override;
    void HandleSwipe(SwipeDir swipeDir) override;
    [[nodiscard]] bool PauseActiveModifiers() const override { return true; }

    void ActivateLongHeadstart();
    void ExtraHeadstart();
    void UpdateHeadstart(PropType type, float height, int version);
    void ResetTurboHeadstart();
    void PlacePickups(float z);
    void ResetPickups();
    void SetFOV();
    void RevertFOV();
    void ReleaseCoins();

    [[nodiscard]] bool CanActivateLongHeadstart() const { return canActivateLongHeadstart; }
    [[nodiscard]] int TurboHeadstart() const { return turboHeadstart; }
    // The main flight's duration for a laid distance: never so short (or negative) that the flight's clock
    // could not reach its end.
    [[nodiscard]] static float MainFlightDuration(float laidDistance, float speed, float flyAheadDuration);

    // ---- fields (names as the game's design gives them) ----
    bool isActive = false;
    Vector3 cameraOffset{0.0f, 33.0f, -33.0f};
    float smoothCameraXDuration = 0.05f;
    float cameraAimOffset = 20.0f;
    float speedup = 2.0f;
    float flyHeight = 95.0f;
    float hitCeilingZPosition = 10.0f;
    GameObject* ceilingBrickExpolsion = nullptr;
    float coinOffset = 200.0f;
    float flyAheadDuration = 1.5f;
    float stopBeforeLandingChunkDistance = 50.0f;
    float stopBeforeLandingChunkDistance1 = 50.0f;
    float stopBeforeLandingChunkDistance2 = 50.0f;
    float characterChangeTrackLength = 60.0f;
    bool headStart = false;
    PropType powerType = PropType::flypack;
    ActiveProp* Powerup = nullptr;
    AnimationCurve flyAhead;
    InAirCoinsManager* coinsManager = nullptr;
    float megaHeadstartFOV = 10.0f;
    float trasitionTime = 1.0f;
    bool activateTurboHeadstart = false;
    bool canActivateLongHeadstart = false;
    float changeHeightSpeed = 50.0f;
    bool deactivateTurboHeadstart = false;
    float extendedFlyDuration = 0.0f;
    float flyAheadDistance = 0.0f;
    float headStartDistance = 0.0f;
    float headStartSpeed = 0.0f;
    float headStartTopSpeed = 0.0f;
    float flypackDistance = 0.0f;
    float flypackSpeed = 0.0f;
    float newflyHeight = 0.0f;
    std::vector<std::vector<GameObject*>> pickupLists;
    float startTime = 0.0f;
    int turboHeadstart = 0;
    float TurboHeadstart1FlyHeight = 105.0f;
    float TurboHeadstart2FlyHeight = 120.0f;
    std::array<GameObject*, 3> TurboHeadstartPickups{};
    // The jetpack model on the runner's back, shown while a jetpack flies.
    GameObject* jetpackModel = nullptr;

    Game* game = nullptr;
    Track* track = nullptr;
    Character* character = nullptr;
    Running* running = nullptr;
    CharacterCamera* characterCamera = nullptr;

    Event<bool> OnStart;
    Event<> OnFlyAheadStart;
    Event<float> OnFlyAheadUpdate;
    Event<> OnActivateTurboHeadstart;
    Event<> OnHidTurboHeadstartButtons;
    Event<> OnDeactivateTurboHeadstart;
    Event<> OnStop;

    // Counted for reports and tests: flights begun and landed since the scene was created.
    int flightsStarted = 0;
    int flightsLanded = 0;

  private:
    void PlaceCameraInFlight(const Vector3& characterPosition);
    void Land();
    SceneFields::Json pickupTemplate_;
    std::string ceilingPath_;
    SmoothDampFloat smoothCameraX_;
    Scheduler::Id fovTween_ = 0;
};
