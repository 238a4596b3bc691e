// A first-time player plays the tutorial in the booted game, through the same input calls the window
// backend makes for keys and left-button mouse drags: reads each prompt, answers it when the obstacle comes
// near, pauses once while a prompt shows, misses one jump on purpose and crashes, and finishes. The prompt
// on screen must always be the one of the zone just passed, a crash must say why the runner went back, and
// nothing of the tutorial may be left on screen in the next run.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/strings.h"
#include "platform/collider.h"
#include "tests/app/game_fixture.h"
#include "track/track_piece.h"
#include "track/tutorial.h"
#include "ui/ui_base_screen.h"
#include "ui/ui_message_helper.h"
#include "ui/ui_slider_in_controller.h"
#include "ui/ui_tutorial_arrow.h"

namespace {

// A zone of the shipped tutorial piece: where it is left and what it says.
struct Zone {
    float z = 0.0f;
    std::string text;
    bool endTutorial = false;
};

// A solid obstacle of the piece, by the lane it stands in.
struct Obstacle {
    float z = 0.0f;
    float x = 0.0f;
    std::string name;
};

class TutorialScenario : public game_test::GameFixture {
  protected:
    void SetUp() override {
        withTrack = true;
        GameFixture::SetUp();
        hookBefore_ = Track::tutorialCompletedHook;
        // A first-time player: the track lays the tutorial piece first and the menu is the newcomer's.
        Track::tutorialCompletedHook = [] { return false; };
        track = Track::Instance();
        ASSERT_NE(track, nullptr);
        track->tutorial = true;
        ui = UIScreenController::Instance();
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(track->tutorialTrackPiece, nullptr);
        ReadPiece(track->tutorialTrackPiece->transform());
        ASSERT_GE(zones.size(), 4u) << "the tutorial piece lost its zones";
        ASSERT_TRUE(zones.back().endTutorial);
    }
    void TearDown() override {
        Track::tutorialCompletedHook = hookBefore_;
        GameFixture::TearDown();
    }

    void ReadPiece(Transform& piece) {
        for (Transform* child : piece.children()) {
            const float z = child->position().z - piece.position().z;
            if (const Tutorial* zone = child->gameObject.GetComponent<Tutorial>(); zone && zone->displayText)
                zones.push_back({z, zone->text, zone->endTutorial});
            else if (child->gameObject.name.rfind("blocker_", 0) == 0 || child->gameObject.name == "train")
                obstacles.push_back({z, child->position().x - piece.position().x, child->gameObject.name});
        }
        std::sort(zones.begin(), zones.end(), [](const Zone& a, const Zone& b) { return a.z < b.z; });
    }

    // ---- the player's hands, as the window backend feeds them ----
    void PressKey(Key key) {
        Input::KeyEvent(key, true);
        Step();
        Input::KeyEvent(key, false);
        Step();
    }
    // A left-button drag over five frames, in pixels from the bottom left.
    void Drag(Vector2 from, Vector2 to) {
        Input::MouseButton(0, true, from);
        Input::FingerDown(Input::kMouseFingerId, from);
        Step();
        for (int i = 1; i <= 4; ++i) {
            const Vector2 p = from + (to - from) * (static_cast<float>(i) / 4.0f);
            Input::MouseMove(p);
            Input::FingerMove(Input::kMouseFingerId, p);
            Step();
        }
        Input::MouseButton(0, false, to);
        Input::FingerUp(Input::kMouseFingerId, to);
        Step();
    }
    [[nodiscard]] static Vector2 Centre() {
        return Vector2(static_cast<float>(Screen::width()) * 0.5f,
                       static_cast<float>(Screen::height()) * 0.5f);
    }
    void DragLeft() { Drag(Centre() + Vector2(120.0f, 0.0f), Centre() - Vector2(120.0f, 0.0f)); }
    void DragDown() { Drag(Centre() + Vector2(0.0f, 150.0f), Centre() - Vector2(0.0f, 150.0f)); }

