#pragma once
// Coins along the arc of the character's jump at the current level speed, so that a jump over an
// obstacle collects the whole arc. The arc is re-spaced whenever the game speed changes.
#include <vector>

#include "platform/scene.h"
#include "platform/scene_loader.h"

class Character;
class Game;

class CoinJumpCurve : public Component, public SceneLoadable {
  public:
    void LoadFields(const SceneFields& fields) override;
    void Awake() override;

    float curveOffset = 0.0f;  // shifts the arc along z, in whole jumps
    float coinSpacing = 15.0f;
    float beginRatio = 0.0f;
    float endRatio = 1.0f;
    bool superShoes = false;
    int activation = 0;
    std::vector<GameObject*> coins;

    [[nodiscard]] static float NormalizedJumpCurve(float z) { return 4.0f * z * (1.0f - z); }
    [[nodiscard]] float JumpHeight() const;
    [[nodiscard]] Vector3 CalcJumpCurve(float ratio) const;
    [[nodiscard]] Vector3 CalcJumpCurve(float ratio, float speed) const;
    void PositionCoins(float forSpeed);
    void OnActivate();
    void OnDeactivate();
    // Borrows the most coins the arc can hold (at the top speed) once, at load.
    void Prewarm();

  private:
    [[nodiscard]] float JumpLengthAt(float speed) const;
    Character* character_ = nullptr;
    Game* game_ = nullptr;
};
