/*
 * Checks how an animation component plays named clips: starting, fading, queueing, wrapping,
 * layering, speed and loading from scene fields. The fixture owns a scene with one animated
 * object, and its Frames helper moves the global clock and then the scene, which carries clip
 * times, weights and queued fades forward. Play and CrossFade change the clip states at once, so
 * several checks read them before a frame has run. Results are read through anim[name] and through
 * the OnClipEnded event.
 */
#include "platform/animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/time.h"
#include "tests/support/expect_log.h"

namespace {
// An animation component on an object of its own scene, stepped by the game clock. Frame lengths are
// powers of two so that clip times add up exactly.
class AnimationTest : public ::testing::Test {
  protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }

    // The clock advances first so that the scene frame works with the new time. Eight frames of
    // the default length make one second.
    void Frames(int count, float dt = 0.125f) {
        for (int i = 0; i < count; ++i) {
            Time::Advance(dt);
            scene.Frame();
        }
    }

    // Must stay declared before anim: members are initialised in declaration order, and anim's
    // initialiser creates its object in this scene.
    Scene scene{"AnimationTest"};
    Animation& anim = scene.CreateObject("Model").AddComponent<Animation>();
};
}  // namespace

TEST_F(AnimationTest, PlayStartsAtOnceAndStopsTheOtherClipsOfItsLayer) {
    anim.AddClip("run", 1.0f, 0, WrapMode::Loop);
    // Without further arguments a clip goes on layer 0 and plays once, so jump shares run's layer
    // and displaces it.
    anim.AddClip("jump", 0.5f);
    ASSERT_TRUE(anim.Play("run"));
    EXPECT_TRUE(anim.IsPlaying("run"));
    EXPECT_EQ(anim["run"]->weight, 1.0f);
    Frames(3);
    EXPECT_EQ(anim["run"]->time, 0.375f);

    anim.Play("jump");
    EXPECT_FALSE(anim.IsPlaying("run"));
    EXPECT_EQ(anim["run"]->weight, 0.0f);
    EXPECT_TRUE(anim.IsPlaying("jump"));
    EXPECT_EQ(anim["jump"]->time, 0.0f);
    EXPECT_EQ(anim["jump"]->weight, 1.0f);

    // Playing the clip that already plays starts it over.
    Frames(2);
    anim.Play("jump");
    EXPECT_EQ(anim["jump"]->time, 0.0f);
}

