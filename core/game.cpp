/*
 * Runs a play session from the menu through the run to death, revival or game over. One routine,
 * currentThread, drives the current phase: Update steps it, and SetCurrentThread swaps it, often
 * from inside the routine being replaced. characterState is set while a run state drives the
 * character and null otherwise; crashes and attachment updates depend on it, so it has to change
 * along with the routine. Tweens, delays and the stumble death run beside it as coroutines, which
 * Die and Revive stop. Speed comes from the time since internalStartTime and from
 * currentSpeedInfo, which the helmet abilities blend.
 */
#include "core/game.h"

#include <chrono>
#include <cstdio>

#include "audio/sound_manager.h"
#include "character/character.h"
#include "character/character_camera.h"
#include "character/running.h"
#include "core/my_tween.h"
#include "core/run_screens.h"
#include "core/save_me_manager.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/character_controller.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/time.h"
#include "powerups/character_attachment_collection.h"
#include "powerups/coin_magnet.h"
#include "powerups/flypack.h"
#include "powerups/helmet.h"
#include "powerups/spawn_upgrade_manager.h"
#include "powerups/spring_jump.h"
#include "powerups/super_shoes.h"
#include "presentation/character_model.h"
#include "presentation/character_rendering.h"
#include "presentation/pickup_particles.h"
#include "presentation/top_menu_animations.h"
#include "profile/player_info.h"
#include "progression/tasks_manager.h"
#include "store/reward_ids.h"
#include "track/track.h"

namespace {
void ReadSpeedInfo(const SceneFields& f, const char* key, Game::SpeedInfo& info) {
    // A scene without the key keeps the profile's present values.
    if (!f.Has(key)) return;
    const SceneFields s = f.Child(key);
    s.Read("min", info.min);
    s.Read("max", info.max);
    s.Read("rampUpDuration", info.rampUpDuration);
}
}  // namespace

Game::Game()
    : attachment(std::make_unique<CharacterAttachmentCollection>()),
      currentSwipe(std::make_unique<Swipe>()) {}
Game::~Game() {
    // The advert handler captures this object, so it must be gone before the object is.
    BrumeSdkListener::OnAdEvent.Unsubscribe(static_cast<const void*>(this));
    // Cleared only if it still points here; a newer Game may have registered itself in the
    // meantime.
    if (SceneSingleton<Game>::Get() == this) SceneSingleton<Game>::Set(nullptr);
}

Game* Game::Instance() {
    return SceneSingleton<Game>::Get();
}

void Game::LoadFields(const SceneFields& f) {
    f.Read("reviveWaitTime", reviveWaitTime);
    f.Read("distancePerMeter", distancePerMeter);
    if (f.Has("swipe")) {
        const SceneFields s = f.Child("swipe");
        s.Read("distanceMin", swipe.distanceMin);
        s.Read("doubleTapDuration", swipe.doubleTapDuration);
    }
    ReadSpeedInfo(f, "speed", speed);
    ReadSpeedInfo(f, "highSpeedInfo", highSpeedInfo);
    ReadSpeedInfo(f, "hotrodSpeedInfo", hotrodSpeedInfo);
    f.Read("highSpeedFOV", highSpeedFOV);
    f.Read("speedFOV", speedFOV);
    f.Read("trasitionTime", trasitionTime);
    f.Read("backToCheckpointDelayTime", backToCheckpointDelayTime);
    f.Read("backToCheckpointZoomTime", backToCheckpointZoomTime);
    f.Read("springLevel", springLevel);
    DieSound.Read(f, "DieSound");
    f.Read("isReadyForSlideinPowerups", isReadyForSlideinPowerups);
    f.Read("waitTimeBeforeScreen", waitTimeBeforeScreen);
}

