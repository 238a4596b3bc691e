/*
 * Throws the runner along a curve-shaped arc over a fixed distance and hands over to the running
 * state on landing. Start copies the pickup group and builds the draw table; Begin then lays
 * coins, draws a pickup and moves runner and camera frame by frame. HandleSwipe, EndSpring and
 * Stop share isActive with that loop, so a swipe can end the flight early. A separate CleanUp
 * routine outlives each flight and gives its coins back once the runner is well past.
 */
#include "powerups/spring_jump.h"

#include <algorithm>

#include "catalogues/enum_names.h"
#include "catalogues/prop_type_names.h"
#include "catalogues/upgrades.h"
#include "character/character.h"
#include "character/character_camera.h"
#include "character/running.h"
#include "core/game.h"
#include "core/game_stats.h"
#include "platform/character_controller.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/rendering.h"
#include "platform/time.h"
#include "powerups/character_attachment_collection.h"
#include "powerups/spring_jump_coins_manager.h"
#include "presentation/character_model.h"
#include "track/coin_line_manager.h"
#include "track/track.h"

SpringJump::SpringJump() {
    list.reserve(16);
    weightedList.reserve(64);
}

// The singleton is cleared only if it still points here, so a newer instance that has already
// registered stays reachable.
SpringJump::~SpringJump() {
    StopAllCoroutines();
    if (SceneSingleton<SpringJump>::Get() == this) SceneSingleton<SpringJump>::Set(nullptr);
}

void SpringJump::LoadFields(const SceneFields& f) {
    f.Read("cameraOffset", cameraOffset);
    f.Read("cameraAimOffset", cameraAimOffset);
    f.Read("jumpHeight", jumpHeight);
    f.Read("jumpDistance", jumpDistance);
    f.Read("characterChangeTrackLength", characterChangeTrackLength);
    f.Read("smoothCameraXDuration", smoothCameraXDuration);
    f.Read("fadeInPosition", fadeInPosition);
    f.Read("hangtimePosition", hangtimePosition);
    f.Read("finalJumpSpeed", finalJumpSpeed);
    f.Read("rows", rows);
    f.Read("startRowPosition", startRowPosition);
    f.Read("endRowPosition", endRowPosition);
    AnimationCurve::Read(f, "jumpCurve", jumpCurve.curve);
    AnimationCurve::Read(f, "cameraCurve", cameraCurve.curve);
    AnimationCurve::Read(f, "cameraAimFollowCurve", cameraAimFollowCurve.curve);
    if (f.Has("mysteryBoxTemplate")) templateJson_ = f.json()["mysteryBoxTemplate"];
    if (f.Has("weightList") && f.json()["weightList"].is_array()) {
        for (const auto& entry : f.json()["weightList"]) {
            if (!entry.is_object() || !entry.contains("pickupName") || !entry["pickupName"].is_string() ||
                !entry.contains("type") || !entry["type"].is_string()) {
                Log::Error("SpringJump: a weightList entry needs a pickupName and a type; entry skipped");
                continue;
            }
            const auto type = ParseEnum<PropType>(entry["type"].get<std::string>());
            if (!type) {
                Log::Error("SpringJump: weightList type '" + entry["type"].get<std::string>() +
                           "' is no power-up; entry skipped");
                continue;
            }
            weightList.push_back({entry["pickupName"].get<std::string>(), *type});
        }
    }
    // A jump of no length would end before it began and divide by zero in its progress.
    if (!(jumpDistance > 0.0f)) {
        Log::Error("SpringJump: jumpDistance must be above 0; using 800");
        jumpDistance = 800.0f;
    }
    // Begin divides by rows for both the spacing of the coin rows and their place on the curve.
    if (rows < 1) {
        Log::Error("SpringJump: rows must be at least 1; using 5");
        rows = 5;
    }
    // The start of the arc divides by this value. The negated test also catches NaN, which a plain
    // <= 0 would let through.
    if (!(fadeInPosition > 0.0f)) fadeInPosition = 0.1f;
}

