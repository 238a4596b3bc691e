#pragma once
// The guard who chases the character: keeps a distance behind it along the track, follows its lane,
// mimics its jumps, rolls and lane changes after the delay it needs to reach the spot, closes in on a
// stumble and drops back when the stumble is over, and stages the catch at the end of a run.
#include <memory>
#include <string>
#include <vector>

#include "character/character_enums.h"
#include "character/smooth_damp.h"
#include "platform/audio.h"
#include "platform/event.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"

class Animation;
class Character;
class Game;
class MeshRenderer;

class FollowingGuard : public Component, public SceneLoadable {
  public:
    struct CatchAnimationSet {
        std::string avatar, guard, dog;
        float catchAvatarAnimationPlayOffset = 10.0f;  // frames at 25 per second
        float waitTimeBeforeScreen = 1.5f;
    };
    struct DefaultAnimations {
        std::vector<std::string> introGuard, runGuard, jumpGuard, dodgeLeftGuard, dodgeRigthGuard, rollGuard,
            catchupGuard;
    };

    static FollowingGuard* Instance() { return SceneSingleton<FollowingGuard>::Get(); }
    void LoadFields(const SceneFields& fields) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

    void Initialize();
    void Restart(bool closeToCharacter);
    void CatchUp() { CatchUp(catchUpDuration); }
    void CatchUp(float duration);
    void ResetCatchUp() { ResetCatchUp(resetCatchUpDuration); }
    void ResetCatchUp(float duration);
    void ShowEnemies(bool vis);
    void Jump(float delay);
    void PlayIntro();
    void CatchPlayer(float pos);
    void HitByTrainSequence();
    void FallIntoWater();
    void MuteProximityLoop() { proximityLoopPlaying = false; }
    void ResetModelRootPosition();
    // Far behind and hidden: the menu is the runner's alone.
    void LeaveStage();
    // How far behind the runner the guard is drawn: its chase distance, or further back where standing
    // there would hide the runner from the camera.
    [[nodiscard]] float DrawnDistance() const;
    // The figures' highest point above the guard's position: their resting height, or the current pose's
    // when a clip raises a hand or a cap above it.
    [[nodiscard]] float figureTop() const { return figureTop_; }
    void HandleOnPauseChange(bool pause);
    // The character's stumble decays run here; the guard's own routines stopping leaves them running.
    void StartStumbleDecay(Routine decay) { stumbleDecays_.Start(std::move(decay)); }
    void ClearStumbleDecays() { stumbleDecays_.StopAll(); }

    DefaultAnimations defaultAnimations;
    float distanceToCharacterMin = 10.0f;
    float distanceToCharacterMax = 50.0f;
    float catchUpDuration = 0.7f;
    float resetCatchUpDuration = 1.5f;
    float lastGroundedSmoothTime = 0.3f;
    float xSmoothTime = 0.1f;
    float gravity = 200.0f;
    bool isShowing = true;
    Animation* guardAnimation = nullptr;
    std::vector<CatchAnimationSet> caughtLeft;
    int debugCatchAnimationToPlay = -1;
    std::vector<Transform*> enemies;
    Event<const std::string&, float, float> OnCatchPlayer;
    float guardProximityLoopVolume = 0.9f;

    bool caught = false;
    Character* character = nullptr;
    Game* game = nullptr;
    bool closeToCharacter = true;
    float distanceToCharacter = 10.0f;
    std::vector<Vector3> enemiesStartPos;
    std::vector<MeshRenderer*> enemyRenderers;
    bool isPaused = true;
    float lastGroundedSmooth = 0.0f;
    float lastGroundedVelocity = 0.0f;
    float verticalSpeed = 0.0f;
    SmoothDampFloat x{0.0f, 0.1f};
    float y = 0.0f;
    // The proximity loop: the guard's hurried steps, faded in as it closes in and out as it falls back.
    // The source follows these two each frame.
    float proximityLoopVolume = 0.0f;
    bool proximityLoopPlaying = false;
    std::string proximityLoopClip = "guard_loop";
    [[nodiscard]] AudioSource* proximitySource() { return proximitySource_.get(); }

  private:
    void PlayRandom(const std::vector<std::string>& clips, bool crossFade, float fade);
    void QueueRandom(const std::vector<std::string>& clips, float fade);
    const std::string* PickRandom(const std::vector<std::string>& clips, const char* listName);
    Routine FallBack(float duration);
    Routine DelayedJump(float delay);
    Routine DelayedRollFall(float delay);
    Routine MoveFiguresOntoCharacter(float time);
    Routine HitByTrainRoutine();
    Routine FallIntoWaterRoutine();
    void OnRoll();
    void OnChangeTrack(Character_OnChangeTrackDirection direction);
    void SubscribeCharacter();
    void UnsubscribeCharacter();

    // The figures' highest point above, and furthest point ahead of, the guard's position (x, y).
    [[nodiscard]] Vector2 MeasureFigure() const;
    // Room kept between the sight line to the runner's feet and the guard's head, and how far behind the
    // camera the guard waits when the camera is too low to look over it.
    static constexpr float kSightMargin = 1.5f;
    static constexpr float kOffStageDistance = 5.0f;

    Scheduler stumbleDecays_;
    float figureTop_ = 0.0f;
    float restFigureTop_ = 0.0f;
    float figureReach_ = 0.0f, restFigureReach_ = 0.0f;
    bool initialized_ = false;
    bool warnedEmpty_ = false;
    int jumpToken_ = 0, rollGuardToken_ = 0, rollToken_ = 0, changeTrackToken_ = 0;
    void SyncProximityLoop();
    std::unique_ptr<AudioSource> proximitySource_;
    bool proximitySounding_ = false;
};
