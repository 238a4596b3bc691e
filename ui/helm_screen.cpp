/*
 * Builds the board shop once in Init and afterwards redraws it from the profile and the
 * catalogues. The carousel reports which card is centred, ShowHelmet records that board with an
 * outfit slot, and Refresh rewrites the labels, outfit buttons and action button from the two.
 * Refresh also stores the result of ReadButton in state_, and OnActionClick acts on that stored
 * state. Carousel indices refer to cards_, so ShowCards has to renew that list before an index is
 * used. The preview's slots follow the full shop order instead, hidden boards included.
 */
#include "ui/helm_screen.h"

#include <algorithm>

#include "catalogues/helmet_themes.h"
#include "catalogues/upgrades.h"
#include "core/strings.h"
#include "platform/ui/number_format.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "presentation/character_preview.h"
#include "profile/player_info.h"
#include "progression/tasks_manager.h"
#include "store/purchase_handler.h"
#include "ui/task_popup.h"
#include "ui/ui_build.h"
#include "ui/ui_carousel.h"

namespace {
using HelmType = Helmets::HelmType;
using UnlockType = Helmets::UnlockType;

// On the action button blue marks a board or outfit in use, grey a locked one and green the
// remaining states.
const Vector4 kGreen{0.22f, 0.72f, 0.30f, 1.0f};
const Vector4 kBlue{0.20f, 0.46f, 0.92f, 1.0f};
const Vector4 kGrey{0.45f, 0.47f, 0.52f, 1.0f};
const Vector4 kGold{1.0f, 0.82f, 0.12f, 1.0f};
const Vector4 kBoardFill{0.93f, 0.93f, 0.96f, 1.0f};

std::string Number(long long value) {
    std::string text;
    NumberFormat::Thousands(text, value);
    return text;
}

// An always-unlocked board counts as owned without asking the profile. A helmet with no catalogue
// record is not owned.
bool Owned(HelmType helm) {
    const Helmets::Helm* record = Helmets::Find(helm);
    return record && (record->unlockType == UnlockType::alwaysUnlocked ||
                      PlayerInfo::Instance().IsHelmetUnlocked(helm));
}

// Gives null for a board without outfits and for a slot outside its list, so -1, the board itself,
// gives null too. The pointer leads into the catalogue's own vector, so the caller must not free
// it.
const HelmetTheme* ThemeAt(HelmType helm, int slot) {
    const std::vector<HelmetTheme>* themes = HelmetThemes::Find(helm);
    if (!themes || slot < 0 || static_cast<size_t>(slot) >= themes->size()) return nullptr;
    return &(*themes)[static_cast<size_t>(slot)];
}

// The remainder wraps the index round the seven colours: index 7 gets the first one again.
Vector4 CardColor(size_t index) {
    static const Vector4 palette[] = {{0.20f, 0.55f, 0.90f, 1}, {0.90f, 0.45f, 0.18f, 1},
                                      {0.35f, 0.72f, 0.32f, 1}, {0.62f, 0.34f, 0.84f, 1},
                                      {0.16f, 0.70f, 0.72f, 1}, {0.88f, 0.28f, 0.44f, 1},
                                      {0.80f, 0.66f, 0.18f, 1}};
    return palette[index % std::size(palette)];
}

// Scales bytes to the 0 to 1 range, so 51 becomes 0.2. Alpha is fixed at 1, which keeps the result
// opaque.
Vector4 ToColor(Color32 c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f};
}

// Returns -1 when the catalogue has no helmet upgrade; Refresh leaves the price blank for any
// value not above zero.
int ChargePrice() {
    const Upgrade* upgrade = Upgrades::Find(PropType::helmet);
    if (!upgrade) return -1;
    const TasksManager& tasks = TasksManager::Instance();
    return upgrade->getPrice(0, tasks.currentTaskSet(), tasks.taskSetStoryCount());
}
}  // namespace

