// The main menu in the booted game: what its first visits offer as the profile's flags say, what a
// newcomer sees, the corner groups springing in on the real-time clock and what waits for them.
#include "ui/main_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "catalogues/prop_type.h"
#include "platform/resources.h"
#include "platform/time.h"
#include "platform/ui/ui_label.h"
#include "profile/player_info.h"
#include "tests/app/game_fixture.h"
#include "track/track.h"
#include "ui/ui_button_change_screen.h"
#include "ui/ui_screen_controller.h"

namespace {

// The groups a newcomer must not see. The topRight group is checked separately, once the tutorial
// is done.
constexpr const char* kCornerGroups[] = {"topLeft", "bottomLeft", "bottomCenter", "bottomRight"};

// The game booted to its main menu, with the time the menu was first navigated to.
class MainMenu : public game_test::GameFixture {
  protected:
    // Subscribes before the base class boots the game, since the first navigation to the menu can
    // happen during the boot and would otherwise be missed.
    void SetUp() override {
        navigateToken_ = UIScreenController::OnNavigateToScreen.Subscribe([this](std::string_view name) {
            // The negative start value marks "not seen yet", so later visits leave the first time
            // alone. The clock is the unscaled one, which the delay is measured against.
            if (name == "FrontUI" && firstShownAt < 0.0f) firstShownAt = Time::unscaledTime();
        });
        GameFixture::SetUp();
        // Read after the boot, so that TearDown puts back whatever the booted game uses.
        hookBefore_ = Track::tutorialCompletedHook;
        ui = UIScreenController::Instance();
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(StepUntil([this] { return ui->GetTopScreenName() == "FrontUI"; }, 120));
        menu = dynamic_cast<MainScreen*>(ui->GetScreenFromCache("FrontUI"));
        ASSERT_NE(menu, nullptr);
    }
    // The hooks and the time scale are static and would carry over into the next test. The
    // subscription captures this fixture, so it has to go before the fixture does.
    void TearDown() override {
        Track::tutorialCompletedHook = hookBefore_;
        MainScreen::destinationBuiltHook = nullptr;
        Time::SetTimeScale(1.0f);
        UIScreenController::OnNavigateToScreen.Unsubscribe(navigateToken_);
        GameFixture::TearDown();
    }

    // Leaves the main menu for another screen and comes back to it, as its back button would.
    void Revisit() {
        ui->PushScreen("TopRunUI");
        ASSERT_EQ(ui->GetTopScreenName(), "TopRunUI");
        // Makes sure the menu really went away, so that coming back counts as a new visit.
        ASSERT_FALSE(menu->isActive());
        ui->BackToPrevious();
    }
    void CloseAllPopups() {
        // The limit of 16 turns a queue that never empties into a failed assertion instead of a
        // hang.
        for (int i = 0; i < 16 && !ui->IsPopupQueueEmpty(); ++i) ui->ClosePopup();
        ASSERT_TRUE(ui->IsPopupQueueEmpty());
    }
    [[nodiscard]] UIWidget* Widget(const char* name) const { return menu->Find<UIWidget>(name); }
    // Looks at the whole parent chain, so an element inside a hidden group counts as hidden, and
    // so does one that does not exist.
    [[nodiscard]] bool Shown(const char* name) const {
        const UIWidget* w = Widget(name);
        return w && w->gameObject().activeInHierarchy();
    }
    // Where the template starts each springing element, relative to its place.
    [[nodiscard]] static std::map<std::string, Vector2> TemplateOffsets() {
        // Reads the offsets from the template the menu is built from, so the tests follow a change
        // of layout. A missing or malformed template gives an empty map. An entry "topLeft":
        // [-300, 0] would become the vector (-300, 0) under the key topLeft.
        std::map<std::string, Vector2> out;
        const auto text = Resources::LoadText("ui/screens/FrontUI");
        if (!text) return out;
        // The last argument turns exceptions off, so bad JSON comes back as a discarded value,
        // which the next line catches.
        const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
        if (doc.is_discarded()) return out;
        for (const nlohmann::json& c : doc["objects"][0]["components"])
            if (c.value("type", "") == "MainScreen" && c.contains("tweenIn"))
                for (auto it = c["tweenIn"].begin(); it != c["tweenIn"].end(); ++it)
                    out[it.key()] = Vector2((*it)[0].get<float>(), (*it)[1].get<float>());
        return out;
    }
    // Waits on a static flag that the first spring sets. Tests that follow a later spring watch
    // tweening() instead.
    bool SettleSpring(int maxFrames = 600) {
        return StepUntil([]() -> bool { return MainScreen::buttonsHaveTweened; }, maxFrames);
    }

