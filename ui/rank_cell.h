#pragma once
// The rows of the ranking screen. Each shows one top-run entry (SetData stores it and redraws); the
// base draws nothing. A country is shown by its flag sprite ("<code>@2x") when the sprite sheet has one,
// else by its code as text; the placeholder "NOSET" shows neither.
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene.h"
#include "profile/top_run_data.h"

class UILabel;
class UISprite;

class RankCell : public Component {
  public:
    virtual void SetData(const TopRun& run) { (void)run; }
    virtual void UpdateUI() {}
};

// A leading player's row: medal icon by rank, rank, name, score and country.
class TopRunCell : public RankCell {
  public:
    static constexpr const char* goldSpriteName = "icon_gold";
    static constexpr const char* sliverSpriteName = "icon_silver";
    static constexpr const char* bronzeSpriteName = "icon_bronze";
    // Gold for ranks up to 3, silver for 4 to 10, bronze from 11 on.
    [[nodiscard]] static const char* MedalSpriteFor(int rank);

    std::optional<TopRun> _data;
    UISprite* fillSpr = nullptr;
    UISprite* iconSpr = nullptr;
    UILabel* rankLbl = nullptr;
    UILabel* playerNamelbl = nullptr;
    UILabel* scroeLbl = nullptr;
    UISprite* coutrySpr = nullptr;
    UILabel* coutryLbl = nullptr;

    void Awake() override;
    void SetData(const TopRun& run) override;
    void UpdateUI() override;
};

// The player's own row: rank ("200+" beyond 200), score and country.
class MyRankCell : public RankCell {
  public:
    // The rank as the row shows it: the number up to 200, "200+" from 201 on.
    [[nodiscard]] static std::string RankText(int rank);

    std::optional<TopRun> data;
    UILabel* rankLbl = nullptr;
    UILabel* scoreLbl = nullptr;
    UISprite* coutrySpr = nullptr;
    UILabel* coutryLbl = nullptr;

    void Awake() override;
    void SetData(const TopRun& run) override;
    void UpdateUI() override;
};

// A separator row between groups of the list.
class TopRunTipCell : public RankCell {};

// Shows a country on a flag sprite, or as its code when there is no flag for it.
void ShowCountry(UISprite* flag, UILabel* code, std::string_view country);

void RegisterRankCellComponents();
