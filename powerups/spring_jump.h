#pragma once
// The spring jump as a run state: the runner is thrown along a long high arc over a fixed distance, can
// change lanes in the air, collects the coin rows along the arc and lands before a pickup drawn by weight.
// A spring pickup chains several jumps; the running state starts each next one on landing.
#include <string>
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
class CoinLineManager;
class Game;
class SpringJumpCoinsManager;
class Track;

class SpringJump : public CharacterState, public SceneLoadable {
  public:
    struct MovementCurve {
        AnimationCurve curve;
        [[nodiscard]] float Evaluate(float t) const { return curve.Evaluate(t); }
    };
    struct pickupWeight {
        std::string pickupName;
        PropType type = PropType::_notset;
    };

    SpringJump();
    ~SpringJump() override;
    static SpringJump* Instance() { return SceneSingleton<SpringJump>::Get(); }
    void LoadFields(const SceneFields& fields) override;
    void Awake() override;
    void Start() override;

    Routine Begin() override;
    void HandleSwipe(SwipeDir swipeDir) override;
    [[nodiscard]] bool PauseActiveModifiers() const override { return true; }

    void EndSpring();
    void Stop();
    void ReleaseCoins();
    // Builds the draw table from weightList over the group's members (the upgrade catalogue gives the
    // weights); tests rebuild it after changing the list.
    void BuildWeightedList();

    // ---- fields (names as the game's design gives them) ----
    SpringJumpCoinsManager* coinsManager = nullptr;
    bool isActive = false;
    Vector3 cameraOffset{0.0f, 33.0f, -33.0f};
    float cameraAimOffset = 20.0f;
    float jumpHeight = 95.0f;
    float jumpDistance = 800.0f;
    float characterChangeTrackLength = 60.0f;
    PropType powerType = PropType::springJump;
    ActiveProp* Powerup = nullptr;
    MovementCurve jumpCurve, cameraCurve, cameraAimFollowCurve;
    float smoothCameraXDuration = 0.05f;
    float fadeInPosition = 0.1f;
    float hangtimePosition = 0.5f;
    float finalJumpSpeed = 0.0f;
    int rows = 5;
    int startRowPosition = 1;
    int endRowPosition = 1;
    GameObject* mysteryBoxTemplate = nullptr;  // the group's copy, once made
    std::vector<pickupWeight> weightList;
    std::vector<GameObject*> list;
    std::vector<GameObject*> weightedList;
    bool reachedHangtime = false;
    bool WillShowPickup = true;

    Character* character = nullptr;
    CharacterCamera* characterCamera = nullptr;
    CoinLineManager* coinLineManager = nullptr;
    Game* game = nullptr;
    Track* track = nullptr;

    Event<> OnStart;
    Event<> OnHangtime;
    Event<> OnStop;

    // Counted for reports and tests: jumps begun since the scene was created.
    int jumpsStarted = 0;
    // The pickup drawn for the last jump's end, or null.
    GameObject* lastDrawn = nullptr;

  private:
    Routine CleanUp(float endZ, int setIndex, unsigned setOrder);
    SceneFields::Json templateJson_;
};