    UIScreenController* ui = nullptr;
    MainScreen* menu = nullptr;
    float firstShownAt = -1.0f;

  private:
    bool (*hookBefore_)() = nullptr;
    int navigateToken_ = 0;
};

TEST_F(MainMenu, FirstVisitsOfferWhatTheFlagsAskForOnceEach) {
    // As they will be once the daily award, the missions and the character screen are built.
    MainScreen::destinationBuiltHook = [](std::string_view, bool) { return true; };
    struct Flags {
        // Each hint has a pair of flags, one asking for it and one recording that it was shown. It
        // is offered only at {true, false}, and offering it turns the pair into {false, true}. A
        // pair of {true, true} offers nothing and stays as it is.
        bool dailyShould, dailyHas, taskShould, taskHas, menuShould, menuHas;
        bool operator==(const Flags&) const = default;
    };
    struct Case {
        const char* what;
        Flags before;
        std::vector<std::string> popups;  // queued by the visit, in order
        bool characterScreen;             // the visit went on to the character screen
        Flags after;
        bool characterScreenNextVisit;  // a hint held back for one visit comes on the next
    };
    // The mission hint holds back the character screen, but the daily award does not. With
    // everything due, the first visit queues both popups and leaves the last pair at {true,
    // false}, so the second visit goes on to the character screen.
    const Case cases[] = {
        {"nothing due", {}, {}, false, {}, false},
        {"daily award due",
         {true, false, false, false, false, false},
         {"DailyRewardsPopup"},
         false,
         {false, true, false, false, false, false},
         false},
        {"daily award already shown",
         {true, true, false, false, false, false},
         {},
         false,
         {true, true, false, false, false, false},
         false},
        {"mission hint due",
         {false, false, true, false, false, false},
         {"Task_Popup"},
         false,
         {false, false, false, true, false, false},
         false},
        {"mission hint already shown",
         {false, false, true, true, false, false},
         {},
         false,
         {false, false, true, true, false, false},
         false},
        {"character screen due",
         {false, false, false, false, true, false},
         {},
         true,
         {false, false, false, false, false, true},
         false},
        {"character screen already shown",
         {false, false, false, false, true, true},
         {},
         false,
         {false, false, false, false, true, true},
         false},
        {"only shown flags",
         {false, true, false, true, false, true},
         {},
         false,
         {false, true, false, true, false, true},
         false},
        {"mission hint holds back the character screen",
         {false, false, true, false, true, false},
         {"Task_Popup"},
         false,
         {false, false, false, true, true, false},
         true},
        {"daily award and character screen",
         {true, false, false, false, true, false},
         {"DailyRewardsPopup"},
         true,
         {false, true, false, false, false, true},
         false},
        {"everything due",
         {true, false, true, false, true, false},
         {"DailyRewardsPopup", "Task_Popup"},
         false,
         {false, true, false, true, true, false},
         true},
    };
    PlayerInfo& profile = PlayerInfo::Instance();
    // The values are matched to the fields by position, so this order must stay that of Flags.
    const auto read = [&profile] {
        return Flags{profile.shouldShowDailyLandingPopup(), profile.hasShowDailyLandingPopup(),
                     profile.shouldShowTask1Popup(),        profile.hasShownTask1Popup(),
                     profile.shouldShowPlayerMenuPopup(),   profile.hasShownPlayerMenuPopup()};
    };
    // Popups are closed before screens are popped. The check on the stack size keeps the loop from
    // popping the last screen or running forever.
    const auto backToMenu = [this] {
        CloseAllPopups();
        while (ui->GetTopScreenName() != "FrontUI" && ui->screenStack().size() > 1) ui->BackToPrevious();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        backToMenu();
        ASSERT_EQ(ui->screenStack(), std::vector<std::string>{"FrontUI"});
        // The flags are written only once the menu is alone on the stack, because the way back to
        // it is itself a visit that could use them up.
        profile.SetShouldShowDailyLandingPopup(c.before.dailyShould);
        profile.SetHasShowDailyLandingPopup(c.before.dailyHas);
        profile.SetShouldShowTask1Popup(c.before.taskShould);
        profile.SetHasShownTask1Popup(c.before.taskHas);
        profile.SetShouldShowPlayerMenuPopup(c.before.menuShould);
        profile.SetHasShownPlayerMenuPopup(c.before.menuHas);
        Revisit();
        // Compares the whole queue, so an extra popup or a wrong order fails as well.
        EXPECT_EQ(ui->popupQueue(), c.popups);
        EXPECT_EQ(ui->GetTopScreenName(), c.characterScreen ? "CharacterScreen" : "FrontUI");
        if (c.characterScreen) {
            EXPECT_EQ(ui->screenStack(), (std::vector<std::string>{"FrontUI", "CharacterScreen"}));
        }
        EXPECT_TRUE(read() == c.after);
        // The next visit offers nothing again, except the hint held back.
        backToMenu();
        // The flags are not reset in between, so this visit starts from what the first one left
        // behind.
        Revisit();
        EXPECT_TRUE(ui->IsPopupQueueEmpty());
        EXPECT_EQ(ui->GetTopScreenName(), c.characterScreenNextVisit ? "CharacterScreen" : "FrontUI");
        if (c.characterScreenNextVisit) {
            EXPECT_TRUE(profile.hasShownPlayerMenuPopup());
            EXPECT_FALSE(profile.shouldShowPlayerMenuPopup());
        }
    }
}

TEST_F(MainMenu, OffersNothingThatIsStillAComingSoonPlaceholder) {
    PlayerInfo& profile = PlayerInfo::Instance();
    // A template that cannot be loaded counts as a placeholder too. The quotes are part of the
    // search, so a longer key that merely begins with the same words does not match.
    const auto isPlaceholder = [](const std::string& path) {
        const auto text = Resources::LoadText(path);
        return !text || text->find("\"COMMON_COMING_SOON\"") != std::string::npos;
    };
    // Every first-visit hint due: the ones whose destination is a placeholder wait, their flags untouched.
    profile.SetShouldShowDailyLandingPopup(true);
    profile.SetHasShowDailyLandingPopup(false);
    profile.SetShouldShowTask1Popup(true);
    profile.SetHasShownTask1Popup(false);
    profile.SetShouldShowPlayerMenuPopup(true);
    profile.SetHasShownPlayerMenuPopup(false);
    Revisit();
    // Popups can also be released when the spring settles, so the check waits for that and then
    // some frames more.
    SettleSpring();
    Step(30);
    for (const std::string& popup : ui->popupQueue())
        EXPECT_FALSE(isPlaceholder("ui/popups/" + popup)) << popup << " opened by itself";
    if (ui->GetTopScreenName() != "FrontUI") {
        EXPECT_FALSE(isPlaceholder("ui/screens/" + std::string(ui->GetTopScreenName())));
    }
    // These checks depend on the template, so the test keeps working as placeholders are replaced
    // by finished popups.
    if (isPlaceholder("ui/popups/DailyRewardsPopup")) {
        EXPECT_TRUE(profile.shouldShowDailyLandingPopup());
        EXPECT_FALSE(profile.hasShowDailyLandingPopup());
    }
    if (isPlaceholder("ui/popups/Task_Popup")) {
        EXPECT_TRUE(profile.shouldShowTask1Popup());
        EXPECT_FALSE(profile.hasShownTask1Popup());
    }
    // Every entry the menu shows opens something that can be used.
    std::vector<UIButtonChangeScreen*> entries;
    menu->gameObject().GetComponentsInChildren(entries, true);
    ASSERT_FALSE(entries.empty());
    for (const UIButtonChangeScreen* entry : entries) {
        using Type = UIButtonChangeScreen::ScreenChangeType;
        // Both ways of opening a popup look under the popup templates; the remaining change types
        // are treated as screens.
        const bool popup =
            entry->screenChangeType == Type::QueuePopup || entry->screenChangeType == Type::PushPopup;
        const std::string path = (popup ? "ui/popups/" : "ui/screens/") + entry->ScreenNameToOpen;
        // Works in both directions: an entry leading to a placeholder must be switched off and one
        // leading to a finished template must be on. The entry's own switch is read, so a hidden
        // parent group does not matter.
        EXPECT_EQ(entry->gameObject().activeSelf(), !isPlaceholder(path)) << entry->ScreenNameToOpen;
    }
    EXPECT_TRUE(Shown("PlayButton"));
    // A destination that is built is offered again.
    // (A built daily rewards popup opened on the first visit and is still up, ahead of it.)
    const bool dailyAwardWaits = isPlaceholder("ui/popups/DailyRewardsPopup");
    // From here only the mission popup counts as built, so this visit cannot queue the daily
    // award, whatever its template holds.
    MainScreen::destinationBuiltHook = [](std::string_view name, bool) { return name == "Task_Popup"; };
    Revisit();
    const std::vector<std::string> offered =
        dailyAwardWaits ? std::vector<std::string>{"Task_Popup"}
                        : std::vector<std::string>{"DailyRewardsPopup", "Task_Popup"};
    EXPECT_EQ(ui->popupQueue(), offered);
    if (dailyAwardWaits) {
        EXPECT_TRUE(profile.shouldShowDailyLandingPopup()) << "the daily award still waits for its popup";
    }
}

TEST_F(MainMenu, ANewcomerSeesOnlyPlayUntilTheTutorialIsDone) {
    // Stands in for a profile that has not finished the tutorial. Each change of the hook is
    // followed by a new visit, which is when the layout is checked.
    Track::tutorialCompletedHook = [] { return false; };
    Revisit();
    ASSERT_EQ(ui->GetTopScreenName(), "FrontUI");
    for (const char* group : kCornerGroups) EXPECT_FALSE(Shown(group)) << group;
    EXPECT_TRUE(Shown("bottomPlay"));
    EXPECT_TRUE(Shown("PlayButton"));
    // No spring runs for a newcomer, so nothing it would release comes.
    Step(180);
    EXPECT_FALSE(menu->tweening());
    for (const char* group : kCornerGroups) EXPECT_FALSE(Shown(group)) << group;
    Track::tutorialCompletedHook = [] { return true; };
    Revisit();
    for (const char* group : kCornerGroups) EXPECT_TRUE(Shown(group)) << group;
    EXPECT_TRUE(Shown("topRight"));
    // The two layouts exclude each other: bottomPlay is there only while the corner groups are
    // not. The play button has to be visible in both.
    EXPECT_FALSE(Shown("bottomPlay"));
    EXPECT_TRUE(Shown("PlayButton"));
}

TEST_F(MainMenu, CornerGroupsSpringInAfterHalfASecondThenReleaseTheDelayedPopups) {
    // Confirms that the boot's navigation was caught, as the delay below is measured from it.
    ASSERT_GE(firstShownAt, 0.0f);
    const std::map<std::string, Vector2> offsets = TemplateOffsets();
    // An empty map would let the loops below pass without checking anything.
    ASSERT_FALSE(offsets.empty());
    // Popups held back while the menu animates in: the first one closes, the one after it waits.
    ui->QueuePopup("SettingsPopup");
    ui->QueuePopup("PrivacyPolicyPopup");
    // With this set, closing the first popup moves the second out of the queue instead of opening
    // it. The queue then reads as empty although one popup is still held.
    ui->doSaveAndDelayRemainingPopups = true;
    ui->ClosePopup();
    ASSERT_TRUE(ui->IsPopupQueueEmpty());
    // Has to stay 0 while the spring runs, become 1 when it settles, and still be 1 some frames
    // later.
    int finished = 0;
    MainScreen::tweensHaveFinishedAnimating.Subscribe([&] { ++finished; });
    // Every element waits at its offset until the delay has passed.
    std::map<std::string, Vector2> start;
    for (const auto& [name, offset] : offsets) {
        ASSERT_NE(Widget(name.c_str()), nullptr) << name;
        EXPECT_TRUE(Shown(name.c_str())) << name;
        // Recorded before anything moves, to be compared with the final places after the spring.
        start[name] = Widget(name.c_str())->position;
    }
    ASSERT_TRUE(StepUntil([this] { return menu->tweening(); }, 120));
    const float startedAt = Time::unscaledTime();
    // The start can only be noticed on a frame, so it may come up to one frame late but not early.
    // With a delay of 0.5 s and a menu first shown at 3.0 s, it must fall between 3.5 s and 3.5 s
    // plus a frame. The small margin absorbs float rounding.
    EXPECT_GE(startedAt - firstShownAt, MainScreen::kTweenDelay - 1e-4f);
    EXPECT_LE(startedAt - firstShownAt, MainScreen::kTweenDelay + game_test::kFrame + 1e-4f);
    int framesTweening = 0;
    // The checks come before each step, so they cover the frames up to the one that settles. The
    // cap makes a spring that never ends fail the assertion after the loop.
    while (!MainScreen::buttonsHaveTweened && framesTweening < 600) {
        EXPECT_TRUE(ui->IsPopupQueueEmpty()) << "released before the spring settled";
        EXPECT_EQ(finished, 0);
        Step();
        ++framesTweening;
    }
    ASSERT_TRUE(MainScreen::buttonsHaveTweened);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(menu->tweening());
    EXPECT_EQ(ui->popupQueue(), std::vector<std::string>{"PrivacyPolicyPopup"});
    // Each element is exactly at its place, the offset away from where it started.
    for (const auto& [name, offset] : offsets) {
        const Vector2 home = Widget(name.c_str())->position;
        // The offset is added to the final place: a home of (10, 20) with an offset of (-300, 0)
        // starts at (-290, 20).
        EXPECT_NEAR(start[name].x - home.x, offset.x, 1e-3f) << name;
        EXPECT_NEAR(start[name].y - home.y, offset.y, 1e-3f) << name;
    }
    // A spring of strength 5 from the farthest offset takes ln(distance / 0.5) / 5 seconds to settle.
    float farthest = 0.0f;
    // The farthest element decides the duration, because the spring is finished only when the last
    // one has arrived.
    for (const auto& [name, offset] : offsets) farthest = std::max(farthest, glm::length(offset));
    // The distance shrinks as d * exp(-5t) until 0.5 is left. For d = 300 that is ln(600) / 5,
    // about 1.28 s.
    const float expectedSeconds = std::log(farthest / 0.5f) / MainScreen::kSpringStrength;
    EXPECT_NEAR(static_cast<float>(framesTweening) * game_test::kFrame, expectedSeconds,
                3 * game_test::kFrame);
    Step(30);
    EXPECT_EQ(finished, 1) << "settled once";
}

TEST_F(MainMenu, TheSpringKeepsItsPaceWhenTheGameClockStops) {
    // The final places can be read only after the first spring has settled; until then the
    // elements stand at their offsets.
    ASSERT_TRUE(SettleSpring());
    const std::map<std::string, Vector2> offsets = TemplateOffsets();
    ASSERT_FALSE(offsets.empty());
    std::map<std::string, Vector2> home;
    for (const auto& [name, offset] : offsets) home[name] = Widget(name.c_str())->position;
    // Later visits spring at once; a stopped game clock changes nothing.
    for (const float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        Revisit();
        ASSERT_EQ(ui->GetTopScreenName(), "FrontUI");
        // Set after the visit has begun, so both passes enter the menu in the same way and differ
        // only while the spring runs.
        Time::SetTimeScale(timeScale);
        for (const auto& [name, offset] : offsets) {
            // No frame has passed since the visit, so the elements must stand at exactly their
            // full offset.
            EXPECT_EQ(Widget(name.c_str())->position, home[name] + offset) << name;
        }
        constexpr int kFrames = 12;
        Step(kFrames);  // the spring moves from the first frame on
        // Confirms that nothing reset the scale during the steps; otherwise the pass at 0 would
        // prove nothing.
        ASSERT_FLOAT_EQ(Time::timeScale(), timeScale);
        // The share of the offset still left after 12 frames. With frames of 1/60 s it would be
        // exp(-1), about 0.37, so an offset of 300 would be down to about 110.
        const float left = std::exp(-MainScreen::kSpringStrength * kFrames * game_test::kFrame);
        for (const auto& [name, offset] : offsets) {
            const Vector2 p = Widget(name.c_str())->position;
            EXPECT_NEAR(p.x, home[name].x + offset.x * left, 0.05f) << name;
            EXPECT_NEAR(p.y, home[name].y + offset.y * left, 0.05f) << name;
        }
        ASSERT_TRUE(StepUntil([this] { return !menu->tweening(); }, 300));
        // Compared exactly, not nearly: exponential decay alone only approaches its target, so the
        // spring has to put the elements in place when it ends.
        for (const auto& [name, offset] : offsets)
            EXPECT_EQ(Widget(name.c_str())->position, home[name]) << name;
        // Back to normal before the next pass makes its visit.
        Time::SetTimeScale(1.0f);
    }
}

TEST_F(MainMenu, LeavingMidSpringPutsTheGroupsInPlaceAndLaterVisitsReleasePopupsAtOnce) {
    ASSERT_TRUE(SettleSpring());
    const std::map<std::string, Vector2> offsets = TemplateOffsets();
    std::map<std::string, Vector2> home;
    for (const auto& [name, offset] : offsets) home[name] = Widget(name.c_str())->position;
    Revisit();
    // A few frames set the elements moving without letting them arrive, which the next assertion
    // confirms.
    Step(5);
    ASSERT_TRUE(menu->tweening());
    ui->PushScreen("TopRunUI");
    EXPECT_FALSE(menu->tweening());
    // No frame is stepped after the push, so leaving must itself put the groups in place.
    // Otherwise the next visit could start from a half-finished position.
    for (const auto& [name, offset] : offsets) EXPECT_EQ(Widget(name.c_str())->position, home[name]) << name;
    // Once the menu has animated in, a visit gives back what was held at once.
    ui->QueuePopup("SettingsPopup");
    ui->QueuePopup("PrivacyPolicyPopup");
    ui->doSaveAndDelayRemainingPopups = true;
    ui->ClosePopup();
    ASSERT_TRUE(ui->IsPopupQueueEmpty());
    ui->BackToPrevious();
    // Checked without stepping a frame: the held popup must come back as part of the return itself
    // and not wait for a spring to settle.
    EXPECT_EQ(ui->popupQueue(), std::vector<std::string>{"PrivacyPolicyPopup"});
}

TEST_F(MainMenu, HelmetCountFollowsTheProfile) {
    PlayerInfo& profile = PlayerInfo::Instance();
    // The same label is read throughout, with no frame stepped, so the text has to change along
    // with the profile and not on a later update.
    const UILabel* label = menu->Find<UILabel>("HelmetCountLabel");
    ASSERT_NE(label, nullptr);
    // From 1000 on the label gains a thousands separator, and the plain number on the next line
    // would no longer match it.
    ASSERT_LT(profile.GetUpgradeAmount(PropType::helmet), 1000);
    EXPECT_EQ(label->text, std::to_string(profile.GetUpgradeAmount(PropType::helmet)));
    // Starting from zero makes the total exactly 1234, whatever the profile held before.
    profile.SetUpgradeAmount(PropType::helmet, 0);
    profile.IncreaseUpgradeAmount(PropType::helmet, 1234);
    EXPECT_EQ(label->text, "1,234");
    profile.UseUpgrade(PropType::helmet);
    EXPECT_EQ(label->text, "1,233");
    // Changes while the menu is away show when it comes back.
    ui->PushScreen("TopRunUI");
    // 7 plus 2 gives the 9 expected on return. The charge used afterwards shows that the label
    // still follows the profile after the menu has been away.
    profile.SetUpgradeAmount(PropType::helmet, 7);
    profile.IncreaseUpgradeAmount(PropType::helmet, 2);
    ui->BackToPrevious();
    EXPECT_EQ(label->text, "9");
    profile.UseUpgrade(PropType::helmet);
    EXPECT_EQ(label->text, "8");
}

}  // namespace