// Missing scene objects are logged at the end and do not stop the setup, which is why later code
// keeps checking these pointers for null.
void Game::Awake() {
    SceneSingleton<Game>::Set(this);
    scheduler().Reserve(16);  // stumble deaths, tweens and hand-offs can overlap around a crash
    HasLoaded = true;
    character = Character::Instance();
    if (character) character->Initialize();
    characterRendering = CharacterRendering::Instance();
    if (characterRendering) characterAnimation = characterRendering->characterAnimation();
    track = Track::Instance();
    if (track) {
        topMenu = track->gameObject().GetComponentInChildren<TopMenuAnimations>(true);
        if (topMenu) topMenu->SetEnabled(false);
    }
    characterCamera = CharacterCamera::Instance();
    if (characterCamera) characterCameraTransform = &characterCamera->transform();
    running = Running::Instance();
    flypack = Flypack::Instance();
    springJump = SpringJump::Instance();
    if (character) {
        character->OnStumble.Subscribe([this](Character_StumbleType t, Character_StumbleHorizontalHit h,
                                              Character_StumbleVerticalHit v,
                                              const std::string& name) { OnStumble(t, h, v, name); });
        character->OnCriticalHit.Subscribe([this](Character_CriticalHitType t) { OnCriticalHit(t); });
    }
    currentLevelSpeed = Speed(0.0f, currentSpeedInfo);
    stats = &GameStats::Instance();
    awakeDone = true;
    if (!character) Log::Error("Game: the scene has no Character");
    if (!track) Log::Error("Game: the scene has no Track");
    if (!running) Log::Error("Game: the scene has no Running state");
}

void Game::OnEnable() {
    // The first argument is the key by which OnDisable and the destructor remove the handler.
    BrumeSdkListener::OnAdEvent.SubscribeOnce(this,
                                              [this](BrumeSdk::AdEventType t, int id, const std::string&) {
                                                  if (t == BrumeSdk::AdEventType::RewardAdShowFinished)
                                                      OnFreeReward(true, id);
                                              });
}

void Game::OnDisable() {
    BrumeSdkListener::OnAdEvent.Unsubscribe(static_cast<const void*>(this));
}

void Game::Start() {
    if (track) track->Restart();
    SetCurrentThread(GameIntro(), RunPhase::Starting);
    // Stepped at once, so the intro has shown the menu and put TopMenu in its place before the
    // first Update. TopMenu itself first runs on the next step.
    currentThread.Step();
}

void Game::SetCurrentThread(Routine thread, RunPhase phase) {
    // Assigning while the current routine runs detaches it safely (it is freed after its step).
    currentThread = std::move(thread);
    // The routine has been swapped by now; staying in the same phase merely skips the log line.
    // characterState is left to the caller.
    if (phase == phase_) return;
    // Formatted on the stack: a phase change inside a frame of play allocates nothing.
    char line[64];
    // The names are printed by length, so they need no terminating zero, and a line too long for
    // the buffer is cut off.
    std::snprintf(line, sizeof line, "Run phase: %.*s -> %.*s", static_cast<int>(RunPhaseName(phase_).size()),
                  RunPhaseName(phase_).data(), static_cast<int>(RunPhaseName(phase).size()),
                  RunPhaseName(phase).data());
    phase_ = phase;
    Log::Info(line);
}

RunPhase Game::PhaseOf(const CharacterState* state) const {
    // The null test matters: in a scene without a Flypack the pointer is null, and a null state
    // would match it.
    if (state && state == static_cast<const CharacterState*>(flypack)) return RunPhase::Flying;
    if (state && state == static_cast<const CharacterState*>(springJump)) return RunPhase::SpringJumping;
    // The running state, or a stand-in for it: the character on the ground.
    return RunPhase::Running;
}

void Game::Update() {
#ifdef SIDETRACK_DEBUG_CHEATS
    // Debug builds only: F-less cheat on the A key, off unless asked for, since A also steers.
    if (debugFreeCoinsKey && Input::GetKeyUp(Key::A))
        StartCoroutine(DelayReward(FreeRewardType::viewcoins, 0.8f));
#endif
    const float dt = Time::deltaTime();
    if (IsInGame.Value()) elapsedGameTime += dt;
    const bool onTutorial = track && track->IsRunningOnTutorialTrack();
    if (!SaveMeManager::IS_PURCHASE_RUNNING_INGAME && !onTutorial) {
        currentLevelSpeed = Speed(Time::time() - internalStartTime, currentSpeedInfo);
    } else {
        // Moving both start times along with the clock freezes the ramp during a purchase or the
        // tutorial: 30 seconds in stays 30 seconds in, and the run's duration does not grow
        // either.
        startTime += dt;
        internalStartTime += dt;
    }
    currentThread.Step();
    // Tested after the step, because the routine may just have cleared the state. Attachments
    // therefore stand still in the menu and while dying, where TopMenu and Intro update them by
    // hand.
    if (characterState) attachment->Update();
    GameStats::Instance().UpdatePowerupTimes(dt);
}

