#pragma once
// A power-up spawn point of a track piece. Its children are the pickups it can show, found by name:
// "doubleScoreMultiplier", "flypackPickup", "superShoes", "magnetBooster", "gem" (chosen by the
// power-up spawner), "springJump" (joins the spawner's choice where a piece author gave the point one),
// "mysteryBox" (shown now and then where the spawner chose no power-up) and "dailyLetter" (the daily word's
// next letter, where neither was shown, a few times a run).
// The randomizer pass serves spawn points last, nearest first, so the spawner's distances follow the run.
#include <vector>

#include "platform/scene_loader.h"
#include "track/randomizer.h"

class SpawnUpgrade : public Randomizer, public SceneLoadable {
  public:
    void LoadFields(const SceneFields& fields) override;
    void Awake() override;
    void PerformRandomizer(std::vector<GameObject*>& objects) override;
    [[nodiscard]] bool IsSpawnPoint() const override { return true; }

    GameObject* dailyLetter = nullptr;
    GameObject* doubleScoreMultiplier = nullptr;
    GameObject* flypackPickup = nullptr;
    GameObject* superShoes = nullptr;
    GameObject* magnetBooster = nullptr;
    GameObject* mysteryBox = nullptr;
    GameObject* gem = nullptr;
    GameObject* springJump = nullptr;

    // The mystery box slot: the chance that it shows where no power-up was chosen, and the chance that a
    // box shown is a super box (its "superChest" child rather than its "chest" child).
    float mysteryBoxChance = 0.05f;
    float superChestChance = 0.2f;

  private:
    void ChooseMysteryBox(bool powerupChosen, std::vector<GameObject*>& objects);
    void ChooseDailyLetter(bool powerupChosen, std::vector<GameObject*>& objects);
};