namespace {

// Unlocks and best scores left in the profile's queue are paid when the menu comes back; mystery boxes
// keep waiting for their celebration.
TEST_F(MainMenu, EachVisitSettlesQueuedRewardsButMysteryBoxes) {
    PlayerInfo& profile = PlayerInfo::Instance();
    // Every reward is worth 40, so a gain of exactly 40 in a currency means that one of its two
    // rewards was paid; paying the box as well would give 80.
    const auto reward = [](CelebrationRewardOrigin origin, CelebrationRewardType type, int64_t uid) {
        CelebrationReward r;
        r.origin = origin;
        r.rewardType = type;
        r.amount = 40;
        r.Uid = uid;
        return r;
    };
    // Boxes and awards alternate, so the visit has to take entries from between others and keep
    // the rest in order: 1, 2, 3, 4 becomes 1, 3.
    profile.AddPendingReward(reward(CelebrationRewardOrigin::Chest, CelebrationRewardType::coins, 1));
    profile.AddPendingReward(reward(CelebrationRewardOrigin::Award, CelebrationRewardType::coins, 2));
    profile.AddPendingReward(reward(CelebrationRewardOrigin::SuperChest, CelebrationRewardType::keys, 3));
    profile.AddPendingReward(reward(CelebrationRewardOrigin::Award, CelebrationRewardType::keys, 4));
    // Read after queueing, so the differences below count only what the visit paid.
    const int coins = profile.GetAmountOfCoins(), keys = profile.GetAmountOfKeys();
    Revisit();
    EXPECT_EQ(profile.GetAmountOfCoins() - coins, 40);
    EXPECT_EQ(profile.GetAmountOfKeys() - keys, 40);
    ASSERT_EQ(profile.pendingRewards().size(), 2u);
    EXPECT_EQ(profile.pendingRewards()[0].Uid, 1);
    EXPECT_EQ(profile.pendingRewards()[1].Uid, 3);
    // The visit must not leave the profile marked as changed after paying the rewards.
    EXPECT_FALSE(profile.dirty());
}

}  // namespace
