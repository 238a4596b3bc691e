/*
 * Builds the character selection screen and keeps its cards, outfit buttons, action button and 3D
 * preview in step with the character and outfit being shown. The shown pair lives in
 * CharacterScreenManager, not here: carousel moves, outfit clicks and unlock events go through
 * ChangeCurrentCharacterShow, which writes the pair and then redraws from it. RefreshButton turns
 * that pair into state_, and OnActionClick acts on this stored state, so the button has to be
 * refreshed after anything that changes ownership or selection. Card i of the carousel, cards_[i]
 * and model i of the preview describe the same character, and much of the code relies on that
 * shared order. Init has to run before Show, while Show and Hide pair up the manager
 * subscriptions, the banner and the preview.
 */
#include "ui/character_screen.h"

#include <algorithm>
#include <cctype>

#include "catalogues/character_themes.h"
#include "core/game.h"
#include "core/save_me_manager.h"
#include "core/strings.h"
#include "platform/log.h"
#include "platform/ui/number_format.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_sprite.h"
#include "presentation/character_preview.h"
#include "profile/player_info.h"
#include "store/brume_sdk.h"
#include "ui/character_screen_manager.h"
#include "ui/ui_build.h"
#include "ui/ui_carousel.h"
#include "ui/ui_screen_controller.h"
#include "ui/upgrade_screen.h"

namespace {
using CharacterType = Characters::CharacterType;
using UnlockType = Characters::UnlockType;
using Button = CharacterScreenSelectButton;

// On the action button green means usable, blue already selected and grey not available;
// RefreshButton maps Look to these.
const Vector4 kGreen{0.22f, 0.72f, 0.30f, 1.0f};
const Vector4 kBlue{0.20f, 0.46f, 0.92f, 1.0f};
const Vector4 kGrey{0.45f, 0.47f, 0.52f, 1.0f};
const Vector4 kGold{1.0f, 0.82f, 0.12f, 1.0f};
// The default outfit's button, in the base skin's colours.
const Vector4 kBaseSkinFill{0.93f, 0.93f, 0.96f, 1.0f};

// A card colour per character, so that the cards tell the characters apart at a glance.
Vector4 CardColor(size_t index) {
    static const Vector4 palette[] = {
        {0.93f, 0.42f, 0.20f, 1}, {0.60f, 0.32f, 0.82f, 1}, {0.18f, 0.62f, 0.86f, 1},
        {0.90f, 0.30f, 0.52f, 1}, {0.30f, 0.70f, 0.36f, 1}, {0.86f, 0.66f, 0.16f, 1},
        {0.28f, 0.42f, 0.80f, 1}, {0.16f, 0.72f, 0.66f, 1}, {0.72f, 0.46f, 0.26f, 1},
        {0.52f, 0.58f, 0.20f, 1}, {0.78f, 0.26f, 0.26f, 1}, {0.40f, 0.36f, 0.62f, 1},
        {0.20f, 0.52f, 0.46f, 1},
    };
    // The index wraps, so a longer catalogue repeats colours instead of reading past the table:
    // with 13 entries, index 13 gets the colour of index 0.
    return palette[index % std::size(palette)];
}

// Scales 0..255 channels to 0..1 and ignores the source alpha, so the result is opaque whatever
// the catalogue holds.
Vector4 ToColor(Color32 c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f};
}

std::string Number(long long value) {
    std::string text;
    NumberFormat::Thousands(text, value);
    return text;
}

// The custom outfits of a character in button order (ascending uiPriority, at most three), as theme
// indices (custom outfit k of the list is theme k + 1).
std::vector<int> SortedThemes(CharacterType character) {
    // Example: uiPriority values {5, 1, 3} start as indices {1, 2, 3} and come out as {2, 3, 1}. A
    // character without custom outfits gives an empty list.
    std::vector<int> indices;
    const std::vector<CharacterTheme>* themes = CharacterThemes::TryGetCustomThemesForChar(character);
    if (!themes) return indices;
    for (size_t k = 0; k < themes->size(); ++k) indices.push_back(static_cast<int>(k) + 1);
    // The stable sort keeps outfits of equal uiPriority in catalogue order, so their buttons don't
    // swap places. Each index is one above its list position, hence the - 1.
    std::stable_sort(indices.begin(), indices.end(), [themes](int a, int b) {
        return (*themes)[static_cast<size_t>(a - 1)].uiPriority <
               (*themes)[static_cast<size_t>(b - 1)].uiPriority;
    });
    // The cut comes after the sort, so the outfits dropped are the ones with the highest
    // uiPriority values.
    if (indices.size() > static_cast<size_t>(CharacterScreen::MAX_NUMBER_OF_CUSTOM_THEMES))
        indices.resize(CharacterScreen::MAX_NUMBER_OF_CUSTOM_THEMES);
    return indices;
}
}  // namespace

