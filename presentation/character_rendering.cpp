/*
 * Turns the run's events into clips on the character model's animation. Initialize loads the clip
 * file, fills a list of clip names per kind of movement and subscribes handlers to the character,
 * the game, the power-ups, the revive and the guard. A handler that changes mode calls SwitchTo
 * first, so that Draw then picks from the new mode's lists, and it commonly queues the run behind
 * the clip it starts. The flag isRolling_ is shared between the handlers: while it is set, jumps,
 * hang times, landings and dodges leave the animation alone. The roll goes the other way, from
 * animation to character: the end of its clip, seen by OnClipEnded or LateUpdate, ends the
 * character's roll.
 */
#include "presentation/character_rendering.h"

#include "character/character.h"
#include "character/following_guard.h"
#include "core/game.h"
#include "core/revive.h"
#include "platform/log.h"
#include "platform/random.h"
#include "powerups/character_attachment_collection.h"
#include "powerups/flypack.h"
#include "powerups/helmet.h"
#include "powerups/spring_jump.h"
#include "powerups/super_shoes.h"
#include "presentation/character_model.h"

namespace {
// Indexed by the enum's value, so the order has to follow Kind exactly. The size comes from
// Kind::Count: a name too many does not compile, but a name too few leaves a null pointer at the
// end.
constexpr std::array<const char*, static_cast<size_t>(CharacterRendering::Kind::Count)> kKindNames = {
    "TOP_MENU",
    "RUN",
    "LAND",
    "JUMP",
    "HANGTIME",
    "DOUBLEJUMP",
    "DOUBLEHANGTIME",
    "ROLL",
    "DODGE_LEFT",
    "DODGE_RIGHT",
    "TURBO_HEADSTART1",
    "TURBO_HEADSTART2",
    "HIT_MID",
    "HIT_UPPER",
    "HIT_LOWER",
    "HIT_MOVING",
    "FALLWATER",
    "STUMBLE_MIX",
    "STUMBLE_LEFT_SIDE",
    "STUMBLE_RIGHT_SIDE",
    "STUMBLE_LEFT_CORNER",
    "STUMBLE_RIGHT_CORNER",
    "GRIND",
    "GET_ON_BOARD",
    "STUMBLE"};
using Kind = CharacterRendering::Kind;
// The catch clips need this layer number in the clip data, because StopCaught finds them by layer
// and not by name.
constexpr int kCaughtLayer = 4;
}  // namespace

const char* CharacterRendering::KindName(Kind kind) {
    // The checked access throws std::out_of_range for Kind::Count, which has no name.
    return kKindNames.at(static_cast<size_t>(kind));
}

void CharacterRendering::LoadFields(const SceneFields& fields) {
    // Has to happen before Initialize, which loads the library from this path once and does not
    // look at it again.
    fields.Read("clips", clips);
}

// Replaces a kind's list with the names under set.field. The old names go first, so an unknown set
// or field leaves the list empty and Draw then gives the fallback, not a clip of the previous
// mode.
void CharacterRendering::Fill(Kind kind, std::string_view set, std::string_view field) {
    std::vector<std::string>& list = lists_[static_cast<size_t>(kind)];
    list.clear();
    const ClipLibrary::ClipSet* clipSet = library_.Set(set);
    if (!clipSet) return;
    auto it = clipSet->find(field);
    if (it == clipSet->end()) return;
    for (const std::string& name : it->second) {
        // Names without a state on the animation are dropped here, so that Draw does not hand out
        // a clip that cannot play. Without an animation nothing can be checked and the names are
        // kept as they are.
        if (animation_ && !animation_->GetState(name)) {
            Log::Error("CharacterRendering: clip set '" + std::string(set) + "." + std::string(field) +
                       "' names a clip the model does not have: '" + name + "'");
            continue;
        }
        list.push_back(name);
    }
}

