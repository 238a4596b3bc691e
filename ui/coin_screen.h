#pragma once
// "CoinsUI_shop", the coin shop: a scroll list with the free-keys video row, the shop's title row and one
// row per coin or key pack of the catalogue (icon, amount, price). The game sells nothing for real money
// and the video row asks the advert service for a keys video: a pack row, or the video row without a video
// ready, says so on the screen and changes
// nothing in the profile (the video row still starts its cool-down, as a watched video would).
#include <string>

#include "core/language_key.h"
#include "platform/event.h"
#include "platform/scene_fields.h"
#include "platform/session_state.h"
#include "profile/date_time.h"
#include "ui/ui_base_screen.h"

class UILabel;
class UIScrollList;
class UISprite;

class CoinScreen : public UIBaseScreen {
  public:
    static constexpr float kNoticeSeconds = 3.0f;

    void LoadFields(const SceneFields& fields) override;
    void Init() override;
    void Show() override;
    void Update() override;
    // Writes every row's texts again (the language or the balance may have changed).
    void RefreshCurrencyEarners();
    // Shows a line at the foot of the screen for a few seconds.
    void ShowNotice(LanguageKey key);
    [[nodiscard]] const std::string& notice() const;
    [[nodiscard]] UIScrollList* table() const { return table_; }

  private:
    void Fill();
    SceneFields::Json coinButtonTemplate_;
    SceneFields::Json restoreButtonTemplate_;
    SceneFields::Json listTitleTemplate_;
    UIScrollList* table_ = nullptr;
    UILabel* notice_ = nullptr;
    UIWidget* noticeBox_ = nullptr;
    float noticeUntil_ = -1.0f;
    bool filled_ = false;
};

// A pack row: its icon, its amount ("7,500 Coins") and its price text. Pressing it buys nothing.
class CoinButtonHelper : public Component {
  public:
    void Init(int index, CoinScreen& screen);
    void Setup();
    [[nodiscard]] int index() const { return index_; }

  private:
    CoinScreen* screen_ = nullptr;
    int index_ = -1;
};

// The video-for-keys row: while its cool-down runs it shows "CD mm:ss"; pressed once the cool-down is over
// it asks for a video (there is none to show, which the screen says) and starts the next cool-down. The
// end of the cool-down is kept in the preferences, so it outlives a restart.
class RestorePurchaseHelper : public Component {
  public:
    static constexpr const char* kPrefsKey = "NextFreeTimeStr2";
    static constexpr double kCoolDownSeconds = 180.0;

    void Init(CoinScreen& screen);
    void Update() override;
    void Clicked();
    // "CD mm:ss" while the cool-down runs, else empty.
    [[nodiscard]] static std::string CoolDownText(DateTime now, DateTime next);
    [[nodiscard]] DateTime nextFreeTime() const { return next_; }
    // Raised for every video asked for (the advert service would show one here).
    static inline SessionStatic<Event<>> onVideoRequested;

  private:
    CoinScreen* screen_ = nullptr;
    UILabel* label_ = nullptr;
    DateTime next_;
};
