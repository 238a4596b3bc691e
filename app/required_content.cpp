#include "app/required_content.h"

#include <string_view>
#include <vector>

#include "platform/scene_loader.h"

std::optional<std::string> CheckRequiredContent() {
    struct Required {
        std::string_view path;
        std::vector<std::string_view> components;
    };
    // The main scene with the run controller, the runner, the track and the screen controller; the
    // screens a run passes through, each with the component that drives it.
    const Required required[] = {
        {"scenes/Merge", {"Game", "UIScreenController", "Character", "Track", "Revive"}},
        {"ui/screens/FrontUI", {"MainScreen"}},
        {"ui/screens/IngameUI", {"IngameScreen"}},
        {"ui/screens/PauseUI", {"PauseScreen"}},
        {"ui/popups/SaveMePopup", {"SaveMePopup"}},
        {"ui/screens/GameoverUI", {"GameOverScreen"}},
    };
    for (const Required& r : required)
        if (auto fault = SceneLoader::Check(r.path, r.components)) return fault;
    return std::nullopt;
}