// Works out the button from the catalogue and the profile in two steps: first the state (what a
// tap would do), then the look and words for that state. Theme 0 is the default outfit and takes
// its unlock type and price from the character itself. It changes nothing, so it can be called at
// any time.
Button::State Button::ReloadButton(CharacterType c, int t) {
    State s;
    const Characters::Model* model = Characters::Find(c);
    // A character that is not in the catalogue gets a greyed, locked button with price 0 and no
    // detail; OnActionClick ignores the unselect state.
    if (!model) {
        s.state = ButtonStates::unselect;
        s.look = Look::notAvailable;
        s.caption = Strings::Get(LanguageKey::CHARACTER_SCREEN_LOCKED);
        return s;
    }
    const PlayerInfo& profile = PlayerInfo::Instance();
    const CharacterTheme* theme = t > 0 ? CharacterThemes::GetThemeForCharacter(c, t) : nullptr;
    s.unlockType = theme ? theme->unlockType : model->unlockType;
    s.unlockPrice = theme ? theme->price : model->Price;
    const bool characterOwned = profile.IsCollectionComplete(c);
    const bool themeOwned = t == 0 || profile.IsThemeUnlockedForCharacter(c, t);
    // Symbols collected over symbols needed: 12 collected at a price of 50 reads "12/50". It is
    // built for every state but shown only where symbols are the lock.
    const std::string progress = Number(profile.GetCollectedSymbols(c)) + "/" + Number(s.unlockPrice);
    // A free character can be selected even if its collection is not complete. A free outfit also
    // needs its character to be owned; otherwise it falls to the next branch and becomes
    // lockedTheme.
    if (s.unlockType == UnlockType::free && (theme == nullptr || characterOwned)) {
        s.state = ButtonStates::select;
    } else if (!characterOwned) {
        if (theme)
            s.state = ButtonStates::lockedTheme;  // an outfit cannot be bought before its character
        else
            s.state = s.unlockType == UnlockType::symbols ? ButtonStates::lockedSymbol : ButtonStates::buy;
    } else if (themeOwned) {
        s.state = ButtonStates::select;
    } else {
        // The character is owned but this outfit is not: symbols have to be collected, while the
        // other unlock types lead to a purchase.
        s.state = s.unlockType == UnlockType::symbols ? ButtonStates::lockedSymbol : ButtonStates::buy;
    }
    switch (s.state) {
        case ButtonStates::select: {
            // Both the character and the outfit have to match. Another outfit of the selected
            // character therefore still reads as selectable, not as selected.
            const bool current = CharacterScreenManager::GetCurrenlySelectedCharacter() == c &&
                                 profile.GetCurrentThemeIndex() == t;
            s.look = current ? Look::selected : Look::normal;
            s.caption = Strings::Get(current ? LanguageKey::UICHARACTER_SELECT_BUTTON_SELECTED
                                             : LanguageKey::UICHARACTER_SELECT_BUTTON_SELECT);
            break;
        }
        case ButtonStates::buy:
            s.caption = Strings::Get(LanguageKey::CHARACTER_SCREEN_BUY);
            s.detail = Number(s.unlockPrice);
            break;
        case ButtonStates::lockedTheme:
            s.look = Look::notAvailable;
            s.caption = Strings::Get(LanguageKey::CHARACTER_SCREEN_LOCKED);
            s.detail = Strings::Get(LanguageKey::CHARACTER_SCREEN_UNLOCK_CHARACTER_FIRST);
            break;
        case ButtonStates::lockedSymbol:
        case ButtonStates::unselect:
            s.look = Look::notAvailable;
            s.caption = progress;
            s.detail = Strings::Get(LanguageKey::CHARACTER_SCREEN_TOKENS);
            break;
    }
    return s;
}

// ---- the screen ----