std::vector<Helmets::HelmType> HelmScreen::ShownHelmets() {
    std::vector<HelmType> shown;
    for (HelmType helm : Helmets::helmOrder()) {
        const Helmets::Helm* record = Helmets::Find(helm);
        if (!record) continue;
        // Only this unlock type keeps a board off the strip. Other unowned boards stay in the list
        // and carry the lock icon.
        if (record->unlockType == UnlockType::hiddenUntillUnlocked &&
            !PlayerInfo::Instance().IsHelmetUnlocked(helm))
            continue;
        shown.push_back(helm);
    }
    return shown;
}

// Finds the state first and derives the caption from it afterwards. A helmet without a record
// returns the default State: locked, with no text.
HelmScreen::State HelmScreen::ReadButton(HelmType helm, int slot) {
    State s;
    const Helmets::Helm* record = Helmets::Find(helm);
    if (!record) return s;
    PlayerInfo& profile = PlayerInfo::Instance();
    const bool boardOwned = Owned(helm);
    // A slot beyond the board's list also ends up as null here and is then read as the board
    // itself.
    const HelmetTheme* theme = slot >= 0 ? ThemeAt(helm, slot) : nullptr;
    // With an outfit chosen, its own unlock type and price count, not the board's.
    const UnlockType unlock = theme ? theme->unlockType : record->unlockType;
    s.price = theme ? theme->price : record->price;
    s.keys = unlock == UnlockType::keys;
    // Nothing else can be bought from this button, so an unowned item of another unlock type reads
    // as locked.
    const bool forSale = unlock == UnlockType::coins || unlock == UnlockType::keys;
    if (!theme) {
        if (boardOwned)
            s.state = profile.currentHelmet() == helm ? ButtonState::selected : ButtonState::select;
        else
            s.state = forSale ? ButtonState::buy : ButtonState::locked;
    } else if (!boardOwned) {
        s.state = ButtonState::locked;  // an outfit waits for its board
        s.detail = Strings::Get(LanguageKey::HELM_SCREEN_UNLOCK_BOARD_FIRST);
    } else if (profile.helmetUserData().IsThemeOwned(helm, theme->identifier)) {
        s.state = profile.helmetUserData().IsThemeActive(helm, theme->identifier) ? ButtonState::active
                                                                                  : ButtonState::activate;
    } else {
        s.state = forSale ? ButtonState::buy : ButtonState::locked;
    }
    switch (s.state) {
        case ButtonState::select:
            s.caption = Strings::Get(LanguageKey::HELM_SCREEN_SELECT);
            break;
        case ButtonState::selected:
            s.caption = Strings::Get(LanguageKey::HELM_SCREEN_SELECTED);
            break;
        case ButtonState::activate:
            s.caption = Strings::Get(LanguageKey::HELM_SCREEN_ACTIVATE);
            break;
        case ButtonState::active:
            s.caption = Strings::Get(LanguageKey::HELM_SCREEN_ACTIVE);
            break;
        case ButtonState::buy:
            // The caption carries only the amount, such as the price after the word for buying;
            // Refresh shows the currency as a key or coin icon.
            s.caption = Strings::Get(LanguageKey::HELM_SCREEN_BUY) + " " + Number(s.price);
            break;
        case ButtonState::locked:
            s.caption = Strings::Get(LanguageKey::CHARACTER_SCREEN_LOCKED);
            break;
    }
    return s;
}

