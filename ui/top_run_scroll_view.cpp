/*
 * Fills a scroll table with ranking rows that are made once and then reused, and writes medal
 * counts into labels. FillTable copies the record, hides the old rows, gives the first entry to a
 * separate row and hands the others to table slots in the order they come, without sorting. Slot
 * makes whatever rows are still lacking, separators included. Awake has to come first, since it
 * finds the table and labels that the other methods write to.
 */
#include "ui/top_run_scroll_view.h"

#include <cstdio>

#include "core/strings.h"
#include "platform/log.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_scroll_list.h"
#include "ui/rank_cell.h"
#include "ui/ui_base_screen.h"

namespace {
template <typename T>
T* Under(Component& owner, std::string_view name) {
    Transform* t = UIBaseScreen::FindObject(owner.transform(), name);
    return t ? t->gameObject.GetComponent<T>() : nullptr;
}

// Rows are named for their place, which keeps the names readable in a scene dump.
SceneFields::Json Named(const SceneFields::Json& templ, size_t place) {
    // The name goes on a copy, so the shared template stays unchanged for the next row.
    SceneFields::Json row = templ;
    char name[16];
    // Padding to three digits keeps names in table order when sorted as text: place 7 gives "007",
    // place 12 gives "012".
    std::snprintf(name, sizeof name, "%03zu", place);
    row["name"] = name;
    return row;
}

std::string CountText(int count) {
    return count == -1 ? "--" : std::to_string(count);
}
}  // namespace

// ---- TopRunScrollView ----

void TopRunScrollView::LoadFields(const SceneFields& f) {
    // A key absent from the scene data leaves its template as it was; a null template means that
    // no row of that kind is made.
    if (f.Has("myRankPrefab")) myRankPrefab = f.json()["myRankPrefab"];
    if (f.Has("rankTipPrefab")) rankTipPrefab = f.json()["rankTipPrefab"];
    if (f.Has("rankcellPrefab")) rankcellPrefab = f.json()["rankcellPrefab"];
}

void TopRunScrollView::Awake() {
    titleLbl = Under<UILabel>(*this, "TitleLabel");
    table = Under<UIScrollList>(*this, "Table");
    timeLbl = Under<UILabel>(*this, "TimeLabel");
    if (Transform* t = UIBaseScreen::FindObject(transform(), "TimeLeft")) timeLeft = &t->gameObject;
    myRankParent = UIBaseScreen::FindObject(transform(), "MyRankParent");
    if (timeLbl) timeLbl->text = kTimePlaceholder;
    if (timeLeft) timeLeft->SetActive(false);
}

void TopRunScrollView::OnEnable() {
    if (titleLbl) titleLbl->text = Strings::Get(LanguageKey::INGAME_UI_HIGHSCORE);
    // The record outlasts a disable, so a reopened view shows the time again without a new fill.
    if (timeLeft) timeLeft->SetActive(toprun.has_value() && !toprun->_pendingTopRun.list.empty());
    UpdateTimeLabel();
}

void TopRunScrollView::OnDisable() {
    if (timeLeft) timeLeft->SetActive(false);
}

GameObject* TopRunScrollView::Slot(size_t index) {
    // An index in slots_ is also the place in the table, so rows are made strictly in order:
    // asking an empty table for slot 5 makes 0 to 5. When a row can't be made, the earlier ones
    // stay and the next call tries the same place again.
    while (slots_.size() <= index) {
        const size_t place = slots_.size();
        const bool tip = IsTipSlot(place);
        const SceneFields::Json& templ = tip ? rankTipPrefab : rankcellPrefab;
        if (!table || templ.is_null()) return nullptr;
        GameObject* row =
            SceneLoader::Instantiate(scene(), Named(templ, place), &table->transform(),
                                     tip ? "RankScreen.rankTipPrefab" : "RankScreen.rankcellPrefab");
        if (!row) return nullptr;
        if (tip) {
            _cacheRankTipGo.push_back(row);
        } else {
            TopRunCell* cell = row->GetComponent<TopRunCell>();
            // A template may leave the cell component out; it is added here so that FillTable
            // finds one on each player row.
            if (!cell) cell = &row->AddComponent<TopRunCell>();
            _cacheCells.push_back(cell);
        }
        slots_.push_back(row);
    }
    return slots_[index];
}