// The reference points into lists_ or at fallback_, so the next Fill of that kind makes it stale.
// Handlers that need the name after returning copy it into jumpAnimation_, hangtimeAnimation_ or
// rollClip_.
const std::string& CharacterRendering::Draw(Kind kind) {
    const std::vector<std::string>& list = lists_[static_cast<size_t>(kind)];
    if (list.empty()) {
        bool& logged = missingLogged_[static_cast<size_t>(kind)];
        if (!logged) {
            logged = true;
            Log::Error(std::string("CharacterRendering: no clip for ") + KindName(kind) + "; playing '" +
                       fallback_ + "' instead");
        }
        return fallback_;
    }
    // A single clip is returned without a random draw, so it takes nothing from the cosmetic
    // stream.
    if (list.size() == 1) return list.front();
    // Which clip shows is presentation: it draws from the presentation's stream (the one the sounds draw
    // from, seeded with the game's seed), so that a run is the same whatever its clips look like.
    return list[static_cast<size_t>(CosmeticRandom::Range(0, static_cast<int>(list.size())))];
}

// Changes the lists and starts no clip; the caller plays what should show. Kinds that a mode does
// not fill keep the names of the last mode that did, so the result can depend on the mode before.
void CharacterRendering::SwitchTo(Mode mode) {
    mode_ = mode;
    switch (mode) {
        case Mode::OnFoot:
        case Mode::SuperShoes:
            // Super shoes differ from running on foot in the run clips alone; the other kinds come
            // from the default set in both modes.
            if (mode == Mode::SuperShoes)
                Fill(Kind::RUN, "SuperShoesAnimations", "run");
            else
                Fill(Kind::RUN, "defaultAnimations", "run");
            Fill(Kind::LAND, "defaultAnimations", "landing");
            Fill(Kind::JUMP, "defaultAnimations", "jump");
            Fill(Kind::HANGTIME, "defaultAnimations", "hangtime");
            Fill(Kind::DOUBLEJUMP, "defaultAnimations", "doubleJump");
            Fill(Kind::DOUBLEHANGTIME, "defaultAnimations", "doubleHangtime");
            Fill(Kind::ROLL, "defaultAnimations", "roll");
            Fill(Kind::DODGE_LEFT, "defaultAnimations", "dodgeLeft");
            Fill(Kind::DODGE_RIGHT, "defaultAnimations", "dodgeRight");
            break;
        // Landing, jump, hang time and roll keep their earlier names: OnHangtime and OnLanding do
        // nothing while flying. The two boost kinds are filled nowhere else, so before the first
        // flight Draw gives the fallback for them.
        case Mode::Jetpack:
            Fill(Kind::RUN, "jetpackAnimations", "run");
            Fill(Kind::DODGE_LEFT, "jetpackAnimations", "dodgeLeft");
            Fill(Kind::DODGE_RIGHT, "jetpackAnimations", "dodgeRight");
            Fill(Kind::TURBO_HEADSTART1, "jetpackAnimations", "turboHeadstart1");
            Fill(Kind::TURBO_HEADSTART2, "jetpackAnimations", "turboHeadstart2");
            break;
        case Mode::Spring:
            Fill(Kind::RUN, "powerJumperClips", "run");
            Fill(Kind::DODGE_LEFT, "powerJumperClips", "dodgeLeft");
            Fill(Kind::DODGE_RIGHT, "powerJumperClips", "dodgeRight");
            Fill(Kind::HANGTIME, "powerJumperClips", "hangtime");
            break;
        // Landings, rolls and dodges on the board use the lists left by the mode before it, since
        // this set fills just four kinds.
        case Mode::Board:
            Fill(Kind::RUN, "helmetAnimations", "run");
            Fill(Kind::JUMP, "helmetAnimations", "jump");
            Fill(Kind::HANGTIME, "helmetAnimations", "hangtime");
            Fill(Kind::GRIND, "helmetAnimations", "grind");
            break;
    }
}