void HelmScreen::Init() {
    GameObject& root = gameObject();
    UIBuild::Wallet(root);
    GameObject& strip = scene().CreateObject("HelmList", &root.transform());
    // The strip has to exist before BuildCards, which hangs the cards on it.
    carousel_ = &strip.AddComponent<UICarousel>();
    carousel_->SetAnchor(Vector2(0.5f, 0.33f));
    carousel_->size = Vector2(540.0f, 300.0f);
    carousel_->cellWidth = 190.0f;
    BuildCards();
    // The preview is given the whole shop order, so slot i belongs to helmOrder()[i]. ShowHelmet
    // and LateUpdate depend on that match.
    preview_ = &CharacterPreview::CreateBoards(scene(), Helmets::helmOrder());
    // The index counts the shown cards, so it is looked up in cards_ and not in the shop order.
    // One outside the list is ignored. A newly centred board starts at slot -1, with no outfit
    // picked.
    carousel_->onShownChanged.Subscribe([this](int index) {
        if (index >= 0 && static_cast<size_t>(index) < cards_.size())
            ShowHelmet(cards_[static_cast<size_t>(index)], -1);
    });
    const Vector4 arrowColor{0.1f, 0.16f, 0.34f, 0.9f};
    UIButton& left = UIBuild::Button(root, "ArrowLeft", Vector2(0.0f, 0.33f), Vector2(44.0f, 0.0f),
                                     Vector2(72.0f), arrowColor);
    UIBuild::Sprite(left.gameObject(), "Icon", Vector2(0.5f), Vector2(0.0f), Vector2(34.0f), "icon_back",
                    Vector4(1.0f));
    left.OnClick.Subscribe([this] { OnLeftArrow(); });
    UIButton& right = UIBuild::Button(root, "ArrowRight", Vector2(1.0f, 0.33f), Vector2(-44.0f, 0.0f),
                                      Vector2(72.0f), arrowColor);
    // The left arrow's icon turned by half a circle, so both arrows share one sprite.
    UIBuild::Sprite(right.gameObject(), "Icon", Vector2(0.5f), Vector2(0.0f), Vector2(34.0f), "icon_back",
                    Vector4(1.0f))
        .rotation = 180.0f;
    right.OnClick.Subscribe([this] { OnRightArrow(); });

    nameLabel_ =
        &UIBuild::Label(root, "HelmName", Vector2(0.5f, 0.50f), Vector2(0.0f), Vector2(460.0f, 52.0f), 40.0f);
    descriptionLabel_ = &UIBuild::Label(root, "HelmDescription", Vector2(0.5f, 0.555f), Vector2(0.0f),
                                        Vector2(460.0f, 60.0f), 22.0f, Vector4(0.85f, 0.9f, 1.0f, 1.0f));
    descriptionLabel_->wrap = true;
    themeMarker_ = &UIBuild::Sprite(root, "ThemeMarker", Vector2(0.5f, 0.625f), Vector2(0.0f), Vector2(70.0f),
                                    "ring", kGold);
    // One button more than there can be outfits: k = 0 is the board itself, k = 1 and 2 are outfit
    // slots 0 and 1, hence the k - 1 below. Refresh moves the buttons in use to their final
    // places.
    for (int k = 0; k <= kMaxThemes; ++k) {
        UIButton& b =
            UIBuild::Button(root, "ThemeButton" + std::to_string(k), Vector2(0.5f, 0.625f),
                            Vector2(72.0f * static_cast<float>(k - 1), 0.0f), Vector2(56.0f), kBoardFill);
        b.SetSprite("circle");
        // k is captured by copy, since the loop variable is gone by the time a click arrives.
        b.OnClick.Subscribe([this, k] { ThemeButtonClicked(k - 1); });
        themeButtons_[k] = &b;
    }
    actionButton_ = &UIBuild::Button(root, "SelectButton", Vector2(0.5f, 0.71f), Vector2(0.0f),
                                     Vector2(280.0f, 84.0f), kGreen);
    actionButton_->OnClick.Subscribe([this] { OnActionClick(); });
    actionIcon_ = &UIBuild::Sprite(actionButton_->gameObject(), "SelectButtonIcon", Vector2(0.0f, 0.5f),
                                   Vector2(40.0f, 0.0f), Vector2(40.0f), "coin", Vector4(1.0f));
    actionLabel_ = &UIBuild::Label(actionButton_->gameObject(), "SelectButtonLabel", Vector2(0.5f),
                                   Vector2(10.0f, 0.0f), Vector2(220.0f, 66.0f), 32.0f);
    actionDetail_ = &UIBuild::Label(root, "SelectButtonDetail", Vector2(0.5f, 0.765f), Vector2(0.0f),
                                    Vector2(460.0f, 34.0f), 24.0f, kGold);

    // The boards for runs: how many the player holds, and one more for coins.
    UISprite& charges =
        UIBuild::Sprite(root, "Charges", Vector2(0.5f, 0.845f), Vector2(0.0f), Vector2(500.0f, 96.0f),
                        "rounded", Vector4(0.10f, 0.16f, 0.34f, 0.92f));
    UIBuild::Sprite(charges.gameObject(), "Icon", Vector2(0.0f, 0.5f), Vector2(52.0f, 0.0f), Vector2(72.0f),
                    "powerup_helmet", Vector4(1.0f));
    chargesLabel_ = &UIBuild::Label(charges.gameObject(), "ChargesLabel", Vector2(0.0f, 0.5f),
                                    Vector2(190.0f, 0.0f), Vector2(180.0f, 44.0f), 28.0f);
    UIButton& buy = UIBuild::Button(charges.gameObject(), "BuyChargeButton", Vector2(1.0f, 0.5f),
                                    Vector2(-90.0f, 0.0f), Vector2(160.0f, 64.0f), kGreen);
    UIBuild::Sprite(buy.gameObject(), "Coin", Vector2(0.0f, 0.5f), Vector2(28.0f, 0.0f), Vector2(30.0f),
                    "coin", Vector4(1.0f));
    chargePriceLabel_ = &UIBuild::Label(buy.gameObject(), "Price", Vector2(0.5f), Vector2(14.0f, 0.0f),
                                        Vector2(110.0f, 50.0f), 28.0f);
    buy.OnClick.Subscribe([this] { OnBuyCharge(); });
}

