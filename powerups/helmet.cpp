/*
 * Runs one board from start to break or expiry as a coroutine, and turns the scene's selection
 * into lookup tables by helmet type. LoadFields parses and hands over to Create; Begin then
 * prepares the board, waits on its timer and on the stop flag, ends it, and plays the crash
 * sequence only for a plain Stop. The ability flags are the shared record: SetupAbilitys sets
 * them, Pause and Resume read them, and ResetAbilitys undoes by them, so they must stay true to
 * what was switched on. Create has to run before a board can find its model or sets.
 */
#include "powerups/helmet.h"

#include "audio/sound_manager.h"
#include "catalogues/enum_names.h"
#include "character/character.h"
#include "core/game.h"
#include "core/game_stats.h"
#include "platform/character_controller.h"
#include "platform/collider.h"
#include "platform/log.h"
#include "platform/time.h"
#include "powerups/character_attachment_collection.h"
#include "powerups/helmet_manager.h"
#include "powerups/super_shoes.h"
#include "presentation/character_model.h"
#include "presentation/helmet_crash_effect.h"
#include "presentation/pickup_particles.h"
#include "profile/player_info.h"
#include "progression/tasks_manager.h"
#include "track/track.h"

// Set numbers are positions in the list, and a switched-on set beyond its end is ignored. With
// three sets and both switches on, a false useDefaultmodel in set 1 gives indices 1, 2 and a count
// of 2; with only the second switch on and its flag true, the result is 0, 2.
Helmet::TakenSets Helmet::SelectCustomSets(const std::vector<CustomSet>& sets, bool customSet0On,
                                           bool customSet1On) {
    // A switched-on custom set may bring a model of its own instead of the board's default one; then the
    // board's own set (and its ability) is left out.
    bool useDefault = true;
    if (sets.size() > 1 && customSet0On) useDefault = sets[1].useDefaultmodel;
    // Combined with the earlier answer rather than assigned, so either set alone can rule out the
    // default model.
    if (sets.size() > 2 && customSet1On) useDefault = useDefault && sets[2].useDefaultmodel;
    TakenSets taken;
    if (!sets.empty() && useDefault) taken.index[taken.count++] = 0;
    if (sets.size() > 1 && customSet0On) taken.index[taken.count++] = 1;
    if (sets.size() > 2 && customSet1On) taken.index[taken.count++] = 2;
    return taken;
}

Helmet* Helmet::Instance() {
    Game* game = Game::Instance();
    return game ? &game->Attachment().helmet() : nullptr;
}

bool Helmet::Create(const std::vector<HelmetSelection>& selector) {
    HelmetSelector = selector;
    // Both maps are emptied first, so a second call replaces the earlier selection instead of
    // reporting its types as duplicates.
    helmetThatMatchHelmType.clear();
    HelmtypeCustomSets.clear();
    abilities_.reserve(4);
    for (const HelmetSelection& s : HelmetSelector) {
        if (helmetThatMatchHelmType.contains(s.helmType)) {
            Log::Error("There are more helmets assigned to the helmet selection");
            return false;
        }
        helmetThatMatchHelmType[s.helmType] = s.helmetTemplate;
        HelmtypeCustomSets[s.helmType] = s.customSets;
    }
    return true;
}

Character* Helmet::character() const {
    return Character::Instance();
}

CharacterModel* Helmet::characterModel() const {
    Character* c = character();
    return c ? c->characterModel : nullptr;
}

// ---- the board's routine ----

