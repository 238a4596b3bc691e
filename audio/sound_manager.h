#pragma once
// audio/ is the audio layer, below the run: it may include platform/ only; the run and the
// presentation play its clips.
//
// Plays the game's short clips and its one loop. The loop states are the run's phases; until sound
// arrives this keeps the state the run controller asks for and plays nothing.
#include <string>

#include "platform/scene.h"
#include "platform/session_state.h"

class SoundManager : public Component {
  public:
    enum class LoopType { start, ingame, menu };
    static SoundManager* Instance() { return SceneSingleton<SoundManager>::Get(); }

    static void SetLoopState(LoopType type);
    static void BackgroundSoundChange(bool stop);
    static void PlayAudioClip(const std::string& clip);
    static void PlayCurrentSound() {}
    [[nodiscard]] static LoopType loopState() { return loopState_; }

  private:
    static inline SessionStatic<LoopType> loopState_ = LoopType::menu;
    static inline SessionStatic<bool> backgroundStopped_ = false;
};
