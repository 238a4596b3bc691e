#pragma once
// Small builders for the shop screens, which lay out their rows and cards in code from the catalogues:
// one call per widget, anchored at a point of its parent with a size, in reference pixels.
#include <string_view>

#include "platform/scene.h"

class UIButton;
class UILabel;
class UISprite;
class UIWidget;

namespace UIBuild {
UIWidget& Box(GameObject& parent, std::string_view name, Vector2 anchor, Vector2 position, Vector2 size);
// A plain colour when sprite is empty.
UISprite& Sprite(GameObject& parent, std::string_view name, Vector2 anchor, Vector2 position, Vector2 size,
                 std::string_view sprite, Vector4 color);
UILabel& Label(GameObject& parent, std::string_view name, Vector2 anchor, Vector2 position, Vector2 size,
               float fontSize, Vector4 color = Vector4(1.0f));
UIButton& Button(GameObject& parent, std::string_view name, Vector2 anchor, Vector2 position, Vector2 size,
                 Vector4 color);
// The player's coins and keys at the top right, kept in step with the profile.
void Wallet(GameObject& parent);
}  // namespace UIBuild
