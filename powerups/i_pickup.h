#pragma once
// Anything on the track the character collects by running through it (coins, power-ups, keys, boxes).
class PickupParticles;

class IPickup {
  public:
    virtual ~IPickup() = default;
    // The character touched the pickup in its height band.
    virtual void NotifyPickup(PickupParticles* particles) = 0;
};
