#include "ui/ui_powerup_handler.h"

#include "catalogues/upgrades.h"
#include "core/game_stats.h"
#include "core/strings.h"
#include "platform/sprite_sheet.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_progress_bar.h"
#include "platform/ui/ui_sprite.h"
#include "profile/player_info.h"

const std::string& UIPowerupHandler::DisplayName(PropType type) {
    // The upgrade catalogue names every power-up in the text table.
    static const std::string none;
    const Upgrade* upgrade = Upgrades::Find(type);
    return upgrade ? Strings::Get(upgrade->name) : none;
}

std::string_view UIPowerupHandler::IconName(PropType type) {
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

void UIPowerupHandler::Awake() {
    Scene& s = scene();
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
        const float inward = left ? badge * 0.5f + 3.0f : -(badge * 0.5f + 3.0f);
        GameObject& iconObject = s.CreateObject("Icon", &o.transform());
        slot.icon = &iconObject.AddComponent<UISprite>();
        slot.icon->SetAnchor(Vector2(left ? 0.0f : 1.0f, 0.5f));
        slot.icon->pivot = Vector2(left ? 0.0f : 1.0f, 0.5f);
        slot.icon->size = Vector2(badge);
        slot.bar->anchorMin = Vector2(0.0f, 0.58f);
        slot.bar->anchorMax = Vector2(1.0f, 0.96f);
        slot.bar->size = Vector2(-badge - 6.0f, 0.0f);
        slot.bar->position = Vector2(inward, 0.0f);
        slot.bar->fillColor = Vector4(0.35f, 0.85f, 1.0f, 1.0f);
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
    for (const Slot& s : slots_) n += s.container && s.container->gameObject().activeSelf() ? 1 : 0;
    return n;
}

void UIPowerupHandler::Update() {
    const ActivePowerupList& active = GameStats::Instance().GetActivePowerups();
    PlayerInfo& profile = PlayerInfo::Instance();
    const int count = static_cast<int>(active.size());
    int k = 0;
    for (int i = count - 1; i >= 0 && k < kSlots; --i, ++k) {
        const ActiveProp& p = active[static_cast<size_t>(i)];
        Slot& slot = slots_[static_cast<size_t>(k)];
        if (!slot.container->gameObject().activeSelf()) slot.container->gameObject().SetActive(true);
        if (slot.shown != p.type) {
            slot.shown = p.type;
            slot.label->text.assign(DisplayName(p.type));
            slot.icon->SetSpriteIndex(SpriteSheet::Shared().Find(IconName(p.type)));
        }
        const float duration = profile.GetPowerupDuration(p.type);
        slot.bar->gameObject().SetActive(p.timeLeft >= 0.0f);
        slot.bar->SetValue(duration > 0.0f ? p.timeLeft / duration : 0.0f);
        // Stacked from the bottom: two slots share a row.
        const int row = k / 2;
        const float x = k % 2 == 0 ? static_cast<float>(_screenOffset) : -static_cast<float>(_screenOffset);
        slot.container->position =
            Vector2(x, -static_cast<float>(_bottomOffset) -
                           static_cast<float>(row) * (slotSize.y + _screenOffset / 4.0f));
    }
    for (; k < kSlots; ++k) {
        Slot& slot = slots_[static_cast<size_t>(k)];
        if (slot.container->gameObject().activeSelf()) {
            slot.container->gameObject().SetActive(false);
            slot.shown = PropType::_notset;
        }
    }
}