void CharacterScreen::Init() {
    GameObject& root = gameObject();
    UIBuild::Wallet(root);

    GameObject& strip = scene().CreateObject("CharacterList", &root.transform());
    carousel_ = &strip.AddComponent<UICarousel>();
    carousel_->SetAnchor(Vector2(0.5f, 0.42f));
    carousel_->size = Vector2(540.0f, 380.0f);
    carousel_->cellWidth = 190.0f;
    // The cards have to exist before the preview is created, because the preview is built from
    // cards_ and uses the same indices.
    BuildCards();
    preview_ = &CharacterPreview::Create(scene(), cards_);
    shownToken_ = carousel_->onShownChanged.Subscribe([this](int index) { OnShownChanged(index); });

    UIButton& left = UIBuild::Button(root, "ArrowLeft", Vector2(0.0f, 0.42f), Vector2(44.0f, 0.0f),
                                     Vector2(72.0f, 72.0f), Vector4(0.1f, 0.16f, 0.34f, 0.9f));
    UIBuild::Sprite(left.gameObject(), "Icon", Vector2(0.5f), Vector2(0.0f), Vector2(34.0f), "icon_back",
                    Vector4(1.0f));
    left.OnClick.Subscribe([this] { OnLeftArrow(); });
    UIButton& right = UIBuild::Button(root, "ArrowRight", Vector2(1.0f, 0.42f), Vector2(-44.0f, 0.0f),
                                      Vector2(72.0f, 72.0f), Vector4(0.1f, 0.16f, 0.34f, 0.9f));
    UISprite& rightIcon = UIBuild::Sprite(right.gameObject(), "Icon", Vector2(0.5f), Vector2(0.0f),
                                          Vector2(34.0f), "icon_back", Vector4(1.0f));
    // The right arrow reuses the left arrow's icon, turned half a circle.
    rightIcon.rotation = 180.0f;
    right.OnClick.Subscribe([this] { OnRightArrow(); });

    nameLabel_ = &UIBuild::Label(root, "CharacterName", Vector2(0.5f, 0.64f), Vector2(0.0f),
                                 Vector2(460.0f, 56.0f), 44.0f);

    themeMarker_ = &UIBuild::Sprite(root, "ThemeMarker", Vector2(0.5f, 0.715f), Vector2(0.0f), Vector2(70.0f),
                                    "ring", kGold);
    // One button for the default outfit plus one for each possible custom outfit, four in all.
    // They are created on the same spot; RefreshThemes later spreads them out, colours them and
    // hides those not needed.
    for (size_t k = 0; k < themeButtons_.size(); ++k) {
        UIButton& b = UIBuild::Button(root, "ThemeButton" + std::to_string(k), Vector2(0.5f, 0.715f),
                                      Vector2(0.0f), Vector2(56.0f), kBaseSkinFill);
        b.SetSprite("circle");
        // Copied per turn and captured by value, so each button reports its own index and not the
        // loop's final one.
        const int index = static_cast<int>(k);
        b.OnClick.Subscribe([this, index] { ThemeButtonClicked(index); });
        themeButtons_[k] = &b;
    }

    actionButton_ = &UIBuild::Button(root, "SelectButton", Vector2(0.5f, 0.81f), Vector2(0.0f),
                                     Vector2(280.0f, 88.0f), kGreen);
    actionButton_->OnClick.Subscribe([this] { OnActionClick(); });
    actionIcon_ = &UIBuild::Sprite(actionButton_->gameObject(), "SelectButtonIcon", Vector2(0.0f, 0.5f),
                                   Vector2(44.0f, 0.0f), Vector2(44.0f), "coin", Vector4(1.0f));
    actionLabel_ = &UIBuild::Label(actionButton_->gameObject(), "SelectButtonLabel", Vector2(0.5f),
                                   Vector2(0.0f), Vector2(240.0f, 70.0f), 36.0f);
    actionDetail_ = &UIBuild::Label(root, "SelectButtonDetail", Vector2(0.5f, 0.87f), Vector2(0.0f),
                                    Vector2(460.0f, 36.0f), 26.0f, kGold);

    // The trial offer for the featured character, and the panel that offers it.
    UIButton& tryButton = UIBuild::Button(root, "TryBtn", Vector2(1.0f, 0.94f), Vector2(-110.0f, 0.0f),
                                          Vector2(190.0f, 64.0f), Vector4(0.95f, 0.55f, 0.12f, 1.0f));
    UIBuild::Label(tryButton.gameObject(), "Label", Vector2(0.5f), Vector2(0.0f), Vector2(170.0f, 56.0f),
                   26.0f)
        .text = Strings::Get(LanguageKey::CHARACTER_SCREEN_TRIAL_TITLE);
    tryButton.OnClick.Subscribe([this] { GiftBtnOnClick(); });
    tryButton_ = &tryButton;

    GameObject& gift = scene().CreateObject("GiftPanel", &root.transform());
    UIPanel& giftPanel = gift.AddComponent<UIPanel>();
    // Anchors from 0 to 1 with a zero size stretch the panel over the whole parent, so the dimmed
    // backdrop covers the screen and, with blocksInput, stops taps from reaching what lies under
    // it.
    giftPanel.anchorMin = Vector2(0.0f);
    giftPanel.anchorMax = Vector2(1.0f);
    giftPanel.size = Vector2(0.0f);
    // Above the upgrade panel's depth of 25, so the trial offer stays on top if both are open.
    giftPanel.depth = 30;
    giftPanel.color = Vector4(0.0f, 0.0f, 0.0f, 0.6f);
    giftPanel.blocksInput = true;
    giftPanel_ = &giftPanel;
    UISprite& box = UIBuild::Sprite(gift, "Box", Vector2(0.5f), Vector2(0.0f), Vector2(440.0f, 380.0f),
                                    "rounded", Vector4(0.1f, 0.16f, 0.34f, 1.0f));
    UIBuild::Label(box.gameObject(), "Title", Vector2(0.5f, 0.0f), Vector2(0.0f, 60.0f),
                   Vector2(400.0f, 56.0f), 40.0f, kGold)
        .text = Strings::Get(LanguageKey::CHARACTER_SCREEN_TRIAL_TITLE);
    UILabel& text = UIBuild::Label(box.gameObject(), "Description", Vector2(0.5f), Vector2(0.0f, -20.0f),
                                   Vector2(380.0f, 110.0f), 28.0f);
    text.wrap = true;
    text.text = Strings::Get(LanguageKey::CHARACTER_SCREEN_TRIAL_DESCRIPTION);
    UIButton& get = UIBuild::Button(box.gameObject(), "GetButton", Vector2(0.5f, 1.0f), Vector2(0.0f, -70.0f),
                                    Vector2(240.0f, 80.0f), kGreen);
    UIBuild::Label(get.gameObject(), "Label", Vector2(0.5f), Vector2(0.0f), Vector2(220.0f, 70.0f), 32.0f)
        .text = Strings::Get(LanguageKey::CHARACTER_SCREEN_TRIAL_GET);
    get.OnClick.Subscribe([this] { GetBtnOnClick(); });
    UIButton& close =
        UIBuild::Button(box.gameObject(), "CloseButton", Vector2(1.0f, 0.0f), Vector2(-10.0f, 10.0f),
                        Vector2(56.0f), Vector4(0.78f, 0.22f, 0.22f, 1.0f));
    UIBuild::Sprite(close.gameObject(), "Icon", Vector2(0.5f), Vector2(0.0f), Vector2(30.0f), "icon_close",
                    Vector4(1.0f));
    close.OnClick.Subscribe([this] { CloseBtnOnClick(); });
    gift.SetActive(false);

    UIButton& upgrades = UIBuild::Button(root, "UpgradesButton", Vector2(0.0f, 0.715f), Vector2(52.0f, 0.0f),
                                         Vector2(68.0f), Vector4(0.1f, 0.16f, 0.34f, 0.9f));
    UIBuild::Sprite(upgrades.gameObject(), "Icon", Vector2(0.5f), Vector2(0.0f), Vector2(40.0f),
                    "icon_upgrade", Vector4(1.0f));
    upgrades.OnClick.Subscribe([this] { OpenUpgrader(); });
    GameObject& panelObject = scene().CreateObject("UpgradeUI", &root.transform());
    UIPanel& panel = panelObject.AddComponent<UIPanel>();
    // Anchor and pivot share the bottom centre, so the panel sits on the lower edge and grows
    // upwards from it.
    panel.SetAnchor(Vector2(0.5f, 1.0f));
    panel.pivot = Vector2(0.5f, 1.0f);
    panel.size = Vector2(540.0f, 540.0f);
    panel.depth = 25;
    panel.color = Vector4(0.04f, 0.07f, 0.18f, 0.96f);
    panel.blocksInput = true;
    UIButton& closeUpgrades =
        UIBuild::Button(panelObject, "CloseUpgraderButton", Vector2(1.0f, 0.0f), Vector2(-40.0f, 36.0f),
                        Vector2(56.0f), Vector4(0.78f, 0.22f, 0.22f, 1.0f));
    UIBuild::Sprite(closeUpgrades.gameObject(), "Icon", Vector2(0.5f), Vector2(0.0f), Vector2(30.0f),
                    "icon_close", Vector4(1.0f));
    closeUpgrades.OnClick.Subscribe([this] { CloseUpgrader(); });
    UIBuild::Label(panelObject, "UpgradeUITitle", Vector2(0.5f, 0.0f), Vector2(0.0f, 36.0f),
                   Vector2(360.0f, 50.0f), 34.0f, kGold)
        .text = Strings::Get(LanguageKey::UPGRADES_SCREEN_TITLE);
    upgrader_ = &panelObject.AddComponent<UpgradeScreen>();
    // Set before Init so that the upgrade screen already knows it is embedded while it builds
    // itself.
    upgrader_->embedded = true;
    upgrader_->Init();
    upgrader_->Hide();
}

