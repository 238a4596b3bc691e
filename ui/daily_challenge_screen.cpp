#include "ui/daily_challenge_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/strings.h"
#include "platform/application.h"
#include "platform/log.h"
#include "platform/ui/number_format.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "profile/player_info.h"
#include "progression/daily_word.h"
#include "ui/ui_slider_in_controller.h"

namespace {
constexpr Vector4 kActiveColor{0.98f, 0.72f, 0.12f, 1.0f};
constexpr Vector4 kInactiveColor{0.20f, 0.28f, 0.50f, 1.0f};
constexpr Vector4 kLastDayActiveColor{0.93f, 0.36f, 0.16f, 1.0f};
constexpr Vector4 kLastDayInactiveColor{0.35f, 0.22f, 0.45f, 1.0f};
constexpr int kLadderDays = 5;

template <typename T>
T* Under(Component& c, std::string_view name) {
    Transform* t = UIBaseScreen::FindObject(c.transform(), name);
    return t ? t->gameObject.GetComponent<T>() : nullptr;
}

GameObject* ObjectUnder(Component& c, std::string_view name) {
    Transform* t = UIBaseScreen::FindObject(c.transform(), name);
    return t ? &t->gameObject : nullptr;
}

void ShowObject(GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

// The word's streak as the ladder shows it, and whether today's word is the one completed last.
int DaysInRow(bool& today) {
    return PlayerInfo::Instance().GetDailyWordDaysInARow(today);
}

// Puts the amount in for "{0}" into `out`, reusing its room.
void Fill(std::string& out, const std::string& text, int amount) {
    out.assign(text);
    if (const size_t at = out.find("{0}"); at != std::string::npos) {
        char digits[16];
        const int n = std::snprintf(digits, sizeof digits, "%d", amount);
        out.replace(at, 3, digits, static_cast<size_t>(std::max(n, 0)));
    }
}
}  // namespace

// ---- DayHelper ----
void DayHelper::LoadFields(const SceneFields& f) {
    int type = 0;
    if (f.Read("dayType", type)) dayType = static_cast<DayType>(type);
    f.Read("dayIndex", dayIndex);
    f.Read("UnlockColors", UnlockColors);
    f.Read("ForceActive", ForceActive);
}

void DayHelper::Awake() {
    dayLabel_ = Under<UILabel>(*this, "DayLabel");
    rewardLabel_ = Under<UILabel>(*this, "RewardLabel");
    background_ = GetComponent<UISprite>();
    check_ = ObjectUnder(*this, "Check");
    inactiveBackground_ = ObjectUnder(*this, "InactiveBg");
}

void DayHelper::Init(int index) {
    dayIndex = index;
    const DailyWord::DailyWordReward reward = DailyWord::GetRewardForDay(index);
    const bool chest = reward.type == DailyWord::DailyWordRewardType::Chest;
    if (UISprite* icon = Under<UISprite>(*this, "Icon"))
        icon->SetSprite(chest                                                 ? "icon_gift"
                        : reward.type == DailyWord::DailyWordRewardType::Keys ? "key"
                                                                              : "coin");
    if (!rewardLabel_) return;
    rewardLabel_->gameObject().SetActive(!chest);
    rewardLabel_->text.clear();
    NumberFormat::Thousands(rewardLabel_->text, reward.Amount);
}

void DayHelper::RefreshDay() {
    if (UnlockColors) return;
    const PlayerInfo& profile = PlayerInfo::Instance();
    bool today = false;
    const int a = std::clamp(DaysInRow(today), 0, kLadderDays) - (today ? 1 : 0);
    const bool complete = profile.isDailyWordComplete();
    switch (dayType) {
        case DayType::regular:
            if (a == dayIndex) {
                if (dayLabel_) dayLabel_->text = Strings::Get(LanguageKey::DAILY_CHALLENGE_TODAY_2);
                if (background_) background_->color = kActiveColor;
                ShowObject(inactiveBackground_, false);
                ShowObject(check_, complete);
            } else {
                if (dayLabel_)
                    dayLabel_->text =
                        Strings::Get(LanguageKey::DAILY_CHALLENGE_DAY) + " " + std::to_string(dayIndex + 1);
                if (background_) background_->color = kInactiveColor;
                ShowObject(inactiveBackground_, true);
                ShowObject(check_, dayIndex < a);
            }
            break;
        case DayType::lastDay:
            if (a > 3 || ForceActive) {
                if (dayLabel_) dayLabel_->text = Strings::Get(LanguageKey::DAILY_CHALLENGE_TODAY_1);
                if (background_) background_->color = kLastDayActiveColor;
                ShowObject(check_, complete);
                if (rewardLabel_) rewardLabel_->gameObject().SetActive(!complete);
            } else {
                if (dayLabel_) dayLabel_->text = Strings::Get(LanguageKey::DAILY_CHALLENGE_DAY_5);
                if (background_) background_->color = kLastDayInactiveColor;
                if (rewardLabel_)
                    rewardLabel_->gameObject().SetActive(DailyWord::GetRewardForDay(dayIndex).type !=
                                                         DailyWord::DailyWordRewardType::Chest);
                ShowObject(check_, false);
            }
            break;
        default:
            Log::Error("Day was not set properly.");
            break;
    }
}

// ---- DailyChallengeScreen ----
void DailyChallengeScreen::Init() {
    gameObject().GetComponentsInChildren(days, true);
    std::sort(days.begin(), days.end(),
              [](const DayHelper* x, const DayHelper* y) { return x->dayIndex < y->dayIndex; });
    for (DayHelper* d : days) d->Init(d->dayIndex);
    if (Transform* t = FindObject(transform(), "ChallengeActive")) activeGroup_ = &t->gameObject;
    if (Transform* t = FindObject(transform(), "ChallengeCompleted")) completedGroup_ = &t->gameObject;
    coinRewardLabel_ = Find<UILabel>("CoinRewardLabel");
    // A new word (the day turned while the screen is open) refreshes the ladder.
    wordToken_ = PlayerInfo::Instance().OnDailyWordSet.Subscribe([this] {
        if (_isActive) Refresh();
    });
}

DailyChallengeScreen::~DailyChallengeScreen() {
    if (PlayerInfo* profile = PlayerInfo::Existing()) profile->OnDailyWordSet.Unsubscribe(wordToken_);
}

void DailyChallengeScreen::Show() {
    UIBaseScreen::Show();
    DailyWord::RefreshWord(PlayerInfo::Instance());
    Refresh();
}

void DailyChallengeScreen::Refresh() {
    for (DayHelper* d : days) d->RefreshDay();
    bool today = false;
    const int n = std::clamp(DaysInRow(today), 0, kLadderDays);
    const int k = std::min(n, kLadderDays - 1);
    for (int i = 0; i < kLadderDays; ++i) {
        const std::string name = "RewardIcon" + std::to_string(i);
        if (Transform* icon = FindObject(transform(), name)) icon->gameObject.SetActive(i == k);
    }
    if (Transform* icon = FindObject(transform(), "RewardIcon" + std::to_string(k)))
        if (UISprite* sprite = icon->gameObject.GetComponent<UISprite>()) {
            const DailyWord::DailyWordRewardType type = DailyWord::GetRewardForDay(k).type;
            sprite->SetSprite(type == DailyWord::DailyWordRewardType::Chest  ? "icon_gift"
                              : type == DailyWord::DailyWordRewardType::Keys ? "key"
                                                                             : "coin");
        }
    if (coinRewardLabel_) {
        coinRewardLabel_->gameObject().SetActive(n < 4);
        coinRewardLabel_->text.clear();
        NumberFormat::Thousands(coinRewardLabel_->text, DailyWord::GetRewardForDay(k).Amount);
    }
    const bool complete = PlayerInfo::Instance().isDailyWordComplete();
    ShowObject(activeGroup_, !complete);
    ShowObject(completedGroup_, complete);
}

// ---- UIDailyTimer ----
void UIDailyTimer::LoadFields(const SceneFields& f) {
    f.Read("prefix", prefix);
}

void UIDailyTimer::Awake() {
    label_ = GetComponent<UILabel>();
    if (label_) label_->text.reserve(48);
    pauseToken_ = Application::OnApplicationPause.Subscribe([this](bool paused) {
        if (!paused) renewDue_ = true;
    });
}

UIDailyTimer::~UIDailyTimer() {
    Application::OnApplicationPause.Unsubscribe(pauseToken_);
}

void UIDailyTimer::Update() {
    PlayerInfo* profile = PlayerInfo::Existing();
    if (!profile || !label_) return;
    const double left = profile->dailyWordTimeLeft();
    const long long seconds = left > 0.0 ? static_cast<long long>(std::floor(left)) : 0;
    if (seconds <= 0 && renewDue_) {
        // The word ran out: the day's new word takes its place (the screens refresh with it).
        renewDue_ = false;
        if (DailyWord::RefreshWord(*profile)) return;
    }
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    char text[48];
    std::snprintf(text, sizeof text, "%s %lld:%02lld:%02lld", prefix.c_str(), seconds / 3600,
                  seconds / 60 % 60, seconds % 60);
    label_->text.assign(text[0] == ' ' ? text + 1 : text);
}

// ---- UIDailyTimerLabel ----
void UIDailyTimerLabel::Awake() {
    label_ = GetComponent<UILabel>();
    if (label_) ownText_ = label_->text;
}

void UIDailyTimerLabel::Update() {
    const PlayerInfo* profile = PlayerInfo::Existing();
    if (!profile || !label_) return;
    const int complete = profile->isDailyWordComplete() ? 1 : 0;
    if (complete == shown_) return;
    shown_ = complete;
    label_->text = complete ? Strings::Get(LanguageKey::DAILY_CHALLENGE_NEXT_IN) : ownText_;
}

// ---- UIDailyWordLabel ----
void UIDailyWordLabel::LoadFields(const SceneFields& f) {
    f.Read("announceRewards", announceRewards);
}

void UIDailyWordLabel::Awake() {
    label_ = GetComponent<UILabel>();
    if (label_) label_->text.reserve(32);
    notice_.reserve(128);
    PlayerInfo& profile = PlayerInfo::Instance();
    letterToken_ = profile.OnPickedUpLetter.Subscribe([this] { ShowWord(); });
    wordToken_ = profile.OnDailyWordSet.Subscribe([this] { ShowWord(); });
    if (announceRewards)
        rewardToken_ = DailyWord::OnRewardPaid.Subscribe(
            [this](const DailyWord::DailyWordReward& r) { Announce(static_cast<int>(r.type), r.Amount); });
    ShowWord();
}

void UIDailyWordLabel::OnEnable() {
    ShowWord();
}

UIDailyWordLabel::~UIDailyWordLabel() {
    if (PlayerInfo* profile = PlayerInfo::Existing()) {
        profile->OnPickedUpLetter.Unsubscribe(letterToken_);
        profile->OnDailyWordSet.Unsubscribe(wordToken_);
    }
    if (rewardToken_) DailyWord::OnRewardPaid.Unsubscribe(rewardToken_);
}

void UIDailyWordLabel::ShowWord() {
    if (!label_) return;
    const PlayerInfo* profile = PlayerInfo::Existing();
    if (!profile) return;
    const std::string& word = profile->dailyWord();
    const auto mask = static_cast<unsigned>(profile->dailyWordUnlockedMask());
    // Collected letters are shown, the missing ones as gaps: the word fills in as the runner finds it.
    std::string& out = label_->text;
    out.clear();
    for (size_t i = 0; i < word.size() && i < 31; ++i) {
        if (i > 0) out.push_back(' ');
        out.push_back((mask >> i) & 1u ? word[i] : '_');
    }
}

void UIDailyWordLabel::Announce(int type, int amount) {
    UISliderInController* slides = UISliderInController::Instance();
    if (!slides) return;
    using T = DailyWord::DailyWordRewardType;
    using S = UISliderInController::SlideInType;
    const auto rewardType = static_cast<T>(type);
    const LanguageKey key = rewardType == T::Chest  ? LanguageKey::SLIDEIN_LETTERS_COMPLETE_CHEST
                            : rewardType == T::Keys ? LanguageKey::SLIDEIN_LETTERS_COMPLETE_KEYS
                                                    : LanguageKey::SLIDEIN_LETTERS_COMPLETE_COINS;
    Fill(notice_, Strings::Get(key), amount);
    // The notice's room was reserved when the display woke: handing it over allocates nothing mid-run.
    slides->QueueSlideIn(UISliderInController::SlideIn{
        std::move(notice_), amount,
        rewardType == T::Chest ? S::LettersCompleteChest : S::LettersCompleteCoins});
}
