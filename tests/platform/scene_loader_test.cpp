/*
 * Loads scene files written on the spot and checks the objects and components they produce, as
 * well as what is logged for faulty data. The fixture registers a probe component, points the data
 * directory at a temporary folder and owns a Scene; tests write JSON there and load it by its path
 * without the extension. The probe shows which fields were read and which lifecycle calls ran.
 * Most faults cost only the field, component or object they are in, while an unusable file makes
 * the load return false and adds nothing.
 */
#include "platform/scene_loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/log.h"
#include "platform/resources.h"
#include "platform/time.h"
#include "tests/support/expect_log.h"

namespace {
// A component with one field of every kind the scene data can give, and a note of its lifecycle.
class LoaderProbe : public Component, public SceneLoadable {
  public:
    // Each Read names a JSON member and the variable it fills. When the value is refused, the
    // variable keeps its initial value.
    void LoadFields(const SceneFields& f) override {
        f.Read("speed", speed);
        f.Read("count", count);
        f.Read("flag", flag);
        f.Read("label", label);
        f.Read("size", size);
        f.Read("offset", offset);
        f.Read("colour", colour);
    }
    void Awake() override {
        ++awakes;
        // The lookup happens during Awake itself, so the stored pointer tells whether the other
        // object had been built by then. It stays null when there is no such object.
        GameObject* other = scene().FindObject("Partner");
        partnerAtAwake = other ? other->GetComponent<LoaderProbe>() : nullptr;
    }
    void OnEnable() override { ++enables; }
    void Start() override { ++starts; }

    // Several defaults are not zero, so a field that was zeroed on error can be told from one that
    // was left alone.
    float speed = 1.0f;
    int count = 2;
    bool flag = false;
    std::string label = "default";
    Vector2 size{3.0f, 4.0f};
    Vector3 offset{0.0f};
    Vector4 colour{1.0f};
    int awakes = 0, enables = 0, starts = 0;
    LoaderProbe* partnerAtAwake = nullptr;
};

class SceneLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Time::Reset();
        // Scene data names component types as text, so the probe must be registered under that
        // text before a load can create it.
        ComponentRegistry::Register<LoaderProbe>("LoaderProbe");
        previousDataDir_ = Resources::DataDirectory();
        dir_ = std::filesystem::temp_directory_path() /
               ("sidetrack_scene_loader_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "scenes");
        // From here "scenes/test" resolves to scenes/test.json inside this test's own folder.
        Resources::SetDataDirectory(dir_.string());
    }
    void TearDown() override {
        Resources::SetDataDirectory(previousDataDir_);
        std::filesystem::remove_all(dir_);
        Time::Reset();
    }
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(dir_ / relative) << text;
    }
    // One object description with `levels` levels of children below and including it, named L0, L1, ...
    static std::string NestedObjects(int levels, const std::string& name = "L") {
        std::string text;
        for (int i = 0; i < levels; ++i)
            text += R"({"name": ")" + name + std::to_string(i) + R"(", "children": [)";
        for (int i = 0; i < levels; ++i) text += "]}";
        return text;
    }
    // Loads one file holding the given objects array.
    bool LoadObjects(const std::string& objects) {
        Write("scenes/test.json", R"({"name": "Test", "objects": )" + objects + "}");
        return SceneLoader::LoadInto(scene, "scenes/test");
    }
    // Null covers both a missing object and one without the probe, so tests that are unsure of the
    // object check it before use.
    LoaderProbe* Probe(const char* objectName) const {
        GameObject* o = scene.FindObject(objectName);
        return o ? o->GetComponent<LoaderProbe>() : nullptr;
    }

    Scene scene{"SceneLoaderTest"};
    std::filesystem::path dir_;

  private:
    std::string previousDataDir_;
};
}  // namespace