// The ownership of the shown character is passed on each opening, since it may have changed while
// the panel was closed. ChangeCurrentCharacterShow repeats this while the panel stays open.
void CharacterScreen::OpenUpgrader() {
    if (!upgrader_) return;
    upgrader_->Show();
    upgrader_->UpdateUPGREADEhelp(PlayerInfo::Instance().IsCollectionComplete(
        CharacterScreenManager::Instance().currenCharacterShown()));
}

void CharacterScreen::CloseUpgrader() {
    // Hides the panel only if it is open, so Show can call this without checking first.
    if (upgrader_ && upgrader_->isActive()) upgrader_->Hide();
}

// Creates one card per catalogue entry, in the order of the manager's list. InitCharacters has to
// come first, as the list is read right after it.
void CharacterScreen::BuildCards() {
    CharacterScreenManager& manager = CharacterScreenManager::Instance();
    manager.InitCharacters();
    GameObject& strip = carousel_->gameObject();
    size_t index = 0;
    for (const auto& [type, model] : manager.GetCharacterList()) {
        // The card is a tinted window onto the character's model (a world object the preview places
        // behind it), with a plinth at its feet, its name and its lock.
        Vector4 tint = CardColor(index);
        // Nearly transparent, so the model behind the card shows through; the plinth uses the same
        // colour at 0.85 to look solid.
        tint.a = 0.16f;
        UISprite& card =
            UIBuild::Sprite(strip, std::string("Card_") + std::string(EnumName(type)), Vector2(0.5f),
                            Vector2(0.0f), Vector2(170.0f, 300.0f), "rounded", tint);
        Vector4 plinth = CardColor(index);
        plinth.a = 0.85f;
        UIBuild::Sprite(card.gameObject(), "Plinth", Vector2(0.5f, 0.80f), Vector2(0.0f),
                        Vector2(130.0f, 26.0f), "circle", plinth);
        const std::string& name = Strings::Get(model.name);
        UIBuild::Label(card.gameObject(), "Name", Vector2(0.5f, 0.86f), Vector2(0.0f), Vector2(160.0f, 40.0f),
                       26.0f)
            .text = name;
        // Every card gets a lock here, whether owned or not. RefreshCard finds it by the name
        // "Lock" and switches it, so the name must stay the same in both places.
        UIBuild::Sprite(card.gameObject(), "Lock", Vector2(1.0f, 0.0f), Vector2(-24.0f, 24.0f),
                        Vector2(36.0f), "icon_lock", Vector4(1.0f));
        // Appended in the same turn as the card's creation, which keeps cards_[i] matched to child
        // i of the strip. Adding other children to the strip before or between the cards would
        // shift the locks and the models.
        cards_.push_back(type);
        ++index;
    }
}

