/*
 * Flies the runner through a jetpack flight or headstart as one stepped routine, Begin, which lays
 * the track, takes off, flies and ends in Land, where running takes over again. headStart and
 * powerType must be set before Begin, as they decide speed, distance and landing. Long headstarts
 * arrive from outside as a flag that the main flight picks up; UpdateHeadstart then restarts the
 * shared clock (startTime, extendedFlyDuration), which stretches the loop already running. Events
 * from the track and the stage menu place and hide the headstart pickups beside the routine.
 */
#include "powerups/flypack.h"

#include <algorithm>

#include "character/character.h"
#include "character/character_camera.h"
#include "character/running.h"
#include "core/game.h"
#include "core/game_stats.h"
#include "core/my_tween.h"
#include "platform/camera.h"
#include "platform/character_controller.h"
#include "platform/collider.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/rendering.h"
#include "platform/time.h"
#include "powerups/character_attachment_collection.h"
#include "powerups/helmet.h"
#include "powerups/in_air_coins_manager.h"
#include "powerups/spring_jump.h"
#include "profile/player_info.h"
#include "track/coin_line_manager.h"
#include "track/track.h"

namespace {
// Tells the three headstart types from the rest; Begin leaves them out of the count of picked-up
// powerups.
bool IsHeadstartType(PropType t) {
    return t == PropType::headstart || t == PropType::turboHeadstart1 || t == PropType::turboHeadstart2;
}
}  // namespace

Flypack::Flypack() {
    pickupLists.reserve(TurboHeadstartPickups.size());
}

Flypack::~Flypack() {
    // The event belongs to the class Track, not to an object, and its handler holds `this`; left
    // subscribed, it would call into a destroyed component.
    Track::OnPlaceFlypackPickups.Unsubscribe(static_cast<const void*>(this));
    // Cleared only while it still points here, since another Flypack's Awake may have put itself
    // in the slot already.
    if (SceneSingleton<Flypack>::Get() == this) SceneSingleton<Flypack>::Set(nullptr);
}

// The keys must match the scene data letter for letter, odd spellings included.
// ceilingBrickExpolsion is read as an object's name and turned into the object in Start.
void Flypack::LoadFields(const SceneFields& f) {
    f.Read("cameraOffset", cameraOffset);
    f.Read("smoothCameraXDuration", smoothCameraXDuration);
    f.Read("cameraAimOffset", cameraAimOffset);
    f.Read("speedup", speedup);
    f.Read("flyHeight", flyHeight);
    f.Read("hitCeilingZPosition", hitCeilingZPosition);
    f.Read("ceilingBrickExpolsion", ceilingPath_);
    f.Read("coinOffset", coinOffset);
    f.Read("flyAheadDuration", flyAheadDuration);
    f.Read("stopBeforeLandingChunkDistance", stopBeforeLandingChunkDistance);
    f.Read("stopBeforeLandingChunkDistance1", stopBeforeLandingChunkDistance1);
    f.Read("stopBeforeLandingChunkDistance2", stopBeforeLandingChunkDistance2);
    f.Read("characterChangeTrackLength", characterChangeTrackLength);
    f.Read("megaHeadstartFOV", megaHeadstartFOV);
    f.Read("trasitionTime", trasitionTime);
    f.Read("changeHeightSpeed", changeHeightSpeed);
    f.Read("TurboHeadstart1FlyHeight", TurboHeadstart1FlyHeight);
    f.Read("TurboHeadstart2FlyHeight", TurboHeadstart2FlyHeight);
    AnimationCurve::Read(f, "flyAhead", flyAhead);
    if (f.Has("TurboHeadstartPickupTemplate")) pickupTemplate_ = f.json()["TurboHeadstartPickupTemplate"];
    // A take-off of no time would divide by zero in its progress.
    if (!(flyAheadDuration > 0.0f)) {
        Log::Error("Flypack: flyAheadDuration must be above 0; using 1.5");
        flyAheadDuration = 1.5f;
    }
}

