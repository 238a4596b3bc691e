// Navigation buttons and the back key: the type names scene data gives them, and what each type asks of
// the screen controller.
#include "ui/screen_change.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/scene.h"
#include "tests/app/game_fixture.h"
#include "tests/support/expect_log.h"
#include "ui/back_btn.h"
#include "ui/ui_button_change_screen.h"
#include "ui/ui_screen_controller.h"

namespace {
using BackType = BackBtn::ScreenChangeType;
using ButtonType = UIButtonChangeScreen::ScreenChangeType;

// The type a component reads from `name`; nothing when it refuses the name, which it must log.
template <typename C>
std::optional<typename C::ScreenChangeType> TypeRead(const char* name) {
    using E = typename C::ScreenChangeType;
    // A fresh scene for each call keeps one name's component and field value from reaching the
    // next.
    Scene scene;
    C& c = scene.CreateObject("Button").AddComponent<C>();
    c.screenChangeType = E::Count;  // no type: a refused name leaves it
    LogCapture log;
    // Whether this name is refused is checked below, against the log.
    ExpectLogError refusal(std::string("Button: unknown screenChangeType '") + name + "'",
                           ExpectLogError::Need::MayNotCome);
    // The component gets a single field, the type name, so the type it holds afterwards comes
    // either from this name or from the Count set above.
    c.LoadFields(SceneFields(SceneFields::Json{{"screenChangeType", name}}, "Button"));
    // An untouched Count stands for a refusal. The name "Count" could look refused here even if it
    // were accepted, and the log check below tells the two apart: an accepted name logs no
    // refusal.
    const bool refused = c.screenChangeType == E::Count;
    EXPECT_EQ(log.Contains(std::string("Button: unknown screenChangeType '") + name + "'"), refused) << name;
    // A refused name logs exactly one error and an accepted one logs none, so a name that is taken
    // but also complained about fails as well.
    EXPECT_EQ(log.Count(LogLevel::Error), refused ? 1 : 0) << name;
    return refused ? std::nullopt : std::optional<E>(c.screenChangeType);
}
}  // namespace

// Each row goes through both components, and an empty optional means that the component must
// refuse the name. The two lists overlap without being equal: "ExitGame" is read by the back key
// and refused by the button, and "PushPopup" the other way round.
TEST(ScreenChangeNames, EachKindOfButtonReadsItsOwnTypeNamesExactly) {
    const struct {
        const char* name;
        std::optional<BackType> back;
        std::optional<ButtonType> button;
    } cases[] = {
        {"PushScreen", BackType::PushScreen, ButtonType::PushScreen},
        {"SwitchScreen", BackType::SwitchScreen, ButtonType::SwitchScreen},
        {"BackToPrevious", BackType::BackToPrevious, ButtonType::BackToPrevious},
        {"QueuePopup", BackType::QueuePopup, ButtonType::QueuePopup},
        {"ClosePopup", BackType::ClosePopup, ButtonType::ClosePopup},
        {"ExitGame", BackType::ExitGame, std::nullopt},
        {"SaveMePopup", BackType::SaveMePopup, std::nullopt},
        {"NotEnoughCurrency", BackType::NotEnoughCurrency, std::nullopt},
        {"PushPopup", std::nullopt, ButtonType::PushPopup},
        {"pushscreen", std::nullopt, std::nullopt},  // letter case counts
        {"PushScreen ", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"Count", std::nullopt, std::nullopt},        // the end of the type list is not a type
        {"CloseSaveMe", std::nullopt, std::nullopt},  // a message name, not a type name
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TypeRead<BackBtn>(c.name), c.back) << c.name;
        EXPECT_EQ(TypeRead<UIButtonChangeScreen>(c.name), c.button) << c.name;
    }
    // The message sent for these two types differs from the type's own name, so one can't be
    // derived from the other. A value with no message, such as Count, gives an empty name.
    EXPECT_EQ(BackBtn::MessageName(BackType::SaveMePopup), "CloseSaveMe");
    EXPECT_EQ(BackBtn::MessageName(BackType::NotEnoughCurrency), "CloseNotEnoughCurrency");
    EXPECT_EQ(BackBtn::MessageName(BackType::Count), "");
}