// Shows the lock while the character's collection is incomplete and hides it once it is complete.
// An index past the end is ignored.
void CharacterScreen::RefreshCard(size_t index) {
    if (!carousel_ || index >= cards_.size()) return;
    Transform* card = carousel_->transform().GetChild(static_cast<int>(index));
    if (Transform* lock = card->Find("Lock"))
        lock->gameObject.SetActive(!PlayerInfo::Instance().IsCollectionComplete(cards_[index]));
}

void CharacterScreen::Show() {
    UIBaseScreen::Show();
    BrumeSdk::Instance().ShowBanner();
    CharacterScreenManager& manager = CharacterScreenManager::Instance();
    // An unlock brings the new character and outfit into view and refreshes every lock, since the
    // event can come from outside this screen's own button. The token is kept so that Hide can end
    // the subscription.
    unlockedToken_ = manager.onCharacterUnlocked.Subscribe([this](CharacterType c, int t) {
        ChangeCurrentCharacterShow(c, t);
        for (size_t i = 0; i < cards_.size(); ++i) RefreshCard(i);
    });
    selectedToken_ = manager.onCharacterSelected.Subscribe([this] { RefreshButton(); });
    // Panels left open on the last visit are closed, so the screen opens in the same state each
    // time.
    if (giftPanel_) giftPanel_->gameObject().SetActive(false);
    CloseUpgrader();
    for (size_t i = 0; i < cards_.size(); ++i) RefreshCard(i);
    const CharacterType current = CharacterScreenManager::GetCurrenlySelectedCharacter();
    CenterScrollOnCharacterType(current, true);
    // Called directly as well as centring the strip, so the name, outfit and button are brought up
    // to date even if the strip already stands on this card and has no change to report.
    ChangeCurrentCharacterShow(current, PlayerInfo::Instance().GetCurrentThemeIndex());
    if (preview_) preview_->SetShown(true);
}

