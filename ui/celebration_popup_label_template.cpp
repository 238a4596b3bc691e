/*
 * Composes the words shown with a celebrated prize and writes them into labels found by name under
 * this object. The setup methods for the different prizes build a main line and sometimes a second
 * one, then hand both to one shared step that activates the object, selects the normal layout and
 * leaves it transparent, so the caller has to raise the alpha afterwards. Coins start at zero and
 * are rewritten by later updates, which can switch to the mega jackpot layout. Widgets that are
 * not found stay null and are skipped.
 */
#include "ui/celebration_popup_label_template.h"

#include <algorithm>
#include <cctype>

#include "catalogues/enum_names.h"
#include "catalogues/prop_type_names.h"
#include "catalogues/upgrades.h"
#include "core/strings.h"
#include "platform/ui/number_format.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_widget.h"
#include "profile/player_info.h"
#include "ui/ui_base_screen.h"

namespace {
UILabel* LabelUnder(Transform& root, std::string_view name) {
    // Null covers both a missing object and one without the component, so users of the result
    // check only once.
    Transform* t = UIBaseScreen::FindObject(root, name);
    return t ? t->gameObject.GetComponent<UILabel>() : nullptr;
}
UIWidget* WidgetUnder(Transform& root, std::string_view name) {
    Transform* t = UIBaseScreen::FindObject(root, name);
    return t ? t->gameObject.GetComponent<UIWidget>() : nullptr;
}
// The text getters return references, so their empty result needs a string that outlives the call.
const std::string& Empty() {
    static const std::string empty;
    return empty;
}
}  // namespace

void CelebrationPopupLabelTemplate::Awake() {
    widget_ = gameObject().GetComponent<UIWidget>();
    bigLabel_ = LabelUnder(transform(), "BigLabel");
    subLabel_ = LabelUnder(transform(), "SubLabel");
    normalGroup_ = WidgetUnder(transform(), "NormalGroup");
    megaJackpotGroup_ = WidgetUnder(transform(), "MegaJackpotGroup");
    megaJackpotTitle_ = LabelUnder(transform(), "MegaJackpotTitle");
    megaJackpotAmount_ = LabelUnder(transform(), "MegaJackpotAmount");
}

float CelebrationPopupLabelTemplate::Alpha() const {
    return widget_ ? widget_->alpha : 0.0f;
}

void CelebrationPopupLabelTemplate::SetAlpha(float alpha) {
    if (widget_) widget_->alpha = std::clamp(alpha, 0.0f, 1.0f);
}

void CelebrationPopupLabelTemplate::Init(int backgroundDepth) {
    if (UIPanel* panel = gameObject().GetComponent<UIPanel>()) panel->depth = backgroundDepth + 1;
}

// Also undoes a mega jackpot layout left by an earlier UpdateCoins. An empty second line
// deactivates its label, which subText() then reports as empty.
void CelebrationPopupLabelTemplate::ShowNormal(const std::string& big, const std::string& sub) {
    gameObject().SetActive(true);
    if (normalGroup_) normalGroup_->gameObject().SetActive(true);
    if (megaJackpotGroup_) megaJackpotGroup_->gameObject().SetActive(false);
    if (bigLabel_) bigLabel_->text = big;
    if (subLabel_) {
        subLabel_->text = sub;
        subLabel_->gameObject().SetActive(!sub.empty());
    }
    SetAlpha(0.0f);
}

void CelebrationPopupLabelTemplate::SetupCoins() {
    ShowNormal(Strings::Format(LanguageKey::CELEBRATION_POPUP_COINS_AMOUNT, "0"), {});
}

// Expects SetupCoins to have run first, since it neither activates the object nor touches the
// alpha. Without a mega jackpot group, such an amount falls through to the normal big label. Once
// the group is up, only ShowNormal switches back.
void CelebrationPopupLabelTemplate::UpdateCoins(int amount, bool isMegaJackpot) {
    NumberFormat::Thousands(amountText_, amount);
    const std::string line = Strings::Format(LanguageKey::CELEBRATION_POPUP_COINS_AMOUNT, amountText_);
    if (isMegaJackpot && megaJackpotGroup_) {
        if (normalGroup_) normalGroup_->gameObject().SetActive(false);
        megaJackpotGroup_->gameObject().SetActive(true);
        if (megaJackpotTitle_)
            megaJackpotTitle_->text = Strings::Get(LanguageKey::CELEBRATION_LABEL_TEMPLATE_MEGA_JACKPOT);
        if (megaJackpotAmount_) megaJackpotAmount_->text = line;
        return;
    }
    if (bigLabel_) bigLabel_->text = line;
}

