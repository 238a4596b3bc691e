// The runner's looks and clips: every character and outfit is a model of its own, the clip file loads (and a
// broken one is refused clearly), the clip lists swap by mode, a kind without clips falls back to the run
// clip, and a roll lasts exactly the roll clip drawn for it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "catalogues/characters.h"
#include "catalogues/prop_type.h"
#include "character/following_guard.h"
#include "platform/resources.h"
#include "presentation/character_model.h"
#include "presentation/character_rendering.h"
#include "presentation/clip_library.h"
#include "profile/player_info.h"
#include "tests/app/game_fixture.h"
#include "tests/support/expect_log.h"

namespace {

using game_test::GameFixture;
using game_test::kFrame;
using Kind = CharacterRendering::Kind;
using Mode = CharacterRendering::Mode;
using Type = Characters::CharacterType;

// Describe falls back to outfit 0 for an outfit a character lacks, so a missing outfit also fails
// here: its signature is already in the set. The loops count on the characters being numbered from
// 0 without gaps, with Type::none right after the last.
TEST(CharacterLooks, EveryCharacterAndOutfitIsAModelOfItsOwn) {
    std::set<std::string> seen;
    for (int c = 0; c < static_cast<int>(Type::none); ++c)
        for (int theme = 0; theme < 3; ++theme) {
            const auto type = static_cast<Type>(c);
            const auto description = CharacterModel::Describe(type, theme);
            ASSERT_TRUE(description) << EnumName(type) << " outfit " << theme;
            const std::string signature = CharacterModel::Signature(*description);
            EXPECT_FALSE(signature.empty());
            // The second member of what insert returns is false when the signature was already
            // there, so the message names the later of the two lookalikes.
            EXPECT_TRUE(seen.insert(signature).second)
                << EnumName(type) << " outfit " << theme << " looks like another character or outfit";
        }
}

TEST(CharacterLooks, AnOutfitTheFileDoesNotHaveShowsTheEverydayOne) {
    // Declared ahead of the two Describe calls so that it is already listening when the fallback
    // logs its message.
    ExpectLogError expect("has no outfit 7");
    const auto odd = CharacterModel::Describe(Type::kaito, 7);
    const auto everyday = CharacterModel::Describe(Type::kaito, 0);
    ASSERT_TRUE(odd && everyday);
    EXPECT_EQ(CharacterModel::Signature(*odd), CharacterModel::Signature(*everyday));
}

TEST(CharacterLooks, ABrokenOrMissingModelFileIsLoggedAndBuildsNothing) {
    // The data directory is shared by the whole process, so it has to be put back at the end. Only
    // EXPECT checks stand between the switch and the restore: a failing ASSERT would return early
    // and leave later tests reading from the temporary folder.
    const std::string saved = Resources::DataDirectory();
    // The process id keeps test processes that run at the same time out of each other's folders.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("sidetrack-models-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Characters" / "models");
    struct Case {
        const char* text;  // null: no file
        const char* error;
    };
    // In order: JSON cut off in the middle, sound JSON with an empty outfit list (refused with the
    // same message), an outfit that is a number, and no file at all, where the log has to name the
    // path it looked for.
    const Case cases[] = {{"{\"outfits\": [", "is not a model file"},
                          {"{\"outfits\": []}", "is not a model file"},
                          {"{\"outfits\": [7]}", "is not an object"},
                          {nullptr, "Characters/models/marlo"}};
    Resources::SetDataDirectory(dir.string());
    for (const Case& c : cases) {
        // Clears the previous case's file, so that the case without text really finds none.
        // Removing a file that is not there is no error, which covers the first round.
        std::filesystem::remove(dir / "Characters" / "models" / "marlo.json");
        // The stream is a temporary, destroyed at the end of this statement, so the text is
        // flushed and the file closed before Describe opens it.
        if (c.text) std::ofstream(dir / "Characters" / "models" / "marlo.json") << c.text;
        ExpectLogError expect(c.error);
        EXPECT_FALSE(CharacterModel::Describe(Type::marlo, 0)) << (c.text ? c.text : "no file");
    }
    Resources::SetDataDirectory(saved);
    std::filesystem::remove_all(dir);
}

TEST(ClipFiles, TheRunnerAndGuardClipsLoadWithEveryKindTheRunUses) {
    const ClipLibrary runner = ClipLibrary::Load("Characters/clips/runner");
    // Checked with EXPECT rather than ASSERT, so one run of the test lists every missing clip
    // instead of only the first.
    for (const char* name :
         {"run", "jump", "jump2", "jump_salto", "roll", "dodgeLeft", "dodgeRight", "stumble", "introRun",
          "menuIdle", "menuPose", "death", "hold_magnet", "jetpackRun", "boardRun", "springRun"})
        EXPECT_NE(runner.Find(name), nullptr) << name;
    for (const char* set : {"defaultAnimations", "jetpackAnimations", "SuperShoesAnimations",
                            "powerJumperClips", "helmetAnimations"})
        EXPECT_NE(runner.Set(set), nullptr) << set;
    const ClipLibrary guard = ClipLibrary::Load("Characters/clips/guard");
    for (const char* name : {"Guard_Run", "Guard_Jump", "Guard_Roll", "Guard_DodgeLeft", "Guard_Catch"})
        EXPECT_NE(guard.Find(name), nullptr) << name;
}

TEST(ClipFiles, ABrokenClipFileIsLoggedAndKeepsWhatIsSound) {
    struct Case {
        const char* text;
        const char* error;
        size_t clips;
    };
    // What is dropped depends on the fault. A clip without a length or with an unknown wrap is
    // left out whole: in the fourth case "run" goes and "roll" stays, so 1 clip remains. An
    // unknown bone or channel costs only that part, and the clip itself still counts.
    const Case cases[] = {
        {"not json at all", "is not a JSON object", 0},
        {"[1, 2]", "is not a JSON object", 0},
        {R"({"sets": {}})", "has no list of clips", 0},
        {R"({"clips": [{"name": "run"}, {"name": "roll", "length": 0.6}]})", "needs a length above 0", 1},
        {R"({"clips": [{"name": "run", "length": 0.6, "wrap": "Sometimes"}]})", "unknown wrap", 0},
        {R"({"clips": [{"name": "run", "length": 0.6, "bones": {"Tail": {"rx": [[0, 1]]}}}]})",
         "unknown bone 'Tail'", 1},
        {R"({"clips": [{"name": "run", "length": 0.6, "bones": {"Body": {"spin": [[0, 1]]}}}]})",
         "unknown channel 'spin'", 1},
    };
    for (const Case& c : cases) {
        // Lives for one round of the loop, so each case must log its own error and cannot pass on
        // the message of an earlier one.
        ExpectLogError expect(c.error);
        const ClipLibrary library = ClipLibrary::FromText(c.text, "test clips");
        EXPECT_EQ(library.clips().size(), c.clips) << c.text;
    }
}

class CharacterAnimation : public GameFixture {
  protected:
    // Reads the pointer from the game at each call instead of keeping a copy, so there is nothing
    // to refresh when a test boots again.
    CharacterRendering* rendering() const { return game->characterRendering; }
};

TEST_F(CharacterAnimation, ClipListsSwapByMode) {
    struct Case {
        Mode mode;
        Kind kind;
        const char* clip;
    };
    // The order matters. The OnFoot rows come last, so they prove that the clips replaced by the
    // earlier modes come back, and they leave the runner on foot for the jump draws after the
    // loop.
    const Case cases[] = {
        {Mode::Jetpack, Kind::RUN, "jetpackRun"},
        {Mode::Jetpack, Kind::DODGE_LEFT, "jetpackLeft"},
        {Mode::Jetpack, Kind::TURBO_HEADSTART2, "headstart2"},
        {Mode::Spring, Kind::RUN, "springRun"},
        {Mode::Spring, Kind::HANGTIME, "springHangtime"},
        {Mode::SuperShoes, Kind::RUN, "superRun"},
        {Mode::Board, Kind::RUN, "boardRun"},
        {Mode::OnFoot, Kind::RUN, "run"},
        {Mode::OnFoot, Kind::DODGE_LEFT, "dodgeLeft"},
        {Mode::OnFoot, Kind::HANGTIME, "hangtime"},
    };
    ASSERT_NE(rendering(), nullptr);
    for (const Case& c : cases) {
        rendering()->SwitchTo(c.mode);
        // A single name makes Draw's random choice certain, so it can be compared below, and it
        // guards the [0] on the next line.
        ASSERT_EQ(rendering()->Names(c.kind).size(), 1u) << CharacterRendering::KindName(c.kind);
        EXPECT_EQ(rendering()->Names(c.kind)[0], c.clip) << CharacterRendering::KindName(c.kind);
        EXPECT_EQ(rendering()->Draw(c.kind), c.clip);
    }
    // Back on foot, the jumps draw among all three jump clips.
    std::set<std::string> drawn;
    // If the three clips are equally likely, the chance that 60 draws miss a given one is
    // (2/3)^60, about 3 in 100 billion.
    for (int i = 0; i < 60; ++i) drawn.insert(rendering()->Draw(Kind::JUMP));
    EXPECT_EQ(drawn, (std::set<std::string>{"jump", "jump2", "jump_salto"}));
}

TEST_F(CharacterAnimation, OnABoardTheHangTimeIsTheOneAtTheJumpsIndex) {
    ASSERT_NE(rendering(), nullptr);
    rendering()->SwitchTo(Mode::Board);
    // Both lists are used by index through all the draws below, so the mode must not be switched
    // in between.
    const auto& jumps = rendering()->Names(Kind::JUMP);
    const auto& hangtimes = rendering()->Names(Kind::HANGTIME);
    // With a single jump every index would be 0 and the pairing below would prove nothing.
    ASSERT_GT(jumps.size(), 1u);
    ASSERT_EQ(jumps.size(), hangtimes.size());
    std::set<std::string> drawn;
    for (int i = 0; i < 40; ++i) {
        const std::string jump = rendering()->DrawHoverJump();
        // A name that is not in the list gives the list's size as its index; the ASSERT below
        // stops there, before hangtimes is read out of range.
        const auto at = static_cast<size_t>(std::find(jumps.begin(), jumps.end(), jump) - jumps.begin());
        ASSERT_LT(at, jumps.size()) << jump;
        EXPECT_EQ(rendering()->hangtimeAnimation(), hangtimes[at]);
        drawn.insert(jump);
    }
    EXPECT_EQ(drawn.size(), jumps.size());
}

TEST_F(CharacterAnimation, AKindWithoutClipsPlaysTheRunClipAndIsLoggedOnce) {
    ASSERT_NE(rendering(), nullptr);
    // On foot the headstart kinds have no clips until the jetpack fills them.
    ASSERT_TRUE(rendering()->Names(Kind::TURBO_HEADSTART1).empty());
    // Draw is called three times and must answer "run" each time, yet the count at the end allows
    // one message only: a kind without clips must not fill the log during a run.
    ExpectLogError expect("no clip for TURBO_HEADSTART1");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rendering()->Draw(Kind::TURBO_HEADSTART1), "run");
    EXPECT_EQ(expect.Count(), 1);
}