Routine Helmet::Begin() {
    // Not allowed here (a tutorial zone) or still cooling down from a crash: no board is used up.
    if (!isAllowed || isInCooldown) co_return;
    // Prepare fills Powerup and clears the stop flag, both of which the wait below tests, so it
    // has to come first.
    Prepare();
    while (stop == StopFlag::None && Powerup && Powerup->timeLeft > 0.0f) co_yield nullptr;
    // Copied because the flag can still change to a silent stop during the crash sequence, while
    // the choice of ending must rest on how the board itself ended.
    const StopFlag how = stop;
    End(how);
    if (how != StopFlag::Stop) {
        isAllowed = true;
        isActive = false;
        isInCooldown = false;
        co_return;
    }
    // A crash was absorbed. Leaving the run (a silent stop) cuts the sequence short at any step.
    BreakBoard();
    particleWait_ = WaitForParticlesDelay;
    // A delay of zero skips the loop, and the clearing jump follows in the same step.
    while (particleWait_ > 0.0f) {
        co_yield nullptr;
        if (stop == StopFlag::StopSilent) break;
        particleWait_ -= Time::deltaTime();
    }
    // Looked up only after the wait, since the routine may have been suspended for many frames.
    Game* game = Game::Instance();
    Character* c = character();
    if (stop != StopFlag::StopSilent && game && c) {
        if (Track* track = Track::Instance())
            track->LayEmptyPieces(c->z, RemoveObstaclesDistance * game->NormalizedGameSpeed());
        // The jump is started by setting the runner's state directly, so both flags and the
        // vertical speed have to be written together.
        c->SetIsJumping(true);
        c->SetIsFalling(false);
        c->verticalSpeed = c->CalculateJumpVerticalSpeed(10.0f);
        crashDistanceLeft_ = slowMotionDistance * game->NormalizedGameSpeed();
        // Counts down distance, not time: from 90, at a level speed of 120 and frames of 0.025 s,
        // each step takes off 3, so the loop lasts about 30 frames. Both the distance and the
        // cleared stretch grow with the normalized game speed.
        while (crashDistanceLeft_ > 0.0f) {
            crashDistanceLeft_ -= game->currentLevelSpeed * Time::deltaTime();
            co_yield nullptr;
            if (stop == StopFlag::StopSilent) break;
        }
    }
    // Reached by the silent stops too, because they break out of the loops instead of returning;
    // the effect is never left switched on.
    SetCrashEffect(false);
    // isInCooldown stays set: the run statistics clear it once the cool-down has passed.
}

// The order matters from the model onwards: helm_ must be known before the abilities are set up,
// as their parts are added only when there is a board, and listeners are told last, when both are
// ready.
void Helmet::Prepare() {
    PlayerInfo::Instance().UseUpgrade(PropType::helmet);
    TasksManager::Instance().PlayerDidThis(TaskTarget::Helmet, 1, -1);
    Powerup = &GameStats::Instance().RegisterPowerup(PropType::helmet);
    isPaused = false;
    Character* c = character();
    if (c && c->IsStumbling()) c->StopStumble();
    isActive = true;
    ++boardsStarted;
    SetHelmetRootVisible(true);
    CharacterModel* model = characterModel();
    helm_ = model ? model->AddHelmetModel() : nullptr;
    const std::vector<HelmAbility>& abilities = SetupAbilitys(helm_);
    // Listeners get a reference to the board's own list, which ResetAbilitys empties; one that
    // needs the abilities for longer has to copy them.
    OnSwitchToHelmet(helm_, abilities);
    SoundManager::PlayAudioClip(StartSound);
    if (c && c->CharacterPickupParticleSystem) c->CharacterPickupParticleSystem->PickedupDefaultPowerUp();
    // A flag left by the previous board would otherwise end this one at the first check.
    stop = StopFlag::None;
}

// Common to all three endings. For a plain Stop it leaves the model in helm_, since BreakBoard
// puts it away after starting the effect.
void Helmet::End(StopFlag how) {
    isActive = false;
    // Set for every ending, then cleared again by Begin unless a crash was absorbed.
    isInCooldown = true;
    // Done before listeners hear of the end, so they already see the ability flags cleared.
    ResetAbilitys();
    OnEndHelmet();
    // No stop flag means that the timer ran out, the only ending that counts as an expiry and
    // plays the power-down sound.
    if (how == StopFlag::None) {
        TasksManager::Instance().PlayerDidThis(TaskTarget::HelmetExpire, 1, -1);
        SoundManager::PlayAudioClip(powerDownSound);
        Character* c = character();
        if (c && !c->IsFalling() && !c->IsJumping())
            OnRun();
        else
            JumpOrRunAfterBoard();
        DestroyHelm();
    } else if (how == StopFlag::StopSilent) {
        // Leaving the run: the board goes without a sound, but it goes; it must not ride into the menu.
        DestroyHelm();
    }
    SetHelmetRootVisible(false);
}