// ---- run phases ----

void Game::ChangeState(CharacterState* state) {
    // A null state clears characterState but leaves the present routine running; BackToCheckpoint
    // uses this.
    characterState = state;
    if (state) SetCurrentThread(state->Begin(), PhaseOf(state));
}

void Game::ChangeState(CharacterState* state, Routine thread) {
    SIDETRACK_CHECK(state && "a routine of its own is given with the run state it drives");
    characterState = state;
    SetCurrentThread(std::move(thread), PhaseOf(state));
}

float Game::Speed(float t, const SpeedInfo& info) const {
    // The ramp length is taken from speed whichever profile is passed, so profiles differ here
    // only in min and max. With a ramp of 50 seconds from 100 to 200, 25 seconds in gives 150.
    const float d = speed.rampUpDuration;
    if (d <= 0.0f) return info.max;  // a ramp of no length is at its end from the start
    if (t < d) return info.min + (info.max - info.min) * t / d;
    return info.max;
}

Routine Game::GameIntro() {
    if (RunScreens* screens = RunScreens::Find()) screens->ShowMainMenuAtIntro();
    // Replaces this very routine, which is freed after its step, so nothing after the co_yield
    // would be reached.
    SetCurrentThread(TopMenu(), RunPhase::TopMenu);
    characterState = nullptr;
    co_yield nullptr;
}

void Game::StartTopMenu() {
    SetCurrentThread(TopMenu(), RunPhase::TopMenu);
    characterState = nullptr;
}

// Does its whole job in a single step; the menu then stays up until StartNewRun installs Intro.
Routine Game::TopMenu() {
    IsInGame = false;
    IsInTopMenu = true;
    SoundManager::StopRunLoops();
    SoundManager::SetLoopState(SoundManager::LoopType::ingame);
    SoundManager::BackgroundSoundChange(true);
    if (track) track->DeactivateTrackPieces();
    attachment->StopAllSilent();
    // Update skips attachments without a run state, so the stops just requested are carried
    // through here.
    attachment->Update();
    GameStats::Instance().ClearPowerups();
    if (flypack) flypack->ReleaseCoins();
    if (springJump) springJump->ReleaseCoins();
    StageMenuSequence();
    if (characterCameraTransform && characterCameraTransform->parent())
        if (auto* rig = characterCameraTransform->parent()->gameObject.GetComponent<Animation>())
            rig->CrossFade("menuIdle", 0.1f);
    OnMenuScreenShown();
    co_yield nullptr;
}

void Game::StageMenuSequence() {
    if (!character) return;  // Awake has logged a scene without a Character
    character->StopAllCoroutines();
    if (character->characterModel && character->characterModel->blobShadow)
        character->characterModel->blobShadow->SetEnabled(true);
    character->SetPosition(Vector3(0.0f, 0.68f, 0.0f));
    if (characterRendering) characterAnimation = characterRendering->characterAnimation();
    if (topMenu) topMenu->StartPlayIdleRummagesAnimation();
    if (characterCamera) {
        // The follow is switched off first, so that it does not move the camera away from the menu
        // pose set below.
        characterCamera->SetEnabled(false);
        // Dividing by the aspect widens the view on narrow framings: an aspect of 0.5 turns 43
        // into 86.
        if (Camera* cam = characterCamera->camera()) cam->fieldOfView = 43.0f / cam->framingAspect();
        if (running)
            characterCameraTransform->localPosition =
                character->transform().position() + running->cameraOffset;
        characterCameraTransform->localRotation = EulerDegrees(21.5f, 0.0f, 0.0f);
        // The follow keeps applying its position; put it where the menu camera stands.
        characterCamera->position = characterCameraTransform->localPosition;
        characterCamera->target =
            characterCamera->position + characterCameraTransform->localRotation * Vec3::forward;
    }
    OnStageMenuSequence();
    if (attachment->IsActive(attachment->superShoes())) {
        attachment->superShoes().StopUse();
        // The higher jump is a flag on the character, so it has to be taken back together with the
        // shoes.
        character->SetIsJumpingHigher(false);
    }
    attachment->helmet().ResetAvailability();
    attachment->coinMagnet().Bind();
    if (flypack) flypack->ResetTurboHeadstart();
    GameStats::Instance().ClearPowerups();
    GameStats::Instance().pausePowerups = false;
}

