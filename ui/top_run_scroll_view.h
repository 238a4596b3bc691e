#pragma once
// The ranking screen's high-score view: the player's own row above a scroll list of the leading players,
// with separator rows before the first, fourth and eleventh player, and the time left in the ranking
// week. Rows are made from the view's templates when first needed and reused by every later fill. Also
// the medal view, the counts of the player's gold, silver and bronze medals.
#include <optional>
#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/scene_fields.h"
#include "platform/scene_loader.h"
#include "profile/top_run_data.h"

class MyRankCell;
class TopRunCell;
class UILabel;
class UIScrollList;

class TopRunScrollView : public Component, public SceneLoadable {
  public:
    static constexpr const char* kTimePlaceholder = "--:--:-- LEFT";

    UILabel* titleLbl = nullptr;
    SceneFields::Json myRankPrefab;
    SceneFields::Json rankTipPrefab;
    SceneFields::Json rankcellPrefab;
    Transform* myRankParent = nullptr;
    UIScrollList* table = nullptr;
    UILabel* timeLbl = nullptr;
    GameObject* timeLeft = nullptr;
    // The record shown (a copy: the view outlives no profile).
    std::optional<TopRunData> toprun;

    void LoadFields(const SceneFields& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Shows the record's list: its first entry in the player's row, the others as table rows.
    void FillTable(const TopRunData& topRunData);
    void ClearTableList();
    // The week's end is not known to the game: the label keeps its placeholder.
    void UpdateTimeLabel() {}

    [[nodiscard]] MyRankCell* myRankCell() const { return _cacheMyRankGo; }
    // The table's active rows in order: a cell per player, null for a separator.
    [[nodiscard]] std::vector<const TopRunCell*> ShownRows() const;

  private:
    // Slot `index` of the table, made in order when first needed: separators at 0, 4 and 12.
    GameObject* Slot(size_t index);
    [[nodiscard]] static bool IsTipSlot(size_t index) { return index == 0 || index == 4 || index == 12; }

    std::vector<GameObject*> slots_;  // every row made, in table order
    std::vector<TopRunCell*> _cacheCells;
    std::vector<GameObject*> _cacheRankTipGo;
    TopRunCell* _cacheRankCell = nullptr;  // the last row filled
    MyRankCell* _cacheMyRankGo = nullptr;
};

class MyMedalView : public Component {
  public:
    UILabel* titleLbl = nullptr;
    UILabel* goldAmountLbl = nullptr;
    UILabel* sliverAmountLbl = nullptr;
    UILabel* bronzeAmountLbl = nullptr;

    void Awake() override;
    void OnEnable() override;
    // Each count in decimal, "--" for -1 (not known).
    void UpdateUI(int gold, int sliver, int bronze);
};
