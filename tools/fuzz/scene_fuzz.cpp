// Fuzzes the scene loader with every component the game registers, as scenes, track pieces and UI
// templates use them: a description builds (each component reading its fields) or is refused with a
// logged error. Includes reach the shipped data folder.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/game_app.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        Log::SetSink([](LogLevel, std::string_view) {});
        RegisterGameComponents();
        return true;
    }();
    (void)ready;
    Scene scene("Fuzz");
    // The batch stays open, so no component wakes: what is fuzzed is the building and the fields, not
    // a game assembled from random parts.
    scene.BeginBatch();
    (void)SceneLoader::LoadFromText(scene, std::string_view(reinterpret_cast<const char*>(data), size),
                                    "fuzz");
    return 0;
}
