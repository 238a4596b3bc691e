/*
 * Ties the two magnet component types to the names the component registry knows them by.
 */
#include "platform/scene_loader.h"
#include "powerups/long_magnet.h"
#include "powerups/magnet_trigger.h"
#include "powerups/powerup_components.h"

void RegisterAttachmentComponents() {
    ComponentRegistry::Register<MagnetTrigger>("MagnetTrigger");
    ComponentRegistry::Register<LongMagnet>("LongMagnet");
}
