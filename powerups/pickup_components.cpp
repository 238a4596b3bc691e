/*
 * Enters the pickup classes, the spawn point and Glow in the component registry, each under a
 * string key, in one call.
 */
#include "platform/scene_loader.h"
#include "powerups/daily_letter_pickup.h"
#include "powerups/glow.h"
#include "powerups/pickups.h"
#include "powerups/powerup_components.h"
#include "powerups/spawn_upgrade.h"

void RegisterPickupComponents() {
    // The registry receives the string, not the class name, so renaming a class here does not by
    // itself change the key it is registered under.
    ComponentRegistry::Register<Glow>("Glow");
    ComponentRegistry::Register<CoinMagnetPickup>("CoinMagnetPickup");
    ComponentRegistry::Register<DoubleScoreMultiplierPickup>("DoubleScoreMultiplierPickup");
    ComponentRegistry::Register<SuperShoesPickup>("SuperShoesPickup");
    ComponentRegistry::Register<FlypackPickup>("FlypackPickup");
    ComponentRegistry::Register<SpringJumpPickup>("SpringJumpPickup");
    ComponentRegistry::Register<ChestPickup>("ChestPickup");
    ComponentRegistry::Register<PickupSuperChest>("PickupSuperChest");
    ComponentRegistry::Register<GemPickup>("GemPickup");
    ComponentRegistry::Register<SpawnUpgrade>("SpawnUpgrade");
    ComponentRegistry::Register<DailyLetterPickup>("DailyLetterPickup");
}