TEST_F(SceneLoaderTest, RegisteredComponentsAreBuiltWithTheirFields) {
    LogCapture log;
    ASSERT_TRUE(LoadObjects(R"([{"name": "Runner", "components": [
        {"type": "LoaderProbe", "speed": 2.5, "count": 7, "flag": true, "label": "hi",
         "size": [5, 6], "offset": [1, 2, 3], "colour": "#ff8000"}]}])"));
    LoaderProbe* p = Probe("Runner");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->count, 7);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->label, "hi");
    EXPECT_EQ(p->size, Vector2(5.0f, 6.0f));
    EXPECT_EQ(p->offset, Vector3(1.0f, 2.0f, 3.0f));
    // The hex pairs ff, 80 and 00 are 255, 128 and 0, each divided by 255. Alpha is 1 because the
    // text gives none.
    EXPECT_EQ(p->colour, Vector4(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
    EXPECT_EQ(p->awakes, 1);
    EXPECT_EQ(p->enables, 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SceneLoaderTest, ColoursMayBeGivenAsThreeOrFourNumbers) {
    ASSERT_TRUE(LoadObjects(R"([
        {"name": "Rgb", "components": [{"type": "LoaderProbe", "colour": [0.5, 0.25, 0]}]},
        {"name": "Rgba", "components": [{"type": "LoaderProbe", "colour": [0.5, 0.25, 0, 0.75]}]}])"));
    // With three numbers alpha becomes 1; with four it is taken from the list.
    EXPECT_EQ(Probe("Rgb")->colour, Vector4(0.5f, 0.25f, 0.0f, 1.0f));
    EXPECT_EQ(Probe("Rgba")->colour, Vector4(0.5f, 0.25f, 0.0f, 0.75f));
}

TEST_F(SceneLoaderTest, AFieldOfTheWrongKindIsLoggedAndKeepsItsDefault) {
    struct Case {
        const char* field;
        const char* value;
    };
    // Kinds are not converted into each other: true is no number and 1 is no flag. Lists that are
    // too short or hold a wrong element are refused whole, and null counts as a wrong value, not
    // as an absent field.
    const Case cases[] = {
        {"speed", R"("fast")"},
        {"count", "true"},
        {"flag", "1"},
        {"label", "3"},
        {"size", "[1]"},
        {"offset", "[1, 2]"},
        {"offset", R"([1, "2", 3])"},
        {"colour", R"("red")"},
        {"colour", "[1, 2]"},
        {"speed", "null"},
    };
    const LoaderProbe defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value);
        LogCapture log;
        ExpectLogError wrongKind(std::string("field '") + c.field + "' should be");
        const std::string name = std::string("Wrong_") + c.field;
        ASSERT_TRUE(LoadObjects(R"([{"name": ")" + name + R"(", "components": [{"type": "LoaderProbe", ")" +
                                c.field + R"(": )" + c.value + "}]}]"));
        LoaderProbe* p = Probe(name.c_str());
        ASSERT_NE(p, nullptr);
        // Comparing all the fields, not just the faulty one, also catches a value half written,
        // such as the first number of [1, "2", 3].
        EXPECT_EQ(p->speed, defaults.speed);
        EXPECT_EQ(p->count, defaults.count);
        EXPECT_EQ(p->flag, defaults.flag);
        EXPECT_EQ(p->label, defaults.label);
        EXPECT_EQ(p->size, defaults.size);
        EXPECT_EQ(p->offset, defaults.offset);
        EXPECT_EQ(p->colour, defaults.colour);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        // The quotes matter: the object is called Wrong_speed or the like, so the bare field name
        // would be found even if the message left the field out.
        EXPECT_TRUE(log.Contains(std::string("'") + c.field + "'")) << "the message names the field";
        EXPECT_TRUE(log.Contains(name)) << "the message names the object";
        // Some fields occur in several cases and so reuse an object name. The old object is
        // destroyed and a frame run before the next load, or the lookup could find the wrong one.
        scene.Destroy(*scene.FindObject(name));
        Time::Advance(0.25f);
        scene.Frame();
    }
}

