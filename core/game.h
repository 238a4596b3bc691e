#pragma once
// core/ is the run layer together with character/, track/, powerups/ and presentation/: the run
// controller, the run's statistics, revive and save-me state. The run controller and the runner, the
// track, the power-ups and the character's animation call each other by design (Game::Instance() from
// everywhere), so the five folders form one layer. It may include the layers below: progression, profile,
// catalogues, the text table, audio, store and platform; never ui/ or app/: the run reaches the screens
// through RunScreens (core/run_screens.h), which the screen controller implements.
//
// The run controller of the game scene: owns the chain of stepped routines that make up the scene's
// phases (top menu, intro, running, dying, save-me, game over), the active run state, the game speed
// and its curve, pause, and the hand-offs to the save-me popup and the game-over screen. Each frame it
// advances exactly one routine of its own, the current routine; which one it is, is the run's phase.
#include <cfloat>
#include <memory>
#include <string>

#include "audio/audio_clip_info.h"
#include "character/character_enums.h"
#include "core/character_state.h"
#include "core/game_stats.h"
#include "core/run_phase.h"
#include "core/swipe.h"
#include "core/variable.h"
#include "platform/event.h"
#include "platform/scene_loader.h"
#include "platform/session_state.h"
#include "progression/free_reward_manager.h"
#include "store/brume_sdk_listener.h"

class Animation;
class Camera;
class Character;
class CharacterAttachmentCollection;
class CharacterCamera;
class CharacterController;
class CharacterRendering;
class Flypack;
class Running;
class SpringJump;
class TopMenuAnimations;
class Track;

class Game : public Component, public SceneLoadable {
  public:
    struct SpeedInfo {
        float min = 110.0f;
        float max = 220.0f;
        float rampUpDuration = 200.0f;
    };
    struct SwipeInfo {
        float distanceMin = 0.1f;
        float doubleTapDuration = 0.3f;
    };

    Game();
    ~Game() override;
    static Game* Instance();

