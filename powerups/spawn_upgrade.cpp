/*
 * Decides what one spawn point shows on the track. Awake looks up the child objects by name, and
 * PerformRandomizer then asks the shared SpawnUpgradeManager for a power-up, offers the slot to a
 * mystery box and last to a daily letter. What is to be shown is appended to the caller's object
 * list, and that list also carries the box decision to the letter step.
 */
#include "powerups/spawn_upgrade.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/random.h"
#include "powerups/daily_letter_pickup.h"
#include "powerups/spawn_upgrade_manager.h"

namespace {
// A missing child gives null, which the code below takes as a slot this spawn point does not have.
GameObject* Child(Transform& t, const char* name) {
    Transform* c = t.Find(name);
    return c ? &c->gameObject : nullptr;
}

float Chance(const SceneFields& f, const char* key, float fallback) {
    float v = fallback;
    if (!f.Read(key, v)) return fallback;
    // NaN fails both comparisons, so it is logged and replaced like an out-of-range value.
    if (v >= 0.0f && v <= 1.0f) return v;
    Log::Error(f.context() + ": " + key + " " + std::to_string(v) + " is not a chance from 0 to 1; using " +
               std::to_string(fallback));
    return fallback;
}
}  // namespace

void SpawnUpgrade::LoadFields(const SceneFields& f) {
    mysteryBoxChance = Chance(f, "mysteryBoxChance", mysteryBoxChance);
    superChestChance = Chance(f, "superChestChance", superChestChance);
}

void SpawnUpgrade::Awake() {
    Transform& t = transform();
    dailyLetter = Child(t, "dailyLetter");
    doubleScoreMultiplier = Child(t, "doubleScoreMultiplier");
    flypackPickup = Child(t, "flypackPickup");
    superShoes = Child(t, "superShoes");
    magnetBooster = Child(t, "magnetBooster");
    mysteryBox = Child(t, "mysteryBox");
    gem = Child(t, "gem");
    springJump = Child(t, "springJump");
}

void SpawnUpgrade::PerformRandomizer(std::vector<GameObject*>& objects) {
    const PropType chosen = SpawnUpgradeManager::Instance().PerformSelection(*this, objects);
    // The box must be settled before the letter, because ChooseDailyLetter searches objects for
    // it.
    ChooseMysteryBox(chosen != PropType::_notset, objects);
    ChooseDailyLetter(chosen != PropType::_notset, objects);
}

void SpawnUpgrade::ChooseDailyLetter(bool powerupChosen, std::vector<GameObject*>& objects) {
    if (!dailyLetter) return;
    // A letter takes a spawn point that shows nothing else, now and then along the run.
    const bool boxShown =
        mysteryBox && std::find(objects.begin(), objects.end(), mysteryBox) != objects.end();
    // A null manager stands for every reason not to show a letter, so the line below needs a
    // single test.
    DailyLetterPickupManager* letters =
        powerupChosen || boxShown ? nullptr : DailyLetterPickupManager::Instance();
    const bool show = letters && letters->ShouldPlaceLetter(transform().position().z,
                                                            SpawnUpgradeManager::Instance().firstSpawnZ);
    dailyLetter->SetActive(show);
    if (show) objects.push_back(dailyLetter);
}

void SpawnUpgrade::ChooseMysteryBox(bool powerupChosen, std::vector<GameObject*>& objects) {
    if (!mysteryBox) return;
    // A box never crowds a power-up, and never comes before the first stretch without any.
    const SpawnUpgradeManager& spawner = SpawnUpgradeManager::Instance();
    const bool pastStart = transform().position().z > spawner.firstSpawnZ;
    // The draw comes last, so a random number is used only where a box is possible. At a chance of
    // 0.05 a draw of 0.03 shows the box and 0.05 does not.
    if (powerupChosen || !pastStart || Random::Value() >= mysteryBoxChance) {
        mysteryBox->SetActive(false);
        return;
    }
    GameObject* normal = Child(mysteryBox->transform(), "chest");
    GameObject* super = Child(mysteryBox->transform(), "superChest");
    // With both children present the draw decides. A lone child is shown without a draw.
    const bool isSuper = super && (!normal || Random::Value() < superChestChance);
    if (normal) normal->SetActive(!isSuper);
    if (super) super->SetActive(isSuper);
    objects.push_back(mysteryBox);
}