// Playback speed of the run clip, and of dodges on foot. On foot and in the spring jump it follows
// the game's normalized speed, so the legs keep pace with the run; the other modes play at 1.
// Without a game, or with a minimum speed of zero or below, it is 1 as well.
float CharacterRendering::RunSpeed() const {
    const Game* game = Game::Instance();
    if (mode_ == Mode::SuperShoes || mode_ == Mode::Board || mode_ == Mode::Jetpack) return 1.0f;
    return game && game->speed.min > 0.0f ? game->NormalizedGameSpeed() : 1.0f;
}

// Draws a run clip and starts it now, or queues it behind the clip just started. The speed is
// taken at the time of the call, so a queued run keeps the speed of the moment it was queued
// unless a later call sets the same clip again.
void CharacterRendering::PlayRun(float fade, bool queued) {
    const std::string& run = Draw(Kind::RUN);
    if (AnimationState* s = animation_->GetState(run)) s->speed = RunSpeed();
    if (queued)
        animation_->CrossFadeQueued(run, fade);
    else
        animation_->CrossFade(run, fade);
}

void CharacterRendering::Initialize() {
    if (initialized_) return;
    // Set before the lookups below, so a first call that finds no character or animation is not
    // repeated by a later one.
    initialized_ = true;
    if (auto* model = scene().FindObjectOfType<CharacterModel>(true))
        animation_ = model->gameObject().GetComponentInChildren<Animation>(true);
    character_ = Character::Instance();
    if (!character_) return;  // Game logs a scene without a Character
    if (!animation_) return LogFail("CharacterRendering: the character model has no Animation");
    // The clips must be on the animation before the first Fill, which drops any name the animation
    // has no state for.
    library_ = ClipLibrary::Load(clips);
    library_.AddTo(*animation_);
    // Clearing a vector keeps its capacity, so later mode switches can refill lists of up to four
    // names without growing them.
    for (size_t k = 0; k < lists_.size(); ++k) lists_[k].reserve(4);
    // These kinds belong to no mode: they are filled once here and SwitchTo leaves them alone.
    Fill(Kind::TOP_MENU, "defaultAnimations", "topMenu");
    Fill(Kind::HIT_MID, "defaultAnimations", "hitMid");
    Fill(Kind::HIT_UPPER, "defaultAnimations", "hitUpper");
    Fill(Kind::HIT_LOWER, "defaultAnimations", "hitLower");
    Fill(Kind::HIT_MOVING, "defaultAnimations", "hitMoving");
    Fill(Kind::STUMBLE, "defaultAnimations", "stumble");
    Fill(Kind::STUMBLE_MIX, "defaultAnimations", "stumbleMix");
    Fill(Kind::STUMBLE_LEFT_SIDE, "defaultAnimations", "stumbleLeftSide");
    Fill(Kind::STUMBLE_RIGHT_SIDE, "defaultAnimations", "stumbleRightSide");
    Fill(Kind::STUMBLE_LEFT_CORNER, "defaultAnimations", "stumbleLeftCorner");
    Fill(Kind::STUMBLE_RIGHT_CORNER, "defaultAnimations", "stumbleRightCorner");
    Fill(Kind::FALLWATER, "defaultAnimations", "fallWater");
    Fill(Kind::GET_ON_BOARD, "helmetAnimations", "getOnBoard");
    SwitchTo(Mode::OnFoot);
    // Taken from the run on foot and not changed afterwards, so a kind missing in any mode falls
    // back to the same clip. With an empty run list the name stays "run".
    if (!lists_[static_cast<size_t>(Kind::RUN)].empty())
        fallback_ = lists_[static_cast<size_t>(Kind::RUN)].front();

    Character* character = character_;
    character->OnRoll.Subscribe([this] { OnRollPlayAnimation(); });
    character->OnJump.Subscribe([this] { OnJump(); });
    character->OnHangtime.Subscribe([this] { OnHangtime(); });
    character->OnLanding.Subscribe([this](Transform&) { OnLanding(); });
    character->OnChangeTrack.Subscribe([this](Character::OnChangeTrackDirection d) {
        OnLaneChange(d == Character::OnChangeTrackDirection::Left);
    });
    // A crash shows what it hit: a train face on, a barrier low, a train coming, the water below.
    character->OnCriticalHit.Subscribe([this](Character::CriticalHitType hit) {
        Kind kind = Kind::HIT_MID;
        switch (hit) {
            case Character::CriticalHitType::Train:
                // In the air the runner meets the train's front with its head and shoulders.
                kind = character_->IsJumping() || character_->IsFalling() ? Kind::HIT_UPPER : Kind::HIT_MID;
                break;
            case Character::CriticalHitType::Barrier:
                kind = Kind::HIT_LOWER;
                break;
            case Character::CriticalHitType::MovingTrain:
                kind = Kind::HIT_MOVING;
                break;
            case Character::CriticalHitType::FallIntoWater:
                kind = Kind::FALLWATER;
                break;
            default:
                // Other kinds of hit change nothing, not even a roll in progress.
                return;
        }
        // Ended before the crash clip starts, so the character does not stay in its roll while the
        // crash shows. No run is queued behind the crash clip.
        if (isRolling_) EndRollAnim();
        animation_->CrossFade(Draw(kind), 0.1f);
    });
    // A side stumble throws the whole body off its line, then the run goes on; the others are the mixed
    // stumble over the running legs.
    character->OnStumble.Subscribe([this](Character::StumbleType type, Character::StumbleHorizontalHit side,
                                          Character::StumbleVerticalHit, const std::string&) {
        // Only side stumbles on foot and outside a roll go on from here; a stumble clip during a
        // roll would replace the roll's clip and so end the roll early.
        if (type != Character::StumbleType::Side || isRolling_ || mode_ != Mode::OnFoot) return;
        Kind kind = Kind::STUMBLE_MIX;
        switch (side) {
            case Character::StumbleHorizontalHit::Left:
                kind = Kind::STUMBLE_LEFT_SIDE;
                break;
            case Character::StumbleHorizontalHit::LeftCorner:
                kind = Kind::STUMBLE_LEFT_CORNER;
                break;
            case Character::StumbleHorizontalHit::RightCorner:
                kind = Kind::STUMBLE_RIGHT_CORNER;
                break;
            case Character::StumbleHorizontalHit::Right:
                kind = Kind::STUMBLE_RIGHT_SIDE;
                break;
            default:
                return;
        }
        animation_->CrossFade(Draw(kind), 0.05f);
        PlayRun(0.1f, true);
    });
    // The roll is matched by name, so another clip ending meanwhile does not end it. The intro run
    // and the stumble lead back to the run, and the menu's pose leads to its idle.
    animation_->OnClipEnded.Subscribe([this](const std::string& clip) {
        if (isRolling_ && clip == rollClip_) {
            EndRollAnim();
        } else if (clip == "introRun" || clip == "stumble") {
            if (!isRolling_) PlayRun(0.1f, false);
        } else if (clip == "menuPose") {
            animation_->CrossFade("menuIdle", 0.3f);
        }
    });
    if (Game* game = Game::Instance()) {
        game->OnIntroRun.Subscribe([this] {
            // The switch comes before PlayRun so that the queued run is drawn from the clips on
            // foot.
            SwitchTo(Mode::OnFoot);
            animation_->CrossFade("introRun", 0.1f);
            PlayRun(0.2f, true);
        });
        game->OnStageMenuSequence.Subscribe([this] {
            // The catch pose lies on a layer of its own: it would hold over the menu's pose.
            StopCaught();
            animation_->CrossFade(Draw(Kind::TOP_MENU), 0.2f);
        });
        game->IsInGame.OnChange.Subscribe([this](bool inGame) {
            // Leaving the game ends a roll and puts the clips on foot back for the next run;
            // entering it needs nothing here.
            if (!inGame) {
                if (isRolling_) EndRollAnim();
                SwitchTo(Mode::OnFoot);
            }
        });
        SuperShoes& shoes = game->Attachment().superShoes();
        shoes.OnSwitchToSuperShoes.Subscribe([this] {
            // Shoes picked up on a board, in flight or in a spring jump do not take over the clips
            // at once. ReturnToGround looks at isActive when that mode ends and picks them up
            // then.
            if (mode_ != Mode::OnFoot) return;
            SwitchTo(Mode::SuperShoes);
            // The run changes at once only for a runner on the ground. In the air the jump or hang
            // time plays on, and the landing queues a run from the new list.
            if (!isRolling_ && character_->IsGrounded.Value() && !character_->IsJumping())
                PlayRun(0.3f, false);
        });
        shoes.SuperShoesOnStop.Subscribe([this] {
            // When another mode is showing, its own clips stay; ReturnToGround finds the shoes
            // inactive later and chooses the mode on foot.
            if (mode_ != Mode::SuperShoes) return;
            SwitchTo(Mode::OnFoot);
            if (!isRolling_ && character_->IsGrounded.Value() && !character_->IsJumping())
                PlayRun(0.3f, false);
        });
        Helmet& helmet = game->Attachment().helmet();
        helmet.OnSwitchToHelmet.Subscribe([this](GameObject*, const std::vector<Helmet::HelmAbility>&) {
            // The roll has to end first: with isRolling_ still set, the board's jumps and landings
            // would be ignored.
            if (isRolling_) EndRollAnim();
            SwitchTo(Mode::Board);
            animation_->CrossFade(Draw(Kind::GET_ON_BOARD), 0.1f);
            PlayRun(0.2f, true);
        });
        helmet.OnEndHelmet.Subscribe([this] { ReturnToGround(); });
        // Each climb of a long headstart shows its level's boost, then flies on.
        game->OnTurboHeadstartInput.Subscribe([this](int level) {
            if (level != 1 && level != 2) return;
            if (isRolling_) EndRollAnim();
            animation_->CrossFade(Draw(level == 2 ? Kind::TURBO_HEADSTART2 : Kind::TURBO_HEADSTART1), 0.1f);
            PlayRun(0.2f, true);
        });
        helmet.OnRun.Subscribe([this] {
            // In the air the run waits for OnLanding, so it does not cut off a jump or hang time.
            if (!isRolling_ && !character_->IsJumping() && !character_->IsFalling()) PlayRun(0.3f, false);
        });
    }
    if (Flypack* flypack = Flypack::Instance()) {
        flypack->OnStart.Subscribe([this](bool headstart) {
            if (isRolling_) EndRollAnim();
            // Comes before the draws below, because this switch fills the boost and flying run
            // lists they use.
            SwitchTo(Mode::Jetpack);
            if (headstart) {
                animation_->CrossFade(Draw(Kind::TURBO_HEADSTART1), 0.1f);
                PlayRun(0.2f, true);
            } else {
                PlayRun(0.3f, false);
            }
        });
        flypack->OnStop.Subscribe([this] { ReturnToGround(); });
    }
    if (SpringJump* spring = SpringJump::Instance()) {
        spring->OnStart.Subscribe([this] {
            if (isRolling_) EndRollAnim();
            SwitchTo(Mode::Spring);
            PlayRun(0.3f, false);
        });
        // The spring jump has its own signal for hang time, since OnHangtime returns early in this
        // mode.
        spring->OnHangtime.Subscribe([this] { animation_->CrossFade(Draw(Kind::HANGTIME), 0.2f); });
        spring->OnStop.Subscribe([this] { ReturnToGround(); });
    }
    if (Revive* revive = Revive::Instance()) {
        // Back into the run with a hop: the jump clip at once, whatever the crash left playing.
        revive->OnRevive.Subscribe([this] {
            // The catch pose sits on its own layer and would otherwise go on showing over the hop.
            StopCaught();
            jumpAnimation_ = Draw(Kind::JUMP);
            animation_->Play(jumpAnimation_);
        });
    }
    if (FollowingGuard* guard = FollowingGuard::Instance()) {
        // Caught: the runner's catch pose, on its own layer over whatever the legs were doing.
        guard->OnCatchPlayer.Subscribe([this](const std::string& avatar, float, float) {
            if (isRolling_) EndRollAnim();
            // The guard's event names the clip itself. A name the animation does not know is
            // passed over, without the fallback that Draw would give.
            if (animation_->GetState(avatar)) animation_->CrossFade(avatar, 0.2f);
        });
    }
    // The menu opens on the runner striking a pose before it idles.
    if (const std::string& menu = Draw(Kind::TOP_MENU);
        animation_->GetState("menuPose") && menu == "menuPose") {
        animation_->Play(menu);
    }
}

