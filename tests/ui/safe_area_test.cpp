// Phones of today, 16:9 to 21:9, with a notch at the top and the gesture bar at the bottom: every button
// the main menu and the in-run display show lies inside the safe area the screen's insets leave, and a
// popup's backdrop still covers the whole screen.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/ui_button.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_root.h"
#include "tests/app/game_fixture.h"

namespace {

struct Phone {
    int width, height;
    ScreenInsets insets;
};

class SafeArea : public ::testing::TestWithParam<Phone> {
  protected:
    void SetUp() override { game_test::UseEmptyProfileFolder(); }
    void TearDown() override {
        app_.reset();
        Screen::SetSafeAreaInsets({});
        Screen::SetSize(540, 960);
    }
    void Boot(const Phone& phone) {
        Options options;
        options.headless = true;
        options.seed = 1;
        options.width = phone.width;
        options.height = phone.height;
        options.safeArea[0] = phone.insets.left;
        options.safeArea[1] = phone.insets.top;
        options.safeArea[2] = phone.insets.right;
        options.safeArea[3] = phone.insets.bottom;
        Track::layPieces = false;
        app_ = std::make_unique<GameApp>(options);
        ASSERT_TRUE(app_->Boot()) << app_->startupError();
        ASSERT_TRUE(StepUntil([] { return Game::Instance() && Game::Instance()->IsInTopMenu.Value(); }, 240));
    }
    bool StepUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) app_->Step(game_test::kFrame);
        return done();
    }
    // Every button on screen now, by name, with its rect; fails for one outside the safe rect.
    int ExpectButtonsInside(const std::string& where) {
        const Screen::Insets in = Screen::safeAreaInsets();
        const float left = static_cast<float>(in.left), top = static_cast<float>(in.top);
        const float right = static_cast<float>(Screen::width() - in.right);
        const float bottom = static_cast<float>(Screen::height() - in.bottom);
        constexpr float kSlack = 0.5f;
        int seen = 0;
        for (const UIButton* b : UIButton::All()) {
            if (!b->laidOut() || !b->isActiveAndEnabled() || b->drawAlpha() <= 0.0f) continue;
            const UIRect& r = b->screenRect();
            ++seen;
            EXPECT_TRUE(r.min.x >= left - kSlack && r.min.y >= top - kSlack && r.max.x <= right + kSlack &&
                        r.max.y <= bottom + kSlack)
                << where << ": " << b->gameObject().name << " at (" << r.min.x << ", " << r.min.y << ")-("
                << r.max.x << ", " << r.max.y << ") leaves the safe area (" << left << ", " << top << ")-("
                << right << ", " << bottom << ")";
        }
        return seen;
    }
    std::unique_ptr<GameApp> app_;
};

