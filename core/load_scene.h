#pragma once
// The loading screen: brings in the main scene "Merge" while its bar fills.
#include <functional>

#include "platform/scene.h"
#include "platform/session_state.h"

class Label;

class LoadScene : public Component {
  public:
    static inline SessionStatic<bool> finished = false;
    // The displayed progress for a raw load progress p: 0.5 p, plus 3 (p - 0.6) past 0.6; the bar clamps
    // it to 0..1, so it shows full from p = 0.8 on.
    [[nodiscard]] static float DisplayedProgress(float p);
    [[nodiscard]] float Progress() const { return DisplayedProgress(progress); }

    void Awake() override;
    void Start() override;

    float progress = 0.0f;
    float sliderValue = 0.0f;  // the bar's value, clamped to 0..1

  private:
    Routine ProgressRoutine();
    Label* bar_ = nullptr;
};