void Game::StartNewRun(bool) {
    // Wall-clock seconds, unlike startTime, which is game time and gets shifted during the
    // tutorial.
    runStartTime =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    startCharacterName = "runner";  // the character catalogue names it once the profile arrives
    startCharacterTheme = PlayerInfo::Instance().currentThemeIndex;
    SaveMeManager::IS_PURCHASE_RUNNING_INGAME = false;
    type = Character_CriticalHitType::None;  // the run's own last crash, not the previous run's
    IsInTopMenu = false;
    IsInGame = true;
    SoundManager::SetLoopState(SoundManager::LoopType::start);
    SoundManager::BackgroundSoundChange(false);
    SetCurrentThread(Intro(), RunPhase::Intro);
    // With no state set, OnCriticalHit ignores contacts until Intro hands over to the running
    // state.
    characterState = nullptr;
    OnGameStarted();
    GameStats::Instance().SetCharacterDayEventActivated(false);
}

Routine Game::Intro() {
    // Reset here and again just before running starts, so that nothing counted during the intro
    // ends up in the run.
    stats->Reset();
    attachment->StopAll();
    attachment->Update();
    SoundManager::SetLoopState(SoundManager::LoopType::ingame);
    SoundManager::BackgroundSoundChange(false);
    isDead = false;
    ingameTouchDetection = true;
    if (character && character->CharacterPickupParticleSystem &&
        character->CharacterPickupParticleSystem->coinEfx)
        character->CharacterPickupParticleSystem->coinEfx->localPosition = PickupParticles::coinEfxOffset;
    currentLevelSpeed = Speed(0.0f, currentSpeedInfo);
    // Two clocks start together: startTime measures the run's duration, internalStartTime feeds
    // the speed ramp. Both start before the intro animation, so outside the tutorial the ramp is
    // already an intro's length along when the runner sets off.
    startTime = Time::time();
    timeDeathReported = 0;
    internalStartTime = Time::time();
    if (character) character->Restart();
    SpawnUpgradeManager::Instance().Restart();
    if (track) {
        track->Restart();
        // Lays the first pieces now, since the running routine does not extend the track until the
        // intro is over.
        track->LayTrackPieces(0.0f);
    }
    if (characterCameraTransform && characterCameraTransform->parent())
        if (auto* rig = characterCameraTransform->parent()->gameObject.GetComponent<Animation>()) {
            if (AnimationState* pan = rig->GetState("startPan")) pan->speed = 1.2f;
            rig->CrossFade("startPan", 0.2f);
        }
    if (topMenu) topMenu->StopPlayIdleRummagesAnimation();
    RenderSettings::skyStrength = 1.0f;
    OnIntroRun();

    // Used when the animation has no introRun clip, so the intro still ends.
    float introLength = 1.0f;
    if (characterAnimation)
        if (const AnimationState* clip = characterAnimation->GetState("introRun")) introLength = clip->length;
    // The callback is empty because the tween serves purely as a timer, stepped by hand in the
    // loop below.
    Routine timer = myTween::To(introLength, [](float) {});
    const float time0 = Time::time();
    Camera* cam = characterCamera ? characterCamera->camera() : nullptr;
    const float fovStart = cam ? cam->fieldOfView : 60.0f;
    const float fovEnd = (running ? running->cameraFOV : 60.0f) / (cam ? cam->framingAspect() : 1.0f);
    for (;;) {
        if (timer.Step()) {
            if (cam)
                cam->fieldOfView =
                    Mathf::Lerp(fovStart, fovEnd, Mathf::Clamp01((Time::time() - time0) * 0.75f));
            co_yield nullptr;
            continue;
        }
        // The blend above needs 1.33 seconds to finish, so an intro of one second stops at three
        // quarters of the way; this closes the gap.
        if (cam) cam->fieldOfView = fovEnd;
        stats->Reset();
        // The start-of-run buttons are due as the runner sets off; the in-run display takes the flag
        // (and clears it) when it shows them.
        isReadyForSlideinPowerups = true;
        // Swaps out this routine while it is still in its step, so the lines down to co_yield run
        // once more and no further. The screens are told after the swap and find the running state
        // in place.
        ChangeState(running);
        if (RunScreens* screens = RunScreens::Find()) screens->RunStarted();
        co_yield nullptr;
        co_return;
    }
}

