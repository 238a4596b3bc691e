// The tutorial's swipe arrow on the in-run display.
#include <gtest/gtest.h>

#include "platform/ui/ui_sprite.h"
#include "tests/app/game_fixture.h"
#include "track/tutorial.h"
#include "ui/ui_base_screen.h"
#include "ui/ui_screen_controller.h"
#include "ui/ui_tutorial_arrow.h"

namespace {

// Starts a run, asks for the tutorial's arrow and watches the in-run display react as frames are
// stepped. SetUp presses play, waits until the run is going and fetches the arrow's presenter from
// the in-run screen, which the tests then read. They cover the arrow's direction, glide and
// lifetime, and what a pause does to a hint still showing.
class TutorialArrow : public game_test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        ui = UIScreenController::Instance();
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(UIScreenController::PressButton("PlayButton"));
        ASSERT_TRUE(StepUntil([this] { return game->IsRunningStateCurrent(); }, 600));
        UIBaseScreen* ingame = ui->GetScreenFromCache("IngameUI");
        ASSERT_NE(ingame, nullptr);
        presenter = ingame->Find<UITutorialArrow>("TutorialArrowLayer");
        ASSERT_NE(presenter, nullptr);
        ASSERT_NE(presenter->arrow(), nullptr);
    }
    [[nodiscard]] bool Visible() const { return presenter->arrow()->gameObject().activeInHierarchy(); }
    UIScreenController* ui = nullptr;
    UITutorialArrow* presenter = nullptr;
};

TEST_F(TutorialArrow, GlidesTheWayToSwipeForTheZonesTimeThenGoes) {
    struct Case {
        float degrees;
        float rotation;   // of the left-pointing image
        Vector2 heading;  // sign of the glide in UI space (y down)
    };
    for (const Case c : {Case{0.0f, 90.0f, {0, -1}}, Case{90.0f, 0.0f, {-1, 0}}, Case{180.0f, -90.0f, {0, 1}},
                         Case{270.0f, -180.0f, {1, 0}}}) {
        SCOPED_TRACE(c.degrees);
        Tutorial::OnShowArrow(c.degrees, 1.2f);
        Step();
        ASSERT_TRUE(Visible());
        EXPECT_FLOAT_EQ(presenter->arrow()->rotation, c.rotation);
        const Vector2 start = presenter->arrow()->position;
        Step(30);
        const Vector2 moved = presenter->arrow()->position - start;
        EXPECT_GT(glm::dot(moved, c.heading), 10.0f);
        // The heading (x, y) turned by a quarter is (y, -x), so this product is the sideways
        // drift: for {0, -1} it is -moved.x, which must stay near zero.
        EXPECT_NEAR(glm::dot(moved, Vector2(c.heading.y, -c.heading.x)), 0.0f, 1e-3f);
        // Together with the 31 frames already stepped, this second has to outlast the 1.2 s asked
        // for.
        Step(static_cast<int>(1.0f / game_test::kFrame));
        EXPECT_FALSE(Visible()) << "gone once its time is up";
    }
}

TEST_F(TutorialArrow, HidesAtOnceWhenTheRunPauses) {
    // Five seconds outlast the few frames stepped below, so only the pause can account for the
    // arrow going.
    Tutorial::OnShowArrow(0.0f, 5.0f);
    Step(5);
    ASSERT_TRUE(Visible());
    ui->PushScreen("PauseUI");
    Step(2);
    EXPECT_FALSE(presenter->showing());
    ui->PushScreen("IngameUI");
    Step(10);
    EXPECT_FALSE(Visible()) << "an interrupted hint does not come back by itself";
}

}  // namespace
