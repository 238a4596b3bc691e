// The options that let more people play and the keyboard's moves, as the preferences keep them: stored at
// every change, read back on the next start, announced at once, and a broken stored value falls back to
// the defaults with an error rather than a game that cannot be steered.
#include "profile/accessibility_options.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/application.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "profile/key_bindings.h"
#include "tests/support/expect_log.h"

namespace {
// Gives each case an empty preference folder of its own and two static stores that have forgotten
// what they held. The cases share the process-wide state of PlayerPrefs, AccessibilityOptions and
// KeyBindings, so it is cleared both before and after.
class OptionsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id in the name keeps test processes running side by side out of each other's
        // folder.
        dir_ = std::filesystem::temp_directory_path() / ("sidetrack-access-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        // The path must be set before Reload, or the preferences would be read from wherever the
        // path pointed before. The two Reset calls come last so that both stores take their values
        // from the reloaded preferences.
        Application::SetPersistentDataPath(dir_.string());
        PlayerPrefs::Reload();
        AccessibilityOptions::Reset();
        KeyBindings::Reset();
    }
    void TearDown() override {
        AccessibilityOptions::Reset();
        KeyBindings::Reset();
        PlayerPrefs::Reload();
        // Later cases in this process use the same folder name, so a file left here would become
        // their starting state.
        std::filesystem::remove_all(dir_);
    }
    // As the next start of the game reads them: from the file.
    static void Relaunch() {
        // Save has to come before Reload, which would otherwise read a file without the latest
        // changes. Reset then drops the values held in memory without touching the stored ones, so
        // the next getter shows what really reached the file.
        PlayerPrefs::Save();
        PlayerPrefs::Reload();
        AccessibilityOptions::Reset();
        KeyBindings::Reset();
    }
    static void Press(Key key) {
        // The key goes down before BeginFrame, so the new frame counts it as pressed. The release
        // comes after, which leaves Pressed true for the caller's check and no key held when the
        // next Press starts.
        Input::KeyEvent(key, true);
        Input::BeginFrame();
        Input::KeyEvent(key, false);
    }
    std::filesystem::path dir_;
};
}  // namespace

TEST_F(OptionsStoreTest, EachOptionIsAnnouncedAtOnceStoredAndReadBackOnTheNextStart) {
    struct Case {
        const char* name;
        std::function<void()> set;
        std::function<bool()> isSet;
    };
    const Case cases[] = {
        {"reduced motion", [] { AccessibilityOptions::SetReducedMotion(true); },
         [] { return AccessibilityOptions::reducedMotion(); }},
        {"colour-safe", [] { AccessibilityOptions::SetColourSafe(true); },
         [] { return AccessibilityOptions::colourSafe(); }},
        {"left-handed", [] { AccessibilityOptions::SetLeftHanded(true); },
         [] { return AccessibilityOptions::leftHanded(); }},
        {"largest text", [] { AccessibilityOptions::SetUiScale(AccessibilityOptions::kMaxUiScale); },
         [] { return AccessibilityOptions::uiScale() == AccessibilityOptions::kMaxUiScale; }},
    };
    // Nothing is reset between passes, so the options pile up: by the last pass three switches are
    // already on. The check at the top of each pass thus also shows that the earlier options did
    // not turn this one on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.isSet()) << "a fresh install starts with every option as designed";
        bool seenSet = false;
        // The listener asks the getter instead of just noting the call, so seenSet becomes true
        // only if the value is in place before the announcement goes out.
        const auto token =
            static_cast<Event<>&>(AccessibilityOptions::OnChanged).Subscribe([&] { seenSet = c.isSet(); });
        c.set();
        // The listener holds references to seenSet and c, which end with this pass, so it must be
        // gone before the next option announces.
        static_cast<Event<>&>(AccessibilityOptions::OnChanged).Unsubscribe(token);
        EXPECT_TRUE(seenSet) << "a listener sees the new value when it is told";
        Relaunch();
        EXPECT_TRUE(c.isSet());
    }
    // The other options were not disturbed by the later ones.
    EXPECT_TRUE(AccessibilityOptions::reducedMotion() && AccessibilityOptions::colourSafe() &&
                AccessibilityOptions::leftHanded());
}

