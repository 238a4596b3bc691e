/*
 * Moves the guard behind the character and stages how a run ends. Character events start clips and
 * set a vertical speed, often after the delay the guard needs to cover its distance; LateUpdate
 * then combines the smoothed lane, the floor height and the distance into one position. CatchUp
 * and ResetCatchUp change that distance and the loop volume through tweens, and closeToCharacter
 * tells which of the two may act. Once caught is set, LateUpdate stops placing the guard and the
 * catch routines move it, until ShowEnemies clears the flag. Initialize has to run before
 * character events can reach the guard.
 */
#include "character/following_guard.h"

#include <cmath>

#include "character/character.h"
#include "character/character_camera.h"
#include "character/running.h"
#include "core/game.h"
#include "core/my_tween.h"
#include "platform/animation.h"
#include "platform/character_controller.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/rendering.h"
#include "platform/time.h"
#include "presentation/character_model.h"
#include "progression/tasks_manager.h"

namespace {
// A missing key keeps the list as it was. A key that is present replaces the list, so a value that
// is not a list leaves it empty, and entries that are not strings are skipped silently.
void ReadClipList(const SceneFields& f, const char* key, std::vector<std::string>& out) {
    if (!f.Has(key)) return;
    out.clear();
    const auto& j = f.json().at(key);
    if (!j.is_array()) {
        Log::Error(f.context() + ": '" + key + "' should be a list of clip names");
        return;
    }
    for (const auto& name : j)
        if (name.is_string()) out.push_back(name.get<std::string>());
}
// Smoothstep: the slope is zero at both ends, so a tween starts and stops without a jerk. For
// example t = 0.25 gives 0.0625 * 2.5 = 0.156, and t = 0.5 gives 0.5. The clamp keeps a t beyond 1
// from turning the curve back down.
float Eased(float t) {
    t = Mathf::Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}
}  // namespace

void FollowingGuard::LoadFields(const SceneFields& f) {
    f.Read("distanceToCharacterMin", distanceToCharacterMin);
    f.Read("distanceToCharacterMax", distanceToCharacterMax);
    f.Read("catchUpDuration", catchUpDuration);
    f.Read("resetCatchUpDuration", resetCatchUpDuration);
    f.Read("lastGroundedSmoothTime", lastGroundedSmoothTime);
    f.Read("xSmoothTime", xSmoothTime);
    f.Read("gravity", gravity);
    f.Read("debugCatchAnimationToPlay", debugCatchAnimationToPlay);
    f.Read("guardProximityLoopVolume", guardProximityLoopVolume);
    f.Read("proximityLoopClip", proximityLoopClip);
    const SceneFields a = f.Child("defaultAnimations");
    ReadClipList(a, "introGuard", defaultAnimations.introGuard);
    ReadClipList(a, "runGuard", defaultAnimations.runGuard);
    ReadClipList(a, "jumpGuard", defaultAnimations.jumpGuard);
    ReadClipList(a, "dodgeLeftGuard", defaultAnimations.dodgeLeftGuard);
    ReadClipList(a, "dodgeRigthGuard", defaultAnimations.dodgeRigthGuard);
    ReadClipList(a, "rollGuard", defaultAnimations.rollGuard);
    ReadClipList(a, "catchupGuard", defaultAnimations.catchupGuard);
    // As with the clip lists, an absent entry keeps the existing sets. Each set starts from the
    // struct defaults, so an element may name just the fields it changes.
    if (f.Has("caughtLeft") && f.json().at("caughtLeft").is_array()) {
        caughtLeft.clear();
        for (const auto& v : f.json().at("caughtLeft")) {
            SceneFields c(v, f.context() + ".caughtLeft");
            CatchAnimationSet set;
            c.Read("avatar", set.avatar);
            c.Read("guard", set.guard);
            c.Read("dog", set.dog);
            c.Read("catchAvatarAnimationPlayOffset", set.catchAvatarAnimationPlayOffset);
            c.Read("waitTimeBeforeScreen", set.waitTimeBeforeScreen);
            caughtLeft.push_back(set);
        }
    }
}