void Game::OnCriticalHit(Character_CriticalHitType hitType) {
    if (!characterState) return;  // no run under way (dying, in the menu): nothing to crash
    // Stored before the state handles the hit, because the falling routine that Die may start
    // reads it to tell water from other crashes.
    type = hitType;
    SoundManager::PlayAudioClip(DieSound);
    // The argument asks for a camera shake, which falling into water goes without.
    characterState->HandleCriticalHit(hitType != Character_CriticalHitType::FallIntoWater);
}

void Game::Die() {
    // The helmet is tested before everything else: it absorbs the crash, also on the tutorial
    // track, and the run goes on without it.
    if (attachment->IsActive(attachment->helmet())) {
        attachment->helmet().stop = CharacterAttachment::StopFlag::Stop;
        if (character && character->IsStumbling()) character->StopStumble();
        GameStats::Instance().RemoveHoverHelmPowerup();
        return;
    }
    if (track && track->IsRunningOnTutorialTrack()) {
        // The flag stops further crashes on the way back from starting a second return.
        if (!goingBackToCheckpoint) StartCoroutine(BackToCheckpoint());
        return;
    }
    // A run dies once: a second fatal call (a kill switch that fires every frame, a contact in the same
    // frame) must not restart the falling and dying routines, or the save-me offer is never reached.
    if (isDead) return;
    canRevive = true;
    GameStats::Instance().pausePowerups = true;
    isDead = true;
    Track::ActivateAutoPilotOfMovingObjects();
    // Filled in before OnGameOver passes the stats on to its listeners.
    stats->duration = Time::time() - startTime;
    OnGameOver(*stats);
    OnGameEnded();
    ++runsEnded;
    // Ends speed blends, delayed rewards and a pending stumble death, so none of them acts on a
    // finished run. Die can itself be reached from StumbleDeathSequence, one of the coroutines
    // stopped here.
    StopAllCoroutines();
    SetCurrentThread(SwitchToDieStateWhenGrounded(), RunPhase::Falling);
    characterState = nullptr;
}

// Lets the body come down before the save-me offer. With no controller or no character there is
// nothing to wait for and it moves on at once.
Routine Game::SwitchToDieStateWhenGrounded() {
    if (type == Character_CriticalHitType::FallIntoWater) {
        // Water gets a fixed wait, as there may be no ground below to land on.
        co_await WaitForSeconds{0.5f};
    } else {
        for (;;) {
            CharacterController* cc = Charactercontroller();
            if (cc && !cc->isGrounded() && character) {
                character->MoveWithGravity();
                co_yield nullptr;
                continue;
            }
            break;
        }
    }
    SetCurrentThread(DieSequence(), RunPhase::SaveMe);
    characterState = nullptr;
}

