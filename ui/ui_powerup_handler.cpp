/*
 * Shows the timers of the active power-ups by reading GameStats afresh in each Update. Awake
 * builds a fixed set of hidden slots and looks up the multiplier label; Update then hands the list
 * to the slots from its newest end, rewriting a slot's name and icon when its type or ending word
 * changes and its bar and tints as time runs. The colours depend on the time left alone, so a slot
 * keeps no animation state. Awake must come first, as Update uses the slots' widgets without
 * checking them.
 */
#include "ui/ui_powerup_handler.h"

#include <cmath>
#include <numbers>

#include "catalogues/upgrades.h"
#include "core/game_stats.h"
#include "core/strings.h"
#include "platform/sprite_sheet.h"
#include "platform/time.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_progress_bar.h"
#include "platform/ui/ui_sprite.h"
#include "profile/accessibility_options.h"
#include "profile/player_info.h"
#include "ui/ingame_screen.h"

namespace {
Vector4 Blend(const Vector4& a, const Vector4& b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}
}  // namespace

const std::string& UIPowerupHandler::DisplayName(PropType type) {
    // The upgrade catalogue names every power-up in the text table.
    static const std::string none;
    // A type without an upgrade gets the static empty string, since the function returns a
    // reference and needs an object that outlives the call.
    const Upgrade* upgrade = Upgrades::Find(type);
    return upgrade ? Strings::Get(upgrade->name) : none;
}

std::string_view UIPowerupHandler::IconName(PropType type) {
    if (const Upgrade* upgrade = Upgrades::Find(type);
        upgrade && !upgrade->iconName.empty() && SpriteSheet::Shared().Find(upgrade->iconName) >= 0)
        return upgrade->iconName;
    switch (type) {
        case PropType::coinmagnet:
            return "powerup_magnet";
        case PropType::flypack:
            return "powerup_jetpack";
        case PropType::supershoes:
        case PropType::springJump:
            return "powerup_sneakers";
        case PropType::doubleMultiplier:
        case PropType::plusMultiplier:
            return "powerup_multiplier";
        case PropType::scorebooster:
            return "powerup_scorebooster";
        case PropType::helmet:
            return "powerup_helmet";
        case PropType::mysteryPowerup:
        case PropType::doubleCoinsMysteryPowerup:
            return "powerup_mysterybox";
        case PropType::headstart:
        case PropType::headstart500:
        case PropType::headstart2000:
        case PropType::headstartShort:
        case PropType::headstartLong:
        case PropType::turboHeadstart1:
        case PropType::turboHeadstart2:
            return "powerup_headstart";
        default:
            return "powerup_multiplier";
    }
}

Vector4 UIPowerupHandler::IconColor(float timeLeft) {
    if (timeLeft >= 0.0f) return Vector4(1.0f);
    // The sine has a period of half a second. At timeLeft -0.125 it is sin(-pi/2) = -1, so blend
    // is 0 and the icon is fully grey.
    const float blend = std::sin(timeLeft * 4.0f * std::numbers::pi_v<float>) * 0.5f + 0.5f;
    return Blend(kPulseGrey, Vector4(1.0f), blend);
}

Vector4 UIPowerupHandler::BarColor(float timeLeft) {
    if (timeLeft <= 0.0f || timeLeft >= kWarningSeconds) return kBarBlue;
    // Two blinks a second at the start of the warning, five at its end; the phase is the integral of
    // that rate, so the blinking speeds up smoothly.
    const float into = kWarningSeconds - timeLeft;
    // The rate is 2 + into, so the phase is 2.5 one second into the warning, where cos(5 pi) = -1
    // gives the full warning colour. As the time runs out it reaches 6 + 4.5 = 10.5, again a peak.
    const float phase = 2.0f * into + 0.5f * into * into;
    const float blend = 0.5f - 0.5f * std::cos(phase * 2.0f * std::numbers::pi_v<float>);
    return Blend(kBarBlue, kBarWarning, blend);
}