void FollowingGuard::Awake() {
    SceneSingleton<FollowingGuard>::Set(this);
    stumbleDecays_.Reserve(32);  // every stumble adds a decay; a bumpy stretch can hold many at once
    scheduler().Reserve(16);
    // Direct children only. Their order matters, because enemiesStartPos is matched to this list
    // by index.
    for (Transform* child : transform().children()) enemies.push_back(child);
    proximitySource_ = std::make_unique<AudioSource>();
    // The clip is looked up once here, so changing proximityLoopClip afterwards does not change
    // the sound.
    proximitySource_->clip = Audio::FindClip(proximityLoopClip);
    proximitySource_->loop = true;
    proximitySource_->SetVolume(0.0f);
}

// Acts on changes: proximitySounding_ remembers last frame's state, so the source is started or
// stopped once per change while the volume follows the fade every frame. Other methods just set
// proximityLoopPlaying and proximityLoopVolume.
void FollowingGuard::SyncProximityLoop() {
    if (!proximitySource_) return;
    const bool sound = proximityLoopPlaying;
    if (sound && !proximitySounding_) {
        // Back in at a random place before where it was, so the steps never restart on the same beat.
        proximitySource_->SetPitch(CosmeticRandom::Range(0.9f, 1.05f));
        proximitySource_->PlayFrom(CosmeticRandom::Value() * proximitySource_->time());
    } else if (!sound && proximitySounding_) {
        proximitySource_->Stop();
    }
    proximitySounding_ = sound;
    if (sound) proximitySource_->SetVolume(proximityLoopVolume);
}

void FollowingGuard::Start() {
    Initialize();
}

void FollowingGuard::Initialize() {
    if (initialized_) return;
    // Set before the work below so that a second call cannot subscribe the game events twice,
    // which would run every handler twice.
    initialized_ = true;
    game = Game::Instance();
    character = Character::Instance();
    enemyRenderers.clear();
    gameObject().GetComponentsInChildren(enemyRenderers, true);
    // The resting offsets must be taken before PlayIntro zeroes them; ResetModelRootPosition puts
    // them back from this list.
    enemiesStartPos.clear();
    for (Transform* e : enemies) enemiesStartPos.push_back(e->localPosition);
    x = SmoothDampFloat(0.0f, xSmoothTime);
    proximityLoopVolume = guardProximityLoopVolume;
    guardAnimation = gameObject().GetComponentInChildren<Animation>(true);
    if (!guardAnimation) Log::Error("FollowingGuard: '" + gameObject().name + "' has no Animation below it");
    // Needs enemyRenderers filled. The result becomes the lower bound for every later pose, so a
    // clip that crouches never shrinks the measured figure.
    const Vector2 rest = MeasureFigure();
    restFigureTop_ = figureTop_ = rest.x;
    restFigureReach_ = figureReach_ = rest.y;
    if (game) {
        game->OnPauseChange.Subscribe([this](bool pause) { HandleOnPauseChange(pause); });
        // The guard comes on with the run's intro and keeps out of the menu, where the runner poses alone.
        game->OnIntroRun.Subscribe([this] { PlayIntro(); });
        game->OnStageMenuSequence.Subscribe([this] { LeaveStage(); });
        // The end of a run is staged by how it ended.
        game->OnGameOver.Subscribe([this](GameStats&) {
            if (!game) return;
            switch (game->HitType()) {
                case Character_CriticalHitType::MovingTrain:
                    HitByTrainSequence();
                    break;
                case Character_CriticalHitType::FallIntoWater:
                    FallIntoWater();
                    break;
                default:
                    CatchPlayer(character ? character->z : 0.0f);
                    break;
            }
        });
    }
    if (guardAnimation) {
        Animation* avatar = nullptr;
        if (character && character->characterModel)
            avatar = character->characterModel->gameObject().GetComponentInChildren<Animation>(true);
        // Clips named by the catch sets are added only if no state of that name exists, which
        // keeps a state that is already set up. The avatar's clip goes on the runner's Animation
        // and starts disabled so that it does not affect the runner's pose yet.
        for (const auto& set : caughtLeft) {
            if (avatar && !set.avatar.empty() && !avatar->GetState(set.avatar)) {
                AnimationState& s = avatar->AddClip(set.avatar, 1.0f, 4);
                s.enabled = false;
            }
            if (!set.guard.empty() && !guardAnimation->GetState(set.guard))
                guardAnimation->AddClip(set.guard, 1.0f);
        }
        for (const auto* list :
             {&defaultAnimations.jumpGuard, &defaultAnimations.runGuard, &defaultAnimations.introGuard,
              &defaultAnimations.dodgeRigthGuard, &defaultAnimations.dodgeLeftGuard,
              &defaultAnimations.rollGuard, &defaultAnimations.catchupGuard})
            for (const auto& clip : *list)
                if (!guardAnimation->GetState(clip)) guardAnimation->AddClip(clip, 0.6f);
    }
    // OnEnable returns early while the guard is not initialized, so an object that is already
    // active gets its character subscriptions here.
    if (enabled() && gameObject().activeInHierarchy()) SubscribeCharacter();
}