TEST_F(AnimationTest, UnknownClipsAreReportedAndChangeNothing) {
    LogCapture log;
    anim.AddClip("run", 1.0f, 0, WrapMode::Loop);
    anim.Play("run");
    // Five calls use the unknown name but only three warnings are expected: failed starts report
    // it, while the lookups answer null or 0 quietly.
    EXPECT_FALSE(anim.Play("fly"));
    EXPECT_FALSE(anim.CrossFade("fly", 0.2f));
    EXPECT_FALSE(anim.CrossFadeQueued("fly", 0.2f));
    EXPECT_EQ(anim["fly"], nullptr);
    EXPECT_EQ(anim.ClipLength("fly"), 0.0f);
    EXPECT_TRUE(anim.IsPlaying("run"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_TRUE(log.Contains("fly"));
}

TEST_F(AnimationTest, CrossFadeBlendsTheClipInAndTheOthersOutOverTheFadeLength) {
    anim.AddClip("menuIdle", 2.0f, 0, WrapMode::Loop);
    anim.AddClip("startPan", 2.0f);
    anim.Play("menuIdle");
    // Each 0.125 s frame moves a quarter of the weight across this 0.5 s fade. startPan counts as
    // playing from the call on, though its weight is still 0.
    anim.CrossFade("startPan", 0.5f);
    EXPECT_TRUE(anim.IsPlaying("startPan"));
    EXPECT_EQ(anim["startPan"]->weight, 0.0f);

    struct Expected {
        int frames;
        float idleWeight, panWeight;
        bool idlePlaying;
    };
    // menuIdle stops in the very frame its weight reaches 0. The last row runs four more frames to
    // show that the finished fade stays as it is.
    for (const Expected e :
         {Expected{1, 0.75f, 0.25f, true}, Expected{1, 0.5f, 0.5f, true}, Expected{1, 0.25f, 0.75f, true},
          Expected{1, 0.0f, 1.0f, false}, Expected{4, 0.0f, 1.0f, false}}) {
        Frames(e.frames);
        EXPECT_EQ(anim["menuIdle"]->weight, e.idleWeight) << "at " << Time::time();
        EXPECT_EQ(anim["startPan"]->weight, e.panWeight) << "at " << Time::time();
        EXPECT_EQ(anim.IsPlaying("menuIdle"), e.idlePlaying) << "at " << Time::time();
    }
    // Eight frames of 0.125 s: the clip's time runs from the start of the fade, not from its end.
    EXPECT_EQ(anim["startPan"]->time, 1.0f);
}

TEST_F(AnimationTest, CrossFadeKeepsThePlaceOfAClipAlreadyPlaying) {
    anim.AddClip("run", 1.0f, 0, WrapMode::Loop);
    anim.AddClip("dodgeLeft", 0.5f);
    anim.Play("run");
    Frames(2);
    anim.CrossFade("dodgeLeft", 0.25f);
    Frames(1);
    EXPECT_EQ(anim["run"]->weight, 0.5f);
    // Fading back in from half weight finishes in the new fade's length, from where the clip was.
    anim.CrossFade("run", 0.5f);
    // Three frames in all; run kept advancing while it faded out, and fading it back in does not
    // rewind it.
    EXPECT_EQ(anim["run"]->time, 0.375f);
    // Two frames are half of the 0.5 s fade, so run goes halfway from 0.5 to 1 and dodgeLeft
    // halfway from 0.5 to 0.
    Frames(2);
    EXPECT_EQ(anim["run"]->weight, 0.75f);
    EXPECT_EQ(anim["dodgeLeft"]->weight, 0.25f);
    Frames(2);
    EXPECT_EQ(anim["run"]->weight, 1.0f);
    EXPECT_FALSE(anim.IsPlaying("dodgeLeft"));
}

TEST_F(AnimationTest, CrossFadeOfNoLengthSwitchesAtOnce) {
    anim.AddClip("run", 1.0f, 0, WrapMode::Loop);
    anim.AddClip("roll", 0.75f);
    anim.Play("run");
    // With no length the whole switch happens inside the call; no frame runs before the checks.
    anim.CrossFade("roll", 0.0f);
    EXPECT_FALSE(anim.IsPlaying("run"));
    EXPECT_EQ(anim["roll"]->weight, 1.0f);
}

TEST_F(AnimationTest, QueuedCrossFadeStartsWhenTheLayersClipsEnd) {
    anim.AddClip("run", 1.0f, 0, WrapMode::Loop);
    anim.AddClip("landing", 0.5f);
    anim.Play("run");
    anim.CrossFade("landing", 0.125f);
    // run is still playing here, fading out under landing. The queue must start it afresh later
    // and not take it as already started.
    anim.CrossFadeQueued("run", 0.25f);
    Frames(3);
    EXPECT_FALSE(anim.IsPlaying("run")) << "faded out by the landing, and not started again yet";
    EXPECT_TRUE(anim.IsPlaying("landing"));
    // landing reaches its 0.5 s in this frame, and the queued run starts in the same one at time 0
    // and weight 0. Its 0.25 s fade then takes the next two frames.
    Frames(1);
    EXPECT_FALSE(anim.IsPlaying("landing"));
    ASSERT_TRUE(anim.IsPlaying("run"));
    EXPECT_EQ(anim["run"]->time, 0.0f);
    EXPECT_EQ(anim["run"]->weight, 0.0f);
    Frames(1);
    EXPECT_EQ(anim["run"]->weight, 0.5f);
    Frames(1);
    EXPECT_EQ(anim["run"]->weight, 1.0f);
}

TEST_F(AnimationTest, QueuedCrossFadeOnAnIdleLayerStartsAtOnce) {
    anim.AddClip("run", 1.0f, 0, WrapMode::Loop);
    // No clip plays on the layer, so there is nothing to wait for and no frame is needed.
    anim.CrossFadeQueued("run", 0.25f);
    EXPECT_TRUE(anim.IsPlaying("run"));
}

TEST_F(AnimationTest, QueuedCrossFadeWaitsForALoopingClipToBeStopped) {
    anim.AddClip("hangtime", 1.0f, 0, WrapMode::Loop);
    anim.AddClip("run", 1.0f, 0, WrapMode::Loop);
    anim.Play("hangtime");
    anim.CrossFadeQueued("run", 0.25f);
    // Five seconds are five passes of hangtime. Wrapping around does not count as ending, so the
    // queue goes on waiting until the clip is stopped.
    Frames(40);
    EXPECT_FALSE(anim.IsPlaying("run"));
    anim.Stop("hangtime");
    Frames(1);
    EXPECT_TRUE(anim.IsPlaying("run"));
}

TEST_F(AnimationTest, PlayAndCrossFadeCancelWhatWasQueuedOnTheirLayer) {
    anim.AddClip("jump", 0.5f);
    anim.AddClip("roll", 0.5f);
    anim.AddClip("run", 1.0f, 0, WrapMode::Loop);
    anim.Play("jump");
    anim.CrossFadeQueued("run", 0.1f);
    anim.CrossFade("roll", 0.125f);
    // One second outlasts both 0.5 s clips, so only run, which loops, could still be playing, and
    // only if the queue had survived the CrossFade.
    Frames(8);
    EXPECT_FALSE(anim.isPlaying());

    anim.Play("jump");
    anim.CrossFadeQueued("run", 0.1f);
    anim.Stop();
    anim.Play("jump");
    Frames(8);
    EXPECT_FALSE(anim.isPlaying()) << "Stop() drops every queued cross-fade";
}

TEST_F(AnimationTest, OnceClipReportsItsEndExactlyOnceAtItsLength) {
    anim.AddClip("roll", 0.75f);
    // run sits on layer 1 because playing it on layer 0 would stop roll before its end.
    anim.AddClip("run", 1.0f, 1, WrapMode::Loop);
    std::vector<std::pair<std::string, float>> ends;
    anim.OnClipEnded.Subscribe([&](const std::string& name) { ends.emplace_back(name, Time::time()); });
    anim.Play("roll");
    anim.Play("run");
    // Five frames reach 0.625 s, one frame short of roll's 0.75 s; the sixth lands on it exactly.
    Frames(5);
    EXPECT_TRUE(ends.empty());
    EXPECT_TRUE(anim.IsPlaying("roll"));
    Frames(1);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].first, "roll");
    EXPECT_EQ(ends[0].second, 0.75f);
    EXPECT_FALSE(anim.IsPlaying("roll"));
    Frames(30);
    EXPECT_EQ(ends.size(), 1u) << "looping clips never end";
}