TEST_F(SceneLoaderTest, ANumberItsFieldCannotHoldIsLoggedAndKeepsTheDefault) {
    struct Case {
        const char* fields;
        const char* field;  // named in the error; nullptr: accepted without a word
    };
    // An int ends at 2147483647 and a float near 3.4e38, so values on both sides of those limits
    // appear. 18446744073709551615 is 2^64 - 1, which a plain cast to int would typically turn
    // into -1. A fraction is refused for an integer field, but 4.0 is whole and accepted.
    const Case cases[] = {
        {R"("count": 1e300)", "count"},
        {R"("count": -1e300)", "count"},
        {R"("count": 3000000000)", "count"},
        {R"("count": -3000000000)", "count"},
        {R"("count": 18446744073709551615)", "count"},
        {R"("count": 2.5)", "count"},
        {R"("speed": 1e300)", "speed"},
        {R"("speed": -1e39)", "speed"},
        {R"("size": [1e300, 0])", "size"},
        {R"("offset": [0, 0, -1e300])", "offset"},
        {R"("colour": [1, 1, 1e300])", "colour"},
        {R"("count": 2147483647)", nullptr},
        {R"("count": 4.0)", nullptr},
        {R"("speed": 3.4e38)", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        LogCapture log;
        std::optional<ExpectLogError> outOfRange;
        if (c.field) outOfRange.emplace(std::string("field '") + c.field + "'");
        // A new scene per case keeps the object name P unique.
        Scene fresh("Numbers");
        Write("scenes/n.json",
              std::string(R"({"objects": [{"name": "P", "components": [{"type": "LoaderProbe", )") +
                  c.fields + "}]}]}");
        ASSERT_TRUE(SceneLoader::LoadInto(fresh, "scenes/n"));
        const LoaderProbe* p = fresh.FindObject("P")->GetComponent<LoaderProbe>();
        if (c.field) {
            EXPECT_EQ(log.Count(LogLevel::Error), 1);
            EXPECT_TRUE(log.Contains(std::string("field '") + c.field + "'"));
            // These are the probe's initial values; one refused number in a list must leave the
            // whole vector as it was.
            EXPECT_EQ(p->count, 2);
            EXPECT_EQ(p->speed, 1.0f);
            EXPECT_EQ(p->size, Vector2(3.0f, 4.0f));
            EXPECT_EQ(p->offset, Vector3(0.0f));
            EXPECT_EQ(p->colour, Vector4(1.0f));
        } else {
            EXPECT_EQ(log.Count(LogLevel::Error), 0);
        }
    }
}

TEST_F(SceneLoaderTest, ABadHexColourIsLoggedAndKeepsItsDefault) {
    LogCapture log;
    ExpectLogError badColour("field 'colour' should be a colour");
    bool loaded = false;
    // The text has the length of a colour but no hex digits. The failed conversion must end as a
    // logged error, not as an exception from the loader.
    EXPECT_NO_THROW(loaded = LoadObjects(R"([{"name": "Bad", "components": [
        {"type": "LoaderProbe", "colour": "#zzzzzz"}]}])"));
    EXPECT_TRUE(loaded);
    ASSERT_NE(Probe("Bad"), nullptr);
    EXPECT_EQ(Probe("Bad")->colour, Vector4(1.0f));
    EXPECT_TRUE(log.Contains("'colour'"));
}

