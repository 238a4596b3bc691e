#include "ui/ui_save_notice.h"

#include <algorithm>

#include "core/strings.h"
#include "platform/time.h"
#include "profile/player_info.h"

UISaveNotice& UISaveNotice::Create(Scene& scene, Transform& layer) {
    GameObject& o = scene.CreateObject("SaveNotice", &layer);
    UISaveNotice& notice = o.AddComponent<UISaveNotice>();
    notice.SetAnchor(Vector2(0.5f, 0.0f));
    notice.pivot = Vector2(0.5f, 0.0f);
    notice.position = Vector2(0.0f, 64.0f);  // below the top bar's coin and score counters
    notice.size = Vector2(500.0f, 64.0f);
    notice.fontSize = 24.0f;
    notice.wrap = true;
    notice.color = Vector4(1.0f, 0.851f, 0.4f, 1.0f);
    return notice;
}

void UISaveNotice::Awake() {
    UILabel::Awake();
    alpha = 0.0f;
    PlayerInfo::OnSaveFailed.SubscribeOnce(this, [this] { Show("SAVE_NOTICE_FAILED"); });
    PlayerInfo::OnSaveRecovered.SubscribeOnce(this, [this] { Show("SAVE_NOTICE_RECOVERED"); });
}

UISaveNotice::~UISaveNotice() {
    OnDestroy();
}

void UISaveNotice::OnDestroy() {
    PlayerInfo::OnSaveFailed.Unsubscribe(static_cast<const void*>(this));
    PlayerInfo::OnSaveRecovered.Unsubscribe(static_cast<const void*>(this));
}

void UISaveNotice::Show(const char* textKey) {
    text = Strings::Get(std::string_view(textKey));
    remainingSeconds_ = kShownSeconds;
    alpha = 1.0f;
}

void UISaveNotice::Update() {
    // Only a profile that exists: the notice must not be the one to create and load it.
    if (PlayerInfo* profile = PlayerInfo::Existing()) profile->DispatchSaveResults();
    if (remainingSeconds_ <= 0.0f) return;
    remainingSeconds_ -= Time::unscaledDeltaTime();
    alpha = std::clamp(remainingSeconds_ / kFadeSeconds, 0.0f, 1.0f);
    if (remainingSeconds_ <= 0.0f) {
        remainingSeconds_ = 0.0f;
        text.clear();
    }
}