void Flypack::Awake() {
    SceneSingleton<Flypack>::Set(this);
    // A curve that already has keys is kept; the two keys below serve a scene that gave none.
    if (flyAhead.length() == 0) {
        // The camera eases from its running place into the flight place over the take-off.
        flyAhead.AddKey(0.0f, 0.0f);
        flyAhead.AddKey(1.0f, 1.0f);
    }
}

// A missing game, track or character is tolerated here, because Begin checks those three and
// refuses to fly. The running state, camera and coins manager are optional and tested wherever
// they are used.
void Flypack::Start() {
    game = Game::Instance();
    track = Track::Instance();
    character = Character::Instance();
    running = Running::Instance();
    characterCamera = CharacterCamera::Instance();
    coinsManager = scene().FindObjectOfType<InAirCoinsManager>(true);
    if (!coinsManager)
        Log::Error("Flypack: the scene has no InAirCoinsManager; jetpack flights lay no coins");
    if (game) game->OnStageMenuSequence.Subscribe([this] { ResetPickups(); });
    Track::OnPlaceFlypackPickups.SubscribeOnce(this, [this](float z) { PlacePickups(z); });
    if (character)
        if (Transform* model = character->transform().Find("Jetpack")) {
            jetpackModel = &model->gameObject;
            jetpackModel->SetActive(false);
        }
    if (!ceilingPath_.empty()) {
        if (GameObject* effect = scene().FindObject(ceilingPath_)) {
            ceilingBrickExpolsion = effect;
            ceilingBrickExpolsion->SetActive(false);
        } else {
            Log::Error("Flypack: no object named '" + ceilingPath_ + "' for the ceiling break");
        }
    }

    if (!pickupTemplate_.is_null()) {
        for (size_t i = 0; i < TurboHeadstartPickups.size(); ++i) {
            GameObject* copy = SceneLoader::Instantiate(scene(), pickupTemplate_, &transform(),
                                                        "Flypack.TurboHeadstartPickupTemplate");
            // Stopping at the first failure keeps pickupLists[i] matched to
            // TurboHeadstartPickups[i]; PlacePickups takes its number of copies from the lists and
            // indexes both.
            if (!copy) break;
            TurboHeadstartPickups[i] = copy;
            // The group's members are the copy's children, in order; each is one pickup.
            std::vector<GameObject*>& members = pickupLists.emplace_back();
            members.reserve(copy->transform().children().size());
            for (Transform* child : copy->transform().children()) members.push_back(&child->gameObject);
            copy->SetActive(false);
        }
    }
}

// Flight time left after the take-off. Laid 950 at speed 200 with a 1.5 s take-off gives 4.75 -
// 1.5 = 3.25 s; laid 320 gives 0.1 s, raised to 0.25. The result stays above zero, so the main
// flight can divide by it.
float Flypack::MainFlightDuration(float laidDistance, float speed, float flyAhead) {
    // Too little track laid (the pieces ran out, a very short power-up) leaves the take-off longer than
    // the whole flight; the flight then still flies a moment and lands.
    if (!(speed > 0.0f)) return kMinMainFlightSeconds;
    const float d = laidDistance / speed - flyAhead;
    return d > kMinMainFlightSeconds ? d : kMinMainFlightSeconds;
}

// Passes the lane change a time, length over speed, so that it covers the same stretch of track at
// any speed: 60 units at speed 200 take 0.3 s. The fallback speed of 1 prevents a division by
// zero. Other swipe directions do nothing in flight.
void Flypack::HandleSwipe(SwipeDir swipeDir) {
    if (!character || !game) return;
    const float speed = game->currentSpeed > 0.0f ? game->currentSpeed : 1.0f;
    if (swipeDir == SwipeDir::Right) character->ChangeTrack(+1, characterChangeTrackLength / speed);
    if (swipeDir == SwipeDir::Left) character->ChangeTrack(-1, characterChangeTrackLength / speed);
}

