/*
 * Builds widgets in code: each builder creates a named child object under the parent, adds one
 * widget component, places it and then sets what its kind needs. They return references, so the
 * caller can go on setting fields, as Wallet does with the alignment of its labels.
 */
#include "ui/ui_build.h"

#include <string>

#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "ui/ui_wallet_display.h"

namespace {
// T can be any component that has SetAnchor, position and size.
template <typename T>
T& Make(GameObject& parent, std::string_view name, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject& o = parent.scene().CreateObject(std::string(name), &parent.transform());
    T& w = o.AddComponent<T>();
    w.SetAnchor(anchor);
    w.position = position;
    w.size = size;
    return w;
}
}  // namespace

namespace UIBuild {
UIWidget& Box(GameObject& parent, std::string_view name, Vector2 anchor, Vector2 position, Vector2 size) {
    return Make<UIWidget>(parent, name, anchor, position, size);
}

UISprite& Sprite(GameObject& parent, std::string_view name, Vector2 anchor, Vector2 position, Vector2 size,
                 std::string_view sprite, Vector4 color) {
    UISprite& s = Make<UISprite>(parent, name, anchor, position, size);
    s.color = color;
    if (!sprite.empty()) s.SetSprite(sprite);
    return s;
}

UILabel& Label(GameObject& parent, std::string_view name, Vector2 anchor, Vector2 position, Vector2 size,
               float fontSize, Vector4 color) {
    UILabel& l = Make<UILabel>(parent, name, anchor, position, size);
    l.fontSize = fontSize;
    l.color = color;
    return l;
}

UIButton& Button(GameObject& parent, std::string_view name, Vector2 anchor, Vector2 position, Vector2 size,
                 Vector4 color) {
    UIButton& b = Make<UIButton>(parent, name, anchor, position, size);
    b.color = color;
    // Buttons made here share one sprite, so color is what tells them apart; the caption and the
    // click handler are left to the caller.
    b.SetSprite("button");
    return b;
}

void Wallet(GameObject& parent) {
    GameObject& o = parent.scene().CreateObject("Wallet", &parent.transform());
    UIWidget& box = o.AddComponent<UIWidget>();
    // With anchor and pivot both at the top right corner, the offset is the margin: the box ends
    // 16 pixels short of the parent's right edge and starts 20 below its top.
    box.SetAnchor(Vector2(1.0f, 0.0f));
    box.pivot = Vector2(1.0f, 0.0f);
    box.position = Vector2(-16.0f, 20.0f);
    box.size = Vector2(300.0f, 44.0f);
    const Vector4 gold{1.0f, 0.86f, 0.3f, 1.0f};
    // Coins are placed from the box's left edge and keys from its right, so a wider box only opens
    // the gap between them.
    Sprite(o, "CoinsIcon", Vector2(0.0f, 0.5f), Vector2(22.0f, 0.0f), Vector2(40.0f), "coin", Vector4(1.0f));
    Label(o, "WalletCoinsLabel", Vector2(0.0f, 0.5f), Vector2(100.0f, 0.0f), Vector2(110.0f, 40.0f), 28.0f,
          gold)
        .align = TextAlign::Left;
    Sprite(o, "KeysIcon", Vector2(1.0f, 0.5f), Vector2(-76.0f, 0.0f), Vector2(40.0f), "key", Vector4(1.0f));
    Label(o, "WalletKeysLabel", Vector2(1.0f, 0.5f), Vector2(-22.0f, 0.0f), Vector2(60.0f, 40.0f), 28.0f,
          gold)
        .align = TextAlign::Left;
    o.AddComponent<UIWalletDisplay>();
}
}  // namespace UIBuild
