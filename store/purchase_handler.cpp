#include "store/purchase_handler.h"

#include <memory>

namespace {
SessionStatic<std::unique_ptr<PurchaseHandler>> instance_;
}  // namespace

PurchaseHandler& PurchaseHandler::Instance() {
    if (!instance_) instance_ = std::make_unique<PurchaseHandler>();
    return *instance_;
}

// The store's rules arrive with the shop: until then nothing is for sale.
PurchaseResult PurchaseHandler::PurchaseCharacter(Characters::CharacterType, int) {
    return PurchaseResult::NotForSale;
}
PurchaseResult PurchaseHandler::PurchaseHelmetTheme(Helmets::HelmType, int) {
    return PurchaseResult::NotForSale;
}
PurchaseResult PurchaseHandler::PurchaseHelmet(int) {
    return PurchaseResult::NotForSale;
}
PurchaseResult PurchaseHandler::PurchaseUpgrade(PropType) {
    return PurchaseResult::NotForSale;
}
void PurchaseHandler::PurchaseKeysIfNeeded(int amountToSaveMe) {
    if (showNotEnoughPopup) showNotEnoughPopup(amountToSaveMe, true);
}
