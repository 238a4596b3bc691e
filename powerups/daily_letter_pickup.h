#pragma once
// The daily word's letters on the track. Every letter pickup shows the next letter the player still needs
// (the manager's letter); collecting it marks the letter in the profile, and two seconds later every
// letter pickup moves on to the next missing letter. With no word, or the word complete, letter pickups
// stay invisible and cannot be collected.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/scene.h"
#include "powerups/i_pickup.h"

class DailyLetterPickup;

// Holds the letter every letter pickup shows; created on first use as a hidden scene object.
class DailyLetterPickupManager : public Component {
  public:
    // Nothing without a scene.
    static DailyLetterPickupManager* Instance();
    void Awake() override;
    void Update() override;
    ~DailyLetterPickupManager() override;

    // Registers the pickup and gives it the current letter.
    void InitializePickup(DailyLetterPickup& pickup);
    void Forget(DailyLetterPickup& pickup);
    // Takes the next missing letter from the profile (renewing an expired word first) and gives it to
    // every registered pickup.
    void UpdateLetter();
    // UpdateLetter once `delaySeconds` of game time have passed (a pause keeps the letter).
    void UpdateLetterAfter(float delaySeconds);

    // Whether the spawn point at z shows a letter: at most one per `letterSpacing` units of a run, past
    // the run's first stretch. Deterministic (no random draw), so that the run's other choices are the
    // same with or without a word.
    bool ShouldPlaceLetter(float z, float firstSpawnZ);

    char letter = 0;
    std::vector<DailyLetterPickup*> pickups;
    float letterSpacing = 1800.0f;

  private:
    float lastLetterZ_ = -1.0e9f;
    std::optional<float> nextUpdateAt_;
    int wordToken_ = 0;
};

class DailyLetterPickup : public IPickup {
  public:
    // A letter drawn on a 5 x 7 grid of cells, one bit per cell, rows top first, the leftmost cell in the
    // highest of five bits.
    using Glyph = std::array<uint8_t, 7>;
    static constexpr int kColumns = 5;
    static constexpr int kRows = 7;
    // The letters' shapes, index = letter - 'A'.
    static const std::array<Glyph, 26> Letters;

    void Awake() override;
    void OnDestroy() override;
    void OnActivate() override;
    void Activate() override;
    void NotifyPickup(PickupParticles* particles) override;

    void SetLetter(char value);
    [[nodiscard]] bool HasDailyLetter() const { return letter != 0; }

    // The letter's cells ("Model/Letter/r<row>c<column>"): those of the shown letter are switched on.
    Transform* LetterMesh = nullptr;
    char letter = 0;

  private:
    void ShowLetter();
    void ShowIfLive();
    std::vector<GameObject*> cells_;
    bool registered_ = false;
};