void CharacterScreen::LateUpdate() {
    if (!preview_ || !preview_->shown() || !carousel_) return;
    // Each model stands where its card is drawn, so the strip's slide moves the characters.
    for (size_t i = 0; i < cards_.size() && i < preview_->count(); ++i) {
        const Transform* card = carousel_->transform().GetChild(static_cast<int>(i));
        const UIWidget* widget = card ? card->gameObject.GetComponent<UIWidget>() : nullptr;
        // The strip's own rectangle goes along with the card's, so the preview can relate each
        // model to the visible strip.
        if (widget) preview_->Place(i, widget->screenRect(), carousel_->screenRect());
    }
}

// Undoes what Show set up. It may run twice, for instance once when the screen closes and again
// from OnDestroy: a zero token means not subscribed, so the second pass skips the unsubscribing.
void CharacterScreen::Hide() {
    UIBaseScreen::Hide();
    if (preview_) preview_->SetShown(false);
    BrumeSdk::Instance().CloseBanner();
    CharacterScreenManager& manager = CharacterScreenManager::Instance();
    if (unlockedToken_) manager.onCharacterUnlocked.Unsubscribe(unlockedToken_);
    if (selectedToken_) manager.onCharacterSelected.Unsubscribe(selectedToken_);
    unlockedToken_ = selectedToken_ = 0;
}

// The manager's callbacks capture this screen, so they have to be removed before it goes away,
// even if it is destroyed while still shown.
void CharacterScreen::OnDestroy() {
    Hide();
}

bool CharacterScreen::tweening() const {
    return carousel_ && carousel_->moving();
}

void CharacterScreen::OnShownChanged(int index) {
    if (index < 0 || static_cast<size_t>(index) >= cards_.size()) return;
    const CharacterType c = cards_[static_cast<size_t>(index)];
    // The selected character appears in the outfit it is wearing; any other appears in the outfit
    // last chosen for it, so sliding away and back doesn't reset the choice.
    const int theme = c == CharacterScreenManager::GetCurrenlySelectedCharacter()
                          ? PlayerInfo::Instance().GetCurrentThemeIndex()
                          : CharacterScreenManager::GetLastSelectedThemeForCharacterType(c);
    ChangeCurrentCharacterShow(c, theme);
}

// The single route for changing what is shown. The manager is written first because RefreshThemes
// and RefreshButton read the pair back from it; refreshing earlier would draw the previous
// character. This changes only the display: selecting or buying waits for OnActionClick.
void CharacterScreen::ChangeCurrentCharacterShow(CharacterType character, int themeIndex) {
    CharacterScreenManager& manager = CharacterScreenManager::Instance();
    manager.SetCurrenCharacterShown(character);
    manager.SetCurrentCThemeShownIndex(themeIndex);
    if (const Characters::Model* model = Characters::Find(character); model && nameLabel_)
        nameLabel_->text = Strings::Get(model->name);
    // Only custom outfits are marked as seen; index 0 is the default one.
    if (themeIndex > 0) PlayerInfo::Instance().ThemeSeen(character, themeIndex);
    if (preview_) {
        // The preview works with card positions, not character types, so the type is looked up in
        // cards_ first. A character without a card leaves the preview as it was.
        const auto it = std::find(cards_.begin(), cards_.end(), character);
        if (it != cards_.end()) preview_->ShowOutfit(static_cast<size_t>(it - cards_.begin()), themeIndex);
    }
    RefreshThemes();
    RefreshButton();
    if (upgrader_ && upgrader_->isActive())
        upgrader_->UpdateUPGREADEhelp(PlayerInfo::Instance().IsCollectionComplete(character));
}

