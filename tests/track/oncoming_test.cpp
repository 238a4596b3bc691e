// Moving coins and moving trains: their models close in on the character so that they meet their anchors
// when the character does, drive on by themselves after the character's death, and the live ones are
// listed once each.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "character/character.h"
#include "core/game.h"
#include "platform/collider.h"
#include "platform/scene.h"
#include "tests/app/game_fixture.h"
#include "track/moving_coin.h"
#include "track/moving_train.h"
#include "track/track_object.h"

namespace {

using game_test::kFrame;

// Well off the lanes, so that nothing the models carry ever touches the character.
constexpr float kSideX = 80.0f;

// Sets up anchors beside the lanes, each with one child as its model, and moves the character by
// hand. The anchors stay where they were placed, so a change in a model's position comes from the
// component under test.
class OncomingModels : public game_test::GameFixture {
  protected:
    // An anchor distance units ahead of the character with one child, the model.
    GameObject& Anchor(const char* name, float distance) {
        GameObject& o = Scene::Current()->CreateObject(name);
        o.transform().SetPosition(Vector3(kSideX, 0.0f, CharacterZ() + distance));
        // The model has to exist before its mover is used: it is child 0, which Coin and the first
        // test fetch by index.
        Scene::Current()->CreateObject(std::string(name) + "Model", &o.transform());
        o.AddComponent<TrackObject>();
        return o;
    }
    MovingTrain& Train(float distance, float speed, bool withBox = false) {
        GameObject& o = Anchor("train", distance);
        if (withBox) {
            BoxCollider& box = o.AddComponent<BoxCollider>();
            box.size = Vector3(10.0f, 30.0f, 90.0f);
            box.isTrigger = true;
        }
        MovingTrain& t = o.AddComponent<MovingTrain>();
        t.speed = speed;
        return t;
    }
    MovingCoin& Coin(float distance, float speed, bool withCollider = false) {
        GameObject& o = Anchor("coin", distance);
        if (withCollider) {
            // The collider goes on the model here, not on the anchor as in Train, so it travels
            // with the closing coin.
            BoxCollider& box = o.transform().GetChild(0)->gameObject.AddComponent<BoxCollider>();
            box.isTrigger = true;
        }
        MovingCoin& c = o.AddComponent<MovingCoin>();
        c.speed = speed;
        return c;
    }
    // Goes through the TrackObject and not the mover itself, since that is the path by which a
    // mover is enabled, placed and listed.
    static void Activate(Component& c) { c.GetComponent<TrackObject>()->Activate(); }
    static void Deactivate(Component& c) { c.GetComponent<TrackObject>()->Deactivate(); }
    [[nodiscard]] float CharacterZ() const { return character->transform().position().z; }
    void MoveCharacterTo(float z) {
        const Vector3 p = character->transform().position();
        character->transform().SetPosition(Vector3(p.x, p.y, z));
    }
};

TEST_F(OncomingModels, AModelClosesInToMeetItsAnchorWhenTheCharacterDoes) {
    struct Case {
        bool train;
        float speed;
    } cases[] = {{true, 1.0f}, {true, 0.5f}, {false, 1.0f}, {false, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.train ? "train" : "coin") << " at speed " << c.speed);
        const float start = CharacterZ();
        // The casts give both arms the common type Component&. Only the chosen arm runs, so each
        // case creates a single anchor.
        Component& anchor = c.train ? static_cast<Component&>(Train(300.0f, c.speed))
                                    : static_cast<Component&>(Coin(300.0f, c.speed));
        Step();  // created
        Transform& model = *anchor.transform().GetChild(0);
        EXPECT_FALSE(anchor.enabled()) << "updating before its piece is live";
        Activate(anchor);
        EXPECT_TRUE(anchor.enabled());
        // The model's offset is the distance still to go times the speed: 300 ahead gives 150 at
        // speed 0.5 and 600 at speed 2.
        EXPECT_FLOAT_EQ(model.localPosition.z, 300.0f * c.speed);
        for (const float ahead : {200.0f, 50.0f, 0.0f}) {
            // With 200 left to go the character stands at start + 100, and a model of speed 2 is
            // 400 beyond its anchor. With 0 left the offset is 0 at any speed, which is the
            // meeting.
            MoveCharacterTo(start + 300.0f - ahead);
            Step();
            EXPECT_NEAR(model.position().z, anchor.transform().position().z + ahead * c.speed, 1e-2f)
                << "with the character " << ahead << " short of the anchor";
            EXPECT_FLOAT_EQ(model.position().x, kSideX);
        }
        Deactivate(anchor);
        EXPECT_FALSE(anchor.enabled());
        // Switches the used anchor off and takes the character back, so that the next case starts
        // from the same z.
        anchor.gameObject().SetActive(false);
        MoveCharacterTo(start);
    }
}

