#include "core/load_scene.h"

#include <string>

#include "platform/log.h"
#include "platform/rendering.h"
#include "platform/scene_loader.h"

float LoadScene::DisplayedProgress(float p) {
    float d = 0.5f * p;
    if (p > 0.6f) d += 3.0f * (p - 0.6f);
    return d;
}

void LoadScene::Awake() {
    finished = false;
    sliderValue = 0.0f;
    bar_ = GetComponent<Label>();
}

void LoadScene::Start() {
    StartCoroutine(ProgressRoutine());
}

Routine LoadScene::ProgressRoutine() {
    // Our scenes load in one step; the bar still shows the same formula as a streamed load would.
    progress = 0.0f;
    co_yield nullptr;
    const bool ok = SceneLoader::LoadInto(scene(), "scenes/Merge");
    if (!ok) Log::Error("LoadScene: the main scene 'Merge' could not be loaded");
    progress = 1.0f;
    sliderValue = Mathf::Clamp01(Progress());
    finished = true;
    co_yield nullptr;
    scene().Destroy(gameObject());
}
