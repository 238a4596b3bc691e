#pragma once
// A line (or lines) of text in its rect: aligned left, centre or right, centred vertically, shrunk to
// fit the rect's width when it would overflow. A wrapping label breaks its text between words to fit the
// width and shrinks only when the lines would overflow the height. The text is either set by code or
// looked up once from the game's text table by `key`.
#include <string>

#include "platform/render_list.h"
#include "platform/ui/ui_widget.h"

class UILabel : public UIWidget {
  public:
    std::string text;
    std::string key;         // a text-table key; its text replaces `text` when the label wakes
    float fontSize = 32.0f;  // reference pixels
    Vector4 color{1.0f};
    TextAlign align = TextAlign::Center;
    bool shadow = true;
    bool shrinkToFit = true;
    bool wrap = false;

    void LoadFields(const SceneFields& fields) override;
    void Awake() override;
    void Draw(UIDrawList& out) const override;
    // Sets the text from the table (and remembers the key).
    void SetKey(const std::string& textKey);
    // The pixel height the text is drawn at after shrinking to fit.
    [[nodiscard]] float FittedPixelHeight() const;
    // The lines drawn: the text itself, or for a wrapping label the text broken to fit its rect.
    [[nodiscard]] const std::string& DrawnText() const;

  private:
    // The text's height before fitting: the font size on screen times the player's text size.
    [[nodiscard]] float BasePixelHeight() const;
    void Rewrap() const;
    // A wrapping label's layout, redone only when its text or rect changes.
    mutable std::string wrapped_, wrappedSource_;
    mutable Vector2 wrappedRoom_{-1.0f};
    mutable float wrappedBase_ = -1.0f, wrappedHeight_ = 0.0f;
};
