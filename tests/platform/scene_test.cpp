/*
 * Checks how a Scene drives its objects, by letting small components write each call they receive
 * into a log and comparing that log with an exact expected sequence. Most tests share a fixture
 * that owns one scene and one log and steps time and scene together; the current-scene, singleton
 * and teardown tests build their own scenes, because when a scene dies is what they examine. The
 * log is usually cleared just before the interesting action, so that an expected list holds the
 * calls of that step alone. Coroutine steps are counted or logged in the same way, which shows
 * when routines run, stop and are freed.
 */
#include "platform/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/time.h"

namespace {
using CallLog = std::vector<std::string>;

// The text is taken by value so that the coroutine frame owns its copy; callers pass a temporary
// that is gone long before the second step. The log is held by reference and has to be alive at
// every step.
Routine LogEachStep(CallLog& log, std::string line) {
    for (;;) {
        log.push_back(line);
        co_yield nullptr;
    }
}

// The count goes up before the yield, so it equals the number of steps run, including the first
// one that runs inside StartCoroutine. The counter must outlive the last step, because the frame
// keeps a reference to it.
Routine CountForever(int& steps) {
    for (;;) {
        ++steps;
        co_yield nullptr;
    }
}

// Writes every lifecycle call into a shared log as "<label>.<call>".
class Recorder : public Component {
  public:
    Recorder(CallLog& log, std::string label, bool routineOnStart = false)
        : log_(log), label_(std::move(label)), routineOnStart_(routineOnStart) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override {
        Note("Start");
        if (routineOnStart_) StartCoroutine(LogEachStep(log_, label_ + ".routine"));
    }
    void Update() override {
        Note("Update");
        ++updates;
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }

    int updates = 0;