    // ---- what the player sees ----
    [[nodiscard]] const UIMessageHelper* Label() const {
        const UISliderInController* slider = UISliderInController::Instance();
        return slider ? slider->messageHelper() : nullptr;
    }
    // The text on screen, empty when the label is hidden or silent.
    [[nodiscard]] std::string Shown() const {
        const UIMessageHelper* label = Label();
        if (!label || !label->enabled() || !label->gameObject().activeInHierarchy()) return {};
        return label->text;
    }
    [[nodiscard]] float Z() const { return character->transform().position().z; }
    [[nodiscard]] float X() const { return character->transform().position().x; }
    // The zone the runner left last, by its position; a zone is left once the runner's capsule is out of
    // its box, a few units past its middle.
    static constexpr float kLeft = 12.0f;
    [[nodiscard]] const Zone* LastZonePassed(float margin = kLeft) const {
        const Zone* last = nullptr;
        for (const Zone& zone : zones)
            if (Z() > zone.z + margin) last = &zone;
        return last;
    }
    // The nearest obstacle ahead in the runner's lane.
    [[nodiscard]] std::optional<Obstacle> NextObstacle() const {
        std::optional<Obstacle> best;
        for (const Obstacle& o : obstacles)
            if (o.z > Z() && std::abs(o.x - X()) < 6.0f && (!best || o.z < best->z)) best = o;
        return best;
    }

    // Steps until the condition holds, checking the prompt on screen every frame: whatever the label shows
    // while the runner runs is the prompt of the zone passed last or a crash's reason.
    bool PlayUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            CheckPrompt();
            Step();
        }
        return done();
    }
    void CheckPrompt() {
        const std::string shown = Shown();
        if (shown.empty() || game->goingBackToCheckpoint) return;
        if (IsCrashReason(shown)) return;
        const Zone* zone = LastZonePassed();
        // Within the zone's box the runner may or may not have left it yet.
        if (zone != LastZonePassed(0.0f)) return;
        ASSERT_NE(zone, nullptr) << "\"" << shown << "\" before the first zone, at z " << Z();
        EXPECT_EQ(shown, zone->text) << "at z " << Z();
        ++promptChecks;
    }
    [[nodiscard]] static bool IsCrashReason(const std::string& text) {
        for (LanguageKey key :
             {LanguageKey::INGAME_UI_TUTORIAL_CRASH, LanguageKey::INGAME_UI_TUTORIAL_CRASH_BARRIER,
              LanguageKey::INGAME_UI_TUTORIAL_CRASH_TRAIN, LanguageKey::INGAME_UI_TUTORIAL_CRASH_WATER,
              LanguageKey::INGAME_UI_TUTORIAL_CRASH_STUMBLES})
            if (text == Strings::Get(key)) return true;
        return false;
    }
    // Runs on until the next obstacle in the lane is this near (or there is none left before `limitZ`).
    bool RunUntilObstacleWithin(float distance, float limitZ) {
        return PlayUntil(
            [&] {
                const auto next = NextObstacle();
                return (next && next->z - Z() <= distance) || Z() >= limitZ;
            },
            1200);
    }
    bool RunPast(float z) {
        return PlayUntil([&] { return Z() > z; }, 1200);
    }

    Track* track = nullptr;
    UIScreenController* ui = nullptr;
    std::vector<Zone> zones;
    std::vector<Obstacle> obstacles;
    int promptChecks = 0;

  private:
    bool (*hookBefore_)() = nullptr;
};

