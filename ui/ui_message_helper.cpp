#include "ui/ui_message_helper.h"

#include "platform/time.h"
#include "platform/ui/ui_tween.h"

void UIMessageHelper::ShowMessage(std::string_view message, bool bigText) {
    text.assign(message);
    color = shownColor;
    scale = Vector2(bigText ? 1.3f : 1.0f);
    SetEnabled(true);
    if (fade_) StopCoroutine(fade_);
    fade_ = StartCoroutine(FadeOut());
}

Routine UIMessageHelper::FadeOut() {
    const Vector2 restScale = scale;
    float t = 2.0f;
    while (t > 0.0f) {
        t -= Time::unscaledDeltaTime();
        co_yield nullptr;
    }
    UITween::Scale(*this, Vector2(restScale.x, 0.0f), 0.2f);
    t = 0.7f;
    while (t > 0.0f) {
        t -= Time::unscaledDeltaTime();
        co_yield nullptr;
    }
    text.clear();
    scale = restScale;
    fade_ = 0;
    if (onFadedOut) onFadedOut();
}

void UIMessageHelper::DisableShowLabel() {
    _wasPermanentlyHidden = !text.empty();
    SetEnabled(false);
}

void UIMessageHelper::SetTemporaryHidden(bool hidden) {
    SetEnabled(!hidden && !_wasPermanentlyHidden);
}