TEST_F(AnimationTest, WrapModesDecideWhatHappensAtTheEnd) {
    anim.AddClip("run", 1.0f, 0, WrapMode::Loop);
    anim.AddClip("caught", 0.5f, 1, WrapMode::ClampForever);
    anim.AddClip("hitMid", 0.5f, 2, WrapMode::Once);
    int ends = 0;
    anim.OnClipEnded.Subscribe([&](const std::string&) { ++ends; });
    // Each clip has a layer of its own, so these calls do not stop one another.
    for (const char* clip : {"run", "caught", "hitMid"}) anim.Play(clip);
    // run has wrapped to 0.375. caught is held at its 0.5 s end and still counts as playing,
    // without reporting an end; only hitMid, which plays once, stops and reports.
    Frames(11);  // 1.375 s
    EXPECT_EQ(anim["run"]->time, 0.375f);
    EXPECT_TRUE(anim.IsPlaying("caught"));
    EXPECT_EQ(anim["caught"]->time, 0.5f);
    EXPECT_FALSE(anim.IsPlaying("hitMid"));
    EXPECT_EQ(ends, 1);
}

TEST_F(AnimationTest, SpeedScalesPlaybackButNotFades) {
    anim.AddClip("menuIdle", 1.0f, 0, WrapMode::Loop);
    AnimationState& startPan = anim.AddClip("startPan", 1.5f);
    startPan.speed = 1.5f;
    anim.Play("menuIdle");
    anim.CrossFade("startPan", 0.25f);
    // The same 0.125 s frame moves the clip by 0.125 * 1.5 = 0.1875 but the fade by 0.125 / 0.25,
    // exactly half.
    Frames(1);
    EXPECT_EQ(startPan.time, 0.1875f);
    EXPECT_EQ(startPan.weight, 0.5f);

    int ends = 0;
    anim.OnClipEnded.Subscribe([&](const std::string&) { ++ends; });
    Frames(6);  // 0.875 s in: 1.3125 s of clip
    EXPECT_TRUE(anim.IsPlaying("startPan"));
    Frames(1);  // 1 s in: the whole 1.5 s clip
    EXPECT_FALSE(anim.IsPlaying("startPan"));
    EXPECT_EQ(ends, 1);
}

