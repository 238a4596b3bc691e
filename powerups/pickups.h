#pragma once
// The pickups of the track other than coins: the timed power-ups (coin magnet, score doubler, super
// shoes), the jetpack and the spring jump, mystery boxes and keys. Each does its effect once, while it can
// be picked up, then the common pickup behaviour takes it away.
#include "platform/scene_loader.h"
#include "powerups/i_pickup.h"

// Adds the coin magnet to the run's attachments.
class CoinMagnetPickup : public IPickup {
  public:
    void NotifyPickup(PickupParticles* particles) override;
};

// Adds the score doubler to the run's attachments.
class DoubleScoreMultiplierPickup : public IPickup {
  public:
    void NotifyPickup(PickupParticles* particles) override;
};

// Adds the super shoes to the run's attachments.
class SuperShoesPickup : public IPickup {
  public:
    void NotifyPickup(PickupParticles* particles) override;
};

// Starts a jetpack flight.
class FlypackPickup : public IPickup {
  public:
    void NotifyPickup(PickupParticles* particles) override;
};

// Starts a spring jump. During a jetpack flight it stays where it is, visible and collectable: the runner
// flies over it.
class SpringJumpPickup : public IPickup, public SceneLoadable {
  public:
    void LoadFields(const SceneFields& fields) override;
    void NotifyPickup(PickupParticles* particles) override;

    // Handed on to the spring jump: whether its arc shows a pickup at the end (scene data).
    bool willShowPickup = false;
};

// A mystery box: queued in the profile's rewards, opened after the run.
class ChestPickup : public IPickup {
  public:
    void NotifyPickup(PickupParticles* particles) override;
};

// A super mystery box: queued in the profile's rewards, opened after the run.
class PickupSuperChest : public IPickup {
  public:
    void NotifyPickup(PickupParticles* particles) override;
};

// A key, added to the profile at once.
class GemPickup : public IPickup {
  public:
    void NotifyPickup(PickupParticles* particles) override;
};