// Height and z follow the runner rigidly, while x comes from the damped value for both position
// and target, so the camera slides sideways without turning. With the default offsets and the
// runner at y 95, the camera sits at y 128, 33 behind, and aims at y 115.
void Flypack::PlaceCameraInFlight(const Vector3& p) {
    if (!characterCamera) return;
    const float camX = smoothCameraX_.Value();
    Vector3 position = p + cameraOffset;
    position.x = camX;
    characterCamera->position = position;
    characterCamera->target = Vector3(camX, p.y, p.z) + Vec3::up * cameraAimOffset;
}

// Both loops leave early if the controls have moved the run to another state. Such a flight ends
// without Land, so flightsStarted can run ahead of flightsLanded.
Routine Flypack::Begin() {
    if (!game || !character || !track) {
        LogFail("Flypack: the scene lacks the run controller, the character or the track; no flight");
        // Fetched afresh because `game` may be the missing one. Without the change of state the
        // run would stay in a flight whose routine has already ended.
        if (Game* g = Game::Instance()) g->ChangeState(g->running);
        co_return;
    }
    // ---- start step ----
    isActive = true;
    // Counted after the check above, so a refused flight does not show up in the number.
    ++flightsStarted;
    character->IsGrounded = false;
    GameStats& stats = GameStats::Instance();
    if (!IsHeadstartType(powerType)) stats.Set_pickedUpPowerups(stats.pickedUpPowerups() + 1);
    Powerup = &stats.RegisterPowerup(powerType);
    game->Attachment().PauseInFlypackMode();
    if (character->IsStumbling()) character->StopStumble();
    if (SpringJump* spring = SpringJump::Instance(); spring && spring->isActive) spring->Stop();
    if (jetpackModel) jetpackModel->SetActive(true);
    // Raised before the speed and distances are worked out; a listener that reads those fields
    // here still sees the values from before this flight.
    OnStart(headStart);
    if (CoinLineManager* lines = CoinLineManager::Instance()) lines->ClearTopLevelLines();

    Transform* camTransform = characterCamera ? &characterCamera->transform() : nullptr;
    // The take-off blends away from these values, so they are taken before the flight moves the
    // runner or the camera.
    const Vector3 startPosition = character->transform().position();
    const Vector3 startCameraOffset = camTransform ? camTransform->position() - startPosition : cameraOffset;
    const float startCameraAimOffset = running ? running->cameraAimOffset : cameraAimOffset;
    const float startY = startPosition.y;
    CharacterController* controller = Game::Charactercontroller();
    // The flight sets the runner's position itself, so the controller stays off until Land. The
    // character's own collider is off just for the take-off.
    if (controller) controller->SetEnabled(false);
    if (character->characterCollider) character->characterCollider->SetEnabled(false);
    // Starting the damping at the camera's present x avoids a sideways jump on the first frame.
    smoothCameraX_ =
        SmoothDampFloat(camTransform ? camTransform->position().x : startPosition.x, smoothCameraXDuration);
    // Begins at the take-off height, below the long-headstart levels, so that the first long
    // headstart finds it under its level and climbs.
    newflyHeight = startY;

    PlayerInfo& player = PlayerInfo::Instance();
    // Seconds of flight beyond the take-off. A headstart's duration includes the take-off, so 6 s
    // with a 1.5 s take-off leaves 4.5; a jetpack's timeLeft counts in full.
    float d = 0.0f;
    if (headStart) {
        OnActivateTurboHeadstart();
        headStartSpeed = player.GetPowerupSpeed(powerType);
        // The speed is a divisor further down, so zero and negative values are replaced; written
        // this way, the test catches NaN too.
        if (!(headStartSpeed > 0.0f)) {
            Log::Error(
                "Flypack: the headstart has no speed in the upgrades catalogue; flying at the jetpack's");
            headStartSpeed = game->currentLevelSpeed * speedup;
        }
        headStartDistance = (player.GetPowerupDuration(powerType) - flyAheadDuration) * headStartSpeed;
        SetFOV();
        d = headStartDistance / headStartSpeed;
    } else {
        d = Powerup->timeLeft;
    }
    const float v = headStart ? headStartSpeed : game->currentLevelSpeed * speedup;
    flyAheadDistance = v * flyAheadDuration;
    flypackSpeed = v;
    // A duration shorter than the take-off makes d negative; the clamp still asks for the take-off
    // stretch. With d 4.5, speed 200 and a 1.5 s take-off this is 900 + 300 = 1200.
    flypackDistance = std::max(d, 0.0f) * v + flyAheadDistance;
    // The flight's length follows what the track returns, not what was asked for, less a margin
    // that grows with the game speed so that the flight ends short of the landing. A return of
    // 1250 with margin 50 and normalized speed 1 gives 1200, hence a main flight of 6 - 1.5 = 4.5
    // s.
    const float laid = track->LayJetpackPieces(character->z, flypackDistance) -
                       stopBeforeLandingChunkDistance * game->NormalizedGameSpeed();
    extendedFlyDuration = MainFlightDuration(laid, v, flyAheadDuration);
    flypackDistance = laid;
    // The coins start coinOffset past the end of the take-off, and their length is cut by the same
    // amount, so the trail ends where the main flight does. At speed 200 for 4.5 s with offset 200
    // it starts 500 ahead and runs 700, to 1200.
    if (!headStart && coinsManager)
        coinsManager->Spawn(character->z + flyAheadDistance + coinOffset,
                            v * extendedFlyDuration - coinOffset, flyHeight);

    startTime = Time::time();
    // HandleSwipe divides by this speed, so lane changes are timed for the flight from the first
    // frame.
    game->currentSpeed = v;
    const Vector3 cameraPositionStart = characterCamera ? characterCamera->position : Vector3(0.0f);
    const Vector3 cameraTargetStart = characterCamera ? characterCamera->target : Vector3(0.0f);
    OnFlyAheadStart();
    bool hasExploded = false;

    // ---- take-off ----
    for (float t = 0.0f; (t = (Time::time() - startTime) / flyAheadDuration) < 1.0f;) {
        // Open from the first take-off frame; a request made now waits in activateTurboHeadstart
        // until the main flight begins.
        canActivateLongHeadstart = true;
        // Controls go before the movement because they may change the state; moving first would
        // shift a runner who no longer belongs to this flight.
        game->HandleControls();
        if (game->GetCharacterState() != this) co_return;  // the controls handed the run elsewhere
        character->z += flypackSpeed * Time::deltaTime();
        // Eases both ends of the climb: a quarter of the way through, s is about 0.16, so a start
        // at 0 towards 95 has reached only about 15.
        const float s = Mathf::SmoothStep(0.0f, 1.0f, t);
        const float y = startY + (flyHeight - startY) * s;
        const Vector3 p = track->GetPosition(character->x, character->z) + Vec3::up * y;
        character->SetPosition(p);
        const Vector3 offset = Mathf::Lerp(startCameraOffset, cameraOffset, s);
        const float aim = Mathf::Lerp(startCameraAimOffset, cameraAimOffset, s);
        smoothCameraX_.Update();
        // Nine tenths of the runner's x keeps the camera slightly inside the lane: for a runner at
        // 20 it heads for 18.
        smoothCameraX_.SetTarget(0.9f * p.x);  // the world x: the lanes lie at -20, 0 and 20
        if (characterCamera) {
            Vector3 at = p;
            at.x = smoothCameraX_.Value();
            const float c = flyAhead.Evaluate(t);
            // Two blends are nested: offset and aim change with s relative to the moving runner,
            // while c draws the camera away from the fixed world point where it began. At c = 1
            // that point no longer counts.
            Vector3 position = Mathf::Lerp(cameraPositionStart, at + offset, c);
            Vector3 target = Mathf::Lerp(cameraTargetStart, at + Vec3::up * aim, c);
            // Overrides the blended x, so that sideways movement comes from the damping alone and
            // the view does not turn.
            position.x = target.x = smoothCameraX_.Value();
            characterCamera->position = position;
            characterCamera->target = target;
        }
        OnFlyAheadUpdate(t);
        // Despite its name, hitCeilingZPosition is compared with the height y. hasExploded limits
        // the break to once per flight.
        if (!hasExploded && y > hitCeilingZPosition && character->IsInsideShed()) {
            if (ceilingBrickExpolsion) ceilingBrickExpolsion->SetActive(true);
            hasExploded = true;
            character->ForceLeaveShed();
            RenderSettings::skyStrength = 1.0f;
        }
        game->UpdateMeters();
        game->LayTrackChunks();
        co_yield nullptr;
    }
    // The collider is back for the whole main flight, while the controller stays off until Land.
    if (character->characterCollider) character->characterCollider->SetEnabled(true);
    // The main flight counts from zero again; UpdateHeadstart resets this same field to prolong
    // it.
    startTime = Time::time();

    // ---- main flight ----
    for (float t = 0.0f; (t = (Time::time() - startTime) / extendedFlyDuration) < 1.0f;) {
        // The buttons are told to hide from 80% of the flight, and at 90% requests are closed: in
        // a 4.5 s flight, after 3.6 s and 4.05 s. Land leaves deactivateTurboHeadstart set;
        // ResetTurboHeadstart clears it.
        if (t > 0.8f && !deactivateTurboHeadstart) OnHidTurboHeadstartButtons();
        if (t > 0.9f && !deactivateTurboHeadstart) {
            deactivateTurboHeadstart = true;
            OnDeactivateTurboHeadstart();
        }
        // Checked after the cut-off above, so a request already waiting is still honoured on the
        // frame that closes them. The new clock takes effect when the loop next works out t.
        if (activateTurboHeadstart) {
            ExtraHeadstart();
            activateTurboHeadstart = false;
        }
        game->HandleControls();
        if (game->GetCharacterState() != this) co_return;
        const float dt = Time::deltaTime();
        character->z += flypackSpeed * dt;
        float h = flyHeight;
        if (turboHeadstart == 1 || turboHeadstart == 2) {
            const float top = turboHeadstart == 1 ? TurboHeadstart1FlyHeight : TurboHeadstart2FlyHeight;
            // Climbs from the runner's present height; the clamp returns exactly `top`, which is
            // why the equality test below holds once the level is reached. From 95 to 105 at 50
            // units a second takes 0.2 s, and a later second level climbs on from there.
            if (newflyHeight < top) {
                newflyHeight =
                    Mathf::Clamp(character->transform().position().y + changeHeightSpeed * dt, 0.0f, top);
                h = newflyHeight;
            } else if (newflyHeight == top) {
                h = top;
            }
        }
        const Vector3 p = track->GetPosition(character->x, character->z) + Vec3::up * h;
        character->SetPosition(p);
        smoothCameraX_.Update();
        smoothCameraX_.SetTarget(0.9f * p.x);  // the world x: the lanes lie at -20, 0 and 20
        PlaceCameraInFlight(p);
        game->UpdateMeters();
        game->LayTrackChunks();
        co_yield nullptr;
    }
    Land();
}