void CharacterRendering::StopCaught() {
    for (int i = 0; i < animation_->clipCount(); ++i)
        if (animation_->GetState(i).layer == kCaughtLayer && animation_->GetState(i).enabled)
            animation_->Stop(animation_->GetState(i).name);
}

// The common end of board, jetpack and spring jump. It asks the shoes directly whether they are
// active, because they may have started or run out while the other mode was showing. It fades to a
// hang time and queues no run: the landing that follows brings the run. A roll in progress keeps
// playing, with the lists already switched.
void CharacterRendering::ReturnToGround() {
    const Game* game = Game::Instance();
    const bool shoes = game && const_cast<Game*>(game)->Attachment().superShoes().isActive;
    SwitchTo(shoes ? Mode::SuperShoes : Mode::OnFoot);
    if (isRolling_) return;
    hangtimeAnimation_ = isDoublejump_ ? Draw(Kind::DOUBLEHANGTIME) : Draw(Kind::HANGTIME);
    isDoublejump_ = false;
    animation_->CrossFade(hangtimeAnimation_, 0.3f);
}

const std::string& CharacterRendering::DrawHoverJump() {
    const std::vector<std::string>& jumps = lists_[static_cast<size_t>(Kind::JUMP)];
    const std::vector<std::string>& hangtimes = lists_[static_cast<size_t>(Kind::HANGTIME)];
    if (jumps.size() != hangtimes.size())
        Log::Warning("helmetJump.Length (" + std::to_string(jumps.size()) + ") != (" +
                     std::to_string(hangtimes.size()) + ") helmetHangtime.Length");
    // With three jumps and two hang times the index is 0 or 1, so the third jump is not drawn and
    // the hang time always exists.
    const size_t common = std::min(jumps.size(), hangtimes.size());
    // No pair can be formed, so each name is drawn alone and an empty list gives the fallback.
    if (common == 0) {
        jumpAnimation_ = Draw(Kind::JUMP);
        hangtimeAnimation_ = Draw(Kind::HANGTIME);
        return jumpAnimation_;
    }
    const size_t i =
        common == 1 ? 0 : static_cast<size_t>(CosmeticRandom::Range(0, static_cast<int>(common)));
    jumpAnimation_ = jumps[i];
    hangtimeAnimation_ = hangtimes[i];
    return jumpAnimation_;
}