void HelmScreen::BuildCards() {
    // One card per board in shop order; the ones still hidden are switched off until unlocked.
    size_t i = 0;
    for (HelmType helm : Helmets::helmOrder()) {
        const Helmets::Helm* record = Helmets::Find(helm);
        if (!record) continue;
        // A tinted window onto the board's model, its rider aboard (placed behind it by the preview).
        Vector4 tint = CardColor(i);
        tint.a = 0.16f;
        // Card finds this object again by its name, and Refresh finds the "Lock" child by its own,
        // so a renamed object here must be renamed there too.
        UISprite& card =
            UIBuild::Sprite(carousel_->gameObject(), std::string("Card_") + std::string(EnumName(helm)),
                            Vector2(0.5f), Vector2(0.0f), Vector2(170.0f, 240.0f), "rounded", tint);
        // Counts the cards made, not places in the order, so a helmet without a record uses up no
        // colour.
        ++i;
        UIBuild::Label(card.gameObject(), "Name", Vector2(0.5f, 0.86f), Vector2(0.0f), Vector2(160.0f, 36.0f),
                       24.0f)
            .text = Strings::Get(record->name);
        UIBuild::Sprite(card.gameObject(), "Lock", Vector2(1.0f, 0.0f), Vector2(-24.0f, 24.0f),
                        Vector2(34.0f), "icon_lock", Vector4(1.0f));
    }
}

// Searches by name on each call and may give null, as for a helmet without a record, so callers
// check the result.
Transform* HelmScreen::Card(HelmType helm) const {
    return carousel_->transform().Find(std::string("Card_") + std::string(EnumName(helm)));
}

// Renews cards_ first and then switches the existing cards on or off to match it. No card is
// created or removed here, which is why a board unlocked later needs only this call to appear.
void HelmScreen::ShowCards() {
    cards_ = ShownHelmets();
    for (HelmType helm : Helmets::helmOrder())
        if (Transform* card = Card(helm))
            card->gameObject.SetActive(std::find(cards_.begin(), cards_.end(), helm) != cards_.end());
}

