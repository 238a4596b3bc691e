/*
 * Add marks an attachment active and starts its routine, Update steps it, and the stop calls only
 * set a flag for that routine to act on.
 */
#include "powerups/character_attachment_collection.h"

CharacterAttachmentCollection::CharacterAttachmentCollection() {
    running_.reserve(8);
}

void CharacterAttachmentCollection::Add(CharacterAttachment& attachment) {
    if (attachment.isActive) return;
    attachment.isActive = true;
    attachment.Stop = CharacterAttachment::StopFlag::DontStop;
    running_.push_back({&attachment, attachment.Begin()});
}

void CharacterAttachmentCollection::Update() {
    for (auto& r : running_)
        if (!r.routine.Step()) r.attachment->isActive = false;
    // Entries go when their routine has finished or when isActive was cleared elsewhere, as
    // SuperShoes::StopUse does.
    std::erase_if(running_, [](const Running& r) { return !r.attachment->isActive; });
}

void CharacterAttachmentCollection::StopAll() {
    for (auto& r : running_) r.attachment->Stop = CharacterAttachment::StopFlag::Stop;
}

void CharacterAttachmentCollection::StopAllSilent() {
    for (auto& r : running_) r.attachment->Stop = CharacterAttachment::StopFlag::StopSilent;
}