// Reached only when the main flight's time runs out. The flags are cleared before OnStop, so its
// listeners already see isActive as false.
void Flypack::Land() {
    OnHidTurboHeadstartButtons();  // the slide-in headstart buttons go with the flight
    activateTurboHeadstart = canActivateLongHeadstart = isActive = false;
    ++flightsLanded;
    if (jetpackModel) jetpackModel->SetActive(false);
    OnStop();
    if (characterCamera) characterCamera->ResetShake();
    if (CharacterController* controller = Game::Charactercontroller()) controller->SetEnabled(true);
    character->verticalSpeed = character->CalculateJumpVerticalSpeed(0.0f);
    RevertFOV();
    ReleaseCoins();
    PlayerInfo& player = PlayerInfo::Instance();
    const float ramp = game->speed.rampUpDuration;
    // The highest headstart level reached picks the landing speed, so turboHeadstart may be zeroed
    // only after this choice. A plain jetpack flight leaves the speed alone here.
    if (turboHeadstart == 2)
        game->ChangeCurrentSpeed(ramp * player.GetPowerupLandSpeed(PropType::turboHeadstart2));
    else if (turboHeadstart == 1)
        game->ChangeCurrentSpeed(ramp * player.GetPowerupLandSpeed(PropType::turboHeadstart1));
    else if (headStart)
        game->ChangeCurrentSpeed(ramp * player.GetPowerupLandSpeed(PropType::headstart));
    turboHeadstart = 0;
    // Running is asked for before the attachments resume, which undoes the PauseInFlypackMode from
    // the start step.
    game->ChangeState(game->running);
    game->Attachment().ResumeAll();
}