// Snaps every smoothed value to the character instead of letting it glide over from wherever the
// guard was when disabled. With y equal to the floor and no vertical speed, the first frame
// neither falls nor jumps.
void FollowingGuard::OnEnable() {
    if (!initialized_ || !character) return;
    lastGroundedSmooth = y = character->lastGroundedY;
    lastGroundedVelocity = 0.0f;
    x.SetValue(character->transform().position().x);
    closeToCharacter = true;
    verticalSpeed = 0.0f;
    distanceToCharacter = distanceToCharacterMin;
    SubscribeCharacter();
}

void FollowingGuard::OnDisable() {
    UnsubscribeCharacter();
}

void FollowingGuard::SubscribeCharacter() {
    // jumpToken_ stands for all four subscriptions: non-zero means subscribed. This makes the call
    // harmless when both Initialize and OnEnable reach it.
    if (!character || jumpToken_) return;
    jumpToken_ = character->OnJump.Subscribe([this] {
        // The delay is the time the guard needs to reach the spot where the runner jumped: 10
        // units at speed 110 is about 0.09 s. The fallback of 110 also avoids dividing by zero
        // before the run has a speed.
        const float speed = game && game->currentSpeed > 0.0f ? game->currentSpeed : 110.0f;
        Jump(distanceToCharacter / speed);
    });
    rollGuardToken_ = character->OnRollGuard.Subscribe([this] { OnRoll(); });
    rollToken_ = character->OnRoll.Subscribe([this] {
        const float speed = game && game->currentSpeed > 0.0f ? game->currentSpeed : 110.0f;
        StartCoroutine(DelayedRollFall(distanceToCharacter / speed));
    });
    changeTrackToken_ =
        character->OnChangeTrack.Subscribe([this](Character_OnChangeTrackDirection d) { OnChangeTrack(d); });
}

void FollowingGuard::UnsubscribeCharacter() {
    if (!character || !jumpToken_) return;
    character->OnJump.Unsubscribe(jumpToken_);
    character->OnRollGuard.Unsubscribe(rollGuardToken_);
    character->OnRoll.Unsubscribe(rollToken_);
    character->OnChangeTrack.Unsubscribe(changeTrackToken_);
    // Zeroing the tokens lets the next SubscribeCharacter subscribe again; with a stale jumpToken_
    // it would return at once.
    jumpToken_ = rollGuardToken_ = rollToken_ = changeTrackToken_ = 0;
}

void FollowingGuard::Update() {
    // This scheduler is separate from the guard's own coroutines, so the stumble decays advance
    // only through this call.
    stumbleDecays_.Tick();
    SyncProximityLoop();
}

