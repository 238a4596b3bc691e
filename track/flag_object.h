#pragma once
// Marks an obstacle that may be cleared out of the character's way after a revive or a helmet crash.
#include "platform/scene.h"

class FlagObject : public Component {};
