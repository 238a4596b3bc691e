/*
 * Builds a scrolling list of purchasable rows and keeps what they show in step with the player's
 * profile. Init creates the list and fills it from the two type arrays; each row holds plain
 * pointers to widgets under the list, and its texts, marks and buttons are recomputed from the
 * catalogue and the profile rather than stored. A tap goes through Buy to PurchaseHandler, after
 * which the rows are refreshed. Between Show and Hide the screen also listens for purchases made
 * elsewhere. Show starts a short slide that Update carries out, and Buy ignores taps until it has
 * ended.
 */
#include "ui/upgrade_screen.h"

#include <algorithm>
#include <cstdio>

#include "catalogues/prop_type_names.h"
#include "catalogues/upgrades.h"
#include "core/strings.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/ui/number_format.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_scroll_list.h"
#include "platform/ui/ui_sprite.h"
#include "profile/accessibility_options.h"
#include "profile/player_info.h"
#include "progression/reward_manager.h"
#include "progression/tasks_manager.h"
#include "store/brume_sdk.h"
#include "store/purchase_handler.h"
#include "ui/ui_build.h"
#include "ui/ui_powerup_handler.h"
#include "ui/ui_screen_controller.h"

namespace {
const Vector4 kGold{1.0f, 0.82f, 0.12f, 1.0f};
// An unbought mark takes this dark fill in normal colours and the pale outline colour below in
// colour-safe mode.
const Vector4 kMarkEmpty{0.16f, 0.22f, 0.40f, 1.0f};
const Vector4 kMarkOutline{0.75f, 0.82f, 1.0f, 1.0f};
const Vector4 kGreen{0.22f, 0.72f, 0.30f, 1.0f};
const Vector4 kRowColor{0.10f, 0.16f, 0.34f, 0.92f};
constexpr float kRowWidth = 500.0f;
constexpr float kRowHeight = 112.0f;

std::string Number(long long value) {
    std::string text;
    NumberFormat::Thousands(text, value);
    return text;
}

// Both headstarts share one picture, so only their titles and prices tell those rows apart.
std::string_view IconFor(PropType type) {
    switch (type) {
        case PropType::headstart500:
        case PropType::headstart2000:
            return "powerup_headstart";
        case PropType::chest:
            return "powerup_mysterybox";
        case PropType::helmet:
            return "powerup_helmet";  // the board's badge, as in the run, rather than the plain outline
        default:
            return UIPowerupHandler::IconName(type);
    }
}
}  // namespace

// ---- a row ----

int UpgradeHelper::tier() const {
    return permanent ? PlayerInfo::Instance().GetCurrentTier(type) : 0;
}

int UpgradeHelper::filledMarks() const {
    // The tier is capped at the marks the row has, so a stored tier above the catalogue's top
    // fills them all and no more.
    return std::min(tier(), static_cast<int>(tierMarks.size()));
}

// Tiers count from 0, so with numberOfTiers 6 the top tier is 5. A permanent kind missing from the
// catalogue counts as maxed, and a single-use row never does.
bool UpgradeHelper::maxed() const {
    const Upgrade* upgrade = Upgrades::Find(type);
    return permanent && (!upgrade || tier() >= upgrade->numberOfTiers - 1);
}

int UpgradeHelper::nextPrice() const {
    const Upgrade* upgrade = Upgrades::Find(type);
    if (!upgrade || maxed()) return -1;
    const TasksManager& tasks = TasksManager::Instance();
    // A permanent row at tier 2 asks for the price of tier 3, while a consumable has no tiers and
    // asks for entry 0 each time. The mission set and story count are passed along, so a price can
    // change without a purchase.
    return upgrade->getPrice(permanent ? tier() + 1 : 0, tasks.currentTaskSet(), tasks.taskSetStoryCount());
}

void UpgradeHelper::RefreshUpgrade() {
    const int filled = filledMarks();
    // Colour-safe: a tier still to buy is an outline, a bought one solid, so the count reads by shape too.
    const bool shapes = AccessibilityOptions::colourSafe();
    for (size_t k = 0; k < tierMarks.size(); ++k) {
        const bool bought = static_cast<int>(k) < filled;
        // At tier 2 of five marks, marks 0 and 1 are gold pills and the other three take the
        // unbought look.
        tierMarks[k]->color = bought ? kGold : shapes ? kMarkOutline : kMarkEmpty;
        tierMarks[k]->SetSprite(bought || !shapes ? "pill" : "frame");
    }
    const int price = nextPrice();
    if (maxed()) {
        priceLabel->text = Strings::Get(LanguageKey::COMMON_MAX);
    } else {
        // A price of zero or below leaves the label blank, and the coin and the button are hidden
        // with it.
        priceLabel->text = price > 0 ? Number(price) : std::string();
    }
    coin->gameObject().SetActive(!maxed() && price > 0);
    // buyAllowed hides the button alone: the price and coin stay visible while buying is not
    // offered.
    buyButton->gameObject().SetActive(buyAllowed && !maxed() && price > 0);
    // Permanent rows have no amount label, so the pointer stays null for them.
    if (amountLabel && !permanent) {
        if (type == PropType::chest)
            amountLabel->text = Strings::Get(LanguageKey::UPGRADES_MYSTERY_BOX_DESCRIPTION);
        else
            amountLabel->text = Strings::Get(LanguageKey::UPGRADES_HELPER_YOU_HAVE) + " " +
                                Number(PlayerInfo::Instance().GetUpgradeAmount(type));
    }
}