void Helmet::JumpOrRunAfterBoard() {
    Game* game = Game::Instance();
    if (game && game->HitType() == Character_CriticalHitType::FallIntoWater)
        OnJumpFromWater();
    else
        OnJump();
}

void Helmet::BreakBoard() {
    ++crashesAbsorbed;
    SetCrashEffect(true);
    SoundManager::PlayAudioClip(CrashSound);
    JumpOrRunAfterBoard();
    DestroyHelm();
}

// Harmless when repeated or when no model was found, as the pointer is cleared after the first
// call.
void Helmet::DestroyHelm() {
    // Boards are built once with the scene; a board that ends is only put away.
    if (helm_) helm_->SetActive(false);
    helm_ = nullptr;
}

void Helmet::SetHelmetRootVisible(bool visible) {
    CharacterModel* model = characterModel();
    if (model && model->helmetBone) model->helmetBone->gameObject.SetActive(visible);
}

void Helmet::SetCrashEffect(bool on) {
    Character* c = character();
    HelmetCrashEffect* effect = c ? c->helmetCrashParticleSystem : nullptr;
    if (!effect) return;
    effect->gameObject().SetActive(on);
    if (on) effect->Play();
}

// ---- attachment operations ----

void Helmet::Pause() {
    // The routine goes on in the air (the run statistics hold the board's timer still); only the board is
    // hidden. A speed profile the board selected gives way to the flight's own.
    SetHelmetRootVisible(false);
    // The flags stay set, which is how Resume knows which profile to select again.
    if (isHighSpeedHelm || isSpeedHelm)
        if (Game* game = Game::Instance()) game->DeactivateHighSpeed();
}

// Raises no end event and leaves the cool-down and permission flags alone; those belong to
// ResetAvailability.
void Helmet::Reset() {
    // A board dropped from the collection without its routine ending (all attachments reset) takes its
    // abilities with it; one started again begins from a clean runner.
    if (isActive) {
        isActive = false;
        ResetAbilitys();
        DestroyHelm();
    }
    Character* c = character();
    if (c && c->characterController) c->characterController->SetEnabled(true);
    if (c && c->characterCollider) c->characterCollider->SetEnabled(true);
    SetHelmetRootVisible(true);
    Time::SetTimeScale(1.0f);
    SetCrashEffect(false);
}

// If the board ended during the flight, ResetAbilitys has cleared both flags, and no speed profile
// comes back.
void Helmet::Resume() {
    SetHelmetRootVisible(true);
    Game* game = Game::Instance();
    if (!game) return;
    if (isHighSpeedHelm) game->ActivateHighSpeed("highSpeedhelm");
    if (isSpeedHelm) game->ActivateHighSpeed("speedhelm");
}

// Changes flags only. If it runs before Reset on a live board, Reset finds isActive false and
// skips undoing the abilities, so Reset has to go first.
void Helmet::ResetAvailability() {
    isAllowed = true;
    isActive = false;
    isInCooldown = false;
}

// ---- lookups ----

const std::vector<Helmet::CustomSet>* Helmet::GetCustomSets(HelmType helmType) const {
    // The returned pointer leads into the map and is good only until the next Create.
    auto it = HelmtypeCustomSets.find(helmType);
    return it == HelmtypeCustomSets.end() ? nullptr : &it->second;
}

// Null stands both for a type without an entry and for an entry whose template was missing or not
// an object.
const Helmet::Json* Helmet::GetHelmet() const {
    auto it = helmetThatMatchHelmType.find(GetCurrentEquippedHelmet());
    return it == helmetThatMatchHelmType.end() || it->second.is_null() ? nullptr : &it->second;
}

