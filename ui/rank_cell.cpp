/*
 * Fills the leaderboard's cells: one for a listed run, with a medal, name and score, and one for
 * the player's own rank. In both, Awake finds the widgets by name, SetData keeps a copy of the
 * run, and UpdateUI writes it or puts dashes where there is nothing to show. Awake has to come
 * before SetData, because it finds the widgets that are written. Both cells share ShowCountry for
 * the flag and its fallback text.
 */
#include "ui/rank_cell.h"

#include "platform/scene_loader.h"
#include "platform/sprite_sheet.h"
#include "platform/ui/number_format.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "profile/player_info.h"
#include "ui/ui_base_screen.h"

namespace {
// A name that is not in the template gives null, which the cells keep and the writers below skip.
template <typename T>
T* Under(Component& cell, std::string_view name) {
    Transform* t = UIBaseScreen::FindObject(cell.transform(), name);
    return t ? t->gameObject.GetComponent<T>() : nullptr;
}

void Write(UILabel* label, std::string text) {
    if (label) label->text = std::move(text);
}

void WriteNumber(UILabel* label, int value) {
    if (label) NumberFormat::Thousands(label->text, value);
}
}  // namespace

// Shows either the flag or the code, not both. A country "XY" looks for the sprite "XY@2x"; if
// there is none, the index is negative, the flag is hidden and "XY" is written instead. An empty
// country or "NOSET" hides the flag and clears the text.
void ShowCountry(UISprite* flag, UILabel* code, std::string_view country) {
    const bool unset = country.empty() || country == "NOSET";
    // Flags are looked up quietly: a country without one is shown by its code, which is no fault.
    const int index = unset ? -1 : SpriteSheet::Shared().Find(std::string(country) + "@2x");
    if (flag) {
        flag->SetSpriteIndex(index);
        flag->gameObject().SetActive(index >= 0);
    }
    Write(code, index >= 0 || unset ? std::string() : std::string(country));
}

// ---- TopRunCell ----

const char* TopRunCell::MedalSpriteFor(int rank) {
    // The bounds are inclusive: rank 3 still takes the first sprite, 4 to 10 the second, and 11
    // onwards the last.
    if (rank <= 3) return goldSpriteName;
    if (rank <= 10) return sliverSpriteName;
    return bronzeSpriteName;
}

void TopRunCell::Awake() {
    fillSpr = Under<UISprite>(*this, "Fill");
    iconSpr = Under<UISprite>(*this, "Icon");
    rankLbl = Under<UILabel>(*this, "RankLabel");
    playerNamelbl = Under<UILabel>(*this, "NameLabel");
    scroeLbl = Under<UILabel>(*this, "ScoreLabel");
    coutrySpr = Under<UISprite>(*this, "Country");
    coutryLbl = Under<UILabel>(*this, "CountryLabel");
}

void TopRunCell::SetData(const TopRun& run) {
    _data = run;
    UpdateUI();
}

void TopRunCell::UpdateUI() {
    if (!_data) {
        Write(rankLbl, "-");
        Write(playerNamelbl, "----");
        Write(scroeLbl, "-----");
        if (iconSpr) iconSpr->gameObject().SetActive(false);
        ShowCountry(coutrySpr, coutryLbl, {});
        return;
    }
    if (iconSpr) {
        iconSpr->gameObject().SetActive(true);
        iconSpr->SetSprite(MedalSpriteFor(_data->rank));
    }
    Write(rankLbl, std::to_string(_data->rank));
    Write(playerNamelbl, _data->playerName);
    WriteNumber(scroeLbl, _data->highestScore);
    ShowCountry(coutrySpr, coutryLbl, _data->coutryCode);
}

// ---- MyRankCell ----

std::string MyRankCell::RankText(int rank) {
    // Rank 200 is still written in full; 201 is the first to become "200+".
    return rank > 200 ? "200+" : std::to_string(rank);
}

void MyRankCell::Awake() {
    rankLbl = Under<UILabel>(*this, "RankLabel");
    scoreLbl = Under<UILabel>(*this, "ScoreLabel");
    coutrySpr = Under<UISprite>(*this, "Country");
    coutryLbl = Under<UILabel>(*this, "CountryLabel");
}

void MyRankCell::SetData(const TopRun& run) {
    data = run;
    UpdateUI();
}

void MyRankCell::UpdateUI() {
    // A rank of -1 marks a player without a place, and is treated like data that was never set.
    if (data && data->rank != -1) {
        Write(rankLbl, RankText(data->rank));
        WriteNumber(scoreLbl, data->highestScore);
        ShowCountry(coutrySpr, coutryLbl, data->coutryCode);
        return;
    }
    Write(rankLbl, "--");
    Write(scoreLbl, "-----");
    // The player's country is known even without a rank, so it comes from the profile. If no
    // profile exists yet, the empty country hides the flag and clears the code.
    const PlayerInfo* profile = PlayerInfo::Existing();
    ShowCountry(coutrySpr, coutryLbl, profile ? std::string_view(profile->topRunData().country) : "");
}

void RegisterRankCellComponents() {
    ComponentRegistry::Register<TopRunCell>("TopRunCell");
    ComponentRegistry::Register<MyRankCell>("MyRankCell");
    ComponentRegistry::Register<TopRunTipCell>("TopRunTipCell");
}