void SpringJump::Awake() {
    SceneSingleton<SpringJump>::Set(this);
    // One clean-up per jump of a chain may still wait while the next jump flies.
    scheduler().Reserve(8);
}

void SpringJump::Start() {
    game = Game::Instance();
    track = Track::Instance();
    character = Character::Instance();
    characterCamera = CharacterCamera::Instance();
    coinLineManager = CoinLineManager::Instance();
    coinsManager = scene().FindObjectOfType<SpringJumpCoinsManager>(true);
    if (!coinsManager)
        Log::Error("SpringJump: the scene has no SpringJumpCoinsManager; jumps place no coins");
    if (game)
        game->OnStageMenuSequence.Subscribe([this] {
            if (mysteryBoxTemplate) mysteryBoxTemplate->SetActive(false);
            isActive = reachedHangtime = false;  // a run left in mid-jump
        });
    if (!templateJson_.is_null()) {
        mysteryBoxTemplate =
            SceneLoader::Instantiate(scene(), templateJson_, &transform(), "SpringJump.mysteryBoxTemplate");
        if (mysteryBoxTemplate) {
            mysteryBoxTemplate->transform().SetPosition(Vector3(0.0f, -200.0f, 0.0f));
            mysteryBoxTemplate->transform().localRotation = Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
            // The group's members are its children, in order; each is one pickup.
            for (Transform* child : mysteryBoxTemplate->transform().children())
                list.push_back(&child->gameObject);
        }
    }
    // Must follow the loop that fills list, since entries are matched to the children by name.
    // Without a template both lists stay empty.
    BuildWeightedList();
    if (mysteryBoxTemplate) mysteryBoxTemplate->SetActive(false);
}

// Each pickup is entered as many times as its weight, so a uniform draw over the table follows the
// weights: weights 3 and 1 give four entries and odds of 75% and 25%. A type without a catalogue
// entry, or with a weight of 0 or less, is never drawn.
void SpringJump::BuildWeightedList() {
    weightedList.clear();
    for (const pickupWeight& entry : weightList) {
        const Upgrade* upgrade = Upgrades::Find(entry.type);
        const int weight = upgrade ? std::max(upgrade->spawnProbability, 0) : 0;
        for (GameObject* pickup : list)
            if (pickup->name == entry.pickupName)
                for (int k = 0; k < weight; ++k) weightedList.push_back(pickup);
    }
}

// A lane change covers a fixed length, so its time depends on speed: 60 units at speed 120 take
// 0.5 s. A speed of 0 counts as 1 to keep the division valid. A down swipe ends the jump before
// rolling, so the roll starts in the running state.
void SpringJump::HandleSwipe(SwipeDir swipeDir) {
    if (!character || !game) return;
    const float speed = game->currentSpeed > 0.0f ? game->currentSpeed : 1.0f;
    if (swipeDir == SwipeDir::Right) character->ChangeTrack(+1, characterChangeTrackLength / speed);
    if (swipeDir == SwipeDir::Left) character->ChangeTrack(-1, characterChangeTrackLength / speed);
    if (swipeDir == SwipeDir::Down && isActive) {
        EndSpring();
        character->Roll();
    }
}