Helmet::HelmType Helmet::GetCurrentEquippedHelmet() {
    return PlayerInfo::Instance().currentHelmet();
}

const Helmet::Json* Helmet::GetCustomModel(HelmType helmType, int set) const {
    const std::vector<CustomSet>* sets = GetCustomSets(helmType);
    // The negative check comes before the cast, which would turn -1 into a huge index.
    if (!sets || set < 0 || set >= static_cast<int>(sets->size())) return nullptr;
    const Json& model = (*sets)[static_cast<size_t>(set)].modelTemplate;
    return model.is_null() ? nullptr : &model;
}

// ---- abilities ----

const std::vector<Helmet::HelmAbility>& Helmet::SetupAbilitys(GameObject* newHelm) {
    // Emptied first, so a type with no entry returns an empty list rather than the last board's
    // abilities.
    abilities_.clear();
    const HelmType equipped = HelmetManager::CurrentlyEquippedHelmet();
    const std::vector<CustomSet>* sets = GetCustomSets(equipped);
    if (!sets) return abilities_;
    // Theme position 0 switches list entry 1 and position 1 switches entry 2, because entry 0 is
    // the board's own set.
    const TakenSets taken = SelectCustomSets(*sets, HelmetManager::IsCustomSetEquippedForHelm(equipped, 0),
                                             HelmetManager::IsCustomSetEquippedForHelm(equipped, 1));
    Game* game = Game::Instance();
    Character* c = character();
    CharacterModel* model = characterModel();
    for (int k = 0; k < taken.count; ++k) {
        const CustomSet& set = (*sets)[static_cast<size_t>(taken.index[static_cast<size_t>(k)])];
        abilities_.push_back(set.ability);
        if (model && newHelm) model->AddModuleHelmetModel(equipped, taken.index[static_cast<size_t>(k)]);
        switch (set.ability) {
            case HelmAbility::Jumper:
                isJumper = true;
                // Two taken sets may both be jumpers; the flag keeps the shoes to one Pause,
                // matched by the one Resume in ResetAbilitys.
                if (game && !superShoesPaused_) {
                    game->Attachment().superShoes().Pause();
                    superShoesPaused_ = true;
                }
                // Jumper and glider share this magnet and its flag, so a board with both activates
                // it once.
                if (longMagnet && !longMagnetOn_) longMagnet->Activate();
                longMagnetOn_ = true;
                break;
            case HelmAbility::Lowrider:
                isLowrider = true;
                // The board is its own key here, and ResetAbilitys removes the same one.
                if (c) c->SqueezeCollider().Add(this);
                break;
            case HelmAbility::HighSpeed:
                // Raised before the flag is set, so a listener asking IsHighSpeedHelm at this
                // moment still gets false.
                OnSpeedStart();
                isHighSpeedHelm = true;
                if (game) game->ActivateHighSpeed("highSpeedhelm");
                break;
            case HelmAbility::Speed:
                OnSpeedStart();
                isSpeedHelm = true;
                if (game) game->ActivateHighSpeed("speedhelm");
                break;
            case HelmAbility::DoubleJump:
                isDoubleJump = true;
                break;
            case HelmAbility::Glider:
                isGlider = true;
                if (longMagnet && !longMagnetOn_) longMagnet->Activate();
                longMagnetOn_ = true;
                break;
            case HelmAbility::Teleport:
                isTeleporter = true;
                break;
            case HelmAbility::Vanity:
                isVanity = true;
                break;
            case HelmAbility::None:
            case HelmAbility::Count:
                break;
        }
    }
    return abilities_;
}