// Lays out the default outfit and n custom ones as a centred row, 72 apart. The row has n + 1
// buttons, so it starts at -72 * n / 2: two custom outfits give -72, 0 and 72, three give -108,
// -36, 36 and 108. With no custom outfits there is nothing to choose, so the whole row and its
// marker are hidden.
void CharacterScreen::RefreshThemes() {
    CharacterScreenManager& manager = CharacterScreenManager::Instance();
    const CharacterType c = manager.currenCharacterShown();
    const std::vector<int> themes = SortedThemes(c);
    const bool any = !themes.empty();
    const float spacing = 72.0f;
    const float first = -spacing * static_cast<float>(themes.size()) * 0.5f;
    const std::vector<CharacterTheme>* list = CharacterThemes::TryGetCustomThemesForChar(c);
    for (size_t k = 0; k < themeButtons_.size(); ++k) {
        UIButton* b = themeButtons_[k];
        // The comparison is <= because button 0 is the default outfit: with two custom outfits,
        // buttons 0, 1 and 2 are used and button 3 is not.
        const bool used = any && k <= themes.size();
        // Maps a button to its theme index, which can differ from its position. If the sorted
        // themes are {2, 3, 1}, button 1 stands for theme 2, and ThemeButtonClicked reads the same
        // table. An unused button gets -1.
        themeOfButton_[k] = used ? (k == 0 ? 0 : themes[k - 1]) : -1;
        b->gameObject().SetActive(used);
        if (!used) continue;
        b->position = Vector2(first + spacing * static_cast<float>(k), 0.0f);
        // list can be dereferenced here: a button above 0 is used only when SortedThemes found
        // entries in that same list.
        b->color = k == 0 ? kBaseSkinFill
                          : ToColor((*list)[static_cast<size_t>(themeOfButton_[k] - 1)].buttonBgColor);
        // The ring moves to the button of the shown outfit, which need not be the one the player
        // has selected.
        if (themeOfButton_[k] == manager.currentCThemeShownIndex()) themeMarker_->position = b->position;
    }
    themeMarker_->gameObject().SetActive(any);
}

// Recomputes state_ from the shown pair and paints it. state_ is stored before the check for the
// button, so buttonState() is current even if the button has not been built.
void CharacterScreen::RefreshButton() {
    CharacterScreenManager& manager = CharacterScreenManager::Instance();
    state_ = Button::ReloadButton(manager.currenCharacterShown(), manager.currentCThemeShownIndex());
    if (!actionButton_) return;
    actionButton_->color = state_.look == Button::Look::selected       ? kBlue
                           : state_.look == Button::Look::notAvailable ? kGrey
                                                                       : kGreen;
    actionLabel_->text = state_.caption;
    actionDetail_->text = state_.detail;
    const bool priced = state_.state == Button::ButtonStates::buy;
    actionIcon_->gameObject().SetActive(priced || state_.state == Button::ButtonStates::lockedSymbol);
    // The price moves from the detail line into the button, next to its currency icon, so the line
    // below is emptied to avoid showing it twice.
    if (priced) {
        actionIcon_->SetSprite(state_.unlockType == UnlockType::keys ? "key" : "coin");
        actionLabel_->text = state_.caption + " " + state_.detail;
        actionDetail_->text.clear();
    } else if (state_.state == Button::ButtonStates::lockedSymbol) {
        actionIcon_->SetSprite("icon_lock");
    }
    // The offer depends on the trial character alone, not on the one being shown: it is there
    // while that character exists in the catalogue and is not yet owned.
    if (tryButton_) {
        const bool offer =
            Characters::Find(CharacterScreenManager::kTrialCharacter) &&
            !PlayerInfo::Instance().IsCollectionComplete(CharacterScreenManager::kTrialCharacter);
        tryButton_->gameObject().SetActive(offer);
    }
}

