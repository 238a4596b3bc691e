#include "powerups/character_attachment.h"

Routine CharacterAttachment::Begin() {
    co_yield nullptr;
}