// ---- the screen ----

void UpgradeScreen::Init() {
    GameObject& root = gameObject();
    if (!embedded) UIBuild::Wallet(root);
    GameObject& list = scene().CreateObject("UpgradeList", &root.transform());
    _table = &list.AddComponent<UIScrollList>();
    if (embedded) {
        _table->anchorMin = Vector2(0.0f);
        _table->anchorMax = Vector2(1.0f);
        _table->size = Vector2(-20.0f, -90.0f);
        _table->position = Vector2(0.0f, 35.0f);
    } else {
        _table->SetAnchor(Vector2(0.5f, 0.54f));
        _table->size = Vector2(kRowWidth + 20.0f, 650.0f);
    }
    _table->cellSize = Vector2(kRowWidth, kRowHeight);
    _table->spacing = Vector2(0.0f, 8.0f);
    // The slide moves the list relative to this resting place, so it is recorded only after the
    // position above is set.
    tableHome_ = _table->position;
    numberOfObjects = 0;
    FillTable();
}

void UpgradeScreen::FillTable() {
    for (PropType type : powerupPermanent) MakeBuyable(type, true);
    if (embedded) return;
    for (PropType type : powerupSingleUse) MakeBuyable(type, false);
}

// Setting the flag changes nothing on the screen by itself; the refresh applies it to the buttons.
void UpgradeScreen::UpdateUPGREADEhelp(bool buyable) {
    for (UpgradeHelper& h : cachedUpgradeHelpers) h.buyAllowed = buyable;
    RefreshTable();
}