TEST_F(CharacterAnimation, ARollLastsExactlyTheRollClipDrawnForIt) {
    StartRunningSettled();
    Animation* animation = game->characterAnimation;
    ASSERT_NE(animation, nullptr);
    for (const float length : {0.4f, 0.8f, 1.1f}) {
        // Adding a clip under the same name gives "roll" a new length, so each round shows that
        // the roll follows the clip and not a fixed time.
        animation->AddClip("roll", length);
        game->currentSpeed = game->speed.max;  // the run's pace does not stretch a roll
        character->Roll();
        ASSERT_TRUE(character->IsRolling());
        EXPECT_EQ(rendering()->rollClip(), "roll");
        int frames = 0;
        // The limit of 300 frames turns a roll that never ends into a failed check instead of a
        // hanging test.
        while (character->IsRolling() && frames < 300) {
            Step();
            ++frames;
        }
        // A roll can only end on a frame, so the measured time is a whole number of frames and may
        // miss the clip's length by a part of one; one and a half frames allow for that.
        EXPECT_NEAR(frames * kFrame, length, 1.5f * kFrame) << "roll clip of " << length << " s";
        EXPECT_FALSE(rendering()->isRolling());
        Step(5);
    }
    // A roll clip stopped by something else (a crash, a revive) ends the roll with it.
    animation->AddClip("roll", 0.6f);
    character->Roll();
    Step(3);
    ASSERT_TRUE(character->IsRolling());
    // Only three frames into the roll and with the clip far from its end, so the roll that is over
    // after the next step was ended by this call and not by running out.
    animation->Stop("roll");
    Step();
    EXPECT_FALSE(character->IsRolling());
    // The squeeze of the collider has to be released along with the roll, even when the clip was
    // cut short.
    EXPECT_FALSE(character->SqueezeCollider().Value());
}