TEST_F(AnimationTest, LayersAreIndependent) {
    anim.AddClip("run", 1.0f, 0, WrapMode::Loop);
    anim.AddClip("roll", 0.5f, 0);
    anim.AddClip("stumble", 0.5f, 2);
    anim.AddClip("run2", 1.0f, 2, WrapMode::Loop);
    anim.Play("run");
    anim.Play("stumble");
    EXPECT_TRUE(anim.IsPlaying("run")) << "playing on layer 2 leaves layer 0 alone";
    // roll shares layer 0 with run and fades it out in two frames, while stumble on layer 2 keeps
    // its full weight.
    anim.CrossFade("roll", 0.25f);
    Frames(2);
    EXPECT_FALSE(anim.IsPlaying("run"));
    EXPECT_EQ(anim["stumble"]->weight, 1.0f);
    // The looping run on layer 0 does not hold back a queue on layer 2.
    anim.Play("run");
    anim.CrossFadeQueued("run2", 0.25f);
    // stumble was at 0.25 s of 0.5, so it ends within these two frames and frees layer 2 for run2.
    Frames(2);
    EXPECT_FALSE(anim.IsPlaying("stumble"));
    EXPECT_TRUE(anim.IsPlaying("run2"));
    EXPECT_TRUE(anim.IsPlaying("run"));
}

TEST_F(AnimationTest, TimeScaleZeroFreezesClipsFadesAndEnds) {
    anim.AddClip("run", 1.0f, 0, WrapMode::Loop);
    anim.AddClip("roll", 0.25f);
    int ends = 0;
    anim.OnClipEnded.Subscribe([&](const std::string&) { ++ends; });
    anim.Play("run");
    anim.CrossFade("roll", 0.5f);
    // Puts roll at 0.125 s of its 0.25 s and a quarter of the way through the fade, so the freeze
    // catches the clip and the fade midway.
    Frames(1);
    Time::SetTimeScale(0.0f);
    Frames(20);
    EXPECT_EQ(anim["roll"]->time, 0.125f);
    EXPECT_EQ(anim["roll"]->weight, 0.25f);
    EXPECT_EQ(anim["run"]->weight, 0.75f);
    EXPECT_EQ(ends, 0);
    Time::SetTimeScale(1.0f);
    // roll was left one frame short of its end, so a single frame at normal scale finishes it.
    Frames(1);
    EXPECT_EQ(ends, 1);
}

