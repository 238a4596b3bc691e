/*
 * Drives coroutines by hand and through a Scheduler, recording what ran in counters and string
 * traces. The small coroutines at the top count, trace, wait or await one another, and write to
 * variables owned by the test, which must outlive them. The first tests call Step directly; the
 * SchedulerTest fixture advances the static game clock and then ticks, once per frame. Later
 * groups stop, replace or step a routine while its own code is running, and there the order of the
 * trace lines shows when its frame is freed.
 */
#include "platform/routine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/time.h"
#include "tests/support/expect_log.h"

namespace {
using Trace = std::vector<std::string>;

// Pushes a line when it goes out of scope: tells when a coroutine frame (and its locals) is freed.
struct FreedMarker {
    Trace& trace;
    std::string line;
    ~FreedMarker() { trace.push_back(line); }
};

// Has no end of its own, so it goes away only when its owner resets, replaces or stops it. The
// counter equals the number of steps taken.
Routine CountForever(int& steps) {
    for (;;) {
        ++steps;
        co_yield nullptr;
    }
}

// A count of 2 takes three steps to finish: two that yield and a third that runs off the end. A
// count of 0 finishes in its first step without yielding.
Routine CountSteps(int& steps, int count) {
    for (int i = 0; i < count; ++i) {
        ++steps;
        co_yield nullptr;
    }
}

// The name is taken by value so that it is kept in the coroutine frame; a reference to the
// caller's temporary string would dangle after the first suspension.
Routine TraceSteps(Trace& trace, std::string name, int count) {
    for (int i = 0; i < count; ++i) {
        trace.push_back(name + ":" + std::to_string(i));
        co_yield nullptr;
    }
}

Routine WaitThenMark(float seconds, bool& resumed) {
    co_await WaitForSeconds{seconds};
    resumed = true;
}

// The yield between "after" and "end" splits them into two steps, so a test can see that "after"
// shares a step with the child's finish.
Routine ParentOf(Trace& trace, int childSteps) {
    trace.push_back("parent:before");
    co_await TraceSteps(trace, "child", childSteps);
    trace.push_back("parent:after");
    co_yield nullptr;
    trace.push_back("parent:end");
}

Routine ChildThatWaits(Trace& trace, float seconds) {
    trace.push_back("child:waiting");
    co_await WaitForSeconds{seconds};
    trace.push_back("child:woke");
}

// Traces nothing before the await, so the first line a test sees comes from the child.
Routine ParentOfWaitingChild(Trace& trace, float seconds) {
    co_await ChildThatWaits(trace, seconds);
    trace.push_back("parent:after");
}

Routine Middle(Trace& trace) {
    trace.push_back("middle:before");
    co_await TraceSteps(trace, "leaf", 2);
    trace.push_back("middle:after");
}

// With Middle and its leaf this makes three levels, the outer two of which continue in the same
// step once the leaf ends.
Routine Outer(Trace& trace) {
    co_await Middle(trace);
    trace.push_back("outer:after");
}

// Itself awaits an endless routine, so stopping the outermost parent has to free a chain of frames
// and not just one child.
Routine ForeverChild(int& steps, Trace& trace) {
    FreedMarker marker{trace, "child:freed"};
    co_await CountForever(steps);
}

Routine ParentOfForeverChild(int& steps, Trace& trace) {
    FreedMarker marker{trace, "parent:freed"};
    co_await ForeverChild(steps, trace);
}

// A fixture whose scheduler is ticked by hand, one tick per frame, like the scene does. Frame lengths are
// powers of two so that game time adds up exactly.
class SchedulerTest : public ::testing::Test {
  protected:
    // Game time is static and outlives each test, so it is cleared on both sides: leftover time or
    // a zero time scale would change how long waits last.
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }
    void Frame(float dt = 0.25f) {
        // Time moves before the tick so that waits are compared with the new frame's time. In the
        // other order each would end a frame late.
        Time::Advance(dt);
        scheduler.Tick();
    }
    void Frames(int count, float dt = 0.25f) {
        for (int i = 0; i < count; ++i) Frame(dt);
    }
    Scheduler scheduler;
};
}  // namespace