TEST_F(SceneLoaderTest, AnUnknownComponentTypeIsLoggedAndSkipped) {
    LogCapture log;
    ExpectLogError unknown("scenes/test/Mixed: unknown component type");
    // The valid component sits between two bad ones, so skipping has to carry on with the list.
    // The entry without a type counts as unknown too, which makes two errors.
    ASSERT_TRUE(LoadObjects(R"([{"name": "Mixed", "components": [
        {"type": "NoSuchComponent"}, {"type": "LoaderProbe", "count": 9}, {"notype": 1}]}])"));
    GameObject* o = scene.FindObject("Mixed");
    ASSERT_NE(o, nullptr);
    ASSERT_EQ(o->components().size(), 1u);
    EXPECT_EQ(Probe("Mixed")->count, 9);
    EXPECT_TRUE(log.Contains("unknown component type 'NoSuchComponent'"));
    EXPECT_TRUE(log.Contains("Mixed"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(SceneLoaderTest, AComponentTypeThatIsNotATextIsLoggedAndSkipped) {
    LogCapture log;
    // A type that is not a text is reported as an empty name, and the object is still built
    // without the component.
    ExpectLogError typeNotAText("scenes/test/Odd: unknown component type ''");
    ExpectLogError nameNotAText("an object's \"name\" must be a text");
    bool loaded = false;
    EXPECT_NO_THROW(loaded = LoadObjects(R"([{"name": "Odd", "components": [{"type": 5}]}, {"name": 7}])"));
    EXPECT_TRUE(loaded);
    EXPECT_NE(scene.FindObject("Odd"), nullptr);
    EXPECT_GE(log.Count(LogLevel::Error), 2);
}

TEST_F(SceneLoaderTest, LayersAreReadByNameOrNumber) {
    struct Case {
        const char* layer;
        int expected;
        bool logged;
    };
    // Numbers from 0 to 31 are valid layers. Anything else, including an unknown name, an empty
    // text and a fraction, is logged and leaves the object on layer 0.
    const Case cases[] = {
        {R"("Character")", 14, false},
        {R"("HighPriority")", 16, false},
        {"16", 16, false},
        {"0", 0, false},
        {"31", 31, false},
        {R"("Lava")", 0, true},
        {"32", 0, true},
        {"-1", 0, true},
        {R"("")", 0, true},
        {"1.5", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        LogCapture log;
        std::optional<ExpectLogError> unknownLayer;
        if (c.logged) unknownLayer.emplace("unknown layer");
        Scene fresh("Layers");
        Write("scenes/layer.json", std::string(R"({"objects": [{"name": "L", "layer": )") + c.layer + "}]}");
        ASSERT_TRUE(SceneLoader::LoadInto(fresh, "scenes/layer"));
        EXPECT_EQ(fresh.FindObject("L")->layer, c.expected);
        EXPECT_EQ(log.Contains("unknown layer"), c.logged);
    }
}

TEST_F(SceneLoaderTest, TagAndTransformAreRead) {
    ASSERT_TRUE(LoadObjects(R"([{"name": "Placed", "tag": "Player", "position": [1, 2, 3],
        "rotation": [0, 90, 0], "scale": [2, 2, 2]}])"));
    GameObject* o = scene.FindObject("Placed");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->tag, "Player");
    EXPECT_EQ(o->transform().localPosition, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(o->transform().localScale, Vector3(2.0f));
    const Vector3 forward = o->transform().forward();
    // A quarter turn about the y axis carries the forward direction from +z to +x. The tolerance
    // absorbs the rounding of the trigonometry.
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-5f);
}

TEST_F(SceneLoaderTest, AnInactiveObjectIsBuiltWithoutEnablingItsComponents) {
    ASSERT_TRUE(LoadObjects(R"([
        {"name": "Off", "active": false, "components": [{"type": "LoaderProbe"}],
         "children": [{"name": "OffChild", "components": [{"type": "LoaderProbe"}]}]},
        {"name": "Disabled", "components": [{"type": "LoaderProbe", "enabled": false}]}])"));
    GameObject* off = scene.FindObject("Off");
    ASSERT_NE(off, nullptr);
    EXPECT_FALSE(off->activeSelf());
    EXPECT_FALSE(scene.FindObject("OffChild")->activeInHierarchy());
    // The child is active in its own right and is held back only by its parent, which is why
    // activating the parent below is enough.
    EXPECT_TRUE(scene.FindObject("OffChild")->activeSelf());
    Time::Advance(0.25f);
    scene.Frame();
    for (const char* name : {"Off", "OffChild", "Disabled"}) {
        SCOPED_TRACE(name);
        LoaderProbe* p = Probe(name);
        ASSERT_NE(p, nullptr);
        // Awake runs even for inactive objects and disabled components; enabling and starting are
        // what they miss.
        EXPECT_EQ(p->awakes, 1);
        EXPECT_EQ(p->enables, 0);
        EXPECT_EQ(p->starts, 0);
    }
    EXPECT_FALSE(Probe("Disabled")->enabled());

    off->SetActive(true);
    Time::Advance(0.25f);
    scene.Frame();
    EXPECT_EQ(Probe("Off")->enables, 1);
    // Activating the parent enabled the child's probe as well, and the following frame started it.
    EXPECT_EQ(Probe("OffChild")->starts, 1);
}

TEST_F(SceneLoaderTest, ChildrenAreNestedInOrder) {
    ASSERT_TRUE(LoadObjects(R"([{"name": "Root", "position": [10, 0, 0], "children": [
        {"name": "A", "position": [1, 0, 0], "children": [{"name": "Deep"}]},
        {"name": "B"}, {"name": "C"}]}])"));
    GameObject* root = scene.FindObject("Root");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->transform().childCount(), 3);
    EXPECT_EQ(root->transform().GetChild(0)->gameObject.name, "A");
    EXPECT_EQ(root->transform().GetChild(1)->gameObject.name, "B");
    EXPECT_EQ(root->transform().GetChild(2)->gameObject.name, "C");
    Transform* deep = root->transform().Find("A/Deep");
    ASSERT_NE(deep, nullptr);
    // The parents' positions add up: 10 from Root, 1 from A and 0 from Deep.
    EXPECT_EQ(deep->position(), Vector3(11.0f, 0.0f, 0.0f));
}

TEST_F(SceneLoaderTest, AwakeCanFindAnyObjectOfTheSameLoad) {
    // Seeker is listed first, so waking each object as soon as it was built would find no Partner.
    // Awake therefore has to wait until the whole list exists.
    ASSERT_TRUE(LoadObjects(R"([{"name": "Seeker", "components": [{"type": "LoaderProbe"}]},
        {"name": "Partner", "components": [{"type": "LoaderProbe"}]}])"));
    EXPECT_EQ(Probe("Seeker")->partnerAtAwake, Probe("Partner"));
}