TEST_F(CharacterAnimation, TheRunnerWearsThePlayersCurrentCharacterAndOutfit) {
    // The same CharacterModel serves through every change of character. What hangs below it
    // changes, so body() and the magnet are looked up again after the switch.
    CharacterModel* model = character->characterModel;
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->shownCharacter(), Type::marlo);
    PlayerInfo::Instance().SetCurrentCharacter(static_cast<int>(Type::vela));
    Step(2);
    EXPECT_EQ(model->shownCharacter(), Type::vela);
    ASSERT_NE(model->body(), nullptr);
    EXPECT_EQ(model->body()->gameObject.name, "Body");
    // The magnet the run shows in the runner's hand moved to the new model.
    EXPECT_NE(model->transform().Find("Body/ArmR/Magnet"), nullptr);
    StartRunningSettled();
    EXPECT_EQ(model->shownCharacter(), Type::vela);
    // A change during a run waits for the menu.
    PlayerInfo::Instance().SetCurrentCharacter(static_cast<int>(Type::gumbo));
    Step(2);
    EXPECT_EQ(model->shownCharacter(), Type::vela);
}

TEST_F(CharacterAnimation, ACrashShowsWhatWasHit) {
    struct Case {
        Character::CriticalHitType hit;
        bool inTheAir;
        const char* clip;
    };
    // A train shows a different clip depending on whether the runner is off the ground, which is
    // why it appears twice.
    const Case cases[] = {{Character::CriticalHitType::Train, false, "hitMid"},
                          {Character::CriticalHitType::Train, true, "hitUpper"},
                          {Character::CriticalHitType::Barrier, false, "hitLower"},
                          {Character::CriticalHitType::MovingTrain, false, "hitMoving"},
                          {Character::CriticalHitType::FallIntoWater, false, "intoWater"}};
    for (const Case& c : cases) {
        // The case before has left the runner crashed, so each one needs a freshly booted game.
        Boot();
        StartRunningSettled();
        if (c.inTheAir) {
            character->Jump();
            Step(3);
            ASSERT_TRUE(character->IsJumping());
        }
        character->OnCriticalHit(c.hit);
        // Looked up straight after the hit with no step in between, so the clip must be switched
        // on within OnCriticalHit itself. The target weight is checked because a blend may still
        // be on its way there.
        const AnimationState* state = game->characterAnimation->GetState(c.clip);
        ASSERT_NE(state, nullptr) << c.clip;
        EXPECT_TRUE(state->enabled) << c.clip;
        EXPECT_EQ(state->targetWeight, 1.0f) << c.clip;
    }
}