Routine Game::DieSequence() {
    // Both limits count from now. During the first half second a release is not looked at, so a
    // swipe still under way at the crash cannot skip the wait.
    const float waitEnd = Time::time() + waitTimeBeforeScreen;
    const float skipEnd = Time::time() + 0.5f;
    while (Time::time() < skipEnd) co_yield nullptr;
    const int survived = static_cast<int>(std::floor(Time::time() - startTime));
    // Reports only the seconds added since the last death of this run: dying at 40 reports 40, and
    // dying again at 65 after a revive reports 25.
    TasksManager::Instance().PlayerDidThis(TaskTarget::TimeDeath, survived - timeDeathReported, -1);
    timeDeathReported = survived;
    if (RunScreens* screens = RunScreens::Find()) screens->OfferSaveMe();
    for (;;) {
        if (Time::time() >= waitEnd) break;
        // A released mouse button or a lifted first finger ends the wait early; otherwise it lasts
        // until waitEnd.
        bool released = Input::GetMouseButtonUp(0);
        if (Input::touchCount() > 0) {
            const TouchPhase p = Input::GetTouch(0).phase;
            released = released || p == TouchPhase::Ended || p == TouchPhase::Canceled;
        }
        if (released) break;
        co_yield nullptr;
    }
    // The routine ends here without choosing a next phase; Revive or SkipRevive does that.
    ingameTouchDetection = false;
}

Routine Game::DelayGameOverScreen() {
    // Puts the game-over screen a frame after SkipRevive has installed the menu routine.
    co_yield nullptr;
    if (RunScreens* screens = RunScreens::Find()) screens->ShowGameOver();
}

void Game::OnStumble(Character_StumbleType, Character_StumbleHorizontalHit, Character_StumbleVerticalHit,
                     const std::string&) {
    // One stumble death at a time: further stumbles while it plays change nothing.
    if (character && character->IsStumbling() && characterState && !scheduler().IsRunning(stumbleDeath_))
        stumbleDeath_ = StartCoroutine(StumbleDeathSequence());
}

Routine Game::StumbleDeathSequence() {
    currentSpeed = speed.min;
    co_await WaitForSeconds{0.2f};
    // Asked again after the wait, since within 0.2 seconds the character may have taken off or the
    // run may have ended. In that case the stumble has no consequence.
    if (!IsInFlypackMode() && !IsInSpringJumpMode() && IsInGame.Value()) {
        if (characterAnimation) characterAnimation->CrossFade("stumble", 0.2f);
        if (characterState) characterState->HandleCriticalHit(true);
    }
}

// Takes back what Die set and returns to running. startTime and timeDeathReported are kept, so
// duration and reported seconds continue from the same run.
void Game::Revive() {
    if (character && character->IsStumbling()) character->StopStumble();
    GameStats::Instance().pausePowerups = false;
    IsInGame = true;
    // Has to come before new work is started, as it would stop that too.
    StopAllCoroutines();
    ChangeState(running);
    isDead = false;
    canRevive = false;
    type = Character_CriticalHitType::None;  // the crash that was saved is behind us
}

Routine Game::SkipRevive() {
    ingameTouchDetection = false;
    canRevive = false;
    co_await WaitForSeconds{0.1f};
    // The menu routine runs under the GameOver phase, so the menu is staged behind the game-over
    // screen.
    SetCurrentThread(TopMenu(), RunPhase::GameOver);
    characterState = nullptr;
    StartCoroutine(DelayGameOverScreen());
}

Routine Game::BackToCheckpoint() {
    goingBackToCheckpoint = true;
    // Without a state further hits are ignored during the return, while the current routine keeps
    // being stepped.
    ChangeState(nullptr);
    co_await WaitForSeconds{backToCheckpointDelayTime};
    // The run may have been left during the delay; the flag must still be cleared, or a later
    // tutorial crash would not start a return.
    if (!IsInGame.Value()) {
        goingBackToCheckpoint = false;
        co_return;
    }
    if (character) character->SetBackToCheckPoint(backToCheckpointZoomTime);
    co_await WaitForSeconds{backToCheckpointZoomTime};
    // Held until the zoom is over, so that crashes during it do not start another return.
    goingBackToCheckpoint = false;
}

void Game::TriggerPause(bool pauseGame) {
    _paused = pauseGame;
    ingameTouchDetection = !pauseGame;
    // A time scale of zero makes frames of no time, so sums built on deltaTime, such as distance
    // and held-still time, gain nothing while paused.
    Time::SetTimeScale(pauseGame ? 0.0f : 1.0f);
    AudioListener::SetPaused(pauseGame);
    OnPauseChange(_paused);
}