TEST_F(SceneLoaderTest, AnIncludeBuildsTheOtherFilesObjectsAsChildren) {
    Write("scenes/part.json", R"({"name": "Part", "objects": [
        {"name": "Partner", "components": [{"type": "LoaderProbe", "count": 4}]}, {"name": "Second"}]})");
    ASSERT_TRUE(LoadObjects(R"([{"name": "Holder", "include": "scenes/part",
        "components": [{"type": "LoaderProbe"}], "children": [{"name": "Own"}]}])"));
    GameObject* holder = scene.FindObject("Holder");
    ASSERT_NE(holder, nullptr);
    // The two included objects come before the child listed in the file itself, whatever the order
    // of the members in the JSON.
    ASSERT_EQ(holder->transform().childCount(), 3);
    EXPECT_EQ(holder->transform().GetChild(0)->gameObject.name, "Partner");
    EXPECT_EQ(holder->transform().GetChild(1)->gameObject.name, "Second");
    EXPECT_EQ(holder->transform().GetChild(2)->gameObject.name, "Own");
    EXPECT_EQ(Probe("Partner")->count, 4);
    EXPECT_EQ(Probe("Holder")->partnerAtAwake, Probe("Partner")) << "one batch across the include";
}

TEST_F(SceneLoaderTest, AnIncludeThatIncludesItselfStopsWithAnError) {
    LogCapture log;
    ExpectLogError expect("includes nested too deeply");
    Write("scenes/loop.json", R"({"objects": [{"name": "Loop", "include": "scenes/loop"}]})");
    // The load still succeeds: the chain is cut at a fixed depth, what was built up to there
    // stays, and the object count shows that the cut comes early.
    EXPECT_TRUE(SceneLoader::LoadInto(scene, "scenes/loop"));
    EXPECT_TRUE(log.Contains("nested too deeply"));
    EXPECT_LT(scene.objects().size(), 20u);
}

TEST_F(SceneLoaderTest, AMissingIncludeIsLoggedAndTheRestLoads) {
    LogCapture log;
    ExpectLogError expect("Resource not found: 'scenes/absent'");
    // The holder keeps its place without included children, and the object after it is built as
    // usual.
    ASSERT_TRUE(LoadObjects(R"([{"name": "Holder", "include": "scenes/absent"}, {"name": "After"}])"));
    EXPECT_TRUE(log.Contains("scenes/absent"));
    EXPECT_NE(scene.FindObject("After"), nullptr);
}

TEST_F(SceneLoaderTest, AFileThatIsNotASceneDescriptionFailsWithAnError) {
    struct Case {
        const char* name;
        std::string text;
    };
    // These faults make the whole file unusable. A member listed twice is refused rather than
    // settled in favour of one value, and 20000 levels are rejected outright, unlike the moderate
    // depth that is merely cut short in the next test.
    const Case cases[] = {
        {"broken JSON", R"({"objects": [)"},
        {"a member listed twice",
         R"({"objects": [{"name": "A", "position": [0, 0, 0], "position": [9, 9, 9]}]})"},
        {"nested past what any scene needs", R"({"objects": [)" + NestedObjects(20000) + "]}"},
        {"no objects", R"({"name": "Empty"})"},
        {"objects not a list", R"({"objects": {"name": "A"}})"},
        {"not an object", "[1, 2, 3]"},
        {"empty file", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        ExpectLogError expect("Scene 'scenes/bad'");
        Scene fresh("Malformed");
        Write("scenes/bad.json", c.text);
        EXPECT_FALSE(SceneLoader::LoadInto(fresh, "scenes/bad"));
        EXPECT_TRUE(log.Contains("scenes/bad"));
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        // The checks come before any object is built, so a failed load leaves no partial scene
        // behind.
        EXPECT_TRUE(fresh.objects().empty());
    }
}

TEST_F(SceneLoaderTest, ObjectsNestedTooDeeplyAreLeftOutWithOneErrorNamingTheFileAndTheDepth) {
    const int bound = SceneLoader::kMaxObjectDepth;
    // Tests the last depth that fits, the first that does not, and one chosen to be large. A cut
    // logs one error, however many levels lie below it.
    for (const int levels : {bound, bound + 1, 200}) {
        SCOPED_TRACE(levels);
        LogCapture log;
        std::optional<ExpectLogError> tooDeep;
        if (levels > bound) tooDeep.emplace("scenes/deep: objects are nested deeper than");
        Scene fresh("Deep");
        Write("scenes/deep.json", R"({"objects": [)" + NestedObjects(levels) + "]}");
        EXPECT_TRUE(SceneLoader::LoadInto(fresh, "scenes/deep"));
        // Each level holds one object, so the count equals the depth that was built: bound + 1
        // levels still give bound objects.
        EXPECT_EQ(fresh.objects().size(), static_cast<size_t>(std::min(levels, bound)));
        if (levels <= bound) {
            EXPECT_EQ(log.Count(LogLevel::Error), 0);
        } else {
            EXPECT_EQ(log.Count(LogLevel::Error), 1);
            EXPECT_TRUE(log.Contains("scenes/deep: objects are nested deeper than " + std::to_string(bound)));
        }
    }
}

TEST_F(SceneLoaderTest, ATemplateBuiltInCodeIsBoundedTheSameWay) {
    // Descriptions handed to Instantiate (the coin pool's template) never went through a parser.
    SceneFields::Json description = SceneFields::Json::object();
    // Wraps the description from the inside out, one parent per pass. Moving it avoids copying the
    // whole nest built so far on each of the 20000 passes.
    for (int i = 0; i < 20000; ++i) {
        SceneFields::Json parent = SceneFields::Json::object();
        parent["children"] = SceneFields::Json::array();
        parent["children"].push_back(std::move(description));
        description = std::move(parent);
    }
    LogCapture log;
    ExpectLogError expect("template: objects are nested deeper");
    // The top object is returned even though its lower levels were cut, so a caller cannot tell
    // from the pointer alone that something was left out.
    ASSERT_NE(SceneLoader::Instantiate(scene, description, nullptr, "template"), nullptr);
    EXPECT_EQ(scene.objects().size(), static_cast<size_t>(SceneLoader::kMaxObjectDepth));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("template: objects are nested deeper"));
}

