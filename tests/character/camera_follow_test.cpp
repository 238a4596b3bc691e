// The running camera follow and the camera's own effects (shake, field-of-view pulse) in the shipped scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "character/character.h"
#include "character/character_camera.h"
#include "character/running.h"
#include "platform/camera.h"
#include "tests/app/game_fixture.h"

namespace {

using game_test::kFrame;

class CameraFollow : public game_test::GameFixture {
  protected:
    // The running follow with the character on the ground and every follower settled.
    void RunSettled(float seconds = 2.0f) {
        StartRunningSettled();
        Step(static_cast<int>(seconds / kFrame));
        ASSERT_TRUE(controller()->isGrounded());
        ground = Height();
    }
    [[nodiscard]] float FrameTravel() const { return game->currentSpeed * kFrame; }
    [[nodiscard]] Vector3 CharacterPosition() const { return character->transform().position(); }

    float ground = 0.0f;
};

TEST_F(CameraFollow, SitsBehindAndAboveTheCharacterAndLooksAtItsHead) {
    RunSettled();
    const Vector3 p = CharacterPosition();
    ASSERT_NEAR(p.x, 0.0f, 1e-4f) << "the centre lane is at x = 0";
    EXPECT_NEAR(camera->position.x, 0.0f, 0.01f);
    EXPECT_NEAR(camera->position.y, ground + 33.0f, 0.01f);
    EXPECT_NEAR(camera->position.z, p.z - 33.0f, FrameTravel());
    EXPECT_NEAR(camera->target.x, 0.0f, 0.01f);
    EXPECT_NEAR(camera->target.y, ground + 20.0f, 0.01f);
    EXPECT_NEAR(camera->target.z, p.z, FrameTravel());

    // The camera object is where the follow put it, looking at the target.
    const Transform& t = camera->transform();
    EXPECT_NEAR(glm::distance(t.position(), camera->position), 0.0f, 1e-3f);
    const Vector3 look = glm::normalize(camera->target - camera->position);
    EXPECT_NEAR(glm::dot(t.forward(), look), 1.0f, 1e-4f);
}

TEST_F(CameraFollow, FollowsTheLaneSidewaysAtThreeQuarters) {
    RunSettled(0.5f);
    running->HandleSwipe(SwipeDir::Right);
    Step(static_cast<int>(2.0f / kFrame));
    const Vector3 p = CharacterPosition();
    ASSERT_NEAR(p.x, 20.0f, 1e-3f) << "the right lane is at x = 20";
    EXPECT_NEAR(camera->position.x, 15.0f, 0.01f);
    EXPECT_NEAR(camera->target.x, 15.0f, 0.01f);
    EXPECT_NEAR(camera->position.y, ground + 33.0f, 0.01f);
}

TEST_F(CameraFollow, ANormalJumpDoesNotLiftTheCamera) {
    RunSettled();
    running->HandleSwipe(SwipeDir::Up);
    ASSERT_TRUE(character->IsJumping());
    float highest = ground;
    int airFrames = 0;
    for (int i = 0; i < 120; ++i) {
        Step();
        if (controller()->isGrounded()) break;
        ++airFrames;
        highest = std::max(highest, Height());
        EXPECT_NEAR(camera->position.y, ground + 33.0f, 0.01f) << "frame " << i << " height " << Height();
        EXPECT_NEAR(camera->target.y, ground + 20.0f, 0.01f) << "frame " << i;
    }
    EXPECT_GT(airFrames, 30);
    EXPECT_GT(highest - ground, 15.0f) << "the character did jump";
}

TEST_F(CameraFollow, AShakeLastsThreeTenthsOfASecondAndEndsAtExactlyZero) {
    RunSettled();
    camera->Shake();
    bool moved = false;
    for (int i = 0; i < 17; ++i) {
        Step();
        moved = moved || camera->shake != Vec3::zero;
    }
    EXPECT_TRUE(moved) << "the shake never moved the camera";
    Step(3);
    EXPECT_EQ(camera->shake, Vec3::zero);
    EXPECT_TRUE(camera->scheduler().Empty());
    EXPECT_NEAR(glm::distance(camera->transform().position(), camera->position), 0.0f, 1e-4f);
}

TEST_F(CameraFollow, ASecondFieldOfViewPulseIsIgnoredUntilTheFirstEnds) {
    RunSettled();
    Camera* cam = camera->camera();
    ASSERT_NE(cam, nullptr);
    const float start = cam->fieldOfView;
    camera->FOVGip(0.5f, 1.2f);
    camera->FOVGip(0.5f, 2.0f);  // at once
    float widest = start;
    for (int i = 0; i < 15; ++i) {
        Step();
        widest = std::max(widest, cam->fieldOfView);
    }
    camera->FOVGip(0.5f, 2.0f);  // half way through the first
    for (int i = 0; i < 120 && camera->fovGipping; ++i) {
        Step();
        widest = std::max(widest, cam->fieldOfView);
    }
    ASSERT_FALSE(camera->fovGipping) << "the pulse never ended";
    EXPECT_NEAR(widest, start * 1.2f, start * 0.01f) << "a second pulse took over";
    EXPECT_NEAR(cam->fieldOfView, start, 1e-3f);

    camera->FOVGip(0.5f, 1.5f);  // after the first has ended, a new pulse runs
    EXPECT_TRUE(camera->fovGipping);
    widest = start;
    for (int i = 0; i < 120 && camera->fovGipping; ++i) {
        Step();
        widest = std::max(widest, cam->fieldOfView);
    }
    EXPECT_FALSE(camera->fovGipping);
    EXPECT_NEAR(widest, start * 1.5f, start * 0.01f);
}

}  // namespace

namespace {

// Taller windows than the portrait reference widen the view with their shape; wider ones (tablets,
// desktop windows) keep the portrait's vertical view, in the run and when the window changes mid-run.
TEST_F(CameraFollow, FieldOfViewFollowsTallWindowsAndHoldsForWideOnes) {
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{540, 960}, Case{540, 1170}, Case{768, 1024}, Case{1280, 720}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Boot();
        Screen::SetSize(c.width, c.height);  // the window's shape before the run starts
        RunSettled(0.5f);
        Camera* cam = camera->camera();
        ASSERT_NE(cam, nullptr);
        const float framing = std::min(float(c.width) / float(c.height), 540.0f / 960.0f);
        EXPECT_NEAR(cam->fieldOfView, running->cameraFOV / framing, 1e-3f);
    }
    // From portrait to a wide window during the run: the vertical view stays.
    Boot();
    Screen::SetSize(540, 960);
    RunSettled(0.5f);
    const float portrait = camera->camera()->fieldOfView;
    Screen::SetSize(1280, 720);
    Step(2);
    EXPECT_NEAR(camera->camera()->fieldOfView, portrait, 1e-3f);
    Screen::SetSize(540, 1170);
    Step(2);
    EXPECT_NEAR(camera->camera()->fieldOfView, portrait * (540.0f / 960.0f) / (540.0f / 1170.0f), 1e-2f);
    Screen::SetSize(540, 960);
}

}  // namespace