void FollowingGuard::LateUpdate() {
    if (!character) return;
    const float dt = Time::deltaTime();
    // Lanes are measured from the track's left edge; the guard follows the character's world x.
    x.SetTarget(character->transform().position().x);
    x.Update(dt);
    Running* running = Running::Instance();
    if (character->isStairing() && running) {
        // On stairs the floor is taken from the steps under the guard's own z, not the runner's,
        // since the two stand at different heights. The y is read back from the transform, so the
        // clamp below lifts the guard to its step.
        y = transform().position().y;
        lastGroundedSmooth = running->GetStairYAtZ(character->z - distanceToCharacter);
    } else {
        lastGroundedSmooth = SmoothDampStep(lastGroundedSmooth, character->lastGroundedY,
                                            lastGroundedVelocity, lastGroundedSmoothTime, dt);
        // The smoothed value feeds into its own next step, so a single NaN or infinity would
        // otherwise stay in the guard's height for good.
        if (!std::isfinite(lastGroundedSmooth)) lastGroundedSmooth = 0.0f;
    }
    // Gravity acts only above the floor. At 200 and a frame of 0.02 s the speed drops by 4 per
    // frame.
    if (lastGroundedSmooth < y) verticalSpeed -= gravity * dt;
    // The floor is a lower bound, so a downward speed from a roll cannot push the guard through
    // it. Landing does not reset verticalSpeed; the next jump or roll overwrites it.
    y = std::max(y + verticalSpeed * dt, lastGroundedSmooth);
    if (caught) return;  // the catch moves the figures itself
    // The clips raise a hand or a cap above the figures' resting height: the pose of this frame counts.
    const Vector2 pose = MeasureFigure();
    // Has to come before DrawnDistance below, which uses both values to keep the runner in view.
    figureTop_ = std::max(restFigureTop_, pose.x);
    figureReach_ = std::max(restFigureReach_, pose.y);
    transform().SetPosition(Vector3(x.Value(), y, character->z - DrawnDistance()));
}

// Takes the eight corners of each renderer's box into world space and keeps the largest height and
// forward offset relative to the guard's position. Both start at 0, so the result is never
// negative, even with no renderers.
Vector2 FollowingGuard::MeasureFigure() const {
    const Vector3 base = transform().position();
    float top = 0.0f, reach = 0.0f;
    for (const MeshRenderer* r : enemyRenderers) {
        const Vector3 half = r->size * 0.5f;
        // Measured every frame: the chain of parents is walked once per box, not once per corner.
        const Matrix4 toWorld = r->transform().LocalToWorld();
        // The three low bits of the index choose the sign on each axis: corner 5 (binary 101) is
        // +x, -y, +z.
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 local =
                r->offset + Vector3((corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y,
                                    (corner & 4) ? half.z : -half.z);
            const Vector3 p = Vector3(toWorld * Vector4(local, 1.0f));
            top = std::max(top, p.y - base.y);
            reach = std::max(reach, p.z - base.z);
        }
    }
    return {top, reach};
}

float FollowingGuard::DrawnDistance() const {
    const CharacterCamera* cam = CharacterCamera::Instance();
    if (!cam || !character || !isShowing) return distanceToCharacter;
    // The camera looks down at the runner over the guard's head: the guard stays behind the sight line
    // from the camera to the runner's feet (the ground they stand on when the runner is in the air), and a
    // camera too low to see over it at all (a tunnel) leaves the guard behind it. The guard mimics a jump
    // late, so it may still be in the air when the runner is down again: its head is taken where it is,
    // and the guard glides back while it is up.
    const float trackOffsetZ = character->transform().position().z - character->z;
    const float cameraBehind = character->z - (cam->position.z - trackOffsetZ);
    if (cameraBehind <= 0.0f) return distanceToCharacter;
    const float feet = std::min(character->transform().position().y, character->lastGroundedY);
    const float top = std::max(y, lastGroundedSmooth) + figureTop_ + kSightMargin;
    const float eye = cam->position.y;
    // A guard entirely below the runner's feet cannot cross the sight line, so the chase distance
    // stands.
    if (top <= feet) return distanceToCharacter;
    // The limit for the formula below, which finds where the sight line reaches the height of the
    // guard's top by similar triangles. With feet 0, top 20, eye 30, camera 20 behind and reach 2,
    // that is 2 + 20/30 * 20 = 15.3, so a chase distance of 10 is drawn at 15.3. With the eye at
    // or below the top, the guard goes to 20 + 5 = 25.
    const float offStage = cameraBehind + kOffStageDistance;
    // Measured at the figures' front: an arm reaching forward comes nearer the sight line than the head.
    const float clear =
        eye > top ? std::min(figureReach_ + (top - feet) / (eye - feet) * cameraBehind, offStage) : offStage;
    // Only the drawn position moves back. distanceToCharacter is untouched, so delays and tweens
    // keep working with the chase distance.
    return std::max(distanceToCharacter, clear);
}

