/*
 * Enters the game's component types in ComponentRegistry, each under a text name, so that scene
 * data can refer to them by that name. Some types are registered here directly, and the others
 * come in through helpers that each cover one area, such as physics or audio. A static flag turns
 * repeated calls into no-ops. The registration has to be done before a scene that uses these names
 * is loaded.
 */
#include "app/game_app.h"
#include "audio/audio_components.h"
#include "character/character.h"
#include "character/character_camera.h"
#include "character/following_guard.h"
#include "character/running.h"
#include "character/tunnel.h"
#include "core/character_stats.h"
#include "core/game.h"
#include "core/global_init.h"
#include "core/load_scene.h"
#include "core/revive.h"
#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/scene_loader.h"
#include "platform/trigger_forwarder.h"
#include "platform/ui/ui_components.h"
#include "powerups/powerup_components.h"
#include "presentation/character_audio.h"
#include "presentation/character_model.h"
#include "presentation/character_pose.h"
#include "presentation/character_rendering.h"
#include "presentation/pickup_particles.h"
#include "presentation/scene_decor.h"
#include "presentation/top_menu_animations.h"
#include "presentation/world_atmosphere.h"
#include "track/track_components.h"
#include "ui/ui_screen_components.h"
#include "ui/ui_screen_controller.h"

void RegisterGameComponents() {
    // Process-wide, not session state: the component types are registered once.
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a nested call would return at once. It is a plain bool
    // without a lock: two threads must not make the first call together.
    done = true;
    RegisterPhysicsComponents();
    RegisterAnimationComponents();
    RegisterUIComponents();
    RegisterUIScreenComponents();
    // The string is the registered name, separate from the C++ type even though the two match in
    // the calls here. CheckRequiredContent asks for "Game", "UIScreenController", "Character" and
    // "Revive" in exactly these spellings, so when renaming a class either keep its string or
    // change that list and the scene data with it.
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<Label>("Label");
    ComponentRegistry::Register<TriggerForwarder>("TriggerForwarder");
    ComponentRegistry::Register<Game>("Game");
    ComponentRegistry::Register<GlobalInit>("GlobalInit");
    ComponentRegistry::Register<LoadScene>("LoadScene");
    ComponentRegistry::Register<Revive>("Revive");
    ComponentRegistry::Register<Character>("Character");
    ComponentRegistry::Register<Running>("Running");
    ComponentRegistry::Register<CharacterCamera>("CharacterCamera");
    ComponentRegistry::Register<FollowingGuard>("FollowingGuard");
    ComponentRegistry::Register<Tunnel>("Tunnel");
    RegisterAudioComponents();
    ComponentRegistry::Register<UIScreenController>("UIScreenController");
    ComponentRegistry::Register<CharacterModel>("CharacterModel");
    ComponentRegistry::Register<CharacterRendering>("CharacterRendering");
    ComponentRegistry::Register<TopMenuAnimations>("TopMenuAnimations");
    ComponentRegistry::Register<PickupParticles>("PickupParticles");
    ComponentRegistry::Register<CharacterAudio>("CharacterAudio");
    ComponentRegistry::Register<RailDecor>("RailDecor");
    ComponentRegistry::Register<CharacterPose>("CharacterPose");
    RegisterTrackComponents();
    RegisterPickupComponents();
    RegisterFlightComponents();
    RegisterAttachmentComponents();
    RegisterHelmetComponents();
    ComponentRegistry::Register<CharacterStats>("CharacterStats");
    ComponentRegistry::Register<WorldAtmosphere>("WorldAtmosphere");
}
