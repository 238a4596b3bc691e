/*
 * Shows a short message when the profile reports that a save failed or succeeded again. Create
 * builds the box and its label and hands them to the component, Awake subscribes to the two
 * reports, and Update passes on finished saves before it counts the shown message down.
 */
#include "ui/ui_save_notice.h"

#include <algorithm>

#include "core/strings.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "profile/player_info.h"

UISaveNotice& UISaveNotice::Create(Scene& scene, Transform& layer) {
    GameObject& o = scene.CreateObject("SaveNotice", &layer);
    UISprite& box = o.AddComponent<UISprite>();
    // Near the bottom edge, clear of the counters, the popups' titles and the game-over buttons.
    box.SetAnchor(Vector2(0.5f, 1.0f));
    box.pivot = Vector2(0.5f, 1.0f);
    box.position = Vector2(0.0f, -28.0f);
    box.size = Vector2(500.0f, 84.0f);
    box.color = Vector4(0.04f, 0.07f, 0.18f, 0.85f);
    box.SetSprite("rounded");
    // Visibility is a matter of alpha alone: the object stays active, so Update keeps running
    // while nothing is shown.
    box.alpha = 0.0f;
    GameObject& t = scene.CreateObject("Text", &o.transform());
    UILabel& label = t.AddComponent<UILabel>();
    label.anchorMin = Vector2(0.0f);
    label.anchorMax = Vector2(1.0f);
    label.size = Vector2(-28.0f, -16.0f);
    label.fontSize = 24.0f;
    label.wrap = true;
    label.color = Vector4(1.0f, 0.851f, 0.4f, 1.0f);
    UISaveNotice& notice = o.AddComponent<UISaveNotice>();
    // Set only after AddComponent has returned, so Awake must not use them; Show, Update and alpha
    // check for null.
    notice.box_ = &box;
    notice.label_ = &label;
    return notice;
}

UISaveNotice::~UISaveNotice() {
    // The subscribed callbacks capture this object, so they must not outlive it.
    OnDestroy();
}

void UISaveNotice::Awake() {
    PlayerInfo::OnSaveFailed.SubscribeOnce(this, [this] { Show("SAVE_NOTICE_FAILED"); });
    PlayerInfo::OnSaveRecovered.SubscribeOnce(this, [this] { Show("SAVE_NOTICE_RECOVERED"); });
}

void UISaveNotice::OnDestroy() {
    PlayerInfo::OnSaveFailed.Unsubscribe(static_cast<const void*>(this));
    PlayerInfo::OnSaveRecovered.Unsubscribe(static_cast<const void*>(this));
}

float UISaveNotice::alpha() const {
    return box_ ? box_->alpha : 0.0f;
}

void UISaveNotice::Show(const char* textKey) {
    if (!box_ || !label_) return LogFail("UISaveNotice: built without its box and label");
    label_->text = Strings::Get(std::string_view(textKey));
    remainingSeconds_ = kShownSeconds;
    box_->alpha = 1.0f;
}

void UISaveNotice::Update() {
    // Only a profile that exists: the notice must not be the one to create and load it.
    if (PlayerInfo* profile = PlayerInfo::Existing()) profile->DispatchSaveResults();
    // Comes after the dispatch, since leaving earlier would hold back the save results whenever
    // the box is idle.
    if (remainingSeconds_ <= 0.0f || !box_ || !label_) return;
    remainingSeconds_ -= Time::unscaledDeltaTime();
    // Stays at 1 until the last 0.4 s: with 2 s left the ratio is 5 and is clamped, with 0.1 s
    // left it is 0.25.
    box_->alpha = std::clamp(remainingSeconds_ / kFadeSeconds, 0.0f, 1.0f);
    if (remainingSeconds_ <= 0.0f) {
        remainingSeconds_ = 0.0f;
        label_->text.clear();
    }
}