// The order matters: Restart ends by showing the figures, so hiding them has to come second.
void FollowingGuard::LeaveStage() {
    Restart(false);
    ShowEnemies(false);
}

void FollowingGuard::Restart(bool close) {
    // The character's stumble decays are not the guard's own routines: they survive this, so that a
    // stumble always ends (a new run clears them through ClearStumbleDecays).
    StopAllCoroutines();
    closeToCharacter = close;
    // Set after the coroutines are stopped, so no running catch-up or fall-back tween can
    // overwrite the new distance.
    distanceToCharacter = close ? distanceToCharacterMin : distanceToCharacterMax;
    caught = false;
    ResetModelRootPosition();
    ShowEnemies(true);
}

// Does nothing if the guard is already close, which includes a catch-up still under way, because
// closeToCharacter is set as soon as the tweens start rather than when they end.
void FollowingGuard::CatchUp(float duration) {
    if (closeToCharacter) return;
    const float from = distanceToCharacter;
    ShowEnemies(true);
    // Ends a fall-back in progress, which would otherwise go on to silence the loop and hide the
    // figures. It must come before the new tweens start, and it also drops jumps and roll falls
    // still waiting for their delay.
    StopAllCoroutines();
    PlayRandom(defaultAnimations.catchupGuard, false, 0.0f);
    if (guardAnimation && guardAnimation->GetState("Guard_Run"))
        guardAnimation->CrossFadeQueued("Guard_Run", 0.2f);
    proximityLoopPlaying = true;
    const float to = distanceToCharacterMin;
    const float full = guardProximityLoopVolume;
    StartCoroutine(myTween::To(
        duration, [this, from, to](float t) { distanceToCharacter = Mathf::Lerp(from, to, Eased(t)); }));
    StartCoroutine(myTween::To(duration, [this, full](float t) { proximityLoopVolume = full * Eased(t); }));
    closeToCharacter = true;
}

void FollowingGuard::ResetCatchUp(float duration) {
    StartCoroutine(FallBack(duration));
}

// The distance and the sound fade run side by side, but the fade takes twice as long: with a
// duration of 1.5 s the guard is back at the maximum distance after 1.5 s and is silent and hidden
// after 3 s. If the guard is already far, it ends at once.
Routine FollowingGuard::FallBack(float duration) {
    if (!closeToCharacter) co_return;
    const float from = distanceToCharacter;
    closeToCharacter = false;
    const float to = distanceToCharacterMax;
    StartCoroutine(myTween::To(
        duration, [this, from, to](float t) { distanceToCharacter = Mathf::Lerp(from, to, Eased(t)); }));
    const float full = guardProximityLoopVolume;
    co_await myTween::To(2.0f * duration,
                         [this, full](float t) { proximityLoopVolume = full * (1.0f - Eased(t)); });
    proximityLoopPlaying = false;
    // After a death the figures stay visible, since the end of the run is still being staged with
    // them.
    if (!(game && game->isDead)) ShowEnemies(false);
}

void FollowingGuard::ShowEnemies(bool vis) {
    // Cleared whether showing or hiding, which hands the guard's position back to LateUpdate after
    // a catch.
    caught = false;
    isShowing = vis;
    for (MeshRenderer* r : enemyRenderers) r->gameObject().SetActive(vis);
}

void FollowingGuard::Jump(float delay) {
    // The task counts a jump only while the guard is at its closest distance, not during a
    // catch-up or fall-back.
    if (distanceToCharacter <= distanceToCharacterMin)
        TasksManager::Instance().PlayerDidThis(TaskTarget::GuardJump, 1, -1);
    StartCoroutine(DelayedJump(delay));
}

Routine FollowingGuard::DelayedJump(float delay) {
    co_await WaitForSeconds{delay};
    PlayRandom(defaultAnimations.jumpGuard, false, 0.0f);
    QueueRandom(defaultAnimations.runGuard, 0.2f);
    // Replaces the current speed rather than adding to it. Height grows with the square of the
    // speed, so 0.7 of it gives 0.49 of the rise the full speed would give under the same gravity.
    if (character) verticalSpeed = 0.7f * character->CalculateJumpVerticalSpeed();
}