Routine SpringJump::Begin() {
    if (!game || !character || !track) {
        LogFail("SpringJump: the scene lacks the run controller, the character or the track; no jump");
        if (Game* g = Game::Instance()) g->ChangeState(g->running);
        co_return;
    }
    // ---- start step ----
    isActive = true;
    ++jumpsStarted;
    if (coinLineManager) coinLineManager->ToggleLines(true);
    if (character->characterModel && character->characterModel->blobShadow)
        character->characterModel->blobShadow->SetEnabled(false);
    character->inAirJump = false;
    character->IsGrounded = false;
    GameStats& stats = GameStats::Instance();
    stats.Set_pickedUpPowerups(stats.pickedUpPowerups() + 1);
    Powerup = &stats.RegisterPowerup(powerType);
    game->Attachment().PauseInFlypackMode();
    if (character->IsStumbling()) character->StopStumble();
    // The arc sets the runner's position directly, so the controller stays off until EndSpring
    // turns it on again.
    if (CharacterController* controller = Game::Charactercontroller()) controller->SetEnabled(false);
    OnStart();

    const Vector3 startPosition = character->transform().position();
    const Vector3 endPosition = startPosition + Vec3::forward * jumpDistance;
    const float startZ = character->z;
    const float endZ = startZ + jumpDistance;
    SpringJumpCoinsManager::SetId set;
    // Has to come before any placeRow, because rows go into the set opened last. CleanUp gets the
    // id so that it releases this jump's coins and no others.
    if (coinsManager) set = coinsManager->BeginJump();
    StartCoroutine(CleanUp(endZ, set.index, set.order));
    // Read once, so a change of game speed in mid-air does not alter the flight: at 200 units per
    // second, 800 units take 4 s.
    const float speed = game->currentSpeed;

    Transform* camTransform = characterCamera ? &characterCamera->transform() : nullptr;
    const Vector3 cameraPositionStart =
        characterCamera ? characterCamera->position : startPosition + cameraOffset;
    const Vector3 CameraTargetStartOffset =
        characterCamera ? characterCamera->position - characterCamera->target : Vector3(0.0f);
    const Vector3 startCameraOffset = camTransform ? camTransform->position() - startPosition : cameraOffset;
    SmoothDampFloat smoothCameraX(camTransform ? camTransform->position().x : startPosition.x,
                                  smoothCameraXDuration);

    // Both bounds are exclusive. With a distance of 800, rows 5, startRowPosition 1 and
    // endRowPosition 5, i takes 2, 3 and 4, which puts rows 320, 480 and 640 units after takeoff
    // at the curve's height for 0.4, 0.6 and 0.8.
    if (coinsManager)
        for (int i = 0; i < endRowPosition; ++i)
            if (i > startRowPosition)
                coinsManager->placeRow(
                    startZ + (jumpDistance / static_cast<float>(rows)) * static_cast<float>(i),
                    jumpCurve.Evaluate(static_cast<float>(i) / static_cast<float>(rows)) * jumpHeight);

    const int r = Random::Range(0, 3);
    const float laneX = r == 0 ? -20.0f : (r == 1 ? 0.0f : 20.0f);
    lastDrawn = nullptr;
    if (mysteryBoxTemplate && WillShowPickup) {
        mysteryBoxTemplate->transform().SetPosition(
            Vector3(laneX, jumpCurve.Evaluate(1.0f) * jumpHeight, endPosition.z + 20.0f));
        mysteryBoxTemplate->SetActive(true);
        if (!weightedList.empty())
            lastDrawn =
                weightedList[static_cast<size_t>(Random::Range(0, static_cast<int>(weightedList.size())))];
        // With an empty draw table lastDrawn is null, and this switches off the whole group.
        for (GameObject* pickup : list) pickup->SetActive(pickup == lastDrawn);
    }

    // ---- the arc ----
    for (;;) {
        // Tested before moving, so the step that crosses endZ is still shown and the landing
        // follows on the next one.
        if (endZ <= character->z) {
            EndSpring();
            co_return;
        }
        // Controls come before the movement: if a swipe ends the jump in here, the check below
        // leaves before this frame can overwrite the position or camera.
        game->HandleControls();
        if (!isActive || game->GetCharacterState() != this) co_return;  // a roll or a jetpack took over
        character->z += speed * Time::deltaTime();
        const float ratio = (character->z - startZ) / jumpDistance;
        Vector3 p = track->GetPosition(character->x, character->z) +
                    Vec3::up * (jumpCurve.Evaluate(ratio) * jumpHeight);
        // Blends from the takeoff height into the curve so the runner does not snap to it. With
        // fadeInPosition 0.1, a ratio of 0.05 puts him halfway between the two heights.
        if (ratio <= fadeInPosition) p.y = Mathf::Lerp(startPosition.y, p.y, ratio / fadeInPosition);
        // The flag makes OnHangtime fire once per jump. Begin does not reset it, so whatever ends
        // a flight has to clear it, as EndSpring and Stop do.
        if (ratio > hangtimePosition && !reachedHangtime) {
            OnHangtime();
            reachedHangtime = true;
        }
        character->SetPosition(p);
        if (characterCamera) {
            smoothCameraX.Update();
            // The camera follows three quarters of the sideways movement: a runner at x = 20 gives
            // a target of 15.
            smoothCameraX.SetTarget(0.75f * p.x);
            const float camX = smoothCameraX.Value();
            // Eases from the offset the camera had at takeoff to the configured one, slowly at
            // both ends, so there is no jump in the first frame.
            const Vector3 offset =
                Mathf::Lerp(startCameraOffset, cameraOffset, Mathf::SmoothStep(0.0f, 1.0f, ratio));
            const Vector3 v = Vector3(camX, p.y, character->z) + offset;
            const Vector3 position(camX, Mathf::Lerp(cameraPositionStart.y, v.y, cameraCurve.Evaluate(ratio)),
                                   v.z);
            characterCamera->position = position;
            // At curve value 0 the aim keeps the takeoff viewing direction; at 1 it points
            // cameraAimOffset above the runner. The x is then replaced by camX, so the camera
            // looks straight down the track.
            const Vector3 aim =
                Mathf::Lerp(position - CameraTargetStartOffset, p + Vec3::up * cameraAimOffset,
                            cameraAimFollowCurve.Evaluate(ratio));
            characterCamera->target = Vector3(camX, aim.y, aim.z);
        }
        game->UpdateMeters();
        game->LayTrackChunks();
        co_yield nullptr;
    }
}