// ---- Routine held and advanced by its owner ----

TEST(Routine, DoesNothingUntilSteppedThenOneStepPerAdvance) {
    Time::Reset();
    int steps = 0;
    Routine r = CountSteps(steps, 2);
    // Creating the coroutine runs none of its body; the first Step does.
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(r.Valid());
    EXPECT_FALSE(r.Done());
    EXPECT_TRUE(r.Step());
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(r.Step());
    EXPECT_EQ(steps, 2);
    // The second yield still counted as more to do, so only this third call finds the end.
    EXPECT_FALSE(r.Step());  // runs off its end
    EXPECT_TRUE(r.Done());
    // Stepping a finished routine is allowed: it reports false again and leaves the counter alone.
    EXPECT_FALSE(r.Step());
    EXPECT_FALSE(r.Step());
    EXPECT_EQ(steps, 2);
}

TEST(Routine, EmptyAndResetRoutinesAreDone) {
    Routine empty;
    EXPECT_FALSE(empty.Valid());
    EXPECT_TRUE(empty.Done());
    // A default-constructed routine holds no coroutine, so it counts as done and can be stepped
    // without a check.
    EXPECT_FALSE(empty.Step());

    int steps = 0;
    Routine r = CountForever(steps);
    r.Step();
    // Drops a coroutine that would otherwise go on for ever, after which it behaves like an empty
    // one.
    r.Reset();
    EXPECT_TRUE(r.Done());
    EXPECT_FALSE(r.Step());
    EXPECT_EQ(steps, 1);
}

TEST(Routine, MovingHandsOverTheSameCoroutine) {
    int steps = 0;
    Routine a = CountForever(steps);
    a.Step();
    Routine b = std::move(a);
    // The moved-from routine is left empty, so stepping it cannot advance the coroutine that b now
    // owns.
    EXPECT_FALSE(a.Valid());
    EXPECT_FALSE(a.Step());
    EXPECT_TRUE(b.Step());
    EXPECT_EQ(steps, 2);
}

