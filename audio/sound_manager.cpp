/*
 * Records the requested loop state and stop flag; clip requests do nothing.
 */
#include "audio/sound_manager.h"

void SoundManager::SetLoopState(LoopType type) {
    loopState_ = type;
}
void SoundManager::BackgroundSoundChange(bool stop) {
    backgroundStopped_ = stop;
}
void SoundManager::PlayAudioClip(const std::string&) {}