// ---- speed profiles of the helmet abilities ----

void Game::ActivateHighSpeed(const std::string& abilityType) {
    // An ability type matching neither name keeps the profile selected before.
    if (abilityType == "highSpeedhelm") {
        selectedHelmSpeedInfo = highSpeedInfo;
        selectedHelmSpeedFOV = highSpeedFOV;
    } else if (abilityType == "speedhelm") {
        selectedHelmSpeedInfo = hotrodSpeedInfo;
        selectedHelmSpeedFOV = speedFOV;
    }
    Camera* cam = characterCamera ? characterCamera->camera() : nullptr;
    const float fovStart = cam ? cam->fieldOfView : 60.0f;
    const float fovEnd =
        ((running ? running->cameraFOV : 60.0f) + selectedHelmSpeedFOV) / (cam ? cam->framingAspect() : 1.0f);
    // Blends from the normal profile to the selected one, and Update derives the level speed from
    // the result: a minimum of 100 going to 160 stands at 130 half way. The field of view starts
    // from its present value instead, so it does not jump.
    StartCoroutine(myTween::To(trasitionTime, [this, cam, fovStart, fovEnd](float t) {
        currentSpeedInfo.min = Mathf::Lerp(speed.min, selectedHelmSpeedInfo.min, t);
        currentSpeedInfo.max = Mathf::Lerp(speed.max, selectedHelmSpeedInfo.max, t);
        OnSpeedChanged(Speed(Time::time() - internalStartTime, currentSpeedInfo));
        if (cam) cam->fieldOfView = Mathf::Lerp(fovStart, fovEnd, t);
    }));
}

void Game::DeactivateHighSpeed() {
    Camera* cam = characterCamera ? characterCamera->camera() : nullptr;
    const float fovStart = cam ? cam->fieldOfView : 60.0f;
    const float fovEnd = (running ? running->cameraFOV : 60.0f) / (cam ? cam->framingAspect() : 1.0f);
    StartCoroutine(myTween::To(trasitionTime, [this, cam, fovStart, fovEnd](float t) {
        // Despite the name, this is also true while running on the ground. In another state, or
        // with none, the normal profile is restored at once without a blend.
        const bool flying = characterState && (characterState == static_cast<CharacterState*>(running) ||
                                               characterState == static_cast<CharacterState*>(flypack));
        if (flying) {
            currentSpeedInfo.min = Mathf::Lerp(selectedHelmSpeedInfo.min, speed.min, t);
            currentSpeedInfo.max = Mathf::Lerp(selectedHelmSpeedInfo.max, speed.max, t);
            OnSpeedChanged(Speed(Time::time() - internalStartTime, currentSpeedInfo));
            if (cam) cam->fieldOfView = Mathf::Lerp(fovStart, fovEnd, t);
        } else {
            currentSpeedInfo.min = speed.min;
            currentSpeedInfo.max = speed.max;
            // Listeners are told the speed at time zero, which is the normal minimum when the ramp
            // has a length.
            OnSpeedChanged(Speed(0.0f, currentSpeedInfo));
            if (cam) cam->fieldOfView = fovEnd;
        }
    }));
}

// ---- power-up states ----

void Game::StartFlypack() {
    if (!flypack) return LogFail("Game: the scene has no Flypack state");
    // Set before ChangeState, which calls Begin on the state, so the flight starts with its own
    // settings and not those of a previous headstart.
    flypack->headStart = false;
    flypack->powerType = PropType::flypack;
    ChangeState(flypack);
}

void Game::PickupFlypack() {
    if (Game* g = Instance()) g->StartFlypack();
    GameStats& s = GameStats::Instance();
    s.Set_flypackPickups(s.flypackPickups() + 1);
}

void Game::StartSpringJump(bool willShowPickup) {
    if (!springJump) return LogFail("Game: the scene has no SpringJump state");
    springJump->powerType = PropType::springJump;
    springJump->WillShowPickup = willShowPickup;
    ChangeState(springJump);
}