// Mirrors the runner's roll in the air: the guard is thrown downwards at full jump speed, and the
// clamp in LateUpdate stops it at the floor. On the ground this changes nothing visible.
Routine FollowingGuard::DelayedRollFall(float delay) {
    co_await WaitForSeconds{delay};
    if (character) verticalSpeed = -character->CalculateJumpVerticalSpeed();
}

void FollowingGuard::OnRoll() {
    PlayRandom(defaultAnimations.rollGuard, true, 0.1f);
    QueueRandom(defaultAnimations.runGuard, 0.2f);
}

void FollowingGuard::OnChangeTrack(Character_OnChangeTrackDirection direction) {
    if (caught || !guardAnimation) return;
    CharacterController* cc = Game::Charactercontroller();
    // The dodge depends on the runner being grounded. The sideways movement itself comes from
    // LateUpdate following the runner's x, so it happens with or without a clip.
    if (cc && cc->isGrounded()) {
        const auto& list = direction == Character_OnChangeTrackDirection::Left
                               ? defaultAnimations.dodgeLeftGuard
                               : defaultAnimations.dodgeRigthGuard;
        if (const std::string* clip = PickRandom(list, "dodge")) {
            // The clip is sped up with the game so that the dodge keeps pace with the faster lane
            // change.
            if (AnimationState* s = guardAnimation->GetState(*clip))
                s->speed = game ? game->NormalizedGameSpeed() : 1.0f;
            guardAnimation->CrossFade(*clip, 0.1f);
        }
    }
    // Queued even if no dodge clip was played. During a jump it is left out, because DelayedJump
    // queues the run clip itself.
    if (character && !character->IsJumping()) QueueRandom(defaultAnimations.runGuard, 0.1f);
}

// Returns a pointer into the given list, or null if the list is empty, so it must be used before
// that list changes. The warning flag is shared by all lists: after the first empty one, others
// are not logged.
const std::string* FollowingGuard::PickRandom(const std::vector<std::string>& clips, const char* listName) {
    if (clips.empty()) {
        // A scene without clips for a move plays nothing; say so once rather than every frame.
        if (!warnedEmpty_)
            Log::Warning(std::string("FollowingGuard: no ") + listName + " clips; playing nothing");
        warnedEmpty_ = true;
        return nullptr;
    }
    // One clip is no choice: the random source is only drawn on when there is one to make.
    if (clips.size() == 1) return &clips.front();
    return &clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))];
}

void FollowingGuard::PlayRandom(const std::vector<std::string>& clips, bool crossFade, float fade) {
    if (!guardAnimation) return;
    const std::string* clip = PickRandom(clips, "guard");
    if (!clip) return;
    if (crossFade) {
        // A state keeps its time and speed from its last use, so both are reset for the clip to
        // start from the beginning at normal speed. The fade applies only in this branch.
        if (AnimationState* s = guardAnimation->GetState(*clip)) {
            s->time = 0.0f;
            s->speed = 1.0f;
        }
        guardAnimation->CrossFade(*clip, fade);
    } else {
        guardAnimation->Play(*clip);
    }
}

void FollowingGuard::QueueRandom(const std::vector<std::string>& clips, float fade) {
    if (!guardAnimation) return;
    if (const std::string* clip = PickRandom(clips, "run")) guardAnimation->CrossFadeQueued(*clip, fade);
}

void FollowingGuard::CatchPlayer(float) {
    // A catch during a spring jump is dropped entirely: the guard keeps running and OnCatchPlayer
    // is not raised.
    if (game && game->IsInSpringJumpMode()) return;
    proximityLoopPlaying = false;
    // Must precede the move started below, which would be stopped along with the rest. It also
    // keeps a catch-up tween from changing the distance or volume during the catch.
    StopAllCoroutines();
    caught = true;
    if (caughtLeft.empty()) {
        StartCoroutine(MoveFiguresOntoCharacter(0.4f));
        OnCatchPlayer("caught", 0.4f, 1.5f);
        return;
    }
    const int n = static_cast<int>(caughtLeft.size());
    // An index within the list forces that set; -1 or anything out of range picks one at random.
    const int i = debugCatchAnimationToPlay >= 0 && debugCatchAnimationToPlay < n ? debugCatchAnimationToPlay
                                                                                  : Random::Range(0, n);
    const CatchAnimationSet& set = caughtLeft[static_cast<size_t>(i)];
    if (guardAnimation && !set.guard.empty()) guardAnimation->CrossFade(set.guard, 0.2f);
    // Converts frames to seconds: the default offset of 10 frames is 0.4 s. The guard's move takes
    // the same time, so it arrives as the offset runs out.
    const float t = set.catchAvatarAnimationPlayOffset / 25.0f;
    OnCatchPlayer(set.avatar, t, set.waitTimeBeforeScreen);
    StartCoroutine(MoveFiguresOntoCharacter(t));
}

