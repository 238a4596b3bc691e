#pragma once
// The new-best-score celebration's words: a title and the best score, transparent when shown, then
// written and made opaque.
#include "platform/routine.h"
#include "platform/scene.h"

class UILabel;

class NewHighScoreHandler : public Component {
  public:
    void Awake() override;
    // Makes both labels transparent and starts the routine that writes and shows them.
    void Begin();
    void End();
    [[nodiscard]] bool shown() const;

  private:
    Routine Present();
    UILabel* _Title = nullptr;
    UILabel* _highScoreLbl = nullptr;
};