float UIPowerupHandler::SlotY(int n) const {
    const float height = slotSize.y;
    // Gaps grow with the row, not with the slot: n = 0 and 1 give one gap, n = 2 and 3 give two.
    // With the default sizes a gap is 26 / 4 = 6 in whole numbers, so those rows lie at 0 + 6 + 5
    // = 11 and 44 + 12 + 5 = 61.
    const int gaps = n % 2 == 0 ? (n + 1) / 2 + 1 : (n + 1) / 2;
    return static_cast<float>(n / 2) * height +
           static_cast<float>(gaps * (_screenOffset / 4) + _bottomOffset);
}

void UIPowerupHandler::StartDoublerGlow() {
    doublerGlow_ = true;
}

void UIPowerupHandler::StopDoublerGlow() {
    // Update calls this on each frame without a doubler. The flag lets the original colour be
    // written back once, when the glow ends, and not on the frames after it.
    if (!doublerGlow_) return;
    doublerGlow_ = false;
    if (multiplierLabel_) multiplierLabel_->color = IngameScreen::MULTIPLIER_LABEL_ORIGINAL_COLOR;
}

void UIPowerupHandler::Awake() {
    Scene& s = scene();
    if (Transform* screen = transform().parent())
        if (Transform* label = UIBaseScreen::FindObject(*screen, "MultiplierLabel"))
            multiplierLabel_ = label->gameObject.GetComponent<UILabel>();
    for (int k = 0; k < kSlots; ++k) {
        Slot& slot = slots_[static_cast<size_t>(k)];
        GameObject& o = s.CreateObject("PowerupSlot", &transform());
        slot.container = &o.AddComponent<UIWidget>();
        const bool left = k % 2 == 0;
        slot.container->SetAnchor(Vector2(left ? 0.0f : 1.0f, 1.0f));
        slot.container->pivot = Vector2(left ? 0.0f : 1.0f, 1.0f);
        slot.container->size = slotSize;
        GameObject& barObject = s.CreateObject("Bar", &o.transform());
        slot.bar = &barObject.AddComponent<UIProgressBar>();
        // The badge sits on the screen's edge side, the bar and the name beside it.
        const float badge = slotSize.y;
        // Half the badge plus half the 6-pixel gap, 22 + 3 = 25 by default. It shifts the bar and
        // the name away from the badge, towards the middle of the screen, and is negative on the
        // right side.
        const float inward = left ? badge * 0.5f + 3.0f : -(badge * 0.5f + 3.0f);
        GameObject& iconObject = s.CreateObject("Icon", &o.transform());
        slot.icon = &iconObject.AddComponent<UISprite>();
        slot.icon->SetAnchor(Vector2(left ? 0.0f : 1.0f, 0.5f));
        slot.icon->pivot = Vector2(left ? 0.0f : 1.0f, 0.5f);
        slot.icon->size = Vector2(badge);
        slot.bar->anchorMin = Vector2(0.0f, 0.58f);
        slot.bar->anchorMax = Vector2(1.0f, 0.96f);
        // The anchors already span the slot's full width, so the negative size takes the badge and
        // the gap off it: 180 - 44 - 6 = 130 by default.
        slot.bar->size = Vector2(-badge - 6.0f, 0.0f);
        slot.bar->position = Vector2(inward, 0.0f);
        slot.bar->fillColor = kBarBlue;
        slot.bar->backColor = Vector4(0.04f, 0.07f, 0.18f, 0.7f);
        slot.bar->SetSprite("pill");
        GameObject& labelObject = s.CreateObject("Name", &o.transform());
        slot.label = &labelObject.AddComponent<UILabel>();
        slot.label->anchorMin = Vector2(0.0f, 0.0f);
        slot.label->anchorMax = Vector2(1.0f, 0.55f);
        slot.label->size = Vector2(-badge - 6.0f, 0.0f);
        slot.label->position = Vector2(inward, 0.0f);
        slot.label->fontSize = 18.0f;
        slot.label->align = left ? TextAlign::Left : TextAlign::Right;
        o.SetActive(false);
    }
}

int UIPowerupHandler::visibleSlots() const {
    int n = 0;
    // A container is null until Awake has run, and such a slot counts as hidden.
    for (const Slot& s : slots_) n += s.container && s.container->gameObject().activeSelf() ? 1 : 0;
    return n;
}