Routine FollowingGuard::MoveFiguresOntoCharacter(float time) {
    caught = true;
    co_await myTween::To(time, [this](float t) {
        if (!character) return;
        // Stop just behind the character rather than inside it.
        const Vector3 target = character->transform().position() + Vector3(0.0f, 0.0f, -4.0f);
        // The start point is read again on each step, so every step covers a fraction t of what is
        // left. The guard closes in faster than a straight blend would, follows a target that
        // still moves, and lands on it when t reaches 1.
        const Vector3 p = transform().position();
        transform().SetPosition(Mathf::Lerp(p, target, t));
    });
}

void FollowingGuard::HitByTrainSequence() {
    proximityLoopPlaying = false;
    StartCoroutine(HitByTrainRoutine());
}

// Timeline in seconds: the guard closes in until 0.2, the runner starts sinking at 0.6, and the
// guard's own clip plays at 0.8. The sinking tween is started without being awaited, so it is
// still running when that clip begins.
Routine FollowingGuard::HitByTrainRoutine() {
    co_await MoveFiguresOntoCharacter(0.2f);
    co_await WaitForSeconds{0.4f};
    if (character) {
        const Vector3 p = character->transform().position();
        Character* c = character;
        // Here the start point is fixed, so the runner moves at an even rate down to y = -5 while
        // x and z stay where they were.
        StartCoroutine(myTween::To(1.0f, [c, p](float t) {
            c->transform().SetPosition(Mathf::Lerp(p, Vector3(p.x, -5.0f, p.z), t));
        }));
    }
    co_await WaitForSeconds{0.2f};
    if (guardAnimation && guardAnimation->GetState("Guard_death_moving"))
        guardAnimation->Play("Guard_death_moving");
}

void FollowingGuard::FallIntoWater() {
    proximityLoopPlaying = false;
    StartCoroutine(FallIntoWaterRoutine());
}

// The clip waits for the move to finish, so the guard is just behind the runner before it plays.
Routine FollowingGuard::FallIntoWaterRoutine() {
    co_await MoveFiguresOntoCharacter(0.2f);
    if (guardAnimation && guardAnimation->GetState("FallIntoWater")) guardAnimation->Play("FallIntoWater");
}

// The children are zeroed so that the intro clip starts from the guard's own position. Their
// resting offsets return with the next ResetModelRootPosition, which Restart calls.
void FollowingGuard::PlayIntro() {
    transform().SetPosition(Vector3(0.0f, 0.0f, -6.0f));
    for (Transform* e : enemies) {
        e->localPosition = Vector3(0.0f);
        e->localRotation = Quaternion(1, 0, 0, 0);
    }
    PlayRandom(defaultAnimations.introGuard, true, 0.0f);
    QueueRandom(defaultAnimations.runGuard, 0.2f);
}

void FollowingGuard::ResetModelRootPosition() {
    // Bounded by both lists: enemies is filled in Awake but the offsets only in Initialize, so a
    // call between the two changes nothing.
    for (size_t i = 0; i < enemies.size() && i < enemiesStartPos.size(); ++i) {
        enemies[i]->localPosition = enemiesStartPos[i];
        enemies[i]->localRotation = Quaternion(1, 0, 0, 0);
    }
}

void FollowingGuard::HandleOnPauseChange(bool pause) {
    if (pause) {
        if (proximityLoopPlaying) isPaused = true;
    } else {
        isPaused = false;
    }
}
