/*
 * Shows one message at a time and times it in its own Update: held, folded flat, then cleared by
 * Finish. A new ShowMessage replaces the text and restarts the clock.
 */
#include "ui/ui_message_helper.h"

#include <algorithm>

#include "platform/time.h"

void UIMessageHelper::ShowMessage(std::string_view message, bool bigText) {
    text.assign(message);
    color = shownColor;
    restScale_ = Vector2(bigText ? 1.3f : 1.0f);
    scale = restScale_;
    elapsed_ = 0.0f;
    showing_ = true;
    SetEnabled(!hidden_);
}

void UIMessageHelper::Update() {
    if (!showing_) return;
    elapsed_ += std::max(Time::unscaledDeltaTime(), 0.0f);
    if (elapsed_ < kHoldSeconds) return;
    // At 2.1 s the fold is 0.5 and the text has half its height; from 2.2 s it stays flat until
    // Finish at 2.7 s.
    const float fold = (elapsed_ - kHoldSeconds) / kFoldSeconds;
    scale = Vector2(restScale_.x, restScale_.y * std::max(0.0f, 1.0f - fold));
    if (elapsed_ >= kHoldSeconds + kGoneSeconds) Finish();
}

void UIMessageHelper::Finish() {
    text.clear();
    scale = restScale_;
    showing_ = false;
    // Called last, so that a message shown from inside the callback is not cleared again.
    if (onFadedOut) onFadedOut();
}

void UIMessageHelper::DisableShowLabel() {
    text.clear();
    scale = restScale_;
    showing_ = false;
    hidden_ = false;
    SetEnabled(false);
}

void UIMessageHelper::SetTemporaryHidden(bool hidden) {
    if (hidden == hidden_ && enabled() == !hidden) return;
    hidden_ = hidden;
    SetEnabled(!hidden);
}
