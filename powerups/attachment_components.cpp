#include "platform/scene_loader.h"
#include "powerups/powerup_components.h"

void RegisterAttachmentComponents() {}