TEST_F(SceneLoaderTest, TheLoggedPathOfADeepObjectStaysShortWhateverItsParentsAreCalled) {
    // Each level's name is 5,000 characters; the path of the object that logs is cut per name, so
    // building and logging it costs the same at every depth.
    const std::string longName(5000, 'n');
    // A text in place of a position is the only fault in the file, so the single error must come
    // from the innermost object.
    std::string text = R"({"name": "Bottom", "position": "here"})";
    // Forty wrappers put Bottom on level 41, which has to stay within the depth limit or it would
    // not be built and could not log.
    for (int i = 0; i < 40; ++i) text = R"({"name": ")" + longName + R"(", "children": [)" + text + "]}";
    LogCapture log;
    ExpectLogError expect("/Bottom");
    ASSERT_TRUE(LoadObjects("[" + text + "]"));
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("/Bottom"));
    // Allows 60 characters for each of the 41 levels, 2460 in all; uncut names alone would take
    // 200,000.
    EXPECT_LT(log.Lines()[0].text.size(), 41u * 60u);
}

TEST_F(SceneLoaderTest, AMissingFileFailsWithAnError) {
    LogCapture log;
    ExpectLogError expect("Resource not found: 'scenes/nowhere'");
    EXPECT_FALSE(SceneLoader::LoadInto(scene, "scenes/nowhere"));
    EXPECT_TRUE(log.Contains("scenes/nowhere"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(SceneLoaderTest, ABadObjectEntryIsLoggedAndTheOthersLoad) {
    LogCapture log;
    ExpectLogError expect("an object description must be a JSON object");
    // There is one bad entry in the top list and one in a children list, hence two errors. Third
    // is kept although its only child is refused.
    ASSERT_TRUE(LoadObjects(R"([{"name": "First"}, 42, {"name": "Third", "children": ["x"]}])"));
    EXPECT_NE(scene.FindObject("First"), nullptr);
    EXPECT_NE(scene.FindObject("Third"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("must be a JSON object"));
}

TEST_F(SceneLoaderTest, LoadingUnderAParentPlacesTheObjectsBelowIt) {
    GameObject& anchor = scene.CreateObject("Anchor");
    Write("scenes/piece.json", R"({"objects": [{"name": "Piece"}]})");
    // The optional transform becomes the parent of the file's top-level objects.
    ASSERT_TRUE(SceneLoader::LoadInto(scene, "scenes/piece", &anchor.transform()));
    ASSERT_EQ(anchor.transform().childCount(), 1);
    EXPECT_EQ(anchor.transform().GetChild(0)->gameObject.name, "Piece");
}