// OnStop waits for the last jump of a chain, so listeners see the chain as one.
// transitionFromPowerJumper is set before ChangeState so that it is already up when running takes
// over. Clearing isActive is what makes a loop still in flight leave.
void SpringJump::EndSpring() {
    isActive = false;
    if (game->springJumpsLeft == 0) OnStop();
    if (CharacterController* controller = Game::Charactercontroller()) controller->SetEnabled(true);
    if (Running* running = Running::Instance()) running->transitionFromPowerJumper = true;
    game->ChangeState(game->running);
    if (!character->IsGliderhelm())
        character->verticalSpeed = character->CalculateJumpVerticalSpeed(finalJumpSpeed);
    game->Attachment().ResumeAll();
    reachedHangtime = false;
}

// Unlike EndSpring, this raises OnStop even with jumps left, and it leaves the state, the
// controller and the paused attachments as they are.
void SpringJump::Stop() {
    isActive = false;
    reachedHangtime = false;
    OnStop();
}

// Waits until 100 units past the landing: a jump from z = 1000 over 800 units is cleaned up at
// 1900. The set id makes a late release harmless when the slot already serves another jump.
Routine SpringJump::CleanUp(float endZ, int setIndex, unsigned setOrder) {
    while (character && character->z < endZ + 100.0f) co_yield nullptr;
    if (coinsManager) coinsManager->ReleaseCoins(SpringJumpCoinsManager::SetId{setIndex, setOrder});
    if (mysteryBoxTemplate) mysteryBoxTemplate->SetActive(false);
    // The next draw starts from a complete group.
    for (GameObject* pickup : list) pickup->SetActive(true);
}

// Waiting clean-ups are stopped first, since every set is given back here and they would have
// nothing left to release.
void SpringJump::ReleaseCoins() {
    StopAllCoroutines();
    if (coinsManager) coinsManager->ReleaseCoins();
}