  private:
    void Note(const char* call) { log_.push_back(label_ + "." + call); }
    CallLog& log_;
    std::string label_;
    bool routineOnStart_;
};

// These three have no behaviour and serve the type lookups. DerivedMarker must be found when
// Marker is asked for, while Other is never added to an object, so a lookup for it has to give
// null.
class Marker : public Component {};
class DerivedMarker : public Marker {};
class Other : public Component {};

// Looks up another object of the same load while it awakes.
class Finder : public Component {
  public:
    // The result is fixed at the moment Awake runs: target stays null if "Target" did not exist
    // yet, even when it is created later. That makes the field a record of how early Awake was
    // called.
    void Awake() override {
        GameObject* found = scene().FindObject("Target");
        target = found ? found->GetComponent<Marker>() : nullptr;
    }
    Marker* target = nullptr;
};

// The contact steps in these tests capture nothing, so they reach the log through this pointer.
// Null means that contact steps are not logged.
CallLog* contactLog = nullptr;
void LogContacts(Scene&) {
    if (contactLog) contactLog->push_back("contacts");
}

class SceneTest : public ::testing::Test {
  protected:
    // Time is static state shared by all tests in the process, so it is reset on both sides of a
    // test to keep one test's frames from shifting the clock of the next.
    void SetUp() override { Time::Reset(); }
    void TearDown() override {
        // The pointer refers to the log inside this fixture object, which is about to be
        // destroyed; a later test must not find it still set.
        contactLog = nullptr;
        Time::Reset();
    }
    // Time moves first, so the scene's frame already sees the new time. The default step of 0.25
    // is exact in binary floating point, so repeated frames add no rounding error.
    void Frame(float dt = 0.25f) {
        Time::Advance(dt);
        scene.Frame();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    Scene scene{"SceneTest"};
    CallLog log;
};

// Compares by component with an absolute tolerance, since rotations built from degrees leave small
// rounding errors that an exact comparison would reject.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}
}  // namespace

// ---- Lifecycle and frame order ----

TEST_F(SceneTest, LifecycleCallsFollowTheFrameOrderInCreationOrder) {
    contactLog = &log;
    scene.SetContactStep(LogContacts);
    scene.CreateObject("A").AddComponent<Recorder>(log, "A", true);
    scene.CreateObject("B").AddComponent<Recorder>(log, "B");
    // Outside a batch, Awake and OnEnable run within AddComponent itself, so A has finished both
    // before B exists. Start is missing here because it waits for the first frame.
    EXPECT_EQ(log, (CallLog{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));

    log.clear();
    Frame();
    // A's routine runs its first step inside A.Start and its next one on the following frame.
    EXPECT_EQ(log, (CallLog{"A.Start", "A.routine", "B.Start", "A.Update", "B.Update", "A.LateUpdate",
                            "B.LateUpdate", "contacts"}));

    log.clear();
    Frame();
    // On an ordinary frame the routine resumes between the last Update and the first LateUpdate,
    // and the contact step comes after every LateUpdate.
    EXPECT_EQ(log,
              (CallLog{"A.Update", "B.Update", "A.routine", "A.LateUpdate", "B.LateUpdate", "contacts"}));
}

TEST_F(SceneTest, UpdatesRunInComponentCreationOrderAcrossObjects) {
    GameObject& first = scene.CreateObject("First");
    GameObject& second = scene.CreateObject("Second");
    first.AddComponent<Recorder>(log, "1");
    second.AddComponent<Recorder>(log, "2");
    // The third component goes back onto the first object on purpose. Walking object by object
    // would give 1, 3, 2, whereas creation order gives 1, 2, 3.
    first.AddComponent<Recorder>(log, "3");
    Frame();
    log.clear();
    Frame();
    EXPECT_EQ(log,
              (CallLog{"1.Update", "2.Update", "3.Update", "1.LateUpdate", "2.LateUpdate", "3.LateUpdate"}));
}

TEST_F(SceneTest, AComponentAddedDuringUpdateStartsAndUpdatesFromTheNextFrame) {
    class Spawner : public Component {
      public:
        explicit Spawner(CallLog& log) : log_(log) {}
        // The flag limits this to one spawn; without it every later frame would add another
        // Recorder and the second frame's log would hold extra Awake and OnEnable calls.
        void Update() override {
            if (!spawned_) gameObject().AddComponent<Recorder>(log_, "spawned");
            spawned_ = true;
        }

      private:
        CallLog& log_;
        bool spawned_ = false;
    };
    scene.CreateObject("Spawner").AddComponent<Spawner>(log);
    Frame();
    // Awake and OnEnable ran at once inside the spawner's Update, but the new component got no
    // Start, Update or LateUpdate in the frame that created it.
    EXPECT_EQ(log, (CallLog{"spawned.Awake", "spawned.OnEnable"}));
    log.clear();
    Frame();
    EXPECT_EQ(log, (CallLog{"spawned.Start", "spawned.Update", "spawned.LateUpdate"}));
}

TEST_F(SceneTest, ABatchDelaysAwakeUntilEveryObjectExists) {
    scene.BeginBatch();
    // The Finder is created before its target, so its Awake can succeed only if it is held back
    // until EndBatch.
    Finder& finder = scene.CreateObject("Seeker").AddComponent<Finder>();
    scene.CreateObject("Early").AddComponent<Recorder>(log, "early");
    Marker& marker = scene.CreateObject("Target").AddComponent<Marker>();
    EXPECT_TRUE(log.empty()) << "nothing awakes inside the batch";
    scene.EndBatch();
    EXPECT_EQ(finder.target, &marker);
    EXPECT_EQ(log, (CallLog{"early.Awake", "early.OnEnable"}));
}

TEST_F(SceneTest, NestedBatchesAwakeWhenTheOutermostEnds) {
    scene.BeginBatch();
    scene.BeginBatch();
    scene.CreateObject("A").AddComponent<Recorder>(log, "A");
    // Ending the inner batch must not wake anything, since the outer one is still open and B has
    // yet to be added.
    scene.EndBatch();
    EXPECT_TRUE(log.empty());
    scene.CreateObject("B").AddComponent<Recorder>(log, "B");
    scene.EndBatch();
    // A batch wakes its components in two passes, every Awake before the first OnEnable. Without a
    // batch the order would be A.Awake, A.OnEnable, B.Awake, B.OnEnable.
    EXPECT_EQ(log, (CallLog{"A.Awake", "B.Awake", "A.OnEnable", "B.OnEnable"}));
}

TEST_F(SceneTest, WithoutABatchAwakeCannotSeeLaterObjects) {
    Finder& finder = scene.CreateObject("Seeker").AddComponent<Finder>();
    scene.CreateObject("Target").AddComponent<Marker>();
    EXPECT_EQ(finder.target, nullptr);
}

// ---- Switching objects and components off ----

TEST_F(SceneTest, SwitchingAParentOffDisablesItsChildrenAndSwitchingItOnDoesNotStartThemAgain) {
    GameObject& parent = scene.CreateObject("Parent");
    GameObject& child = scene.CreateObject("Child", &parent.transform());
    Recorder& recorder = child.AddComponent<Recorder>(log, "child");
    int routineSteps = 0;
    Frames(2);
    // The first step runs here and the second in the next frame, which gives 2 steps. The recorder
    // has had two frames before this and gets one more, which gives 3 updates.
    recorder.StartCoroutine(CountForever(routineSteps));
    Frame();
    EXPECT_EQ(recorder.updates, 3);
    EXPECT_EQ(routineSteps, 2);

    log.clear();
    parent.SetActive(false);
    EXPECT_EQ(log, (CallLog{"child.OnDisable"}));
    // The child's own switch is untouched; it is inactive only through its parent. That is why
    // switching the parent on again is enough to bring it back.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_FALSE(recorder.isActiveAndEnabled());
    EXPECT_TRUE(recorder.scheduler().Empty()) << "switching off stops scheduled routines";
    log.clear();
    Frames(3);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(recorder.updates, 3) << "fields keep their values";
    EXPECT_EQ(routineSteps, 2);

    parent.SetActive(true);
    EXPECT_EQ(log, (CallLog{"child.OnEnable"}));
    log.clear();
    Frame();
    EXPECT_EQ(log, (CallLog{"child.Update", "child.LateUpdate"})) << "Start runs once only";
    EXPECT_EQ(recorder.updates, 4);
    EXPECT_EQ(routineSteps, 2) << "stopped routines stay stopped";
}

TEST_F(SceneTest, SwitchingAnAlreadyInactiveChildsParentDoesNotNotifyIt) {
    GameObject& parent = scene.CreateObject("Parent");
    GameObject& child = scene.CreateObject("Child", &parent.transform());
    child.AddComponent<Recorder>(log, "child");
    // With its own switch off, the child is inactive whatever its parent does. The two parent
    // switches below therefore change nothing for it, and no OnDisable or OnEnable may be sent.
    child.SetActive(false);
    log.clear();
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child.activeInHierarchy());
}

TEST_F(SceneTest, ARoutineThatSwitchesItsObjectOffInItsFirstStepStopsThere) {
    auto hideAtOnce = [](GameObject& object, int& steps) -> Routine {
        // Switching the object off does not cut the running step short: the body goes on to its
        // first co_yield, so the count reaches 1. StartCoroutine must then notice that the object
        // is inactive and not keep the routine scheduled.
        object.SetActive(false);
        for (;;) {
            ++steps;
            co_yield nullptr;
        }
    };
    GameObject& object = scene.CreateObject("Object");
    Recorder& recorder = object.AddComponent<Recorder>(log, "r");
    int steps = 0;
    recorder.StartCoroutine(hideAtOnce(object, steps));
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(recorder.scheduler().Empty());
    // Switching the object on again rules out that the routine was merely paused: three more
    // frames leave the count at 1.
    object.SetActive(true);
    Frames(3);
    EXPECT_EQ(steps, 1);
}

TEST_F(SceneTest, ADisabledComponentKeepsItsRoutinesButGetsNoUpdate) {
    GameObject& object = scene.CreateObject("Object");
    Recorder& recorder = object.AddComponent<Recorder>(log, "r");
    int routineSteps = 0;
    Frame();
    recorder.StartCoroutine(CountForever(routineSteps));
    log.clear();
    recorder.SetEnabled(false);
    EXPECT_EQ(log, (CallLog{"r.OnDisable"}));
    log.clear();
    Frames(2);
    EXPECT_TRUE(log.empty());
    // One step ran in StartCoroutine and one in each of the two frames, so 3. Disabling a
    // component stops its Update calls but not its routines, unlike switching off the whole
    // object, which drops them.
    EXPECT_EQ(routineSteps, 3);
    recorder.SetEnabled(true);
    EXPECT_EQ(log, (CallLog{"r.OnEnable"}));
}

TEST_F(SceneTest, AComponentDisabledBeforeItsFirstFrameStartsWhenEnabled) {
    Recorder& recorder = scene.CreateObject("Object").AddComponent<Recorder>(log, "r");
    recorder.SetEnabled(false);
    Frames(2);
    // Drops the Awake, OnEnable and OnDisable calls from the setup. Had Start run during the two
    // disabled frames, it would be missing from the list checked below.
    log.clear();
    recorder.SetEnabled(true);
    Frame();
    EXPECT_EQ(log, (CallLog{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(SceneTest, AComponentOnAnInactiveObjectIsNeitherEnabledNorStarted) {
    GameObject& object = scene.CreateObject("Object");
    object.SetActive(false);
    object.AddComponent<Recorder>(log, "r");
    Frames(2);
    // Awake does not depend on the object being active, but OnEnable and Start do. They are made
    // up for once the object is switched on, OnEnable at once and Start in the next frame.
    EXPECT_EQ(log, (CallLog{"r.Awake"}));
    log.clear();
    object.SetActive(true);
    Frame();
    EXPECT_EQ(log, (CallLog{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

// ---- Lookups ----

TEST_F(SceneTest, GetComponentFindsSubclassesAndInChildrenHonoursIncludeInactive) {
    GameObject& root = scene.CreateObject("Root");
    GameObject& middle = scene.CreateObject("Middle", &root.transform());
    GameObject& leaf = scene.CreateObject("Leaf", &middle.transform());
    DerivedMarker& marker = leaf.AddComponent<DerivedMarker>();
    EXPECT_EQ(leaf.GetComponent<Marker>(), &marker);
    EXPECT_EQ(leaf.GetComponent<Other>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), &marker);

    // The marker sits on the leaf, whose own switch stays on; it is skipped because an ancestor is
    // inactive. Passing true lifts that filter.
    middle.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &marker);

    Marker& own = root.AddComponent<Marker>();
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), &own) << "the object's own component comes first";
    std::vector<Marker*> all;
    root.GetComponentsInChildren(all, true);
    EXPECT_EQ(all, (std::vector<Marker*>{&own, &marker}));
    all.clear();
    root.GetComponentsInChildren(all);
    // Without the flag the leaf's marker is left out, since Middle is still switched off, and only
    // the root's own component remains.
    EXPECT_EQ(all, (std::vector<Marker*>{&own}));
}

TEST_F(SceneTest, FindObjectOfTypeSkipsInactiveObjectsUnlessAsked) {
    GameObject& hidden = scene.CreateObject("Hidden");
    Marker& first = hidden.AddComponent<Marker>();
    // A DerivedMarker stands in for a Marker, so the scene-wide search is also shown to match
    // subclasses.
    Marker& second = scene.CreateObject("Shown").AddComponent<DerivedMarker>();
    EXPECT_EQ(scene.FindObjectOfType<Marker>(), &first) << "creation order decides";
    hidden.SetActive(false);
    EXPECT_EQ(scene.FindObjectOfType<Marker>(), &second);
    EXPECT_EQ(scene.FindObjectOfType<Marker>(true), &first);
    EXPECT_EQ(scene.FindObjectOfType<Other>(true), nullptr);
    std::vector<Marker*> found;
    scene.FindObjectsOfType(found);
    EXPECT_EQ(found, (std::vector<Marker*>{&second}));
    found.clear();
    scene.FindObjectsOfType(found, true);
    EXPECT_EQ(found, (std::vector<Marker*>{&first, &second}));
}

TEST_F(SceneTest, TransformFindFollowsAPathOfChildNames) {
    GameObject& root = scene.CreateObject("Root");
    GameObject& a = scene.CreateObject("A", &root.transform());
    GameObject& b = scene.CreateObject("B", &a.transform());
    GameObject& c = scene.CreateObject("C", &b.transform());
    // A second "B", directly under the root, tells a path walk from a deep search: "B" must give
    // this one, and "A/B" the one under A. Likewise "C" alone gives null, because C is not a
    // direct child of the root.
    GameObject& b2 = scene.CreateObject("B", &root.transform());
    struct Case {
        const char* path;
        Transform* expected;
    };
    const Case cases[] = {
        {"A", &a.transform()},  {"A/B", &b.transform()}, {"A/B/C", &c.transform()},
        {"B", &b2.transform()}, {"C", nullptr},          {"A/C", nullptr},
        {"Missing", nullptr},   {"A/B/C/D", nullptr},    {"", &root.transform()},
    };
    for (const Case& cs : cases) EXPECT_EQ(root.transform().Find(cs.path), cs.expected) << cs.path;
}

TEST_F(SceneTest, ChildrenKeepCreationOrder) {
    GameObject& root = scene.CreateObject("Root");
    // The names are deliberately unsorted, so a child list ordered by name would fail.
    const char* names[] = {"e", "b", "d", "a", "c"};
    for (const char* n : names) scene.CreateObject(n, &root.transform());
    ASSERT_EQ(root.transform().childCount(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(root.transform().GetChild(i)->gameObject.name, names[i]);

    // Index 2 is "d". The frame that follows is needed because a destroyed object leaves its
    // parent's list at the end of the frame, and the others then close up without changing order.
    scene.Destroy(root.transform().GetChild(2)->gameObject);
    Frame();
    const char* remaining[] = {"e", "b", "a", "c"};
    ASSERT_EQ(root.transform().childCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(root.transform().GetChild(i)->gameObject.name, remaining[i]);
}

// ---- Transforms ----

TEST_F(SceneTest, WorldPlacementComposesThroughARotatedScaledParent) {
    GameObject& parent = scene.CreateObject("Parent");
    parent.transform().localPosition = Vector3(10.0f, 0.0f, 0.0f);
    parent.transform().localRotation = EulerDegrees(0.0f, 90.0f, 0.0f);
    parent.transform().localScale = Vector3(2.0f);
    GameObject& child = scene.CreateObject("Child", &parent.transform());
    child.transform().localPosition = Vector3(1.0f, 0.5f, 0.0f);

    // A quarter turn about y takes +x to -z; the parent's scale doubles the offset.
    ExpectNear(child.transform().position(), Vector3(10.0f, 1.0f, -2.0f));
    ExpectNear(child.transform().forward(), Vector3(1.0f, 0.0f, 0.0f));
    ExpectNear(child.transform().lossyScale(), Vector3(2.0f));
    ExpectNear(parent.transform().InverseTransformPoint(child.transform().position()),
               Vector3(1.0f, 0.5f, 0.0f));

    child.transform().SetPosition(Vector3(10.0f, 0.0f, 4.0f));
    // The world offset from the parent is (0, 0, 4). Undoing the quarter turn takes +z to -x,
    // giving (-4, 0, 0), and dividing by the scale of 2 gives (-2, 0, 0).
    ExpectNear(child.transform().localPosition, Vector3(-2.0f, 0.0f, 0.0f));
    ExpectNear(child.transform().position(), Vector3(10.0f, 0.0f, 4.0f));

    // SetRotation takes a world rotation, here the identity, so the local rotation has to cancel
    // the parent's quarter turn for forward to come out unturned.
    child.transform().SetRotation(Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    ExpectNear(child.transform().forward(), Vec3::forward);
}

TEST_F(SceneTest, ReparentingCanKeepTheWorldPlacement) {
    GameObject& parent = scene.CreateObject("Parent");
    parent.transform().localPosition = Vector3(0.0f, 0.0f, 5.0f);
    parent.transform().localRotation = EulerDegrees(0.0f, 180.0f, 0.0f);
    GameObject& kept = scene.CreateObject("Kept");
    GameObject& moved = scene.CreateObject("Moved");
    kept.transform().localPosition = moved.transform().localPosition = Vector3(1.0f, 2.0f, 3.0f);

    kept.transform().SetParent(&parent.transform(), true);
    moved.transform().SetParent(&parent.transform(), false);
    ExpectNear(kept.transform().position(), Vector3(1.0f, 2.0f, 3.0f));
    ExpectNear(kept.transform().forward(), Vec3::forward);
    // With false the local position (1, 2, 3) is kept and read in the parent's space: a half turn
    // about y gives (-1, 2, -3), and adding (0, 0, 5) gives (-1, 2, 2).
    ExpectNear(moved.transform().position(), Vector3(-1.0f, 2.0f, 2.0f));
    EXPECT_EQ(parent.transform().childCount(), 2);

    // A null parent detaches the object to the top level. Its local values must be recomputed once
    // more, or it would jump when the parent's turn and offset no longer apply.
    kept.transform().SetParent(nullptr, true);
    EXPECT_EQ(parent.transform().childCount(), 1);
    ExpectNear(kept.transform().position(), Vector3(1.0f, 2.0f, 3.0f));
}

TEST_F(SceneTest, ReparentingUnderAnInactiveObjectDisablesTheComponents) {
    GameObject& inactive = scene.CreateObject("Inactive");
    inactive.SetActive(false);
    GameObject& object = scene.CreateObject("Object");
    object.AddComponent<Recorder>(log, "r");
    log.clear();
    // Moving an object can change whether it is active in the hierarchy just as a switch does, so
    // OnDisable has to be sent from here too, without waiting for a frame.
    object.transform().SetParent(&inactive.transform());
    EXPECT_EQ(log, (CallLog{"r.OnDisable"}));
    EXPECT_FALSE(object.activeInHierarchy());
}

// ---- Destroying ----

TEST_F(SceneTest, DestroyIsDeferredToTheEndOfTheFrame) {
    class Destroyer : public Component {
      public:
        void Update() override {
            if (target) scene().Destroy(*target);
            // Cleared so that Destroy is asked for once, and so that no pointer is kept to an
            // object that is gone after this frame.
            target = nullptr;
        }
        GameObject* target = nullptr;
    };
    Destroyer& destroyer = scene.CreateObject("Destroyer").AddComponent<Destroyer>();
    GameObject& doomed = scene.CreateObject("Doomed");
    doomed.AddComponent<Recorder>(log, "doomed");
    scene.CreateObject("DoomedChild", &doomed.transform()).AddComponent<Recorder>(log, "child");
    Frame();
    log.clear();

    destroyer.target = &doomed;
    contactLog = &log;
    scene.SetContactStep([](Scene& s) {
        // Still there after the late updates; only the end of the frame removes it.
        if (s.FindObject("Doomed")) contactLog->push_back("still found");
    });
    Frame();
    // OnDisable comes at once from Destroy, parent before child. The destroyer was created first,
    // so its Update precedes theirs, and neither recorder gets an Update or LateUpdate in this
    // frame although both still exist until its end.
    EXPECT_EQ(log, (CallLog{"doomed.OnDisable", "child.OnDisable", "still found", "doomed.OnDestroy",
                            "child.OnDestroy"}));
    EXPECT_EQ(scene.FindObject("Doomed"), nullptr);
    EXPECT_EQ(scene.FindObject("DoomedChild"), nullptr);
    // Only the destroyer's object is left, which shows that the child was removed along with its
    // parent.
    EXPECT_EQ(scene.objects().size(), 1u);
    log.clear();
    Frame();
    EXPECT_TRUE(log.empty());
}

// ---- Current scene and singletons ----

namespace {
class Director : public Component {};
}  // namespace

TEST(SceneCurrent, TheNewestSceneIsCurrentAndDestroyingItClearsIt) {
    auto first = std::make_unique<Scene>("First");
    EXPECT_EQ(Scene::Current(), first.get());
    auto second = std::make_unique<Scene>("Second");
    EXPECT_EQ(Scene::Current(), second.get());
    second.reset();
    // Destroying the current scene does not fall back to an older one: the first scene is still
    // alive here, yet nothing is current.
    EXPECT_EQ(Scene::Current(), nullptr);
    first.reset();
    EXPECT_EQ(Scene::Current(), nullptr);
}

TEST(SceneSingleton, LooksUpAgainAfterTheSceneChanges) {
    // The singleton's state is static and outlives any scene, so it is cleared before the test
    // begins.
    SceneSingleton<Director>::Set(nullptr);
    auto first = std::make_unique<Scene>("First");
    GameObject& holder = first->CreateObject("Director");
    holder.SetActive(false);
    Director& firstDirector = holder.AddComponent<Director>();
    EXPECT_EQ(SceneSingleton<Director>::Get(), &firstDirector) << "inactive objects count";
    EXPECT_EQ(SceneSingleton<Director>::Get(), &firstDirector);

    first.reset();
    EXPECT_EQ(SceneSingleton<Director>::Get(), nullptr) << "no pointer into a destroyed scene";

    auto second = std::make_unique<Scene>("Second");
    // This empty answer must not be remembered, as the Director added next has to be found by the
    // following call.
    EXPECT_EQ(SceneSingleton<Director>::Get(), nullptr);
    Director& secondDirector = second->CreateObject("Director").AddComponent<Director>();
    EXPECT_EQ(SceneSingleton<Director>::Get(), &secondDirector) << "a missing singleton is looked up again";

    auto third = std::make_unique<Scene>("Third");
    Director& thirdDirector = third->CreateObject("Director").AddComponent<Director>();
    // The second scene and its Director are still alive, so a cached pointer would be valid but
    // wrong. The lookup has to follow the current scene.
    EXPECT_EQ(SceneSingleton<Director>::Get(), &thirdDirector);
    third.reset();
    second.reset();
    EXPECT_EQ(SceneSingleton<Director>::Get(), nullptr);
}

// ---- Teardown ----

namespace {
// Logs "~<label>" when destroyed; a routine it runs logs "<label>.frame gone" when its frame goes.
class Mortal : public Component {
  public:
    Mortal(CallLog& log, std::string label) : log_(log), label_(std::move(label)) {}
    // Destructors write to the log, so it must outlive the scene; the teardown tests declare it
    // first for that reason.
    ~Mortal() override { log_.push_back("~" + label_); }
    void RunRoutine() { StartCoroutine(WaitForever(log_, label_ + ".frame gone")); }

  private:
    // A suspended coroutine's locals are destroyed together with its frame, so this destructor
    // marks the moment when the scene frees the routine.
    struct OnExit {
        CallLog& log;
        std::string line;
        ~OnExit() { log.push_back(line); }
    };
    // Static, with its data passed as parameters, so the frame owns its text and needs nothing
    // from the component that started it.
    static Routine WaitForever(CallLog& log, std::string line) {
        OnExit exit{log, std::move(line)};
        for (;;) co_yield nullptr;
    }
    CallLog& log_;
    std::string label_;
};

// A missing line fails the test but does not stop it; the returned index is then the log's size,
// which sorts after every real entry.
size_t IndexOf(const CallLog& log, const std::string& line) {
    auto it = std::find(log.begin(), log.end(), line);
    EXPECT_NE(it, log.end()) << line << " never logged";
    return static_cast<size_t>(it - log.begin());
}

// Builds Root { A { A1 }, B { Late } }, where Late was created before Root and moved in afterwards, and
// Root carries two components. Returns Root.
GameObject& BuildFamily(Scene& scene, CallLog& log) {
    GameObject& late = scene.CreateObject("Late");
    late.AddComponent<Mortal>(log, "Late");
    GameObject& root = scene.CreateObject("Root");
    root.AddComponent<Mortal>(log, "Root.first");
    root.AddComponent<Mortal>(log, "Root.second").RunRoutine();
    GameObject& a = scene.CreateObject("A", &root.transform());
    a.AddComponent<Mortal>(log, "A");
    scene.CreateObject("A1", &a.transform()).AddComponent<Mortal>(log, "A1");
    GameObject& b = scene.CreateObject("B", &root.transform());
    b.AddComponent<Mortal>(log, "B");
    // Plain reverse creation order would be B, A1, A, Root, Late, with Late after its new parent
    // B. Moving it here makes the tests fail unless destruction follows the hierarchy.
    late.transform().SetParent(&b.transform());
    return root;
}

// Pins only the relations that matter: routine frames before components, children before parents,
// newer components before older ones. The order between the siblings A and B is left open.
void ExpectChildrenBeforeParents(const CallLog& log) {
    EXPECT_LT(IndexOf(log, "Root.second.frame gone"), IndexOf(log, "~A1")) << "routines go first";
    EXPECT_LT(IndexOf(log, "~A1"), IndexOf(log, "~A"));
    EXPECT_LT(IndexOf(log, "~Late"), IndexOf(log, "~B"));
    EXPECT_LT(IndexOf(log, "~A"), IndexOf(log, "~Root.second"));
    EXPECT_LT(IndexOf(log, "~B"), IndexOf(log, "~Root.second"));
    EXPECT_LT(IndexOf(log, "~Root.second"), IndexOf(log, "~Root.first")) << "newest component first";
}
}  // namespace

TEST(SceneTeardown, DestroysChildrenBeforeParentsAndAnObjectsNewestComponentFirst) {
    CallLog log;
    {
        Scene scene("Teardown");
        BuildFamily(scene, log);
        scene.Frame();
    }
    ExpectChildrenBeforeParents(log);
    // Six components and one routine frame make 7 entries. The inner scope ends the scene before
    // the log is read, so a missing or doubled destruction would show in the count.
    EXPECT_EQ(log.size(), 7u);
}

TEST(SceneTeardown, DestroyingAnObjectDuringPlayUsesTheSameOrder) {
    CallLog log;
    Scene scene("Teardown");
    GameObject& root = BuildFamily(scene, log);
    scene.CreateObject("Bystander").AddComponent<Mortal>(log, "Bystander");
    scene.Frame();
    scene.Destroy(root);
    scene.Frame();
    ExpectChildrenBeforeParents(log);
    // The same 7 entries as in a full teardown. The scene is still alive at this point, so the
    // bystander's destructor has not run and must not appear.
    EXPECT_EQ(log.size(), 7u) << "the bystander stays";
    // An ASSERT rather than an EXPECT, because the next line indexes the list and must not run if
    // it is empty.
    ASSERT_EQ(scene.objects().size(), 1u);
    EXPECT_EQ(scene.objects()[0]->name, "Bystander");
}
