#include "ui/coin_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/strings.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "platform/ui/number_format.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_scroll_list.h"
#include "platform/ui/ui_sprite.h"
#include "store/brume_sdk.h"
#include "store/in_app_data.h"
#include "store/reward_ids.h"

namespace {
UILabel* LabelUnder(Transform& row, std::string_view name) {
    Transform* t = UIBaseScreen::FindObject(row, name);
    return t ? t->gameObject.GetComponent<UILabel>() : nullptr;
}

void Write(UILabel* label, std::string_view text) {
    if (label) label->text.assign(text);
}

// A row template renamed for its place: the table lays its rows out in creation order, which is the
// order of their names.
SceneFields::Json Named(const SceneFields::Json& templ, int place) {
    SceneFields::Json row = templ;
    char name[16];
    std::snprintf(name, sizeof name, "%03d", place);
    row["name"] = name;
    return row;
}
}  // namespace

// ---- CoinScreen ----

void CoinScreen::LoadFields(const SceneFields& f) {
    UIBaseScreen::LoadFields(f);
    if (f.Has("coinButtonTemplate")) coinButtonTemplate_ = f.json()["coinButtonTemplate"];
    if (f.Has("restoreButtonTemplate")) restoreButtonTemplate_ = f.json()["restoreButtonTemplate"];
    if (f.Has("listTitleTemplate")) listTitleTemplate_ = f.json()["listTitleTemplate"];
}

void CoinScreen::Init() {
    table_ = Find<UIScrollList>("Table");
    notice_ = Find<UILabel>("NoticeLabel");
    noticeBox_ = Find<UIWidget>("Notice");
    if (noticeBox_) noticeBox_->gameObject().SetActive(false);
    Fill();
}

void CoinScreen::Show() {
    UIBaseScreen::Show();
    RefreshCurrencyEarners();
    if (table_) table_->SetScroll(0.0f);
}

void CoinScreen::Fill() {
    if (!table_ || filled_) return;
    filled_ = true;
    Transform& under = table_->transform();
    if (!restoreButtonTemplate_.is_null()) {
        if (GameObject* row = SceneLoader::Instantiate(scene(), Named(restoreButtonTemplate_, 0), &under,
                                                       "CoinsUI_shop.restoreButtonTemplate")) {
            if (auto* helper = row->GetComponent<RestorePurchaseHelper>()) helper->Init(*this);
        }
    }
    if (!listTitleTemplate_.is_null()) {
        if (GameObject* row = SceneLoader::Instantiate(scene(), Named(listTitleTemplate_, 1), &under,
                                                       "CoinsUI_shop.listTitleTemplate")) {
            Write(LabelUnder(row->transform(), "TitleLabel"), Strings::Get(LanguageKey::COIN_SCREEN_STORE));
            Write(LabelUnder(row->transform(), "DescriptionLabel"),
                  Strings::Get(LanguageKey::COIN_SCREEN_STORE_DESCRIPTION));
        }
    }
    if (coinButtonTemplate_.is_null()) return;
    for (const auto& [index, pack] : InAppData::inAppData()) {
        GameObject* row = SceneLoader::Instantiate(scene(), Named(coinButtonTemplate_, index + 2), &under,
                                                   "CoinsUI_shop.coinButtonTemplate");
        if (!row) continue;
        CoinButtonHelper* helper = row->GetComponent<CoinButtonHelper>();
        if (!helper) helper = &row->AddComponent<CoinButtonHelper>();
        helper->Init(index, *this);
    }
}

void CoinScreen::RefreshCurrencyEarners() {
    if (!table_) return;
    for (Transform* row : table_->transform().children())
        if (auto* helper = row->gameObject.GetComponent<CoinButtonHelper>()) helper->Setup();
}

void CoinScreen::ShowNotice(LanguageKey key) {
    Write(notice_, Strings::Get(key));
    if (noticeBox_) noticeBox_->gameObject().SetActive(true);
    noticeUntil_ = Time::unscaledTime() + kNoticeSeconds;
}

const std::string& CoinScreen::notice() const {
    static const std::string none;
    return notice_ && noticeBox_ && noticeBox_->gameObject().activeSelf() ? notice_->text : none;
}