TEST(Routine, AnExceptionIsLoggedAndEndsTheRoutine) {
    LogCapture log;
    ExpectLogError expect("Routine failed: track piece missing");
    int steps = 0;
    // The counter is a parameter and not a capture: parameters are stored in the coroutine frame,
    // while captures stay in the lambda object and would dangle if that went first.
    auto throwing = [](int& n) -> Routine {
        ++n;
        co_yield nullptr;
        throw std::runtime_error("track piece missing");
    };
    Routine r = throwing(steps);
    EXPECT_TRUE(r.Step());
    // The exception does not leave Step. The routine logs it and reports that it is finished, so
    // the caller needs no try block.
    EXPECT_FALSE(r.Step());
    EXPECT_TRUE(r.Done());
    EXPECT_TRUE(log.Contains("track piece missing")) << "the routine's failure should be logged";
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// ---- Scheduler: first step inside Start, the rest once per tick ----

TEST_F(SchedulerTest, StartRunsTheFirstStepBeforeReturning) {
    int steps = 0;
    const Scheduler::Id id = scheduler.Start(CountForever(steps));
    // One step has already run inside Start, so after n frames the counter reads n + 1.
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(scheduler.IsRunning(id));
    Frame();
    EXPECT_EQ(steps, 2);
    Frame();
    EXPECT_EQ(steps, 3);
}

TEST_F(SchedulerTest, ARoutineThatEndsInItsFirstStepIsNotKept) {
    int steps = 0;
    // The id belongs to a routine that ended before Start returned, and asking about it simply
    // gives false.
    const Scheduler::Id id = scheduler.Start(CountSteps(steps, 0));
    EXPECT_FALSE(scheduler.IsRunning(id));
    EXPECT_TRUE(scheduler.Empty());
}

TEST_F(SchedulerTest, AFinishedRoutineLeavesTheScheduler) {
    int steps = 0;
    const Scheduler::Id id = scheduler.Start(CountSteps(steps, 2));
    Frame();
    EXPECT_TRUE(scheduler.IsRunning(id));
    // Start ran step one and the first frame step two, so this frame resumes it past the loop and
    // the scheduler drops it.
    Frame();  // runs off its end
    EXPECT_FALSE(scheduler.IsRunning(id));
    EXPECT_TRUE(scheduler.Empty());
    Frames(3);
    EXPECT_EQ(steps, 2);
}

TEST_F(SchedulerTest, RoutinesStepInStartOrderEachFrame) {
    Trace trace;
    scheduler.Start(TraceSteps(trace, "a", 3));
    scheduler.Start(TraceSteps(trace, "b", 3));
    Frame();
    EXPECT_EQ(trace, (Trace{"a:0", "b:0", "a:1", "b:1"}));
}

TEST_F(SchedulerTest, ARoutineStartedInTheFrameBeforeTheTickWaitsForTheNextFrame) {
    int steps = 0;
    Time::Advance(0.25f);  // a frame has begun; an update starts the routine before the scheduler's tick
    scheduler.Start(CountForever(steps));
    scheduler.Tick();
    // The tick belongs to the frame in which the routine took its first step, so it is passed
    // over. Stepping it here would give it two steps in one frame.
    EXPECT_EQ(steps, 1);
    Frame();
    EXPECT_EQ(steps, 2);
}

TEST_F(SchedulerTest, ARoutineStartedDuringATickTakesItsNextStepOnTheFollowingFrame) {
    Trace trace;
    // Yields first so that the nested Start happens inside a tick and not inside the outer Start.
    auto starter = [](Scheduler& s, Trace& t) -> Routine {
        co_yield nullptr;
        t.push_back("starter:starts");
        s.Start(TraceSteps(t, "started", 3));
        t.push_back("starter:started");
        co_yield nullptr;
    };
    scheduler.Start(starter(scheduler, trace));
    Frame();
    // "started:0" falls between the starter's lines because Start runs the first step inline.
    // There is no "started:1" yet, so the tick under way does not pick up the newcomer.
    EXPECT_EQ(trace, (Trace{"starter:starts", "started:0", "starter:started"}));
    trace.clear();
    Frame();
    // The starter also runs off its end in this frame, without tracing anything.
    EXPECT_EQ(trace, (Trace{"started:1"}));
}

// Frames are 0.25 s long; a wait ends on the first frame whose game time is at least the wait later.
TEST_F(SchedulerTest, WaitForSecondsResumesOnTheFirstFrameThatLongAfter) {
    struct Case {
        int framesBefore;
        float seconds;
        int framesToResume;
    };
    // With 0.25 s frames a wait of 0.3 s is still short at 0.25 and ends at 0.5, on the second
    // frame. Zero and negative waits still take one frame. The rows with earlier frames start at a
    // later game time: {3, 0.5f, 2} begins at 0.75 and ends at 1.25.
    const Case cases[] = {
        {0, 0.25f, 1}, {0, 0.5f, 2}, {0, 0.3f, 2},  {0, 1.0f, 4},  {0, 0.0f, 1},
        {0, -1.0f, 1}, {3, 0.5f, 2}, {5, 0.75f, 3}, {2, 0.26f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "after " << c.framesBefore << " frames, wait " << c.seconds);
        Time::Reset();
        Frames(c.framesBefore);
        bool resumed = false;
        scheduler.Start(WaitThenMark(c.seconds, resumed));
        EXPECT_FALSE(resumed) << "a wait never ends inside Start";
        int frames = 0;
        // The cap turns a wait that does not end into a failed comparison instead of a hang.
        while (!resumed && frames < 100) {
            Frame();
            ++frames;
        }
        EXPECT_EQ(frames, c.framesToResume);
        // The cases share one scheduler, and the waiting routine refers to this iteration's flag,
        // so it must be gone before the flag is.
        scheduler.StopAll();
    }
}

// At 60 frames a second a wait of n seconds lasts round(n * 60) frames: the frames' game time adds up to
// n within float precision, wherever in the run the wait starts.
TEST_F(SchedulerTest, WaitForSecondsAtSixtyFramesASecondLastsTheWholeFramesOfTheWait) {
    struct Case {
        int framesBefore;
        float seconds;
        int framesToResume;
    };
    const Case cases[] = {{0, 0.5f, 30}, {9, 0.1f, 6}, {45, 0.25f, 15}, {90, 0.5f, 30}, {75, 1.0f, 60}};
    // One sixtieth has no exact float value, so the summed time can land a hair below the target.
    // Comparing it with no tolerance could then make a 30-frame wait last 31.
    const float dt = 1.0f / 60.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "after " << c.framesBefore << " frames, wait " << c.seconds);
        // Restarting the clock makes framesBefore alone decide the game time at which the wait
        // begins, and so the rounding it meets.
        Time::Reset();
        Frames(c.framesBefore, dt);
        bool resumed = false;
        scheduler.Start(WaitThenMark(c.seconds, resumed));
        int frames = 0;
        while (!resumed && frames < 1000) {
            Frame(dt);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesToResume);
        scheduler.StopAll();
    }
}