void CharacterRendering::OnJump() {
    // A roll goes on to its clip's end whatever happens meanwhile: its length is the roll's length.
    if (isRolling_) return;
    // On a board this also stores the matching hang time, which OnHangtime plays later without
    // drawing again.
    if (mode_ == Mode::Board)
        DrawHoverJump();
    else
        jumpAnimation_ = Draw(Kind::JUMP);
    animation_->CrossFade(jumpAnimation_, 0.15f);
}

void CharacterRendering::OnHangtime() {
    // Jetpack and spring jump control their own clips in the air, so the character's signal must
    // not replace them.
    if (isRolling_ || mode_ == Mode::Jetpack || mode_ == Mode::Spring) return;
    if (mode_ == Mode::Board && !hangtimeAnimation_.empty()) {
        // The hang time that belongs to the board jump drawn with it.
        animation_->CrossFade(hangtimeAnimation_, 0.3f);
        return;
    }
    hangtimeAnimation_ = isDoublejump_ ? Draw(Kind::DOUBLEHANGTIME) : Draw(Kind::HANGTIME);
    isDoublejump_ = false;
    animation_->CrossFade(hangtimeAnimation_, 0.3f);
}

void CharacterRendering::OnLanding() {
    if (isRolling_ || mode_ == Mode::Jetpack || mode_ == Mode::Spring) return;
    if (mode_ == Mode::Board) {
        // Height alone decides: a landing above 1 counts as a roof, one at exactly 1 or lower as
        // the ground.
        const bool onRoof = character_->transform().position().y > 1.0f;
        if (onRoof) {
            const std::string& grind = Draw(Kind::GRIND);
            // The drawn grind name is used to find its landing: "grind" gives "grind_land". If the
            // animation has no such clip, the plain landing below is played.
            std::string land = grind + "_land";
            if (animation_->GetState(land)) {
                animation_->CrossFade(land, 0.1f);
                PlayRun(0.2f, true);
                return;
            }
        }
        animation_->CrossFade(Draw(Kind::LAND), 0.1f);
        PlayRun(0.2f, true);
        return;
    }
    animation_->CrossFade(Draw(Kind::LAND), 0.05f);
    PlayRun(0.1f, true);
}