void UpgradeScreen::MakeBuyable(PropType type, bool permanent) {
    const Upgrade* upgrade = Upgrades::Find(type);
    if (!upgrade)
        return Log::Warning("UpgradeScreen: the upgrade catalogue has no " + std::string(EnumName(type)));
    char name[16];
    // Zero-padded names run 000, 001, 002. The counter moves only after the catalogue check, so a
    // skipped kind leaves no gap.
    std::snprintf(name, sizeof name, "%03d", numberOfObjects++);
    UpgradeHelper h;
    h.type = type;
    h.permanent = permanent;
    UISprite& row = UIBuild::Sprite(_table->gameObject(), name, Vector2(0.5f), Vector2(0.0f),
                                    Vector2(kRowWidth, kRowHeight), "rounded", kRowColor);
    GameObject& o = row.gameObject();
    h.row = &row;
    UIBuild::Sprite(o, "Icon", Vector2(0.0f, 0.5f), Vector2(54.0f, 0.0f), Vector2(80.0f), IconFor(type),
                    Vector4(1.0f));
    std::string title = Strings::Get(upgrade->name);
    // toupper is undefined for negative values, which a plain char can hold, hence the unsigned
    // parameter.
    std::transform(title.begin(), title.end(), title.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    h.titleLabel = &UIBuild::Label(o, "Title", Vector2(0.0f, 0.3f), Vector2(210.0f, 0.0f),
                                   Vector2(220.0f, 40.0f), 28.0f);
    h.titleLabel->align = TextAlign::Left;
    h.titleLabel->text = title;
    if (permanent) {
        // One mark per tier above the starting one: 6 tiers give 5 marks, 40 apart and 34 wide, so
        // a gap of 6 stays between them.
        const int marks = std::max(0, upgrade->numberOfTiers - 1);
        for (int k = 0; k < marks; ++k)
            h.tierMarks.push_back(&UIBuild::Sprite(o, "Tier" + std::to_string(k), Vector2(0.0f, 0.7f),
                                                   Vector2(116.0f + 40.0f * static_cast<float>(k), 0.0f),
                                                   Vector2(34.0f, 20.0f), "pill", kMarkEmpty));
    } else {
        h.amountLabel = &UIBuild::Label(o, "Amount", Vector2(0.0f, 0.7f), Vector2(210.0f, 0.0f),
                                        Vector2(220.0f, 32.0f), 22.0f, Vector4(0.85f, 0.9f, 1.0f, 1.0f));
        h.amountLabel->align = TextAlign::Left;
    }
    h.coin = &UIBuild::Sprite(o, "Coin", Vector2(1.0f, 0.28f), Vector2(-128.0f, 0.0f), Vector2(28.0f), "coin",
                              Vector4(1.0f));
    h.priceLabel = &UIBuild::Label(o, "Price", Vector2(1.0f, 0.28f), Vector2(-62.0f, 0.0f),
                                   Vector2(100.0f, 32.0f), 26.0f, kGold);
    h.buyButton = &UIBuild::Button(o, "BuyButton", Vector2(1.0f, 0.7f), Vector2(-76.0f, 0.0f),
                                   Vector2(132.0f, 52.0f), kGreen);
    UIBuild::Label(h.buyButton->gameObject(), "Label", Vector2(0.5f), Vector2(0.0f), Vector2(120.0f, 44.0f),
                   26.0f)
        .text = Strings::Get(LanguageKey::UPGRADES_HELPER_BUY);
    // The handler captures the type, not the row: h is a local that is copied into the vector
    // below.
    h.buyButton->OnClick.Subscribe([this, type] { Buy(type); });
    // The refresh writes to the price label, coin and button without null checks, so it must come
    // after all three are built.
    h.RefreshUpgrade();
    cachedUpgradeHelpers.push_back(h);
}

// The pointer leads into the row vector, so adding another row may invalidate it.
const UpgradeHelper* UpgradeScreen::Row(PropType type) const {
    for (const UpgradeHelper& h : cachedUpgradeHelpers)
        if (h.type == type) return &h;
    return nullptr;
}

void UpgradeScreen::RefreshTable() {
    for (UpgradeHelper& h : cachedUpgradeHelpers) h.RefreshUpgrade();
}

void UpgradeScreen::Show() {
    UIBaseScreen::Show();
    // Over the game-over screen the shop is a quick offer and carries no banner of its own.
    if (const UIScreenController* ui = UIScreenController::Instance();
        !ui || ui->GetTopScreenName() != "GameoverUI")
        BrumeSdk::Instance().ShowBanner();
    RefreshTable();
    // Rows bought elsewhere (a gift, the game-over screen's quick offer) are up to date on arrival.
    purchaseToken_ =
        PurchaseHandler::Instance().onUpgradePurchase.Subscribe([this](PropType) { RefreshTable(); });
    slideLeft_ = kSlideInSeconds;
    if (_table) {
        _table->SetScroll(0.0f);
        // The list starts 120 units below its resting place and fully transparent, so it is not
        // seen at rest before the first Update.
        _table->position = tableHome_ + Vector2(0.0f, 120.0f);
        _table->alpha = 0.0f;
    }
}

void UpgradeScreen::Hide() {
    UIBaseScreen::Hide();
    BrumeSdk::Instance().CloseBanner();
    // The handler holds this screen's pointer, so it must not stay subscribed. Token 0 means no
    // subscription, which makes a second Hide skip this step.
    if (purchaseToken_) PurchaseHandler::Instance().onUpgradePurchase.Unsubscribe(purchaseToken_);
    purchaseToken_ = 0;
}

void UpgradeScreen::Update() {
    if (slideLeft_ <= 0.0f || !_table) return;
    // Unscaled time keeps the slide moving when game time is slowed or stopped. The clamp to zero
    // makes the last step land exactly on the resting place at full opacity.
    slideLeft_ = std::max(0.0f, slideLeft_ - Time::unscaledDeltaTime());
    const float k = 1.0f - slideLeft_ / kSlideInSeconds;
    // Fast at first, slowing to a stop: with 0.15 of 0.3 seconds left, k is 0.5 and eased 0.75, so
    // the list is 30 units from home at alpha 0.75.
    const float eased = 1.0f - (1.0f - k) * (1.0f - k);
    _table->position = tableHome_ + Vector2(0.0f, 120.0f * (1.0f - eased));
    _table->alpha = eased;
}

void UpgradeScreen::Buy(PropType type) {
    // A tap on a row still sliding in, or a second tap while the first is paid, buys nothing.
    if (tweening() || purchaseInProgress_) return;
    purchaseInProgress_ = true;
    const PurchaseResult result = PurchaseHandler::Instance().PurchaseUpgrade(type);
    purchaseInProgress_ = false;
    // A mystery box bought here is opened at once, in its celebration.
    if (result == PurchaseResult::Success && type == PropType::chest) {
        // The reward is registered before the celebration is queued, and this happens even when
        // there is no screen controller.
        RewardManager::AddRewardToUnlock(CelebrationRewardOrigin::Chest);
        if (UIScreenController* ui = UIScreenController::Instance()) ui->QueueChest();
    }
    // Runs whatever the result, so the rows match the profile after a refused purchase too.
    RefreshTable();
}