TEST_P(SafeArea, EveryButtonOfTheMenuAndTheRunKeepsInsideTheInsets) {
    Boot(GetParam());
    if (HasFatalFailure()) return;
    EXPECT_EQ(Screen::safeAreaInsets(), GetParam().insets);
    // The menu's buttons slide and bounce in; they are judged where they come to rest.
    for (int i = 0; i < 120; ++i) app_->Step(game_test::kFrame);
    EXPECT_GE(ExpectButtonsInside("main menu"), 3);
    ASSERT_TRUE(UIScreenController::PressButton("PlayButton"));
    ASSERT_TRUE(StepUntil([] { return Game::Instance()->IsRunningStateCurrent(); }, 600));
    app_->Step(game_test::kFrame);
    EXPECT_GE(ExpectButtonsInside("in run"), 1);
    for (const char* hud : {"ScoreBox", "CoinBox", "MultiplierBox"}) {
        UIBaseScreen* ingame = UIScreenController::Instance()->GetScreenFromCache("IngameUI");
        ASSERT_NE(ingame, nullptr);
        const UIWidget* w = ingame->Find<UIWidget>(hud);
        ASSERT_NE(w, nullptr) << hud;
        const UIRect& r = w->screenRect();
        const Screen::Insets in = Screen::safeAreaInsets();
        EXPECT_GE(r.min.y, static_cast<float>(in.top) - 0.5f) << hud << " under the notch";
        EXPECT_LE(r.max.y, static_cast<float>(Screen::height() - in.bottom) + 0.5f) << hud;
        EXPECT_GE(r.min.x, static_cast<float>(in.left) - 0.5f) << hud;
        EXPECT_LE(r.max.x, static_cast<float>(Screen::width() - in.right) + 0.5f) << hud;
    }
    // The pause screen over the run: its buttons too, and its backdrop covers the notch as well.
    ASSERT_TRUE(UIScreenController::PressButton("PauseButton"));
    app_->Step(game_test::kFrame);
    ASSERT_EQ(UIScreenController::Instance()->GetTopScreenName(), "PauseUI");
    EXPECT_GE(ExpectButtonsInside("paused"), 1);

    // The settings over it: its dimmed backdrop covers the notch and the gesture bar too, and a touch
    // there is kept off the pause screen's buttons below.
    ASSERT_TRUE(UIScreenController::PressButton("PauseSettingsButton"));
    app_->Step(game_test::kFrame);
    ASSERT_EQ(UIScreenController::Instance()->GetCurrentPopupName(), "SettingsPopup");
    UIBaseScreen* popup = UIScreenController::Instance()->GetScreenFromCache("SettingsPopup");
    ASSERT_NE(popup, nullptr);
    const auto* dim = popup->gameObject().GetComponent<UIPanel>();
    ASSERT_NE(dim, nullptr);
    const UIRect whole{Vector2(0.0f),
                       Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()))};
    EXPECT_EQ(dim->backdropRect().min, whole.min);
    EXPECT_EQ(dim->backdropRect().max, whole.max);
    const Screen::Insets in = Screen::safeAreaInsets();
    ASSERT_FALSE(UIRoot::All().empty());
    for (const Vector2 at : {Vector2(Screen::width() * 0.5f, in.top * 0.5f),
                             Vector2(Screen::width() * 0.5f, Screen::height() - in.bottom * 0.5f)}) {
        const UIWidget* hit = UIRoot::All().front()->HitTest(at);
        EXPECT_TRUE(hit && hit->BlocksPointer()) << "a touch at " << at.x << ", " << at.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, SafeArea,
                         ::testing::Values(Phone{540, 960, {0, 0, 0, 0}}, Phone{1080, 1920, {0, 100, 0, 60}},
                                           Phone{1080, 2340, {0, 100, 0, 60}},
                                           Phone{1440, 3200, {40, 120, 40, 80}}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// Insets reported wrongly (negative, or covering more than the screen) leave the game half of each axis at
// least, never a negative or empty area.
TEST(SafeAreaInsets, HostileInsetsAreKeptToWhatLeavesTheGameRoom) {
    Screen::SetSize(1000, 2000);
    struct Case {
        ScreenInsets given, applied;
    } cases[] = {
        {{-5, -100, 0, 0}, {0, 0, 0, 0}},
        {{10, 100, 20, 60}, {10, 100, 20, 60}},
        {{900, 0, 900, 0}, {250, 0, 250, 0}},
        {{0, 3000, 0, 1000}, {0, 750, 0, 250}},
        {{2147483647, 0, 2147483647, 0}, {250, 0, 250, 0}},
    };
    for (const Case& c : cases) {
        Screen::SetSafeAreaInsets(c.given);
        const ScreenInsets got = Screen::safeAreaInsets();
        EXPECT_EQ(got, c.applied) << c.given.left << "," << c.given.top << "," << c.given.right << ","
                                  << c.given.bottom << " gave " << got.left << "," << got.top << ","
                                  << got.right << "," << got.bottom;
    }
    Screen::SetSafeAreaInsets({});
    Screen::SetSize(540, 960);
}

}  // namespace