void CharacterScreen::CenterScrollOnCharacterType(CharacterType character, bool instant) {
    const auto it = std::find(cards_.begin(), cards_.end(), character);
    // A character without a card is logged and the strip stays where it is.
    if (it == cards_.end()) {
        Log::Warning("CharacterScreen: Index of character: " + std::string(EnumName(character)) +
                     " - is bigger or equal than character indices count: " + std::to_string(cards_.size()));
        return;
    }
    if (carousel_) carousel_->CenterOn(static_cast<int>(it - cards_.begin()), instant);
}

// The arrows step through the whole list and wrap at its ends.
void CharacterScreen::OnLeftArrow() {
    if (!carousel_ || cards_.empty()) return;
    const int n = static_cast<int>(cards_.size());
    // Adding n first keeps the value from going negative, as % in C++ keeps the sign: with 5
    // cards, card 0 gives (0 - 1 + 5) % 5 = 4, where -1 % 5 would be -1. Stepping from target(),
    // not from the card now nearest the centre, lets quick taps add up during a slide.
    carousel_->CenterOn((carousel_->target() - 1 + n) % n);
}

void CharacterScreen::OnRightArrow() {
    if (!carousel_ || cards_.empty()) return;
    const int n = static_cast<int>(cards_.size());
    // Past the last card the step wraps to the first: with 5 cards, (4 + 1) % 5 = 0.
    carousel_->CenterOn((carousel_->target() + 1) % n);
}

void CharacterScreen::ThemeButtonClicked(int buttonIndex) {
    if (buttonIndex < 0 || static_cast<size_t>(buttonIndex) >= themeOfButton_.size()) return;
    const int theme = themeOfButton_[static_cast<size_t>(buttonIndex)];
    // -1 marks a button without an outfit for this character.
    if (theme < 0) return;
    ChangeCurrentCharacterShow(CharacterScreenManager::Instance().currenCharacterShown(), theme);
}

// Acts on the state that RefreshButton last stored, so what happens matches what the button says.
// Buying and selecting are handed to the manager, which gets the outfit index along with the
// character.
void CharacterScreen::OnActionClick() {
    // A tap while the strip slides would act on a character the player is passing by.
    if (tweening()) return;
    CharacterScreenManager& manager = CharacterScreenManager::Instance();
    const CharacterType c = manager.currenCharacterShown();
    const int t = manager.currentCThemeShownIndex();
    switch (state_.state) {
        case Button::ButtonStates::buy:
            manager.PurchaseCharacter(CharacterScreenManager::CharacterPurchaseInitiator::characterScreen, c,
                                      t);
            break;
        case Button::ButtonStates::select:
            manager.SelectCharacter(c, t);
            break;
        default:
            break;  // locked: nothing to select yet
    }
    // Refreshed after every tap, whatever came of it, so the locks and the button follow the
    // profile and not an assumed success.
    for (size_t i = 0; i < cards_.size(); ++i) RefreshCard(i);
    RefreshButton();
}

void CharacterScreen::GiftBtnOnClick() {
    if (giftPanel_) giftPanel_->gameObject().SetActive(true);
}

void CharacterScreen::CloseBtnOnClick() {
    if (giftPanel_) giftPanel_->gameObject().SetActive(false);
}

// Closes the offer and starts a run with the trial character. The trial has to be started before
// the new run, so that the run begins with it already in place.
void CharacterScreen::GetBtnOnClick() {
    if (giftPanel_) giftPanel_->gameObject().SetActive(false);
    UIScreenController* ui = UIScreenController::Instance();
    if (!ui) return LogFail("CharacterScreen: the scene has no UIScreenController");
    Game* game = Game::Instance();
    // Checked before StartTrial, so a run already in progress is neither restarted nor given a
    // trial.
    if (game && game->IsInGame.Value()) return;
    CharacterScreenManager::Instance().StartTrial();
    // Without a Game object there is no run to start here, so the game-over screen is pushed
    // instead and the trial stays started.
    if (!game) {
        ui->PushScreen("GameoverUI");
        return;
    }
    // The save-me state is reset before the run starts, so nothing carries over from the previous
    // run; the in-game screen is pushed once the run has been started.
    SaveMeManager::ResetSaveMeForNewRun();
    game->StartNewRun(false);
    ui->PushScreen("IngameUI");
}