    void LoadFields(const SceneFields& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    // ---- run phases ----
    void ChangeState(CharacterState* state);
    void ChangeState(CharacterState* state, Routine thread);
    [[nodiscard]] float Speed(float t, const SpeedInfo& speedInfo) const;
    void StartNewRun(bool duel = false);
    void StartTopMenu();
    void TriggerPause(bool pauseGame);
    void Die();
    void Revive();
    Routine SkipRevive();
    void ActivateHighSpeed(const std::string& type);
    void DeactivateHighSpeed();
    void Megaheadstart();
    void StartFlypack();
    void StartSpringJump(bool willShowPickup);
    void PickupPowerJumper(bool willShowPickup);
    static void PickupFlypack();
    void ChangeCurrentSpeed(float timeOffset) { internalStartTime -= timeOffset; }
    void LayTrackChunks();
    void UpdateMeters();
    void HandleControls();
    [[nodiscard]] SwipeDir AnalyzeSwipe(const Swipe& swipe) const;
    void OnCriticalHit(Character_CriticalHitType type);
    void OnStumble(Character_StumbleType stumbleType, Character_StumbleHorizontalHit horizontalHit,
                   Character_StumbleVerticalHit verticalHit, const std::string& colliderName);
    void OnFreeReward(bool finished, int id);

    // ---- read-only properties ----
    [[nodiscard]] Character* GetCharacter() const { return character; }
    [[nodiscard]] CharacterState* GetCharacterState() const { return characterState; }
    [[nodiscard]] CharacterAttachmentCollection& Attachment() { return *attachment; }
    [[nodiscard]] Character_CriticalHitType HitType() const { return type; }
    [[nodiscard]] float ElapsedGameTime() const { return elapsedGameTime; }
    [[nodiscard]] bool isPaused() const { return _paused; }
    [[nodiscard]] float HighSpeedFOV() const { return highSpeedFOV; }
    [[nodiscard]] float SpeedFOV() const { return speedFOV; }
    [[nodiscard]] static CharacterController* Charactercontroller();
    [[nodiscard]] bool IsInFlypackMode() const;
    [[nodiscard]] bool IsInSpringJumpMode() const;
    [[nodiscard]] bool HasSuperShoes() const;
    [[nodiscard]] float NormalizedGameSpeed() const { return currentSpeed / speed.min; }
    [[nodiscard]] float GetDuration() const;
    // Which of the controller's routines is current (see RunPhase).
    [[nodiscard]] RunPhase Phase() const { return phase_; }
    // True while the running state's routine is the current routine (steady running frames).
    [[nodiscard]] bool IsRunningStateCurrent() const { return phase_ == RunPhase::Running; }

    // ---- fields (names as the game's design gives them) ----
    bool isDead = false;
    bool ingameTouchDetection = true;
    bool canRevive = false;
    float reviveWaitTime = 3.0f;
    float currentSpeed = 0.0f;
    float currentLevelSpeed = 30.0f;
    float distancePerMeter = 8.0f;
    SwipeInfo swipe;
    SpeedInfo speed;
    SpeedInfo highSpeedInfo;
    float highSpeedFOV = 10.0f;
    SpeedInfo hotrodSpeedInfo;
    float speedFOV = 5.0f;
    float trasitionTime = 1.0f;
    float backToCheckpointDelayTime = 0.7f;
    float backToCheckpointZoomTime = 1.0f;
    std::unique_ptr<CharacterAttachmentCollection> attachment;
    Character* character = nullptr;
    Track* track = nullptr;
    std::string startCharacterName;
    int startCharacterTheme = 0;
    Running* running = nullptr;
    int springLevel = 3;
    int springJumpsLeft = 0;

    Event<GameStats&> OnGameOver;
    Event<bool> OnPauseChange;
    Event<> OnStageMenuSequence;
    Event<> OnIntroRun;
    Event<> OnTopMenu;  // declared for listeners; the controller never raises it
    Variable<bool> IsInGame{false};
    Variable<bool> IsInTopMenu{false};
    AudioClipInfo DieSound{"die", 0.9f, 1.05f, 0.8f, 0.9f};
    bool awakeDone = false;
    bool isReadyForSlideinPowerups = false;
    bool wasButtonClicked = false;
    long long runStartTime = 0;  // seconds since the epoch (UTC) at which the run started
    bool _paused = false;
    Animation* characterAnimation = nullptr;
    CharacterCamera* characterCamera = nullptr;
    Transform* characterCameraTransform = nullptr;
    CharacterRendering* characterRendering = nullptr;
    CharacterState* characterState = nullptr;
    SpeedInfo currentSpeedInfo{110.0f, 220.0f, 200.0f};
    std::unique_ptr<Swipe> currentSwipe;  // storage kept; swipeActive_ says whether a swipe is tracked
    float elapsedGameTime = 0.0f;
    bool goingBackToCheckpoint = false;
    static inline SessionStatic<bool> HasLoaded = false;
    float internalStartTime = 0.0f;
    Flypack* flypack = nullptr;
    float lastTapTime = -FLT_MAX;
    static inline SessionStatic<Event<>> OnGameEnded;
    static inline SessionStatic<Event<>> OnGameStarted;
    static inline SessionStatic<Event<>> OnMenuScreenShown;
    float selectedHelmSpeedFOV = 0.0f;
    SpeedInfo selectedHelmSpeedInfo;
    float startTime = 0.0f;
    // Whole seconds of this run already reported to the survive-for missions: a crash after a revive
    // reports only the time since the last crash, not the whole run again.
    int timeDeathReported = 0;
    GameStats* stats = nullptr;
    float waitTimeBeforeScreen = 3.0f;
    TopMenuAnimations* topMenu = nullptr;
    Event<float> OnSpeedChanged;
    Event<int> OnTurboHeadstartInput;
    static inline SessionStatic<bool> IsTestChar = false;
    static inline SessionStatic<int> preCharacter = 0;
    static inline SessionStatic<int> preCharacterSkin = 0;
    static inline SessionStatic<bool> coinandkey = true;
    int touchCount = 0;
    float doubleTapDelay = 0.5f;
    Vector2 delta{0.0f};
    Character_CriticalHitType type = Character_CriticalHitType::None;
    SpringJump* springJump = nullptr;

    bool debugFreeCoinsKey = false;  // debug builds: releasing A grants the free-coin reward
    // Counted for the headless report: how many runs ended.
    int runsEnded = 0;

  private:
    Routine GameIntro();
    Routine TopMenu();
    Routine Intro();
    Routine SwitchToDieStateWhenGrounded();
    Routine DieSequence();
    Routine DelayGameOverScreen();
    Routine StumbleDeathSequence();
    Routine BackToCheckpoint();
    Routine DelayRevive(float delay);
    Routine DelayReward(FreeRewardType kind, float delay);
    void StageMenuSequence();
    void HandleKeyboardGestures();
    [[nodiscard]] Camera* MainCamera() const;

    // The one place the current routine and with it the phase change.
    void SetCurrentThread(Routine thread, RunPhase phase);
    Routine currentThread;
    [[nodiscard]] RunPhase PhaseOf(const CharacterState* state) const;
    RunPhase phase_ = RunPhase::Starting;
    bool swipeActive_ = false;
    Scheduler::Id stumbleDeath_ = 0;
    bool adSubscribed_ = false;
    static inline SessionStatic<CharacterController*> characterController_ = nullptr;
    static inline SessionStatic<uint64_t> characterControllerGeneration_ = 0;
};