TEST_F(TutorialScenario, APersonPlaysItCrashesOnceSeesWhyAndFinishesWithThePromptsFollowingTheZones) {
    ASSERT_TRUE(UIScreenController::PressButton("PlayButton"));
    ASSERT_TRUE(StepUntil([this] { return game->IsRunningStateCurrent(); }, 600));
    ASSERT_TRUE(track->IsRunningOnTutorialTrack());
    EXPECT_EQ(Shown(), "") << "nothing is said before the first zone";

    // Zone 1: the lane prompt. A pause while it shows hides it; after the count-down it is back, and a
    // mouse drag to the left moves the runner out of the blocker's way.
    ASSERT_TRUE(RunPast(zones[0].z + kLeft));
    EXPECT_EQ(Shown(), zones[0].text);
    PressKey(Key::Escape);
    ASSERT_EQ(ui->GetTopScreenName(), "PauseUI");
    EXPECT_EQ(Shown(), "") << "not over the pause screen";
    Step(60);
    PressKey(Key::Enter);
    ASSERT_EQ(ui->GetTopScreenName(), "IngameUI");
    ASSERT_TRUE(game->isPaused()) << "the resume count-down";
    EXPECT_EQ(Shown(), "") << "not while swipes cannot be answered";
    ASSERT_TRUE(StepUntil([this] { return !game->isPaused(); }, 400));
    Step();
    EXPECT_EQ(Shown(), zones[0].text) << "the interrupted prompt goes on after the count-down";
    ASSERT_TRUE(RunUntilObstacleWithin(70.0f, zones[1].z));
    const int laneBefore = character->TrackIndex();
    DragLeft();
    ASSERT_TRUE(PlayUntil([&] { return character->TrackIndex() == laneBefore - 1; }, 60))
        << "the drag was lost";

    // Zone 2: the jump prompt replaces the lane prompt the moment the runner leaves the zone. The player
    // does not jump: the crash says why the runner goes back, the arrow goes, and input waits.
    ASSERT_TRUE(RunPast(zones[1].z + kLeft));
    EXPECT_EQ(Shown(), zones[1].text);
    ASSERT_TRUE(PlayUntil([this] { return game->goingBackToCheckpoint; }, 300)) << "no crash at the barrier";
    Step();
    EXPECT_EQ(Shown(), Strings::Get(LanguageKey::INGAME_UI_TUTORIAL_CRASH_BARRIER));
    EXPECT_FALSE(game->isDead);
    UIBaseScreen* ingame = ui->GetScreenFromCache("IngameUI");
    ASSERT_NE(ingame, nullptr);
    const UITutorialArrow* arrow = ingame->Find<UITutorialArrow>("TutorialArrowLayer");
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(arrow->showing()) << "no swipe hint while no swipe counts";
    ASSERT_TRUE(
        StepUntil([this] { return !game->goingBackToCheckpoint && game->IsRunningStateCurrent(); }, 300));
    EXPECT_LT(Z(), zones[1].z) << "back at the checkpoint before the jump zone";
    EXPECT_GE(promptChecks, 1);

    // Zone 2 again: this time a jump with the Up key.
    ASSERT_TRUE(RunPast(zones[1].z + kLeft));
    EXPECT_EQ(Shown(), zones[1].text) << "the zone's prompt again after the checkpoint";
    ASSERT_TRUE(RunUntilObstacleWithin(30.0f, zones[2].z));
    PressKey(Key::Up);
    // Zone 3: a roll, by dragging down.
    ASSERT_TRUE(RunPast(zones[2].z + kLeft));
    EXPECT_FALSE(game->goingBackToCheckpoint) << "the jump cleared the barrier";
    EXPECT_EQ(Shown(), zones[2].text);
    ASSERT_TRUE(RunUntilObstacleWithin(25.0f, zones[3].z));
    DragDown();
    // Zone 4: up the ramp in the middle lane.
    ASSERT_TRUE(RunPast(zones[3].z + kLeft));
    EXPECT_FALSE(game->goingBackToCheckpoint) << "the roll went under";
    EXPECT_EQ(Shown(), zones[3].text);
    while (character->TrackIndex() < 1) {
        const int lane = character->TrackIndex();
        PressKey(Key::Right);
        ASSERT_TRUE(PlayUntil([&] { return character->TrackIndex() == lane + 1; }, 60));
    }
    while (character->TrackIndex() > 1) {
        const int lane = character->TrackIndex();
        PressKey(Key::Left);
        ASSERT_TRUE(PlayUntil([&] { return character->TrackIndex() == lane - 1; }, 60));
    }
    // The end zone: the tutorial is over, for good.
    ASSERT_TRUE(PlayUntil([this] { return !track->IsRunningOnTutorialTrack(); }, 900))
        << "the tutorial never ended; z " << Z();
    EXPECT_FALSE(game->isDead);
    EXPECT_TRUE(PlayerInfo::Instance().tutorialCompleted());
    EXPECT_FALSE(track->tutorial);
    Step();
    EXPECT_EQ(Shown(), zones.back().text);
    EXPECT_GE(promptChecks, 100) << "the prompts were watched along the way";

    // The next run of the launch starts clean: nothing of the tutorial is said at 0 m.
    Track::tutorialCompletedHook = [] { return true; };
    ASSERT_TRUE(StepUntil([this] { return game->isDead; }, 60 * 120)) << "the run never ended";
    for (int i = 0; i < 40 && ui->GetTopScreenName() != "GameoverUI"; ++i) {
        UIScreenController::PressButton("CancelButton");
        Step(10);
    }
    ASSERT_TRUE(StepUntil([this] { return ui->GetTopScreenName() == "GameoverUI"; }, 600));
    ASSERT_TRUE(UIScreenController::PressButton("PlayButton"));
    ASSERT_TRUE(StepUntil([this] { return game->IsRunningStateCurrent(); }, 600));
    EXPECT_FALSE(track->IsRunningOnTutorialTrack());
    for (int i = 0; i < 120; ++i) {
        ASSERT_EQ(Shown(), "") << "a stale message at z " << Z();
        Step();
    }
}

}  // namespace
