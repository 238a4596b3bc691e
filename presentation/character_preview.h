#pragma once
// The characters themselves on the character screen: a row of box-built models standing in front of the
// menu camera, each where its card of the screen's strip is drawn and at the card's size, so sliding the
// strip slides the characters. The models are world objects (lit like the runner and drawn in the world
// pass, under the screen's own buttons and popups); they pose with the runner's menu clips. While the row
// shows, the runner on the track is hidden, so the chosen character is not seen twice.
#include <vector>

#include "catalogues/characters.h"
#include "platform/scene.h"

class CharacterModel;
struct UIRect;

class CharacterPreview : public Component {
  public:
    // Models this tall (world units, the runner's own height) fill kFill of their card's height.
    static constexpr float kModelHeight = 13.0f;
    static constexpr float kFill = 0.78f;
    // How far in front of the camera the row stands: nearer than anything on the track.
    static constexpr float kDepth = 10.0f;

    // Creates the row's root under the scene (hidden) with one posed model per character, each in its
    // everyday outfit.
    static CharacterPreview& Create(Scene& scene, const std::vector<Characters::CharacterType>& characters);

    // Shows or hides the whole row (and hides or shows the runner on the track).
    void SetShown(bool shown);
    [[nodiscard]] bool shown() const { return shown_; }
    // Puts model i where its card is drawn (screen pixels, top-left origin) at the card's size; a card
    // outside the window is not drawn.
    void Place(size_t index, const UIRect& card, const UIRect& window);
    // Dresses model i in the outfit (rebuilt only when it changes).
    void ShowOutfit(size_t index, int theme);
    [[nodiscard]] size_t count() const { return slots_.size(); }
    // The model's body (tests), or null.
    [[nodiscard]] Transform* body(size_t index) const;
    [[nodiscard]] int outfit(size_t index) const { return index < slots_.size() ? slots_[index].theme : -1; }

    void OnDestroy() override;

  private:
    struct Slot {
        Characters::CharacterType type = Characters::CharacterType::none;
        Transform* root = nullptr;
        Transform* body = nullptr;
        int theme = -1;
    };
    void Build(size_t index, int theme);
    void HideRunner(bool hide);
    std::vector<Slot> slots_;
    bool shown_ = false;
};