// Just records the request and raises the level; the main flight loop applies it through
// ExtraHeadstart. Refused once the flight has closed its requests.
void Flypack::ActivateLongHeadstart() {
    if (deactivateTurboHeadstart) return;
    activateTurboHeadstart = true;
    ++turboHeadstart;
}

void Flypack::ExtraHeadstart() {
    if (turboHeadstart == 2) UpdateHeadstart(PropType::turboHeadstart2, TurboHeadstart2FlyHeight, 2);
    if (turboHeadstart == 1) UpdateHeadstart(PropType::turboHeadstart1, TurboHeadstart1FlyHeight, 1);
}

// Replaces the speed and length of the flight in progress. `version` picks the stopping margin;
// the height goes unused because the flight loop reads the level's height itself.
void Flypack::UpdateHeadstart(PropType type, float /*height*/, int version) {
    PlayerInfo& player = PlayerInfo::Instance();
    headStartTopSpeed = player.GetPowerupSpeed(type);
    if (!(headStartTopSpeed > 0.0f)) {
        Log::Error(
            "Flypack: a long headstart has no speed in the upgrades catalogue; keeping the current one");
        // Keeps the present speed, or 1 if there is none, since the duration below divides by it.
        headStartTopSpeed = flypackSpeed > 0.0f ? flypackSpeed : 1.0f;
    }
    headStartDistance = (player.GetPowerupDuration(type) - flyAheadDuration) * headStartTopSpeed;
    startTime = Time::time();
    flypackSpeed = headStartTopSpeed;
    float laid = headStartDistance;
    if (track && game && character) {
        // The track takes the level counted from 0, so long headstart 1 passes 0 and 2 passes 1.
        if (version == 2)
            laid = track->LayTurboHeadstartPieces(character->z, headStartDistance, turboHeadstart - 1) -
                   stopBeforeLandingChunkDistance2 * game->NormalizedGameSpeed();
        else if (version == 1)
            laid = track->LayTurboHeadstartPieces(character->z, headStartDistance, turboHeadstart - 1) -
                   stopBeforeLandingChunkDistance1 * game->NormalizedGameSpeed();
    }
    // The main flight restarts its clock here, so no take-off is subtracted.
    extendedFlyDuration = MainFlightDuration(laid, headStartTopSpeed, 0.0f);
    // Used up here, when the level takes effect, not when it was requested.
    player.UseUpgrade(type);
}