TEST_F(AnimationTest, AClipStartedWhenAnotherEndsBeginsAtZero) {
    anim.AddClip("roll", 0.5f);
    anim.AddClip("run", 1.0f, 0, WrapMode::Loop);
    // The handler starts another clip while the component is still handling the frame that ended
    // roll. run must not be advanced by that same frame, or its time would read 0.125 instead of
    // 0.
    anim.OnClipEnded.Subscribe([&](const std::string& name) {
        if (name == "roll") anim.Play("run");
    });
    anim.Play("roll");
    Frames(4);
    ASSERT_TRUE(anim.IsPlaying("run"));
    EXPECT_EQ(anim["run"]->time, 0.0f);
}

TEST_F(AnimationTest, StatesKeepTheirAddressAsClipsAreAdded) {
    AnimationState* caught = &anim.AddClip("caught", 1.0f, 4);
    // Callers may hold on to the reference AddClip returns, as the speed test does, so adding many
    // more clips must not move a state.
    for (int i = 0; i < 40; ++i) anim.AddClip("clip" + std::to_string(i), 1.0f);
    EXPECT_EQ(anim["caught"], caught);
    // Redefining a clip keeps its state.
    caught->speed = 2.0f;
    // The new definition replaces length and wrap mode but keeps the speed set on the state. It
    // adds no second entry, so the count is 40 + 1.
    anim.AddClip("caught", 2.0f, 4, WrapMode::ClampForever);
    EXPECT_EQ(anim["caught"], caught);
    EXPECT_EQ(caught->speed, 2.0f);
    EXPECT_EQ(anim.ClipLength("caught"), 2.0f);
    EXPECT_EQ(anim.clipCount(), 41);
}

TEST_F(AnimationTest, SceneFieldsDefineClipsAndTheClipPlayedAtStart) {
    LogCapture log;
    ExpectLogError unknownWrap("unknown wrap 'Bounce'");
    ExpectLogError unnamed("a clip needs a name");
    // The entry without a name is dropped, while the one with an unknown wrap stays and falls back
    // to Once. That leaves three clips and two errors out of four entries.
    const auto json = SceneFields::Json::parse(R"({
        "clips": [
            {"name": "introRun", "length": 1.25},
            {"name": "run", "length": 0.75, "wrap": "Loop", "speed": 1.5},
            {"name": "stumble", "length": 0.5, "layer": 2, "wrap": "Bounce"},
            {"length": 3}
        ],
        "playAutomatically": "run"
    })");
    anim.LoadFields(SceneFields(json, "Model:Animation"));
    EXPECT_EQ(anim.clipCount(), 3);
    EXPECT_EQ(anim.ClipLength("introRun"), 1.25f);
    EXPECT_EQ(anim["run"]->wrap, WrapMode::Loop);
    EXPECT_EQ(anim["run"]->speed, 1.5f);
    EXPECT_EQ(anim["stumble"]->layer, 2);
    EXPECT_EQ(anim["stumble"]->wrap, WrapMode::Once);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("Bounce"));

    // The automatic clip is playing by the end of the first frame and has already moved with it,
    // at its loaded speed: 0.125 * 1.5 = 0.1875.
    Frames(1);
    EXPECT_TRUE(anim.IsPlaying("run"));
    EXPECT_EQ(anim["run"]->time, 0.1875f);
}

TEST(AnimationRegistry, SceneDescriptionsCanCreateAnAnimation) {
    // Create finds the type by its name, so registration has to come first.
    RegisterAnimationComponents();
    const auto component = ComponentRegistry::Create("Animation");
    ASSERT_NE(component, nullptr);
    EXPECT_NE(dynamic_cast<Animation*>(component.get()), nullptr);
}
