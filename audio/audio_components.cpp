/*
 * Ties the audio component classes to the names they are registered under. It creates no component
 * itself.
 */
#include "audio/audio_components.h"

#include "audio/dynamic_bg_music.h"
#include "audio/sound_manager.h"
#include "platform/scene_loader.h"

void RegisterAudioComponents() {
    // The string is separate from the class name, so renaming a class does not change the name it
    // is registered under.
    ComponentRegistry::Register<SoundManager>("SoundManager");
    ComponentRegistry::Register<FlybackLoop>("FlybackLoop");
    ComponentRegistry::Register<MagnetLoop>("MagnetLoop");
    ComponentRegistry::Register<ReviveLoop>("ReviveLoop");
    ComponentRegistry::Register<UnlockSound>("UnlockSound");
    ComponentRegistry::Register<StartSound>("StartSound");
    ComponentRegistry::Register<ChestOpenSound>("ChestOpenSound");
    ComponentRegistry::Register<ChestShowSound>("ChestShowSound");
    ComponentRegistry::Register<IngameLoop>("IngameLoop");
    ComponentRegistry::Register<DynamicBgMusic>("DynamicBgMusic");
}