TEST_F(OncomingModels, AfterTheDeathTheCloseOnesDriveOnByThemselvesAtTheRunsSpeed) {
    MovingTrain& near = Train(150.0f, 1.0f);
    MovingTrain& far = Train(250.0f, 1.0f);
    // Its box stands for the train: the front of it, not the anchor, is what is measured.
    MovingTrain& boxed = Train(190.0f, 1.0f, true);
    MovingCoin& coin = Coin(150.0f, 0.5f);
    // Measured where its collider is: 150 + 150 ahead.
    MovingCoin& flying = Coin(150.0f, 1.0f, true);
    Step();
    const std::vector<Component*> all = {&near, &far, &boxed, &coin, &flying};
    for (Component* c : all) Activate(*c);
    Step();
    // These calls name no mover: one call decides for the live ones of its kind which of them go
    // on alone. Without a box, a train at 150 is taken and one at 250 is not.
    MovingTrain::ActivateAutoPilot();
    MovingCoin::ActivateAutoPilot();
    EXPECT_TRUE(near.autoPilot);
    EXPECT_FALSE(far.autoPilot);
    EXPECT_FALSE(boxed.autoPilot);
    EXPECT_TRUE(coin.autoPilot);
    EXPECT_FALSE(flying.autoPilot);

    // Set after the autopilot has begun, yet the distances below are worked out from 120, so the
    // speed must be read while driving and not stored at the switch.
    game->currentSpeed = 120.0f;
    const float nearZ = near.train->position().z;
    const float coinZ = coin.coin->position().z;
    const float farZ = far.train->position().z;
    // Moving the character tells the two modes apart. The far train has 10 less to go and so comes
    // 10 nearer at speed 1, while the expected places of the near train and the coin contain no
    // such 10.
    MoveCharacterTo(CharacterZ() + 10.0f);
    Step(30);
    EXPECT_NEAR(near.train->position().z, nearZ - 30.0f * kFrame * 120.0f * 1.0f, 0.05f);
    EXPECT_NEAR(coin.coin->position().z, coinZ - 30.0f * kFrame * 120.0f * 0.5f, 0.05f);
    EXPECT_NEAR(far.train->position().z, farZ - 10.0f, 1e-2f) << "one still closing in follows the character";

    // Live again: closing in once more.
    Deactivate(near);
    Activate(near);
    EXPECT_FALSE(near.autoPilot);
}

TEST_F(OncomingModels, EachLiveOneIsListedOnceAndLeavesWhenRemovedOrDestroyed) {
    MovingTrain& train = Train(300.0f, 1.0f);
    MovingCoin& coin = Coin(300.0f, 1.0f);
    MovingCoin& gone = Coin(300.0f, 1.0f);
    Step();
    auto count = [](const auto& list, const auto* one) { return std::count(list.begin(), list.end(), one); };
    // Activates twice with no Deactivate between, so a mover that added itself blindly would be
    // counted 2 times.
    for (int i = 0; i < 2; ++i) {
        Activate(train);
        Activate(coin);
        Activate(gone);
    }
    EXPECT_EQ(count(MovingTrain::activeTrains, &train), 1);
    EXPECT_EQ(count(MovingCoin::activecoins, &coin), 1);
    EXPECT_EQ(count(MovingCoin::activecoins, &gone), 1);

    Deactivate(train);
    Deactivate(coin);
    EXPECT_EQ(count(MovingTrain::activeTrains, &train), 0);
    EXPECT_EQ(count(MovingCoin::activecoins, &coin), 0);
    EXPECT_FALSE(train.enabled());
    EXPECT_FALSE(coin.enabled());
    EXPECT_EQ(train.train->localPosition, Vector3(0.0f, -100.0f, 0.0f)) << "a removed train is put away";

    // The address is taken while the coin still exists. After the destruction it is only compared
    // with the list's entries and never followed.
    const MovingCoin* goneAddress = &gone;
    // This coin is destroyed while live, with no Deactivate before it, so its entry has to go as
    // part of the destruction.
    Scene::Current()->Destroy(gone.gameObject());
    Step();
    EXPECT_EQ(count(MovingCoin::activecoins, goneAddress), 0);
}

}  // namespace