TEST_F(CharacterAnimation, TheMenuRunnerPosesAndTheGuardSwingsItsLegsInTheRun) {
    Animation* animation = game->characterAnimation;
    ASSERT_NE(animation, nullptr);
    Step(5);
    EXPECT_TRUE(animation->IsPlaying("menuPose") || animation->IsPlaying("menuIdle"));
    Step(200);  // the pose ends in the idle
    EXPECT_TRUE(animation->IsPlaying("menuIdle"));

    StartRunningSettled();
    FollowingGuard* guard = FollowingGuard::Instance();
    ASSERT_NE(guard, nullptr);
    Transform* leg = guard->transform().Find("Figure/Body/LegL");
    ASSERT_NE(leg, nullptr);
    // A quarter of the guard's run cycle apart, its leg is somewhere else.
    guard->transform().Find("Figure")->gameObject.GetComponent<Animation>()->CrossFade("Guard_Run", 0.0f);
    // One step lets the cross-fade of zero length take hold before the leg's first rotation is
    // read.
    Step();
    const Quaternion before = leg->localRotation;
    Step(9);
    // For unit quaternions the dot product is the cosine of half the angle between them, and its
    // absolute value is taken because q and -q are the same rotation. More than 0.01 below 1 means
    // a half angle above about 8 degrees, so the leg must have turned by some 16 degrees.
    EXPECT_GT(std::abs(glm::dot(before, before) - std::abs(glm::dot(before, leg->localRotation))), 0.01f);
}

}  // namespace

namespace {
// Megaheadstart is called three times. The first call only gets the runner going and is not
// checked; the second must show headstart1 and the third headstart2. The clip's state is read
// right after each call, before another frame runs.
TEST_F(CharacterAnimation, EachClimbOfALongHeadstartShowsItsLevelsBoost) {
    StartRunningSettled();
    PlayerInfo& player = PlayerInfo::Instance();
    player.SetUpgradeAmount(PropType::turboHeadstart1, 2);
    player.SetUpgradeAmount(PropType::turboHeadstart2, 2);
    game->Megaheadstart();
    Step();
    const char* expected[] = {"headstart1", "headstart2"};
    for (const char* clip : expected) {
        Step(20);
        game->Megaheadstart();
        const AnimationState* state = game->characterAnimation->GetState(clip);
        ASSERT_NE(state, nullptr) << clip;
        EXPECT_TRUE(state->enabled) << clip;
        EXPECT_EQ(state->targetWeight, 1.0f) << clip;
    }
}
}  // namespace