void UIPowerupHandler::Update() {
    const ActivePowerupList& active = GameStats::Instance().GetActivePowerups();
    PlayerInfo& profile = PlayerInfo::Instance();
    const int count = static_cast<int>(active.size());
    bool mystery = false;
    // A pass of its own, because the helmet may be reached in the slot loop before the mystery
    // power-up that freezes it.
    for (const ActiveProp& p : active)
        mystery =
            mystery || p.type == PropType::mysteryPowerup || p.type == PropType::doubleCoinsMysteryPowerup;
    bool doubler = false;
    const bool colourSafe = AccessibilityOptions::colourSafe();
    int k = 0;
    // n walks the list from its newest end while k counts slots, so a list longer than kSlots
    // drops its oldest entries. Afterwards k is the first unused slot, where the hiding loop goes
    // on.
    for (int n = count - 1; n >= 0 && k < kSlots; --n, ++k) {
        const ActiveProp& p = active[static_cast<size_t>(n)];
        Slot& slot = slots_[static_cast<size_t>(k)];
        if (!slot.container->gameObject().activeSelf()) slot.container->gameObject().SetActive(true);
        doubler = doubler || p.type == PropType::doubleMultiplier;
        // A mystery power-up shows in the helmet's place while it runs: the helmet's slot stands still.
        const bool frozen = mystery && p.type == PropType::helmet && slot.shown == PropType::helmet;
        // Freezing needs the slot to have shown the helmet already; a slot that has just been
        // handed the helmet still gets its name, icon and bar.
        if (!frozen) {
            const bool endingWord = colourSafe && p.timeLeft < 0.0f;
            // Text and sprite lookups run on a change and not on each frame. The ending word is
            // part of the test because a timer can pass its end while the type stays the same.
            if (slot.shown != p.type || slot.endingWord != endingWord) {
                slot.shown = p.type;
                slot.endingWord = endingWord;
                slot.label->text.assign(DisplayName(p.type));
                if (endingWord)
                    slot.label->text.append(" - ").append(Strings::Get(LanguageKey::POWERUP_SLOT_ENDING));
                slot.icon->SetSpriteIndex(SpriteSheet::Shared().Find(IconName(p.type)));
            }
            const float duration = profile.GetPowerupDuration(p.type);
            slot.bar->gameObject().SetActive(p.timeLeft >= 0.0f);
            slot.bar->SetValue(duration > 0.0f ? p.timeLeft / duration : 0.0f);
            slot.icon->color = IconColor(p.timeLeft);
            slot.bar->fillColor = BarColor(p.timeLeft);
        }
        // Two slots share a row; the newest power-ups sit highest.
        const float x = k % 2 == 0 ? static_cast<float>(_screenOffset) : -static_cast<float>(_screenOffset);
        // The container is anchored to the bottom edge, so the height goes in negated to move it
        // up. The side follows k and the row follows n.
        slot.container->position = Vector2(x, -SlotY(n));
    }
    for (; k < kSlots; ++k) {
        Slot& slot = slots_[static_cast<size_t>(k)];
        if (slot.container->gameObject().activeSelf()) {
            slot.container->gameObject().SetActive(false);
            // Forgetting the type makes the slot rebuild its name and icon when it is next used,
            // even for the same power-up.
            slot.shown = PropType::_notset;
            slot.endingWord = false;
        }
    }
    if (doubler) {
        StartDoublerGlow();
        if (multiplierLabel_) {
            // White, green, dark green and back, a leg every half second.
            static constexpr Vector4 kGlow[] = {
                {1.0f, 1.0f, 1.0f, 1.0f}, {0.35f, 1.0f, 0.35f, 1.0f}, {0.05f, 0.55f, 0.15f, 1.0f}};
            // t runs from 0 to 3 in one and a half seconds, and its whole part picks the leg. At
            // 0.75 s t is 1.5: leg 1, half way from green to dark green.
            const float t = std::fmod(Time::unscaledTime() * 2.0f, 3.0f);
            const int leg = static_cast<int>(t);
            multiplierLabel_->color =
                Blend(kGlow[leg % 3], kGlow[(leg + 1) % 3], t - static_cast<float>(leg));
        }
    } else {
        StopDoublerGlow();
    }
}
