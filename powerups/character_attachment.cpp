/*
 * Base behaviour of an attachment: a one-frame routine, and a flight pause looked up by type,
 * where an unregistered type does not pause.
 */
#include "powerups/character_attachment.h"

#include "powerups/attachment_kinds.h"

Routine CharacterAttachment::Begin() {
    co_yield nullptr;
}

bool CharacterAttachment::ShouldPauseInFlypack() const {
    const AttachmentKind* kind = FindAttachmentKind(type_);
    return kind && kind->pausesInFlight;
}
