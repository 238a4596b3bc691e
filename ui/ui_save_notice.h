#pragma once
// Tells the player, in a line at the top of any screen, that the profile could not be saved (and later
// that it was saved again), so that a full or read-only disk does not silently cost the progress made
// since the last good save. Never blocks: the text shows for a few seconds and fades, and the game goes
// on. It also hands the profile's finished background saves to the main thread every frame.
#include "platform/ui/ui_label.h"

class UISaveNotice : public UILabel {
  public:
    static constexpr float kShownSeconds = 4.0f;
    static constexpr float kFadeSeconds = 0.4f;

    // The notice as a line across the top of `layer` (a full-window layer above screens and popups).
    static UISaveNotice& Create(Scene& scene, Transform& layer);

    // Leaves the profile's notifications however it goes: destroyed in the game or with its scene.
    ~UISaveNotice() override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Shows the text of the language key from now on for kShownSeconds (unscaled: also while paused).
    void Show(const char* textKey);
    [[nodiscard]] bool showing() const { return remainingSeconds_ > 0.0f; }

  private:
    float remainingSeconds_ = 0.0f;
};