void HelmScreen::Show() {
    UIBaseScreen::Show();
    // Has to come before the search below, which looks for the current board in cards_.
    ShowCards();
    // Stays at the first card when the current board is not in the strip.
    size_t at = 0;
    for (size_t i = 0; i < cards_.size(); ++i)
        if (cards_[i] == PlayerInfo::Instance().currentHelmet()) at = i;
    carousel_->CenterOn(static_cast<int>(at), true);
    // Called directly so that the texts are drawn without waiting for the carousel to report a
    // change. It also resets the outfit slot to -1 at each showing.
    if (!cards_.empty()) ShowHelmet(cards_[at], -1);
    if (preview_) {
        const PlayerInfo& profile = PlayerInfo::Instance();
        const int current = profile.GetCurrentCharacter();
        // Only a number inside the enum's range is cast. With any other value ShowRider is skipped
        // and the rider is left as it was.
        if (current >= 0 && current < static_cast<int>(Characters::CharacterType::none))
            preview_->ShowRider(static_cast<Characters::CharacterType>(current),
                                profile.GetCurrentThemeIndex());
        preview_->SetShown(true);
    }
}

void HelmScreen::Hide() {
    UIBaseScreen::Hide();
    if (preview_) preview_->SetShown(false);
}

void HelmScreen::OnDestroy() {
    // Going through Hide switches the preview off as well when the screen is destroyed.
    Hide();
}

void HelmScreen::LateUpdate() {
    if (!preview_ || !preview_->shown() || !carousel_) return;
    // Each board stands where its card is drawn; boards not on the strip stay out of sight.
    const std::vector<HelmType>& order = Helmets::helmOrder();
    // Stops at the shorter of the two lists, so a preview with fewer slots than the order is not
    // overrun.
    for (size_t i = 0; i < order.size() && i < preview_->count(); ++i) {
        const Transform* card = Card(order[i]);
        const UIWidget* widget = card ? card->gameObject.GetComponent<UIWidget>() : nullptr;
        // A board needs a card that is active to be placed; with no card, or one switched off by
        // ShowCards, its slot is hidden.
        if (widget && card->gameObject.activeInHierarchy())
            preview_->Place(i, widget->screenRect(), carousel_->screenRect());
        else
            preview_->HideSlot(i);
    }
}

bool HelmScreen::tweening() const {
    return carousel_ && carousel_->moving();
}

// Both fields are set before Refresh, which reads them to fill the screen. The carousel's
// callback, Show and the outfit buttons all come through here.
void HelmScreen::ShowHelmet(HelmType helm, int themeSlot) {
    shown_ = helm;
    themeSlot_ = themeSlot;
    if (preview_) {
        const std::vector<HelmType>& order = Helmets::helmOrder();
        const auto it = std::find(order.begin(), order.end(), helm);
        // The distance from the start of the order is the preview's slot: the third helmet gives
        // 2.
        if (it != order.end()) preview_->ShowBoardSet(static_cast<size_t>(it - order.begin()), themeSlot);
    }
    Refresh();
}

void HelmScreen::Refresh() {
    const Helmets::Helm* record = Helmets::Find(shown_);
    // For an unknown helmet the screen is left as drawn, and state_ keeps its earlier value.
    if (!record) return;
    nameLabel_->text = Strings::Get(record->name);
    descriptionLabel_->text = Strings::Get(record->description);
    // Ownership is read again for the whole strip, so a purchase takes the lock off its card at
    // the next Refresh.
    for (HelmType helm : cards_)
        if (Transform* card = Card(helm))
            if (Transform* lock = card->Find("Lock")) lock->gameObject.SetActive(!Owned(helm));
    const std::vector<HelmetTheme>* themes = HelmetThemes::Find(shown_);
    // Outfits past kMaxThemes get no button, and a board without a list counts as having none.
    const int count = themes ? std::min(kMaxThemes, static_cast<int>(themes->size())) : 0;
    // Centres count + 1 buttons spaced 72 apart. Two outfits give a first position of -72 and
    // buttons at -72, 0 and 72; one outfit gives -36 and 36.
    const float first = -36.0f * static_cast<float>(count);
    for (int k = 0; k <= kMaxThemes; ++k) {
        UIButton* b = themeButtons_[k];
        // With no outfits even the board's own button is hidden, as there is nothing to choose
        // between.
        const bool used = count > 0 && k <= count;
        b->gameObject().SetActive(used);
        if (!used) continue;
        b->position = Vector2(first + 72.0f * static_cast<float>(k), 0.0f);
        b->color = k == 0 ? kBoardFill : ToColor((*themes)[static_cast<size_t>(k - 1)].buttonBgColor);
        if (k - 1 == themeSlot_) themeMarker_->position = b->position;
    }
    themeMarker_->gameObject().SetActive(count > 0);

    // Kept as a field because OnActionClick switches on it: what a click does is what the button
    // last showed.
    state_ = ReadButton(shown_, themeSlot_);
    actionButton_->color = state_.state == ButtonState::selected || state_.state == ButtonState::active
                               ? kBlue
                           : state_.state == ButtonState::locked ? kGrey
                                                                 : kGreen;
    actionLabel_->text = state_.caption;
    actionDetail_->text = state_.detail;
    actionIcon_->gameObject().SetActive(state_.state == ButtonState::buy);
    actionIcon_->SetSprite(state_.keys ? "key" : "coin");

    chargesLabel_->text =
        TaskPopup::FormatText(Strings::Get(LanguageKey::HELM_SCREEN_BOARDS_OWNED),
                              Number(PlayerInfo::Instance().GetUpgradeAmount(PropType::helmet)));
    const int price = ChargePrice();
    chargePriceLabel_->text = price > 0 ? Number(price) : std::string();
}

