// The main menu's free gift and its videos: a gift of coins or keys every three minutes of the local
// clock (taken here or on the game-over screen), and the coin box's video button.
#include <cmath>
#include <cstdio>

#include "core/game.h"
#include "core/save_me_manager.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/time.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "progression/free_reward_manager.h"
#include "store/brume_sdk.h"
#include "store/reward_ids.h"
#include "ui/main_screen.h"
#include "ui/ui_screen_controller.h"

namespace {
constexpr const char* kNextFreeKey = "NextFreeTimeStr";
}  // namespace

std::string MainScreen::NextFreeTimeStr() {
    return PlayerPrefs::GetString(kNextFreeKey);
}

void MainScreen::SetNextFreeTimeStr(const std::string& text) {
    PlayerPrefs::SetString(kNextFreeKey, text);
}

DateTime MainScreen::NextFreeDTime() {
    std::optional<DateTime>& next = nextFreeDTime_;
    if (next) return *next;
    const DateTime now = GiftNow();
    const std::string stored = NextFreeTimeStr();
    const std::optional<DateTime> parsed = DateTime::Parse(stored);
    if (stored.empty()) {
        // A first start: the gift is there at once.
        next = DateTime::MinValue();
    } else if (!parsed) {
        Log::Warning(
            "MainScreen: the stored time of the next free gift is unreadable; the gift is available");
        next = DateTime::MinValue();
    } else if (parsed->SecondsSince(now) > kGiftCoolDownSeconds) {
        // A time further ahead than one cool-down (the clock was set back, or the file was edited) would
        // lock the gift away for as long: it waits one cool-down at most.
        next = now.AddSeconds(kGiftCoolDownSeconds);
    } else {
        next = *parsed;
    }
    return *next;
}

void MainScreen::SetNextFreeDTime(DateTime when) {
    nextFreeDTime_ = when;
    SetNextFreeTimeStr(when.ToString());
}

bool MainScreen::IsCoolingDownOver() {
    return GiftNow() > NextFreeDTime();
}

std::string MainScreen::GetCoolingDownTime() {
    double left = NextFreeDTime().SecondsSince(GiftNow());
    if (!(left > 0.0)) left = 0.0;
    const long long whole = static_cast<long long>(std::floor(left));
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld", (whole / 60) % 60, whole % 60);
    return text;
}

void MainScreen::SetFreeTime() {
    SetNextFreeDTime(GiftNow().AddSeconds(kGiftCoolDownSeconds));
}

bool MainScreen::OfferFreeGift() {
    if (!IsCoolingDownOver()) return false;
    if (!UIScreenController::CheckNetwork()) {
        if (UIScreenController* ui = UIScreenController::Instance()) ui->PushPopup("NoNetworkPopup");
        return false;
    }
    // The gift's draw comes from the advert stream, so that a gift taken or not never changes a run.
    const FreeRewardType type = AdvertRandom::Range(0, 2) == 0 ? FreeRewardType::coins : FreeRewardType::keys;
    FreeRewardManager::Instance().SetFreeRewardType(type, [] { SetFreeTime(); });
    return true;
}

void MainScreen::FreeCoinsOnClick() {
    if (!UIScreenController::CheckNetwork()) {
        if (UIScreenController* ui = UIScreenController::Instance()) ui->PushPopup("NoNetworkPopup");
        return;
    }
    // The flag is set while keys are next: keys on the first press after start-up, then coins, and so on.
    const bool keys = Game::coinandkey;
    BrumeSdk::Instance().ShowRewardAd("default", ToInt(keys ? RewardId::Keys : RewardId::Coins));
    Game::coinandkey = !keys;
}

void MainScreen::ShowHLInterstitial() {
    BrumeSdk::Instance().ShowAd();
}

void MainScreen::StartGame() {
    UIScreenController* ui = UIScreenController::Instance();
    Game* game = Game::Instance();
    if (!ui || !game || game->IsInGame.Value()) return;
    SaveMeManager::ResetSaveMeForNewRun();
    game->StartNewRun(false);
    ui->PushScreen("IngameUI");
}

void MainScreen::InitGift() {
    freeRewardBtn_ = Find<UIWidget>("FreeGiftButton");
    freeDelayTime_ = Find<UILabel>("FreeDelayTime");
    // Read again on every wake: another screen may have set it meanwhile.
    ReloadNextFreeDTime();
    (void)NextFreeDTime();
    if (auto* gift = dynamic_cast<UIButton*>(freeRewardBtn_))
        gift->OnClick.Subscribe([this] { FreeRewardOnClick(); });
    if (UIButton* video = Find<UIButton>("FreeCoinsButton"))
        video->OnClick.Subscribe([this] { FreeCoinsOnClick(); });
}

void MainScreen::UpdateGift() {
    if (!freeRewardBtn_) return;
    const bool ready = IsCoolingDownOver();
    if (freeDelayTime_) {
        if (ready)
            freeDelayTime_->text.clear();
        else
            freeDelayTime_->text = GetCoolingDownTime();
    }
    // The ready gift breathes.
    freeRewardBtn_->scale = Vector2(ready ? 1.0f + 0.07f * std::sin(Time::unscaledTime() * 5.0f) : 1.0f);
}