TEST_F(OptionsStoreTest, TextSizeStepsRoundAndHostileStoredScalesStayInRange) {
    EXPECT_EQ(AccessibilityOptions::uiScaleStep(), 1);
    std::vector<float> seen;
    // One step for each entry makes a full round. From step 1 the sizes seen are entries 2, 3, 0
    // and 1, which ends where it began.
    for (size_t k = 0; k < AccessibilityOptions::kUiScaleSteps.size(); ++k) {
        AccessibilityOptions::NextUiScaleStep();
        seen.push_back(AccessibilityOptions::uiScale());
    }
    const auto& s = AccessibilityOptions::kUiScaleSteps;
    EXPECT_EQ(seen, (std::vector<float>{s[2], s[3], s[0], s[1]})) << "after the largest comes the smallest";
    // One number above the range, one below it and one value that is no number at all.
    for (const char* stored : {"99", "-4", "\"big\""}) {
        SCOPED_TRACE(stored);
        // The error is allowed but not demanded: these cases settle the range of the result, not
        // whether a correction is logged.
        ExpectLogError expect("OPTION_UI_SCALE", ExpectLogError::Need::MayNotCome);
        PlayerPrefs::ReloadFromText(std::string("{\"OPTION_UI_SCALE\": ") + stored + "}");
        AccessibilityOptions::Reset();
        const float scale = AccessibilityOptions::uiScale();
        EXPECT_GE(scale, AccessibilityOptions::kMinUiScale);
        EXPECT_LE(scale, AccessibilityOptions::kMaxUiScale);
    }
}

TEST_F(OptionsStoreTest, TheMovesStartOnTheArrowsAndWasdAndFollowTheChosenKeys) {
    // The expected keys of both slots for each move. Key::None marks an empty slot, which the
    // helmet action and pause have as their second.
    const struct {
        KeyAction action;
        Key first, second;
    } defaults[] = {{KeyAction::Left, Key::Left, Key::A},       {KeyAction::Right, Key::Right, Key::D},
                    {KeyAction::Jump, Key::Up, Key::W},         {KeyAction::Roll, Key::Down, Key::S},
                    {KeyAction::Action, Key::Space, Key::None}, {KeyAction::Pause, Key::P, Key::None}};
    for (const auto& d : defaults) {
        SCOPED_TRACE(std::string(KeyBindings::ActionName(d.action)));
        EXPECT_EQ(KeyBindings::key(d.action, 0), d.first);
        EXPECT_EQ(KeyBindings::key(d.action, 1), d.second);
        Press(d.first);
        EXPECT_TRUE(KeyBindings::Pressed(d.action));
    }
    // No move holds J, so the result is Bound and not Swapped. It replaces the up arrow in slot 0
    // and leaves W in slot 1.
    EXPECT_EQ(KeyBindings::Bind(KeyAction::Jump, 0, Key::J), KeyBindings::BindResult::Bound);
    Press(Key::J);
    EXPECT_TRUE(KeyBindings::Pressed(KeyAction::Jump));
    Press(Key::Up);
    EXPECT_FALSE(KeyBindings::Pressed(KeyAction::Jump)) << "the key given up no longer jumps";
    Relaunch();
    EXPECT_EQ(KeyBindings::key(KeyAction::Jump, 0), Key::J);
    EXPECT_EQ(KeyBindings::key(KeyAction::Jump, 1), Key::W);

    int announced = 0;
    const auto token = static_cast<Event<>&>(KeyBindings::OnChanged).Subscribe([&] { ++announced; });
    // Unlike Reset, which only forgets the values in memory, ResetToDefaults also changes what is
    // stored: after the relaunch below Jump is back on the up arrow, although J had been saved.
    KeyBindings::ResetToDefaults();
    static_cast<Event<>&>(KeyBindings::OnChanged).Unsubscribe(token);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(KeyBindings::key(KeyAction::Jump, 0), Key::Up);
    Relaunch();
    EXPECT_EQ(KeyBindings::key(KeyAction::Jump, 0), Key::Up) << "the defaults are what the next start reads";
}