void HelmScreen::OnActionClick() {
    // A click is dropped while the strip moves or a purchase call is still running, so one
    // arriving from inside that call cannot start a second purchase.
    if (tweening() || purchaseInProgress_) return;
    PlayerInfo& profile = PlayerInfo::Instance();
    const HelmetTheme* theme = themeSlot_ >= 0 ? ThemeAt(shown_, themeSlot_) : nullptr;
    switch (state_.state) {
        case ButtonState::buy:
            purchaseInProgress_ = true;
            // The handler is passed 0 for the board itself and counts outfits from one, so slot 0
            // goes out as 1 and slot 1 as 2.
            PurchaseHandler::Instance().PurchaseHelmetTheme(shown_, theme ? themeSlot_ + 1 : 0);
            purchaseInProgress_ = false;
            break;
        case ButtonState::select:
            // The old board is noted before it is replaced; in the other order both fields would
            // name the new one.
            profile.SetPreviousHelmet(profile.currentHelmet());
            profile.SetCurrentHelmet(shown_);
            profile.SaveIfDirty();
            break;
        case ButtonState::activate:
        case ButtonState::active:
            if (theme) {
                // One call serves both directions: the last argument is true for activate and
                // false for active, so clicking an outfit in use switches it off.
                profile.helmetUserData().SetThemeActive(shown_, theme->identifier,
                                                        state_.state == ButtonState::activate);
                profile.SaveIfDirty();
            }
            break;
        default:
            break;
    }
    // The cards are switched again only if the set of shown boards has changed, for instance when
    // a hidden one was unlocked. Refresh runs either way, since ownership and the button's state
    // may differ now.
    if (ShownHelmets() != cards_) ShowCards();
    Refresh();
}

void HelmScreen::OnBuyCharge() {
    if (tweening() || purchaseInProgress_) return;
    // The flag is shared with the action button, so neither can buy during the other's purchase
    // call.
    purchaseInProgress_ = true;
    PurchaseHandler::Instance().PurchaseHelmet(1);
    purchaseInProgress_ = false;
    // Brings the count of boards held and the price for the next one up to date.
    Refresh();
}

void HelmScreen::ThemeButtonClicked(int slot) {
    ShowHelmet(shown_, slot);
}

void HelmScreen::OnLeftArrow() {
    // With no cards the remainder below would divide by zero.
    if (cards_.empty()) return;
    const int n = static_cast<int>(cards_.size());
    // Adding n keeps the value from going negative: with five cards, stepping left from 0 gives (0
    // - 1 + 5) % 5 = 4, the last card.
    carousel_->CenterOn((carousel_->target() - 1 + n) % n);
}

void HelmScreen::OnRightArrow() {
    if (cards_.empty()) return;
    const int n = static_cast<int>(cards_.size());
    // Wraps the other way: from the last of five cards, (4 + 1) % 5 = 0.
    carousel_->CenterOn((carousel_->target() + 1) % n);
}
