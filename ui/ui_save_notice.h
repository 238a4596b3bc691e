#pragma once
// Tells the player, in a box near the bottom of any screen, that the profile could not be saved (and
// later that it was saved again), so that a full or read-only disk does not silently cost the progress
// made since the last good save. Never blocks: the box shows for a few seconds and fades, and the game
// goes on. It also hands the profile's finished background saves to the main thread every frame.
#include "platform/scene.h"

class UILabel;
class UISprite;

class UISaveNotice : public Component {
  public:
    static constexpr float kShownSeconds = 4.0f;
    static constexpr float kFadeSeconds = 0.4f;

    // The notice on `layer` (a full-window layer above screens and popups): a backing box and its text.
    static UISaveNotice& Create(Scene& scene, Transform& layer);

    // Leaves the profile's notifications however it goes: destroyed in the game or with its scene.
    ~UISaveNotice() override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Shows the text of the language key from now on for kShownSeconds (unscaled: also while paused).
    void Show(const char* textKey);
    [[nodiscard]] bool showing() const { return remainingSeconds_ > 0.0f; }
    [[nodiscard]] const UILabel* label() const { return label_; }
    // The box's alpha, which its text follows.
    [[nodiscard]] float alpha() const;

  private:
    UISprite* box_ = nullptr;
    UILabel* label_ = nullptr;
    float remainingSeconds_ = 0.0f;
};
