/*
 * Presents a new best score in two labels. Begin activates the object, makes the labels
 * transparent and starts Present, which fills in the texts and turns them opaque; End stops the
 * routine and deactivates the object. Either label may be absent from the template, so each use
 * checks for null.
 */
#include "ui/new_high_score_handler.h"

#include "core/strings.h"
#include "platform/ui/number_format.h"
#include "platform/ui/ui_label.h"
#include "profile/player_info.h"
#include "ui/ui_base_screen.h"

namespace {
UILabel* LabelUnder(Transform& root, std::string_view name) {
    Transform* t = UIBaseScreen::FindObject(root, name);
    return t ? t->gameObject.GetComponent<UILabel>() : nullptr;
}
}  // namespace

void NewHighScoreHandler::Awake() {
    _Title = LabelUnder(transform(), "Title");
    _highScoreLbl = LabelUnder(transform(), "HighScoreLabel");
}

void NewHighScoreHandler::Begin() {
    gameObject().SetActive(true);
    for (UILabel* l : {_Title, _highScoreLbl})
        if (l) l->alpha = 0.0f;
    StartCoroutine(Present());
}

void NewHighScoreHandler::End() {
    StopAllCoroutines();
    gameObject().SetActive(false);
}

// Judged by the title alone: without a title label this stays false even while the score is
// visible.
bool NewHighScoreHandler::shown() const {
    return gameObject().activeSelf() && _Title && _Title->alpha > 0.0f;
}

Routine NewHighScoreHandler::Present() {
    if (_Title) {
        _Title->text = Strings::Get(LanguageKey::BRAG_CELEBRATION_NEW_HIGHSCORE);
        _Title->alpha = 1.0f;
    }
    if (_highScoreLbl) {
        NumberFormat::Thousands(_highScoreLbl->text, PlayerInfo::Instance().highestScore());
        _highScoreLbl->alpha = 1.0f;
    }
    co_await WaitForSeconds{1.0f};
}