namespace {
// Waits for the main screen before a test touches the stack, so that the game's own start-up
// navigation can't mix with the test's. A failed assertion in SetUp keeps the test body from
// running.
class ScreenChangeInGame : public game_test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        ui = UIScreenController::Instance();
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(StepUntil([this] { return ui->GetTopScreenName() == "FrontUI"; }, 120));
    }
    UIScreenController* ui = nullptr;
};
}  // namespace

// Every row starts from the stack FrontUI, CharacterScreen and the queue SettingsPopup, so a
// change to either shows which navigation was asked for. QueuePopup, for example, puts RatingPopup
// behind SettingsPopup, while PushPopup puts HelmetPopup in front of it.
TEST_F(ScreenChangeInGame, EachTypeAsksTheControllerForItsNavigation) {
    using Stack = std::vector<std::string>;
    const struct {
        std::optional<BackType> back;  // a back key of this type, else a button of the type below
        // Rows for the back key leave this as {}, the enumerator of value zero, which is not read
        // while `back` is set.
        ButtonType button;
        const char* name;
        // Compared for the back key alone; button rows carry true only to fill the column.
        bool handled;  // what the back key reports
        Stack stack;
        Stack queue;
    } cases[] = {
        {BackType::PushScreen,
         {},
         "TopRunUI",
         true,
         {"FrontUI", "CharacterScreen", "TopRunUI"},
         {"SettingsPopup"}},
        {BackType::SwitchScreen, {}, "TopRunUI", true, {"FrontUI", "TopRunUI"}, {"SettingsPopup"}},
        {BackType::BackToPrevious, {}, "", true, {"FrontUI"}, {"SettingsPopup"}},
        {BackType::QueuePopup,
         {},
         "RatingPopup",
         true,
         {"FrontUI", "CharacterScreen"},
         {"SettingsPopup", "RatingPopup"}},
        {BackType::ClosePopup, {}, "", true, {"FrontUI", "CharacterScreen"}, {}},
        {BackType::ExitGame, {}, "", false, {"FrontUI", "CharacterScreen"}, {"SettingsPopup"}},
        {std::nullopt,
         ButtonType::PushScreen,
         "TopRunUI",
         true,
         {"FrontUI", "CharacterScreen", "TopRunUI"},
         {"SettingsPopup"}},
        {std::nullopt,
         ButtonType::SwitchScreen,
         "TopRunUI",
         true,
         {"FrontUI", "TopRunUI"},
         {"SettingsPopup"}},
        {std::nullopt, ButtonType::BackToPrevious, "", true, {"FrontUI"}, {"SettingsPopup"}},
        {std::nullopt,
         ButtonType::QueuePopup,
         "RatingPopup",
         true,
         {"FrontUI", "CharacterScreen"},
         {"SettingsPopup", "RatingPopup"}},
        {std::nullopt, ButtonType::ClosePopup, "", true, {"FrontUI", "CharacterScreen"}, {}},
        {std::nullopt,
         ButtonType::PushPopup,
         "HelmetPopup",
         true,
         {"FrontUI", "CharacterScreen"},
         {"HelmetPopup", "SettingsPopup"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.back ? EnumName(*c.back) : EnumName(c.button));
        // FrontUI is at the bottom of the stack, so pushing it drops whatever the row before left
        // above it.
        ui->PushScreen("FrontUI");
        ui->PushScreen("CharacterScreen");
        ui->QueuePopup("SettingsPopup");
        GameObject& o = ui->scene().CreateObject("Navigation", &ui->transform());
        if (c.back) {
            BackBtn& back = o.AddComponent<BackBtn>();
            back.screenChangeType = *c.back;
            back.ScreenNameToOpen = c.name;
            // ExitGame is the one row that reports false, and its stack and queue must stay as
            // they were.
            EXPECT_EQ(back.Send(), c.handled);
        } else {
            UIButtonChangeScreen& button = o.AddComponent<UIButtonChangeScreen>();
            button.screenChangeType = c.button;
            button.ScreenNameToOpen = c.name;
            button.Send();
        }
        EXPECT_EQ(ui->screenStack(), c.stack);
        EXPECT_EQ(ui->popupQueue(), c.queue);
        // The rows share one running game, so the object goes, the queue is emptied and a frame
        // passes before the next row sets up its own.
        ui->scene().Destroy(o);
        while (!ui->IsPopupQueueEmpty()) ui->ClosePopup();
        Step();
    }
}
