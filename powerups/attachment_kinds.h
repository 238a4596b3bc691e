#pragma once
// The kinds of timed attachment the run carries: one registration each.
#include <memory>
#include <span>

#include "powerups/character_attachment.h"

struct AttachmentKind {
    PropType type;
    std::unique_ptr<CharacterAttachment> (*create)();
};

[[nodiscard]] std::span<const AttachmentKind> AttachmentKinds();