void CoinScreen::Update() {
    if (noticeBox_ && noticeBox_->gameObject().activeSelf() && Time::unscaledTime() >= noticeUntil_)
        noticeBox_->gameObject().SetActive(false);
}

// ---- CoinButtonHelper ----

void CoinButtonHelper::Init(int index, CoinScreen& screen) {
    index_ = index;
    screen_ = &screen;
    if (auto* button = gameObject().GetComponent<UIButton>())
        button->OnClick.Subscribe([this] {
            // No real-money store: the press is answered, and nothing is bought.
            if (screen_) screen_->ShowNotice(LanguageKey::COIN_SCREEN_PURCHASES_UNAVAILABLE);
        });
    Setup();
}

void CoinButtonHelper::Setup() {
    const auto& packs = InAppData::inAppData();
    const auto found = packs.find(index_);
    if (found == packs.end()) return;
    const InAppProfile& pack = found->second;
    const bool coins = pack.type == InAppData::DataType::Coin;
    std::string amount;
    NumberFormat::Thousands(amount, coins ? pack.amountOfCoins : pack.amountOfKeys);
    const std::string amountText = Strings::Format(coins ? LanguageKey::COIN_BUTTON_HELPER_NUMBER_OF_COINS
                                                         : LanguageKey::COIN_BUTTON_HELPER_NUMBER_OF_KEYS,
                                                   amount);
    Transform& row = transform();
    // A pack's own description when it has one, else its amount.
    const std::string& own =
        pack.description == LanguageKey::NULL_KEY ? std::string() : Strings::Get(pack.description);
    Write(LabelUnder(row, "Description"), own.empty() ? amountText : own);
    Write(LabelUnder(row, "TitleLabel"), Strings::Get(pack.title));
    Write(LabelUnder(row, "Price"), pack.price);
    if (Transform* icon = UIBaseScreen::FindObject(row, "Icon"))
        if (auto* sprite = icon->gameObject.GetComponent<UISprite>()) sprite->SetSprite(pack.iconName);
}

// ---- RestorePurchaseHelper ----

std::string RestorePurchaseHelper::CoolDownText(DateTime now, DateTime next) {
    if (now > next) return {};
    const long long left = static_cast<long long>(std::ceil(next.SecondsSince(now)));
    char text[24];
    std::snprintf(text, sizeof text, "CD %02lld:%02lld", (left / 60) % 60, left % 60);
    return text;
}

void RestorePurchaseHelper::Init(CoinScreen& screen) {
    screen_ = &screen;
    label_ = LabelUnder(transform(), "FreeDelayTime");
    const DateTime now = DateTime::Now();
    const std::optional<DateTime> stored = DateTime::Parse(PlayerPrefs::GetString(kPrefsKey));
    // A stored time further ahead than one cool-down (the clock was put back, the preference was edited)
    // would lock the video out for as long: it is held to one cool-down from now.
    // Nothing stored (or nothing readable): no cool-down is running.
    next_ = stored ? std::min(*stored, now.AddSeconds(kCoolDownSeconds)) : DateTime::MinValue();
    if (auto* button = gameObject().GetComponent<UIButton>())
        button->OnClick.Subscribe([this] { Clicked(); });
    Update();
}

void RestorePurchaseHelper::Update() {
    if (label_) label_->text = CoolDownText(DateTime::Now(), next_);
}

void RestorePurchaseHelper::Clicked() {
    const DateTime now = DateTime::Now();
    if (!(now > next_)) return;
    onVideoRequested();
    // A video for keys when one is ready; otherwise the player is told so rather than left waiting (the
    // request starts a load for a later press).
    BrumeSdk& sdk = BrumeSdk::Instance();
    const bool ready = sdk.HasRewardAd();
    sdk.ShowRewardAd("default", ToInt(RewardId::Keys));
    if (!ready && screen_) screen_->ShowNotice(LanguageKey::COIN_SCREEN_NO_VIDEO);
    next_ = now.AddSeconds(kCoolDownSeconds);
    PlayerPrefs::SetString(kPrefsKey, next_.ToString());
    PlayerPrefs::Save();
    Update();
}
