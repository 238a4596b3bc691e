#include "powerups/attachment_kinds.h"

#include <array>

#include "powerups/coin_magnet.h"
#include "powerups/helmet.h"
#include "powerups/score_doubler.h"
#include "powerups/super_shoes.h"

namespace {
template <typename T>
std::unique_ptr<CharacterAttachment> Make() {
    return std::make_unique<T>();
}
constexpr std::array kKinds{
    AttachmentKind{PropType::coinmagnet, &Make<CoinMagnet>},
    AttachmentKind{PropType::doubleMultiplier, &Make<ScoreDoubler>},
    AttachmentKind{PropType::supershoes, &Make<SuperShoes>},
    AttachmentKind{PropType::helmet, &Make<Helmet>},
};
}  // namespace

std::span<const AttachmentKind> AttachmentKinds() {
    return kKinds;
}
