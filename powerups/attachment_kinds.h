#pragma once
// The kinds of timed power-up the run knows: one registration each, saying whether the kind is an
// attachment of the runner (and how to make it) and how its timer behaves. The run statistics and the
// attachment collection both read this table, so adding a kind is one line in attachment_kinds.cpp; the
// timer's length comes from the upgrade catalogue at the player's tier.
#include <memory>
#include <span>

#include "powerups/character_attachment.h"

struct AttachmentKind {
    PropType type = PropType::_notset;
    // Makes the kind's attachment; null for the power-ups that are run states (jetpack, headstarts,
    // spring jump) and only have a timer.
    std::unique_ptr<CharacterAttachment> (*create)() = nullptr;
    // The timer starts with the duration of the player's upgrade tier; a headstart's starts at 0.
    bool timerFromTier = true;
    // Picking it up scores and counts towards the missions that ask for one of each power-up.
    bool scoringPowerup = false;
    // Its timer and its attachment stand still while a jetpack or a spring jump flies.
    bool pausesInFlight = false;
    // Its timer stands still while a helmet with the jumper ability is worn (the helmet jumps for it).
    bool pausesForJumperHelmet = false;
    // Its entry outlives its timer while the jetpack flies: the flight ends by its own routine.
    bool endsWithFlight = false;
    // After its timer runs out its entry stays for the helmet's cool-down.
    bool helmetCoolDown = false;
};

[[nodiscard]] std::span<const AttachmentKind> AttachmentKinds();
// The registration of a kind, or null for a type that is not a timed power-up.
[[nodiscard]] const AttachmentKind* FindAttachmentKind(PropType type);
