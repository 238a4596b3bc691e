#pragma once
// The characters themselves on the character screen: a row of box-built models standing in front of the
// menu camera, each where its card of the screen's strip is drawn and at the card's size, so sliding the
// strip slides the characters. The models are world objects (lit like the runner and drawn in the world
// pass, under the screen's own buttons and popups); they pose with the runner's menu clips. While the row
// shows, the runner on the track is hidden, so the chosen character is not seen twice.
#include <string>
#include <vector>

#include "catalogues/characters.h"
#include "catalogues/helmet_enums.h"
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
    // A rider's feet above its board's centre.
    static constexpr float kDeckHeight = 0.6f;

    // Creates the row's root under the scene (hidden) with one posed model per character, each in its
    // everyday outfit.
    static CharacterPreview& Create(Scene& scene, const std::vector<Characters::CharacterType>& characters);
    // The same for the helmet screen: one board per helmet type, the player's character riding it.
    static CharacterPreview& CreateBoards(Scene& scene, const std::vector<Helmets_HelmType>& helmets);

    // Shows or hides the whole row (and hides or shows the runner on the track).
    void SetShown(bool shown);
    [[nodiscard]] bool shown() const { return shown_; }
    // Puts model i where its card is drawn (screen pixels, top-left origin) at the card's size; a card
    // outside the window is not drawn.
    void Place(size_t index, const UIRect& card, const UIRect& window);
    // Keeps model i out of sight (its card is not on the strip).
    void HideSlot(size_t index);
    // Dresses model i in the outfit (rebuilt only when it changes).
    void ShowOutfit(size_t index, int theme);
    // Boards: the rider on every board (rebuilt only when it changes), and the outfit shown on board i
    // (-1 the plain board; outfit k adds the parts of the board's custom set k + 1).
    void ShowRider(Characters::CharacterType type, int theme);
    void ShowBoardSet(size_t index, int set);
    [[nodiscard]] Transform* board(size_t index) const {
        return index < slots_.size() ? slots_[index].board : nullptr;
    }
    [[nodiscard]] int boardSet(size_t index) const { return index < slots_.size() ? slots_[index].set : -1; }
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
        // Boards only.
        Helmets_HelmType helm{};
        Transform* board = nullptr;
        std::vector<GameObject*> parts;
        int set = -1;
    };
    static CharacterPreview& MakeRoot(Scene& scene);
    Transform& AddFigure(const std::string& name);
    void Build(size_t index, int theme);
    void HideRunner(bool hide);
    std::vector<Slot> slots_;
    bool shown_ = false;
    bool boards_ = false;
};
