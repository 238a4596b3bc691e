#include "platform/scene_loader.h"
#include "powerups/flypack.h"
#include "powerups/powerup_components.h"
#include "powerups/spring_jump.h"

void RegisterFlightComponents() {
    ComponentRegistry::Register<Flypack>("Flypack");
    ComponentRegistry::Register<SpringJump>("SpringJump");
}