void Game::PickupPowerJumper(bool willShowPickup) {
    // Nothing is taken off for the jump started here. The running routine takes one away for each
    // follow-up it starts on landing: finding 2, it leaves 1 and jumps again.
    springJumpsLeft = springLevel;
    StartSpringJump(willShowPickup);
    GameStats& s = GameStats::Instance();
    s.Set_powerJumperPickups(s.powerJumperPickups() + 1);
}

void Game::Megaheadstart() {
    if (!flypack) return LogFail("Game: the scene has no Flypack state");
    if (flypack->CanActivateLongHeadstart() && flypack->TurboHeadstart() <= 1) {
        flypack->ActivateLongHeadstart();
        // The level is read again because activating may have raised it; the second case can match
        // only then, as the level was at most 1 before.
        if (flypack->TurboHeadstart() == 1) flypack->powerType = PropType::turboHeadstart1;
        if (flypack->TurboHeadstart() == 2) flypack->powerType = PropType::turboHeadstart2;
    } else if (flypack->TurboHeadstart() == 0) {
        // A plain headstart starts a flight, which must not replace the dying routines. Returning
        // here also skips the notification below.
        if (isDead) return;
        flypack->headStart = true;
        flypack->powerType = PropType::headstart;
        ChangeState(flypack);
    }
    OnTurboHeadstartInput(flypack->TurboHeadstart());
}

// ---- track and meters ----

void Game::LayTrackChunks() {
    if (track && character) track->LayTracksUpTo(character->z, track->aheadDistance, false, 0);
}

void Game::UpdateMeters() {
    // Computed afresh from z, not added up, so repeated calls do no harm: z 1234 at 10 units per
    // meter gives 123. distancePerMeter must not be zero.
    if (character) stats->meters = std::round(character->z / distancePerMeter);
}

// ---- reward adverts ----

void Game::OnFreeReward(bool finished, int id) {
    if (!finished) return;
    // The reward table says what a finished video pays and who pays it; the game-over screen pays its own.
    const RewardGrant* grant = FindRewardGrant(id);
    // An advert id without an entry in the table pays nothing.
    if (!grant) return;
    switch (grant->paidBy) {
        case RewardGrant::PaidBy::Revive:
            StartCoroutine(DelayRevive(grant->delaySeconds));
            break;
        case RewardGrant::PaidBy::Gift:
            StartCoroutine(DelayReward(grant->gift, grant->delaySeconds));
            break;
        case RewardGrant::PaidBy::GameOver:
            break;
    }
}

Routine Game::DelayRevive(float delay) {
    co_await WaitForSeconds{delay};
    // The screens are looked up after the delay, so the ones present at that moment are used.
    if (RunScreens* screens = RunScreens::Find()) screens->ReviveAfterAdvert();
}

Routine Game::DelayReward(FreeRewardType kind, float delay) {
    co_await WaitForSeconds{delay};
    FreeRewardManager::Instance().SetFreeRewardType(kind);
}

// ---- properties ----

CharacterController* Game::Charactercontroller() {
    // The search result is kept until the scene generation changes, when the old pointer would
    // belong to a scene that is gone. A failed search is not remembered, so the next call looks
    // again.
    if (!characterController_ || characterControllerGeneration_ != Scene::Generation()) {
        characterControllerGeneration_ = Scene::Generation();
        characterController_ =
            Scene::Current() ? Scene::Current()->FindObjectOfType<CharacterController>(true) : nullptr;
    }
    return characterController_;
}

bool Game::IsInFlypackMode() const {
    // Without the first test, a null state would equal a missing Flypack and read as flying.
    return characterState && characterState == static_cast<const CharacterState*>(flypack);
}
bool Game::IsInSpringJumpMode() const {
    return characterState && characterState == static_cast<const CharacterState*>(springJump);
}
bool Game::HasSuperShoes() const {
    return attachment && attachment->superShoes().isActive;
}
float Game::GetDuration() const {
    // Seconds spent on the tutorial track or in a purchase are left out, because Update moves
    // startTime along during them.
    return Time::time() - startTime;
}