void TopRunScrollView::FillTable(const TopRunData& topRunData) {
    toprun = topRunData;
    // Hiding comes before filling: a list shorter than the last one would otherwise leave old
    // players showing below it.
    ClearTableList();
    const std::vector<TopRun>& list = toprun->_pendingTopRun.list;
    if (list.empty()) {
        if (_cacheMyRankGo) _cacheMyRankGo->UpdateUI();
        return;
    }
    if (timeLeft) timeLeft->SetActive(true);
    UpdateTimeLabel();
    // The player's own row is made at the first fill that has entries, then kept and given new
    // data.
    if (!_cacheMyRankGo && myRankParent && !myRankPrefab.is_null()) {
        if (GameObject* mine =
                SceneLoader::Instantiate(scene(), myRankPrefab, myRankParent, "RankScreen.myRankPrefab")) {
            _cacheMyRankGo = mine->GetComponent<MyRankCell>();
            if (!_cacheMyRankGo) _cacheMyRankGo = &mine->AddComponent<MyRankCell>();
        }
    }
    if (_cacheMyRankGo) _cacheMyRankGo->SetData(list.front());
    size_t slot = 0;
    for (size_t player = 1; player < list.size(); ++player) {
        // Separators are placed only when a player follows. With 12 entries, players 1 to 3 take
        // slots 1 to 3, players 4 to 10 take slots 5 to 11 and player 11 takes slot 13; with 4
        // entries the fill ends at slot 3 and the separator at 4 stays hidden.
        while (IsTipSlot(slot)) {
            if (GameObject* tip = Slot(slot)) tip->SetActive(true);
            ++slot;
        }
        GameObject* row = Slot(slot++);
        // Without a table or template no later slot can be made either, so the fill stops here and
        // keeps the rows already shown.
        if (!row) break;
        row->SetActive(true);
        _cacheRankCell = row->GetComponent<TopRunCell>();
        if (_cacheRankCell) _cacheRankCell->SetData(list[player]);
    }
    if (table) table->SetScroll(0.0f);
}

void TopRunScrollView::ClearTableList() {
    for (GameObject* row : slots_) row->SetActive(false);
}

std::vector<const TopRunCell*> TopRunScrollView::ShownRows() const {
    std::vector<const TopRunCell*> rows;
    for (GameObject* row : slots_)
        if (row->activeSelf()) rows.push_back(row->GetComponent<TopRunCell>());
    return rows;
}

// ---- MyMedalView ----

void MyMedalView::Awake() {
    titleLbl = Under<UILabel>(*this, "TitleLabel");
    goldAmountLbl = Under<UILabel>(*this, "GoldLabel");
    sliverAmountLbl = Under<UILabel>(*this, "SilverLabel");
    bronzeAmountLbl = Under<UILabel>(*this, "BronzeLabel");
}

void MyMedalView::OnEnable() {
    // Read at each enabling rather than once in Awake, so a changed text shows at the next
    // opening.
    if (titleLbl) titleLbl->text = Strings::Get(LanguageKey::CELEBRATION_POPUP_MEDAL_BIG_LABEL);
}

void MyMedalView::UpdateUI(int gold, int sliver, int bronze) {
    if (goldAmountLbl) goldAmountLbl->text = CountText(gold);
    if (sliverAmountLbl) sliverAmountLbl->text = CountText(sliver);
    if (bronzeAmountLbl) bronzeAmountLbl->text = CountText(bronze);
}