// Each undo step is guarded by its own flag, so a call with nothing switched on undoes nothing
// twice.
void Helmet::ResetAbilitys() {
    Game* game = Game::Instance();
    Character* c = character();
    // A magnet that has a reason of its own to run is left on; only the board's claim to it is
    // dropped.
    if (longMagnetOn_ && longMagnet && !longMagnet->ShouldBeActive()) longMagnet->Deactivate();
    longMagnetOn_ = false;
    if (superShoesPaused_ && game) game->Attachment().superShoes().Resume();
    superShoesPaused_ = false;
    if (isLowrider && c) c->SqueezeCollider().Remove(this);
    if (isHighSpeedHelm || isSpeedHelm) {
        OnSpeedEnd();
        if (game) game->DeactivateHighSpeed();
    }
    // Cleared after the steps above, which read these flags to know what to undo.
    isJumper = isLowrider = isHighSpeedHelm = isSpeedHelm = isGlider = isTeleporter = isDoubleJump = false;
    isVanity = false;
    abilities_.clear();
    if (CharacterModel* model = characterModel()) model->DestroyModules();
}

// ---- scene data ----

namespace {
// A missing key and a value that is not an object both become null, so the lookups need only one
// null test.
Helmet::Json TemplateOf(const SceneFields::Json& json, const char* key) {
    if (!json.contains(key)) return nullptr;
    const auto& value = json.at(key);
    return value.is_object() ? value : Helmet::Json(nullptr);
}
}  // namespace

bool Helmet::LoadFields(const SceneFields& f) {
    f.Read("WaitForParticlesDelay", WaitForParticlesDelay);
    f.Read("RemoveObstaclesDistance", RemoveObstaclesDistance);
    f.Read("slowMotionDistance", slowMotionDistance);
    powerDownSound.Read(f, "powerDownSound");
    CrashSound.Read(f, "CrashSound");
    StartSound.Read(f, "StartSound");
    // Stays empty when the scene has no usable list; Create then succeeds with empty maps, and
    // boards run without model data or abilities from here.
    std::vector<HelmetSelection> selector;
    if (f.Has("HelmetSelector")) {
        const Json& list = f.json().at("HelmetSelector");
        if (!list.is_array()) {
            Log::Error(f.context() + ": HelmetSelector must be an array of helmet selections");
        } else {
            selector.reserve(list.size());
            for (const Json& entry : list) {
                const std::string name = entry.is_object() ? entry.value("helmType", std::string()) : "";
                const std::optional<HelmType> type = ParseEnum<HelmType>(name);
                if (!type) {
                    Log::Error(f.context() + ": '" + name + "' is not a helmet type; its board is left out");
                    continue;
                }
                HelmetSelection s;
                s.helmType = *type;
                s.helmetTemplate = TemplateOf(entry, "helmetTemplate");
                if (entry.contains("customSets") && entry.at("customSets").is_array())
                    for (const Json& set : entry.at("customSets")) {
                        if (!set.is_object()) continue;
                        CustomSet c;
                        const std::string ability = set.value("ability", std::string("None"));
                        // An unknown ability is reported but its set is kept with None, so the
                        // sets after it keep the positions by which SelectCustomSets picks them.
                        if (const auto a = ParseEnum<HelmAbility>(ability))
                            c.ability = *a;
                        else
                            Log::Error(f.context() + ": '" + ability + "' is not a helmet ability");
                        c.modelTemplate = TemplateOf(set, "modelTemplate");
                        c.VanityFxTemplate = TemplateOf(set, "VanityFxTemplate");
                        c.VanityMenuFxTemplate = TemplateOf(set, "VanityMenuFxTemplate");
                        if (set.contains("useDefaultmodel") && set.at("useDefaultmodel").is_boolean())
                            c.useDefaultmodel = set.at("useDefaultmodel").get<bool>();
                        if (set.contains("useSuperShoes") && set.at("useSuperShoes").is_boolean())
                            c.useSuperShoes = set.at("useSuperShoes").get<bool>();
                        s.customSets.push_back(std::move(c));
                    }
                selector.push_back(std::move(s));
            }
        }
    }
    // The run statistics hold a crashed board's timer for the particle wait before its cool-down starts.
    GameStats::helmetWaitForParticlesDelay = WaitForParticlesDelay;
    return Create(selector);
}