TEST_F(OptionsStoreTest, AKeyAnotherMoveHoldsIsSwappedAndAChoiceThatLeavesAMoveKeylessIsRefused) {
    using R = KeyBindings::BindResult;
    struct Case {
        const char* name;
        KeyAction action;
        int slot;
        Key key;
        R result;
        // The two slots of the move that held the key afterwards (or of the move itself).
        KeyAction other;
        Key otherFirst, otherSecond;
    };
    // A swap hands the replaced key to the slot that held the wanted one. Jump gives up the up
    // arrow for the left arrow, so Left ends with Up and A. From an empty slot there is nothing to
    // hand back, which is fine while the other move keeps a second key and refused when it would
    // have none.
    const Case cases[] = {
        {"jump takes the left arrow: left gets the up arrow", KeyAction::Jump, 0, Key::Left, R::Swapped,
         KeyAction::Left, Key::Up, Key::A},
        {"the helmet's empty slot takes A: left keeps its arrow", KeyAction::Action, 1, Key::A, R::Swapped,
         KeyAction::Left, Key::Left, Key::None},
        {"pause's empty slot cannot take the helmet's only key", KeyAction::Pause, 1, Key::Space, R::Refused,
         KeyAction::Action, Key::Space, Key::None},
        {"pause takes Space: the helmet gets P", KeyAction::Pause, 0, Key::Space, R::Swapped,
         KeyAction::Action, Key::P, Key::None},
        {"a move's own second key swaps its slots", KeyAction::Roll, 0, Key::S, R::Swapped, KeyAction::Roll,
         Key::S, Key::Down},
        {"the same key again changes nothing", KeyAction::Right, 1, Key::D, R::Unchanged, KeyAction::Right,
         Key::Right, Key::D},
        {"Escape stays the back key", KeyAction::Left, 0, Key::Escape, R::Refused, KeyAction::Left, Key::Left,
         Key::A},
        {"F11 stays the full screen", KeyAction::Jump, 1, Key::F11, R::Refused, KeyAction::Jump, Key::Up,
         Key::W},
        {"no key is no choice", KeyAction::Jump, 1, Key::None, R::Refused, KeyAction::Jump, Key::Up, Key::W},
        {"a slot past the two is refused", KeyAction::Jump, 2, Key::J, R::Refused, KeyAction::Jump, Key::Up,
         Key::W},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Done before subscribing, so that the announcement of this reset is not counted with that
        // of Bind.
        KeyBindings::ResetToDefaults();
        int announced = 0;
        const auto token = static_cast<Event<>&>(KeyBindings::OnChanged).Subscribe([&] { ++announced; });
        EXPECT_EQ(KeyBindings::Bind(c.action, c.slot, c.key), c.result);
        static_cast<Event<>&>(KeyBindings::OnChanged).Unsubscribe(token);
        EXPECT_EQ(announced, c.result == R::Swapped || c.result == R::Bound ? 1 : 0);
        EXPECT_EQ(KeyBindings::key(c.other, 0), c.otherFirst);
        EXPECT_EQ(KeyBindings::key(c.other, 1), c.otherSecond);
        // The condition also keeps slot 2, from the refused case, from being passed to key().
        if (c.result == R::Swapped) {
            EXPECT_EQ(KeyBindings::key(c.action, c.slot), c.key);
        }
        // Whatever happened, every key belongs to one move at most and every move has a key.
        for (size_t a = 0; a < KeyBindings::kActions; ++a) {
            const auto action = static_cast<KeyAction>(a);
            EXPECT_TRUE(KeyBindings::key(action, 0) != Key::None || KeyBindings::key(action, 1) != Key::None);
            for (int s = 0; s < KeyBindings::kSlots; ++s)
                if (const Key k = KeyBindings::key(action, s); k != Key::None) {
                    // ActionOf looks up the move from the key. If two moves held the same key it
                    // could name just one of them, and the check would fail for the other.
                    EXPECT_EQ(KeyBindings::ActionOf(k), action) << KeyName(k);
                }
        }
        // And so does the next start.
        Relaunch();
        EXPECT_EQ(KeyBindings::key(c.other, 0), c.otherFirst);
        EXPECT_EQ(KeyBindings::key(c.other, 1), c.otherSecond);
    }
}

TEST_F(OptionsStoreTest, BrokenStoredKeysFallBackToTheDefaultsWithAnError) {
    // A stored entry lists a move's key names separated by a comma. In the third case only Jump is
    // stored, so its A clashes with the default second key of Left.
    const struct {
        const char* name;
        const char* prefs;
    } cases[] = {
        {"an unknown key name", R"({"OPTION_KEY_LEFT": "Left,Banana"})"},
        {"the back key", R"({"OPTION_KEY_JUMP": "Escape"})"},
        {"one key for two moves", R"({"OPTION_KEY_JUMP": "Up,A"})"},
        {"no key at all", R"({"OPTION_KEY_ROLL": ","})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectLogError expect("KeyBindings: stored keys");
        PlayerPrefs::ReloadFromText(c.prefs);
        // The bindings are read from the replaced text only after Reset. The checks below cover
        // moves the broken entry does not name as well.
        KeyBindings::Reset();
        EXPECT_EQ(KeyBindings::key(KeyAction::Left, 0), Key::Left);
        EXPECT_EQ(KeyBindings::key(KeyAction::Left, 1), Key::A);
        EXPECT_EQ(KeyBindings::key(KeyAction::Jump, 0), Key::Up);
        EXPECT_EQ(KeyBindings::key(KeyAction::Roll, 0), Key::Down);
    }
}

TEST(KeyNames, EveryKeyHasALegendThatNamesItBack) {
    for (size_t k = 1; k < static_cast<size_t>(Key::Count); ++k) {
        const auto key = static_cast<Key>(k);
        // An assertion, because an empty legend would make the lookup below meaningless. The round
        // trip also proves the legends distinct, since two keys sharing one could not both be
        // found by it.
        ASSERT_FALSE(KeyName(key).empty()) << k;
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
    EXPECT_EQ(KeyFromName("Banana"), Key::None);
    EXPECT_EQ(KeyFromName(""), Key::None);
}