TEST_F(SchedulerTest, WithTimeScaleZeroWaitsNeverEndButYieldsStillResume) {
    int frames = 0;
    bool resumed = false;
    scheduler.Start(CountForever(frames));
    scheduler.Start(WaitThenMark(0.5f, resumed));
    Time::SetTimeScale(0.0f);
    Frames(20);
    // One step inside Start and one for each of the 20 frames: yields count ticks, not game time.
    EXPECT_EQ(frames, 21);
    EXPECT_FALSE(resumed);
    Time::SetTimeScale(1.0f);
    Frame();
    // The frozen frames added nothing to the wait, so the full 0.5 s is still to come, and this
    // frame supplies only half of it.
    EXPECT_FALSE(resumed);
    Frame();
    EXPECT_TRUE(resumed);
}

// ---- Awaiting another routine ----

TEST_F(SchedulerTest, AnAwaitedRoutineRunsInlineOneStepPerFrameThenTheParentContinues) {
    struct Case {
        int childSteps;
        std::vector<Trace> perFrame;  // [0] is what Start itself runs
    };
    // A child of n steps gives n + 2 entries. Its end costs no frame of its own: "parent:after"
    // runs in the step that finds the child finished, and with no steps at all everything up to
    // the parent's own yield happens inside Start.
    const Case cases[] = {
        {0, {{"parent:before", "parent:after"}, {"parent:end"}}},
        {1, {{"parent:before", "child:0"}, {"parent:after"}, {"parent:end"}}},
        {3, {{"parent:before", "child:0"}, {"child:1"}, {"child:2"}, {"parent:after"}, {"parent:end"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "child of " << c.childSteps << " steps");
        Trace trace;
        const Scheduler::Id id = scheduler.Start(ParentOf(trace, c.childSteps));
        EXPECT_EQ(trace, c.perFrame[0]);
        for (size_t f = 1; f < c.perFrame.size(); ++f) {
            trace.clear();
            Frame();
            EXPECT_EQ(trace, c.perFrame[f]) << "frame " << f;
        }
        // The last listed frame runs the parent off its end, so the scheduler has already let it
        // go.
        EXPECT_FALSE(scheduler.IsRunning(id));
    }
}

TEST_F(SchedulerTest, AWaitInsideAnAwaitedRoutineHoldsTheParent) {
    Trace trace;
    scheduler.Start(ParentOfWaitingChild(trace, 0.5f));
    EXPECT_EQ(trace, (Trace{"child:waiting"}));
    Frame();
    // Only 0.25 s of the half second has passed, and the parent cannot go on while its child
    // waits.
    EXPECT_EQ(trace, (Trace{"child:waiting"}));
    Frame();
    // The child wakes at 0.5 s and ends in the same step, so the parent's line follows without
    // another frame.
    EXPECT_EQ(trace, (Trace{"child:waiting", "child:woke", "parent:after"}));
}

TEST_F(SchedulerTest, AwaitsNestSeveralLevelsDeep) {
    Trace trace;
    scheduler.Start(Outer(trace));
    EXPECT_EQ(trace, (Trace{"middle:before", "leaf:0"}));
    trace.clear();
    Frame();
    EXPECT_EQ(trace, (Trace{"leaf:1"}));
    trace.clear();
    Frame();
    // The leaf's end lets Middle finish and then Outer, all in one frame, which leaves the
    // scheduler empty.
    EXPECT_EQ(trace, (Trace{"middle:after", "outer:after"}));
    EXPECT_TRUE(scheduler.Empty());
}

TEST(Routine, AnOwnerSteppedRoutineRunsItsAwaitedChildOneStepPerAdvance) {
    Time::Reset();
    Trace trace;
    Routine r = ParentOf(trace, 2);
    r.Step();
    EXPECT_EQ(trace, (Trace{"parent:before", "child:0"}));
    r.Step();
    EXPECT_EQ(trace.back(), "child:1");
    r.Step();
    EXPECT_EQ(trace.back(), "parent:after");
    // This is the fourth step: two went to the child, the third ended it and reached the parent's
    // yield, and this one runs the parent off its end.
    EXPECT_FALSE(r.Step());
    EXPECT_EQ(trace.back(), "parent:end");
}

// ---- Stopping ----

TEST_F(SchedulerTest, StopAllStopsTheRoutinesAndTheChildrenTheyWaitOn) {
    int childSteps = 0;
    int otherSteps = 0;
    Trace trace;
    const Scheduler::Id parent = scheduler.Start(ParentOfForeverChild(childSteps, trace));
    const Scheduler::Id other = scheduler.Start(CountForever(otherSteps));
    Frame();
    EXPECT_EQ(childSteps, 2);
    scheduler.StopAll();
    // Sorted because the test fixes only that both frames are freed, not which goes first.
    std::sort(trace.begin(), trace.end());
    EXPECT_EQ(trace, (Trace{"child:freed", "parent:freed"})) << "both frames are freed at once";
    EXPECT_FALSE(scheduler.IsRunning(parent));
    EXPECT_FALSE(scheduler.IsRunning(other));
    EXPECT_TRUE(scheduler.Empty());
    Frames(3);
    // Start and one frame gave each counter 2. If either rose now, a stopped routine would still
    // be running.
    EXPECT_EQ(childSteps, 2);
    EXPECT_EQ(otherSteps, 2);
}

TEST_F(SchedulerTest, StopOneLeavesTheOthersRunning) {
    int a = 0;
    int b = 0;
    const Scheduler::Id idA = scheduler.Start(CountForever(a));
    const Scheduler::Id idB = scheduler.Start(CountForever(b));
    scheduler.Stop(idA);
    Frames(2);
    EXPECT_EQ(a, 1);
    // Start gave one step and the two frames two more, while the stopped routine stays at its one
    // step from Start.
    EXPECT_EQ(b, 3);
    EXPECT_FALSE(scheduler.IsRunning(idA));
    EXPECT_TRUE(scheduler.IsRunning(idB));
}

// What a lane change does: from inside one of the scheduler's routines, stop them all and start another.
TEST_F(SchedulerTest, ARoutineMayStopAllItsSchedulersRoutinesAndStartANewOne) {
    Trace trace;
    int otherSteps = 0;
    // StopAll is called while this coroutine is executing, so its frame cannot be destroyed on the
    // spot. The step goes on to the next yield, and the marker shows the frame being freed there.
    auto changeLane = [](Scheduler& s, Trace& t) -> Routine {
        FreedMarker marker{t, "old:freed"};
        co_yield nullptr;
        s.StopAll();
        s.Start(TraceSteps(t, "new", 3));
        t.push_back("old:rest of step");
        co_yield nullptr;
        t.push_back("old:never");
    };
    scheduler.Start(CountForever(otherSteps));
    scheduler.Start(changeLane(scheduler, trace));
    Frame();
    EXPECT_EQ(trace, (Trace{"new:0", "old:rest of step", "old:freed"}));
    // The counter was started first, so this tick stepped it before the lane change stopped it:
    // one step from Start and one from the frame.
    EXPECT_EQ(otherSteps, 2);
    trace.clear();
    Frames(2);
    // The new routine had its first step inside Start and skipped the rest of that tick, so it
    // continues with one step per frame.
    EXPECT_EQ(trace, (Trace{"new:1", "new:2"}));
    EXPECT_EQ(otherSteps, 2);
}

TEST_F(SchedulerTest, StopAllFromARoutinesFirstStepStopsThatRoutineToo) {
    Trace trace;
    // Here the stop comes while the outer Start call is still running the first step, so that
    // Start must not go on to keep the routine.
    auto stopsEverything = [](Scheduler& s, Trace& t) -> Routine {
        s.StopAll();
        s.Start(TraceSteps(t, "new", 3));
        co_yield nullptr;
        t.push_back("old:never");
    };
    scheduler.Start(stopsEverything(scheduler, trace));
    Frames(2);
    EXPECT_EQ(trace, (Trace{"new:0", "new:1", "new:2"}));
}

// ---- A routine replacing itself: the owner's current routine ----

namespace {
// Owns a routine and steps it by hand. The routines below receive the Owner itself, so they can
// assign to current while current is running them.
struct Owner {
    Routine current;
    Trace trace;
};

Routine Replacement(Owner& o) {
    for (;;) {
        o.trace.push_back("new");
        co_yield nullptr;
    }
}

// The assignment drops the coroutine that is executing it. The locals and the Owner reference must
// stay usable until the yield, which is where "old:freed" is expected.
Routine ReplacesItself(Owner& o) {
    FreedMarker marker{o.trace, "old:freed"};
    o.trace.push_back("old:step");
    o.current = Replacement(o);
    o.trace.push_back("old:rest of step");
    co_yield nullptr;
    o.trace.push_back("old:never");
}

// Does the same after having been suspended once, so the replacement happens in a resumed step and
// not in the very first one.
Routine ReplacesItselfOnItsSecondStep(Owner& o) {
    FreedMarker marker{o.trace, "old:freed"};
    o.trace.push_back("old:step");
    co_yield nullptr;
    o.trace.push_back("old:step");
    o.current = Replacement(o);
    o.trace.push_back("old:rest of step");
    co_yield nullptr;
    o.trace.push_back("old:never");
}

// Ends by returning instead of yielding, so the replaced coroutine finishes on its own and must
// still be freed exactly once.
Routine ReplacesItselfAndEnds(Owner& o) {
    FreedMarker marker{o.trace, "old:freed"};
    o.trace.push_back("old:step");
    o.current = Replacement(o);
    o.trace.push_back("old:rest of step");
    co_return;
}

// Leaves the owner empty instead of giving it a successor, so no later step has anything to run.
Routine ResetsItself(Owner& o) {
    FreedMarker marker{o.trace, "old:freed"};
    o.trace.push_back("old:step");
    o.current.Reset();
    o.trace.push_back("old:rest of step");
    co_yield nullptr;
    o.trace.push_back("old:never");
}

// Runs as part of its parent's step, so assigning to current drops the parent that is waiting for
// it. Both frames have to last until the child's step is over.
Routine ChildReplacingItsParent(Owner& o) {
    FreedMarker marker{o.trace, "child:freed"};
    o.trace.push_back("child:step");
    co_yield nullptr;
    o.trace.push_back("child:step");
    o.current = Replacement(o);
    o.trace.push_back("child:rest of step");
    co_yield nullptr;
    o.trace.push_back("child:never");
}

Routine ParentOfReplacingChild(Owner& o) {
    FreedMarker marker{o.trace, "old:freed"};
    co_await ChildReplacingItsParent(o);
    o.trace.push_back("old:never");
}

Routine ChildReplacingItsParentAtOnce(Owner& o) {
    FreedMarker marker{o.trace, "child:freed"};
    o.trace.push_back("child:step");
    o.current = Replacement(o);
    o.trace.push_back("child:rest of step");
    co_yield nullptr;
    o.trace.push_back("child:never");
}

// Parent and child both begin in the step that replaces them, so the parent is dropped during its
// own first step.
Routine ParentOfChildReplacingAtOnce(Owner& o) {
    FreedMarker marker{o.trace, "old:freed"};
    o.trace.push_back("old:step");
    co_await ChildReplacingItsParentAtOnce(o);
    o.trace.push_back("old:never");
}
}  // namespace

TEST(Routine, ARoutineReplacedFromInsideItsOwnStepFinishesTheStepThenTheNewOneTakesOver) {
    struct Case {
        const char* name;
        Routine (*make)(Owner&);
        int stepsBefore;  // steps that run before the replacing one
        Trace replacingStep;
    };
    // The traces contain no "new" line, because the replacing step does not also run the
    // successor. Where a child does the replacing, the parent's frame is freed before the child's.
    const Case cases[] = {
        {"replaces itself", ReplacesItself, 0, {"old:step", "old:rest of step", "old:freed"}},
        {"replaces itself later",
         ReplacesItselfOnItsSecondStep,
         1,
         {"old:step", "old:rest of step", "old:freed"}},
        {"replaces itself and ends", ReplacesItselfAndEnds, 0, {"old:step", "old:rest of step", "old:freed"}},
        {"an awaited child replaces its parent",
         ParentOfReplacingChild,
         1,
         {"child:step", "child:rest of step", "old:freed", "child:freed"}},
        {"an awaited child replaces its parent in its first step",
         ParentOfChildReplacingAtOnce,
         0,
         {"old:step", "child:step", "child:rest of step", "old:freed", "child:freed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::Reset();
        Owner owner;
        owner.current = c.make(owner);
        for (int i = 0; i < c.stepsBefore; ++i) owner.current.Step();
        // Discards the lines of the earlier steps so that the comparison covers the replacing step
        // alone.
        owner.trace.clear();
        owner.current.Step();
        EXPECT_EQ(owner.trace, c.replacingStep);
        owner.trace.clear();
        // The owner now holds the replacement, and this is its first step.
        EXPECT_TRUE(owner.current.Step());
        EXPECT_EQ(owner.trace, (Trace{"new"}));
        owner.current.Step();
        EXPECT_EQ(owner.trace, (Trace{"new", "new"}));
    }
}

TEST(Routine, ARoutineThatResetsItsOwnerFinishesTheStepAndLeavesNothingRunning) {
    Time::Reset();
    Owner owner;
    owner.current = ResetsItself(owner);
    owner.current.Step();
    EXPECT_EQ(owner.trace, (Trace{"old:step", "old:rest of step", "old:freed"}));
    EXPECT_TRUE(owner.current.Done());
    // Reset left no coroutine behind, so the step reports false and the trace keeps its three
    // lines.
    EXPECT_FALSE(owner.current.Step());
    EXPECT_EQ(owner.trace.size(), 3u);
}

TEST(Routine, SteppingARoutineFromInsideItselfDoesNothing) {
    Time::Reset();
    Owner owner;
    // C++ forbids resuming a coroutine that is not suspended, so the nested Step has to notice
    // that the routine is running and return without resuming it.
    auto reentrant = [](Owner& o) -> Routine {
        for (;;) {
            o.trace.push_back("step");
            EXPECT_TRUE(o.current.Step()) << "still running, so it reports more to do";
            co_yield nullptr;
        }
    };
    owner.current = reentrant(owner);
    owner.current.Step();
    owner.current.Step();
    // Two outer steps give two lines; the nested calls added none.
    EXPECT_EQ(owner.trace, (Trace{"step", "step"}));
}
