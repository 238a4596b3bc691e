/*
 * Holds the constant table of timed power-ups and hands it out whole or by type. Rows with a
 * create function become attachments when the collection is constructed; the others only describe
 * how a timer behaves. The table lives as long as the program, so spans and pointers into it stay
 * valid.
 */
#include "powerups/attachment_kinds.h"

#include <array>

#include "powerups/coin_magnet.h"
#include "powerups/helmet.h"
#include "powerups/score_doubler.h"
#include "powerups/super_shoes.h"

namespace {
// Gives each attachment class the same plain function pointer type, which a constexpr table can
// hold; T needs a default constructor.
template <typename T>
std::unique_ptr<CharacterAttachment> Make() {
    return std::make_unique<T>();
}
constexpr AttachmentKind Headstart(PropType type) {
    return AttachmentKind{.type = type, .timerFromTier = false};
}
constexpr std::array kKinds{
    AttachmentKind{.type = PropType::coinmagnet, .create = &Make<CoinMagnet>, .scoringPowerup = true},
    AttachmentKind{.type = PropType::doubleMultiplier, .create = &Make<ScoreDoubler>, .scoringPowerup = true},
    AttachmentKind{.type = PropType::supershoes,
                   .create = &Make<SuperShoes>,
                   .scoringPowerup = true,
                   .pausesInFlight = true,
                   .pausesForJumperHelmet = true},
    AttachmentKind{
        .type = PropType::helmet, .create = &Make<Helmet>, .pausesInFlight = true, .helmetCoolDown = true},
    AttachmentKind{.type = PropType::flypack, .scoringPowerup = true, .endsWithFlight = true},
    AttachmentKind{.type = PropType::springJump},
    AttachmentKind{.type = PropType::doubleJump, .pausesInFlight = true},
    Headstart(PropType::headstart500),
    Headstart(PropType::headstart2000),
    Headstart(PropType::headstartShort),
    Headstart(PropType::headstartLong),
    Headstart(PropType::headstart),
    Headstart(PropType::turboHeadstart1),
    Headstart(PropType::turboHeadstart2),
};
}  // namespace

std::span<const AttachmentKind> AttachmentKinds() {
    return kKinds;
}

// A linear scan in which the first row wins: a second row of the same type would be ignored here,
// though the collection would still create its attachment.
const AttachmentKind* FindAttachmentKind(PropType type) {
    for (const AttachmentKind& kind : kKinds)
        if (kind.type == type) return &kind;
    return nullptr;
}
