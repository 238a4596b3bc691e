// The in-run power-up timers: a slot per running power-up with its bar and icon, newest on top; a timer
// past its end hides its bar and pulses its icon; the score doubler makes the multiplier glow.
#include "ui/ui_powerup_handler.h"

#include <gtest/gtest.h>

#include "core/game_stats.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_progress_bar.h"
#include "platform/ui/ui_sprite.h"
#include "tests/app/game_fixture.h"
#include "ui/ingame_screen.h"

namespace {

float TenSeconds(PropType) {
    return 10.0f;
}

class PowerupTimers : public game_test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        if (HasFatalFailure()) return;
        StartRunningSettled();
        if (HasFatalFailure()) return;
        GameStats::profile.powerupDuration = TenSeconds;
        auto* ingame =
            dynamic_cast<IngameScreen*>(UIScreenController::Instance()->GetScreenFromCache("IngameUI"));
        ASSERT_NE(ingame, nullptr);
        handler = ingame->Find<UIPowerupHandler>("PowerupSlots");
        multiplier = ingame->Find<UILabel>("MultiplierLabel");
        ASSERT_NE(handler, nullptr);
        ASSERT_NE(multiplier, nullptr);
    }
    UIPowerupHandler* handler = nullptr;
    UILabel* multiplier = nullptr;
};

TEST(PowerupTimerLook, APastTimerPulsesBetweenGreyAndWhiteTwiceASecond) {
    const struct {
        float timeLeft;
        float grey;  // share of grey in the tint
    } cases[] = {
        {3.0f, 0.0f},     // running: white
        {0.0f, 0.0f},     // just ended: still white
        {-0.125f, 1.0f},  // sin(-pi/2): grey
        {-0.375f, 0.0f},  // sin(-3pi/2): white
        {-0.25f, 0.5f},   // halfway
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeLeft);
        const Vector4 tint = UIPowerupHandler::IconColor(c.timeLeft);
        const float expected = 1.0f - c.grey * (1.0f - UIPowerupHandler::kPulseGrey.r);
        EXPECT_NEAR(tint.r, expected, 1e-4f);
        EXPECT_EQ(tint.a, 1.0f);
    }
}

TEST_F(PowerupTimers, EachPowerupHasItsSlotWithBarAndIconNewestHighest) {
    GameStats& stats = GameStats::Instance();
    stats.RegisterPowerup(PropType::helmet);
    stats.RegisterPowerup(PropType::coinmagnet);
    stats.RegisterPowerup(PropType::supershoes);
    Step();
    ASSERT_EQ(handler->visibleSlots(), 3);
    // Slot 0 is the newest (the shoes), on the left and a row above the other two.
    EXPECT_EQ(handler->slot(0).shown, PropType::supershoes);
    EXPECT_EQ(handler->slot(1).shown, PropType::coinmagnet);
    EXPECT_EQ(handler->slot(2).shown, PropType::helmet);
    EXPECT_EQ(handler->slot(1).container->position.y, handler->slot(2).container->position.y);
    EXPECT_NE(handler->slot(0).container->position.y, handler->slot(2).container->position.y);
    EXPECT_GT(handler->SlotY(2), handler->SlotY(0));
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(handler->slot(k).bar->gameObject().activeSelf());
        EXPECT_GE(handler->slot(k).icon->spriteIndex(), 0) << "no icon";
        EXPECT_EQ(handler->slot(k).icon->color, Vector4(1.0f));
    }
    // The helmet's cool-down: its bar goes and its icon pulses.
    stats.RemoveHoverHelmPowerup();
    stats.GetActivePowerups()[0].timeLeft = -0.125f;
    handler->Update();
    EXPECT_FALSE(handler->slot(2).bar->gameObject().activeSelf());
    EXPECT_NEAR(handler->slot(2).icon->color.r, UIPowerupHandler::kPulseGrey.r, 1e-3f);
    EXPECT_TRUE(handler->slot(0).bar->gameObject().activeSelf());
}

TEST_F(PowerupTimers, TheDoublersSlotMakesTheMultiplierGlowUntilItEnds) {
    Step();
    const Vector4 plain = multiplier->color;
    GameStats::Instance().RegisterPowerup(PropType::doubleMultiplier);
    Step(20);
    EXPECT_NE(multiplier->color, plain);
    GameStats::Instance().ClearPowerups();
    Step();
    EXPECT_EQ(multiplier->color, IngameScreen::MULTIPLIER_LABEL_ORIGINAL_COLOR);
}

}  // namespace

TEST(PowerupTimerLook, TheBarBlinksTowardsOrangeInItsLastSecondsOnly) {
    const auto warmth = [](float timeLeft) {
        // 0: the steady blue, 1: the warning colour at its strongest.
        const Vector4 c = UIPowerupHandler::BarColor(timeLeft);
        return (c.r - UIPowerupHandler::kBarBlue.r) /
               (UIPowerupHandler::kBarWarning.r - UIPowerupHandler::kBarBlue.r);
    };
    for (const float steady : {10.0f, 3.0f, 0.0f, -1.0f}) EXPECT_EQ(warmth(steady), 0.0f) << steady;
    // Blinks: within the warning the colour goes fully to orange and back more than once a second.
    int blinks = 0;
    float lowest = 1.0f, highest = 0.0f;
    bool warm = false;
    for (float t = 2.999f; t > 0.0f; t -= 0.002f) {
        const float w = warmth(t);
        lowest = std::min(lowest, w);
        highest = std::max(highest, w);
        if (!warm && w > 0.9f) ++blinks;
        warm = w > 0.9f ? true : w < 0.1f ? false : warm;
    }
    EXPECT_LT(lowest, 0.05f);
    EXPECT_GT(highest, 0.95f);
    EXPECT_GE(blinks, 9) << "fewer blinks than three seconds at three a second";
    // It dims as it warms, so the warning is not told by colour alone.
    float dimmest = 1.0f;
    for (float t = 2.999f; t > 0.0f; t -= 0.002f)
        dimmest = std::min(dimmest, UIPowerupHandler::BarColor(t).a);
    EXPECT_LT(dimmest, 0.6f);
}