void Flypack::ResetTurboHeadstart() {
    deactivateTurboHeadstart = activateTurboHeadstart = canActivateLongHeadstart = false;
    turboHeadstart = 0;
}

// Called through the track's event; does nothing outside a headstart flight. The row lies `back`
// units before z and 5 below the flying height of the current level: at level 1, z 5000 puts it at
// z 4925, y 100. Copies 0, 1 and 2 take the lanes at -20, 0 and 20.
void Flypack::PlacePickups(float z) {
    if (!headStart || !isActive) return;
    float back = 30.0f, height = flyHeight;
    if (turboHeadstart == 1) back = 75.0f, height = TurboHeadstart1FlyHeight;
    if (turboHeadstart == 2) back = 70.0f, height = TurboHeadstart2FlyHeight;
    const float rowZ = z - back;
    const float rowY = height - 5.0f;
    const int copies = static_cast<int>(pickupLists.size());
    std::array<int, 3> chosen{-1, -1, -1};
    for (int i = 0; i < copies; ++i) {
        GameObject* copy = TurboHeadstartPickups[static_cast<size_t>(i)];
        copy->SetActive(true);
        copy->transform().SetPosition(Vector3(20.0f * static_cast<float>(i) - 20.0f, rowY, rowZ));
        const std::vector<GameObject*>& members = pickupLists[static_cast<size_t>(i)];
        // Each lane shows a different member; a group too small for that repeats members.
        const int pool = std::min(static_cast<int>(members.size()), copies);
        // An empty group still gets a valid range; its draw then matches no member.
        int r = Random::Range(0, std::max(pool, 1));
        // The redraw ends because at most copies - 1 values are taken out of a pool of `copies`.
        // The pool is capped at that number, so with three copies the choice is among each group's
        // first three members.
        if (pool >= copies)
            while (std::find(chosen.begin(), chosen.end(), r) != chosen.end()) r = Random::Range(0, pool);
        chosen[static_cast<size_t>(i)] = r;
        for (int j = 0; j < static_cast<int>(members.size()); ++j)
            members[static_cast<size_t>(j)]->SetActive(j == r);
    }
}