void CharacterRendering::OnLaneChange(bool left) {
    // Dodging over a roll would cut it short; the roll keeps its clip's length.
    if (isRolling_ || mode_ == Mode::Spring) return;
    // Dodges need ground under the runner, except in flight, where there is none.
    if (mode_ != Mode::Jetpack && !character_->IsGrounded.Value()) return;
    const std::string& dodge = Draw(left ? Kind::DODGE_LEFT : Kind::DODGE_RIGHT);
    if (AnimationState* s = animation_->GetState(dodge))
        s->speed = (mode_ == Mode::Board || mode_ == Mode::Jetpack) ? 1.0f : RunSpeed();
    animation_->CrossFade(dodge, 0.02f);
    // During a jump no run is queued, so the legs do not start running in the air.
    if (!character_->IsJumping()) PlayRun(mode_ == Mode::Board ? 0.4f : 0.02f, true);
}

void CharacterRendering::OnRollPlayAnimation() {
    // The character has started this roll already; a roll clip still playing is simply replaced.
    isRolling_ = true;
    // Kept as a copy, because OnClipEnded and LateUpdate compare against this name long after the
    // draw.
    rollClip_ = Draw(Kind::ROLL);
    animation_->CrossFade(rollClip_, 0.1f);
    if (AnimationState* s = animation_->GetState(rollClip_)) {
        // The roll clip starts over, so the roll lasts its whole length.
        s->time = 0.0f;
        s->speed = 1.0f;
    }
    PlayRun(mode_ == Mode::Board ? 0.2f : 0.1f, true);
}

void CharacterRendering::EndRollAnim() {
    // Cleared before EndRoll, so whatever that call sets off already finds the roll over. The
    // character is asked first because its roll may have ended by itself.
    isRolling_ = false;
    if (character_ && character_->IsRolling()) character_->EndRoll();
}

void CharacterRendering::LateUpdate() {
    // A roll whose clip was stopped by something else (a revive, a crash) ends with it.
    if (!isRolling_ || !animation_) return;
    const AnimationState* s = animation_->GetState(rollClip_);
    // A missing state counts as stopped too, so isRolling_ cannot stay set and block the other
    // clips. After a normal end OnClipEnded has cleared the flag already and this is not reached.
    if (!s || !s->enabled) EndRollAnim();
}
