/*
 * Subscribes once to the character's notifications and turns them into counter increments on
 * GameStats, while stumbles go to TasksManager as task progress. Start does all the wiring, and
 * afterwards the work happens inside the subscribed lambdas. They capture the character and the
 * stats directly, not this component, so those two objects must outlive the subscriptions.
 */
#include "core/character_stats.h"

#include "character/character.h"
#include "core/game_stats.h"
#include "platform/log.h"
#include "progression/tasks_manager.h"

void CharacterStats::Start() {
    // A second Start would subscribe again and count each event twice.
    if (subscribed_) return;
    stats_ = &GameStats::Instance();
    character_ = GetComponent<Character>();
    // subscribed_ is still false here, so a later Start can try again.
    if (!character_) return LogFail("CharacterStats: '" + gameObject().name + "' has no Character");
    subscribed_ = true;
    GameStats* stats = stats_;
    Character* character = character_;
    character->OnChangeTrack.Subscribe(
        [stats](Character::OnChangeTrackDirection) { stats->trackChanges += 1; });
    character->OnJump.Subscribe([stats] { stats->Set_jumps(stats->jumps() + 1); });
    character->OnRoll.Subscribe([stats, character] {
        stats->Set_rolls(stats->rolls() + 1);
        // The lane is read when the roll is notified, so a roll counts for the lane index held at
        // that moment. An index outside 0 to 2 adds to the total only.
        switch (character->TrackIndex()) {
            case 0:
                stats->Set_rollsLeftTrack(stats->rollsLeftTrack() + 1);
                break;
            case 1:
                stats->Set_rollsCenterTrack(stats->rollsCenterTrack() + 1);
                break;
            case 2:
                stats->Set_rollsRightTrack(stats->rollsRightTrack() + 1);
                break;
            default:
                break;
        }
    });
    character->OnJumpOverTrain.Subscribe(
        [stats] { stats->Set_jumpsOverTrains(stats->jumpsOverTrains() + 1); });
    character->OnPassedObstacle.Subscribe([stats](Character::ObstacleType type) {
        switch (type) {
            // A high barrier counts as a barrier too: one high and two ordinary barriers jumped
            // give jumpBarrier 3 and jumpHighBarrier 1.
            case Character::ObstacleType::JumpHighBarrier:
                stats->Set_jumpBarrier(stats->jumpBarrier() + 1);
                stats->Set_jumpHighBarrier(stats->jumpHighBarrier() + 1);
                break;
            case Character::ObstacleType::JumpTrain:
                stats->Set_jumpsOverTrains(stats->jumpsOverTrains() + 1);
                break;
            case Character::ObstacleType::RollBarrier:
                stats->Set_dodgeBarrier(stats->dodgeBarrier() + 1);
                break;
            case Character::ObstacleType::JumpBarrier:
                stats->Set_jumpBarrier(stats->jumpBarrier() + 1);
                break;
            case Character::ObstacleType::None:
                break;
        }
    });
    // Each crash type has its own counter, and None adds to nothing.
    character->OnCriticalHit.Subscribe([stats](Character::CriticalHitType type) {
        switch (type) {
            case Character::CriticalHitType::Train:
                stats->Set_trainHit(stats->trainHit() + 1);
                break;
            case Character::CriticalHitType::Barrier:
                stats->Set_barrierHit(stats->barrierHit() + 1);
                break;
            case Character::CriticalHitType::MovingTrain:
                stats->Set_movingTrainHit(stats->movingTrainHit() + 1);
                break;
            case Character::CriticalHitType::FallIntoWater:
                stats->Set_fallIntoWater(stats->fallIntoWater() + 1);
                break;
            case Character::CriticalHitType::None:
                break;
        }
    });
    character->OnStumble.Subscribe([](Character::StumbleType, Character::StumbleHorizontalHit,
                                      Character::StumbleVerticalHit, const std::string& name) {
        TasksManager& tasks = TasksManager::Instance();
        // These two names earn no task progress. They must be filtered out first, because the last
        // branch below counts every name it does not know as a train, including that of a newly
        // added obstacle.
        if (name == "side" || name == "collider") return;
        if (name == "bush" || name == "powerbox")
            tasks.PlayerDidThis(TaskTarget::BumpBush, 1, -1);
        else if (name == "blocker_standard" || name == "blocker_jump" || name == "blocker_roll")
            tasks.PlayerDidThis(TaskTarget::BumpBarrier, 1, -1);
        else if (name == "lightSignal")
            tasks.PlayerDidThis(TaskTarget::BumpLightSignal, 1, -1);
        else
            tasks.PlayerDidThis(TaskTarget::BumpTrain, 1, -1);
    });
}
