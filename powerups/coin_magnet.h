#pragma once
// The coin magnet: while it runs the runner holds a magnet, and every coin entering the magnet's trigger
// in the runner's height band is pulled to the magnet (slowly at first, fast at the end) and collected.
// The magnet keeps pulling in flight.
#include "platform/math.h"
#include "powerups/timed_attachment.h"

class Animation;
class Character;
class Coin;
class Collider;
class Game;
class GameObject;
class MagnetTrigger;
class Transform;

class CoinMagnet : public TimedAttachment {
  public:
    // The trigger object under the character, and the magnet mesh under the character's model.
    static constexpr const char* kTriggerName = "CoinMagnetTrigger";
    static constexpr const char* kMeshPath = "Model/Body/ArmR/Magnet";
    static constexpr const char* kHoldClip = "hold_magnet";
    static constexpr int kHoldLayer = 3;

    CoinMagnet() : TimedAttachment(PropType::coinmagnet) {}
    [[nodiscard]] static CoinMagnet* Instance();
    void Reset() override { isPaused = false; }

    // A collider entered the magnet's trigger: a coin in the runner's height band is pulled in.
    void CoinTriggerHit(Collider& collider);
    // Where pulled coins fly to: the magnet mesh, or the runner's chest when the model has none.
    [[nodiscard]] Vector3 MagnetPosition() const;
    [[nodiscard]] bool IsActive() const { return isActive; }
    // Finds the runner's parts the magnet uses (once per scene); the menu staging calls it so that the
    // first magnet of a run adds nothing in a running frame.
    void Bind();

    float pullSpeed = 150.0f;
    bool isActive = false;
    // Bound from the scene at the first activation in a scene (and again after a scene reload).
    Character* character = nullptr;
    Animation* characterAnimation = nullptr;
    GameObject* magnetMesh = nullptr;
    Transform* coinEFX = nullptr;
    MagnetTrigger* coinMagnetCollider = nullptr;
    Game* game = nullptr;
    // Coins collected by the pull (diagnostics; the run's count is GameStats::coinsCoinMagnet).
    int coinsPulled = 0;

  protected:
    void StartActions() override;
    void FrameActions() override;
    void EndActions(bool timedOut) override;

  private:
    Routine Pull(Coin* coin);
    uint64_t boundGeneration_ = 0;
    Vector3 coinEfxHome_{0.0f, 0.0f, 1.2f};
};
