/*
 * Registers the flight powerups' components under their class names, so that each can be made by
 * name; the call has to come before any such lookup.
 */
#include "platform/scene_loader.h"
#include "powerups/flypack.h"
#include "powerups/in_air_coins_manager.h"
#include "powerups/powerup_components.h"
#include "powerups/spring_jump.h"
#include "powerups/spring_jump_coins_manager.h"

void RegisterFlightComponents() {
    ComponentRegistry::Register<Flypack>("Flypack");
    ComponentRegistry::Register<InAirCoinsManager>("InAirCoinsManager");
    ComponentRegistry::Register<SpringJump>("SpringJump");
    ComponentRegistry::Register<SpringJumpCoinsManager>("SpringJumpCoinsManager");
}