void CelebrationPopupLabelTemplate::SetupPowerup(PropType powerup, int amount) {
    const Upgrade* upgrade = Upgrades::Find(powerup);
    const std::string name = upgrade ? Strings::Get(upgrade->name) : std::string(EnumName(powerup));
    ShowNormal(std::to_string(amount) + "x " + name, {});
}

void CelebrationPopupLabelTemplate::SetupSymbol(Characters::CharacterType characterType, int amount) {
    const std::string name = CharacterName(characterType);
    std::string sub;
    if (const Characters::Model* model = Characters::Find(characterType)) {
        // The reward's amount is subtracted separately, so this must run before the payout or the
        // tokens count twice. With a price of 50, 30 collected and 5 in the reward, 15 are
        // missing; with 45 collected, none are, and the unlock line is chosen. Overshooting gives
        // a negative number, which also counts as unlocked.
        const int missing = model->Price - PlayerInfo::Instance().GetCollectedSymbols(characterType) - amount;
        if (missing < 1)
            sub = Strings::Format(LanguageKey::CELEBRATION_POPUP_YOU_UNLOCKED_TROPHY, name);
        else
            sub = FormatTwo(Strings::Get(LanguageKey::CELEBRATION_POPUP_COLLECT_MORE_TOKENS),
                            std::to_string(missing), name);
    }
    ShowNormal(std::to_string(amount) + "x " + SymbolName(characterType), sub);
}

void CelebrationPopupLabelTemplate::SetupKeys(int amount) {
    const LanguageKey key =
        amount < 2 ? LanguageKey::CELEBRATION_POPUP_KEY_AMOUNT : LanguageKey::CELEBRATION_POPUP_KEYS_AMOUNT;
    ShowNormal(Strings::Format(key, std::to_string(amount)), {});
}

void CelebrationPopupLabelTemplate::SetupCharacter(const std::string& name) {
    ShowNormal(Strings::Format(LanguageKey::CELEBRATION_POPUP_CHARACTER_UNLOCK, name), {});
}

void CelebrationPopupLabelTemplate::SetupSpecialHelm(const std::string& name) {
    ShowNormal(Strings::Format(LanguageKey::CELEBRATION_POPUP_BOARD_UNLOCK, name), {});
}

// The groups keep their own active state here; the next ShowNormal resets them.
void CelebrationPopupLabelTemplate::Hide() {
    SetAlpha(0.0f);
    gameObject().SetActive(false);
}

// Follows the layout on display: during a mega jackpot the big label still holds an older line, so
// the amount label is read instead.
const std::string& CelebrationPopupLabelTemplate::bigText() const {
    if (megaJackpotShown() && megaJackpotAmount_) return megaJackpotAmount_->text;
    return bigLabel_ ? bigLabel_->text : Empty();
}

const std::string& CelebrationPopupLabelTemplate::subText() const {
    return subLabel_ && subLabel_->gameObject().activeSelf() ? subLabel_->text : Empty();
}

bool CelebrationPopupLabelTemplate::megaJackpotShown() const {
    return megaJackpotGroup_ && megaJackpotGroup_->gameObject().activeSelf();
}

// Replaces the first occurrence of each mark, wherever it stands, so a translation may put {1}
// before {0}. A mark absent from the text is skipped.
std::string CelebrationPopupLabelTemplate::FormatTwo(const std::string& text, const std::string& first,
                                                     const std::string& second) {
    std::string out = text;
    for (const auto& [mark, value] : {std::pair<std::string_view, const std::string&>{"{0}", first},
                                      std::pair<std::string_view, const std::string&>{"{1}", second}}) {
        const size_t at = out.find(mark);
        if (at != std::string::npos) out.replace(at, mark.size(), value);
    }
    return out;
}

std::string CelebrationPopupLabelTemplate::CharacterName(Characters::CharacterType character) {
    // A character without a model, or whose name is NULL_KEY, falls back to its enum name.
    if (const Characters::Model* model = Characters::Find(character);
        model && model->name != LanguageKey::NULL_KEY)
        return Strings::Get(model->name);
    return std::string(EnumName(character));
}

std::string CelebrationPopupLabelTemplate::SymbolName(Characters::CharacterType character) {
    std::string key = "CHARACTER_TOKEN_";
    // The cast to unsigned char matters because toupper is undefined for negative char values.
    for (char c : EnumName(character)) key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // A character without a token name in the text table still gets a readable line.
    if (!Strings::Exists(key)) return CharacterName(character);
    const std::string& text = Strings::Get(key);
    // A key that exists with empty text gets the same fallback as a missing one.
    return text.empty() ? CharacterName(character) : text;
}
