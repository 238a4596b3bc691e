/*
 * Builds a small panel and label for each collect text and animates them with routines.
 * SpawnCollectText starts the main routine on the host; that one starts the fade-in and the drift
 * on the label, waits, fades out and destroys the object.
 */
#include "ui/ui_effects.h"

#include <algorithm>

#include "platform/time.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_panel.h"

void UIEffects::SpawnCollectText(Component& host, Transform& anchor, Vector2 startPosition,
                                 std::string_view text) {
    Scene& scene = host.scene();
    GameObject& o = scene.CreateObject("CollectText", &anchor);
    UIPanel& panel = o.AddComponent<UIPanel>();
    panel.depth = 11;
    panel.anchorMin = panel.anchorMax = Vector2(0.0f);
    panel.size = Vector2(0.0f);
    GameObject& labelObject = scene.CreateObject("Label", &o.transform());
    UILabel& label = labelObject.AddComponent<UILabel>();
    label.SetAnchor(Vector2(0.0f));
    label.position = startPosition;
    label.size = Vector2(400.0f, 30.0f);
    label.fontSize = 20.0f;
    label.color = Vector4(0.980f, 0.776f, 0.235f, 1.0f);
    // Starts invisible, because the routine's first blend runs from the present alpha up to 1.
    label.alpha = 0.0f;
    label.text.assign(text);
    host.StartCoroutine(CollectTextRoutine(scene, o));
}

Routine UIEffects::CollectTextRoutine(Scene& scene, GameObject& text) {
    UILabel* label = text.GetComponentInChildren<UILabel>(true);
    if (!label) co_return;
    label->StartCoroutine(AnimateAlpha(*label, 0.1f, 1.0f));
    label->StartCoroutine(MoveTransform(*label, 1.0f, label->position + Vector2(0.0f, -50.0f)));  // y is down
    // This wait and the 0.2 s fade-out together last as long as the 1 s drift; the extra 0.25 s
    // lets the drift finish before the object is destroyed.
    co_await WaitForSeconds{0.8f};
    co_await AnimateAlpha(*label, 0.2f, 0.0f);
    co_await WaitForSeconds{0.25f};
    scene.Destroy(text);
}

Routine UIEffects::AnimateAlpha(UILabel& label, float duration, float toAlpha) {
    const float from = label.alpha;
    for (float k = 0.0f; k < 1.0f;) {
        // Capped at 1 so that the last step lands on the target: with a duration of 0.2 s and
        // frames of 0.15 s, k goes to 0.75 and then to 1, not 1.5.
        k = duration > 0.0f ? std::min(1.0f, k + Time::deltaTime() / duration) : 1.0f;
        label.alpha = from + (toAlpha - from) * k;
        if (k < 1.0f) co_yield nullptr;
    }
}

Routine UIEffects::MoveTransform(UIWidget& widget, float duration, Vector2 toPosition) {
    const Vector2 from = widget.position;
    for (float k = 0.0f; k < 1.0f;) {
        k = duration > 0.0f ? std::min(1.0f, k + Time::deltaTime() / duration) : 1.0f;
        widget.position = from + (toPosition - from) * k;
        if (k < 1.0f) co_yield nullptr;
    }
}