// Subscribed in Start to the stage menu. Entries can be null when Start made fewer than three
// copies.
void Flypack::ResetPickups() {
    for (GameObject* copy : TurboHeadstartPickups)
        if (copy) copy->SetActive(false);
    // A run left in the air (quit from the pause menu) never reaches its landing: the flight is over all
    // the same, and the next run starts on foot.
    isActive = activateTurboHeadstart = canActivateLongHeadstart = false;
    if (jetpackModel) jetpackModel->SetActive(false);
    StopCoroutine(fovTween_);
}

void Flypack::SetFOV() {
    Camera* cam = characterCamera ? characterCamera->camera() : nullptr;
    if (!cam) return;
    const float start = cam->fieldOfView;
    // With a running view of 60, 10 extra and a framing aspect of 1.25, the target is 70 / 1.25 =
    // 56.
    const float end = ((running ? running->cameraFOV : 60.0f) + megaHeadstartFOV) / cam->framingAspect();
    // Two tweens at once would both write fieldOfView, so the earlier one is stopped first;
    // RevertFOV shares the same id.
    StopCoroutine(fovTween_);
    fovTween_ = StartCoroutine(myTween::To(
        trasitionTime, [cam, start, end](float t) { cam->fieldOfView = Mathf::Lerp(start, end, t); }));
}

void Flypack::RevertFOV() {
    Camera* cam = characterCamera ? characterCamera->camera() : nullptr;
    if (!cam || !game) return;
    const float base = running ? running->cameraFOV : 60.0f;
    float end = base / cam->framingAspect();
    // A speed helmet's profile in force keeps its wider view after the landing.
    CharacterAttachmentCollection& attachments = game->Attachment();
    if (attachments.IsActive(attachments.helmet()) && game->currentSpeedInfo.max != game->speed.max)
        end = (base + game->selectedHelmSpeedFOV) / cam->framingAspect();
    // Read now rather than assumed, because the widening may have been cut off partway.
    const float start = cam->fieldOfView;
    StopCoroutine(fovTween_);
    fovTween_ = StartCoroutine(myTween::To(trasitionTime, [this, cam, start, end, base](float t) {
        // Asked at each step, as the state can change while the tween runs: outside running and
        // flight the view goes straight to the plain running value.
        const CharacterState* state = game->GetCharacterState();
        const bool flowing = state == static_cast<const CharacterState*>(game->running) || state == this;
        cam->fieldOfView = flowing ? Mathf::Lerp(start, end, t) : base / cam->framingAspect();
    }));
}

void Flypack::ReleaseCoins() {
    if (coinsManager) coinsManager->ReleaseCoins();
}
