/*
 * Chooses the secret in a fixed order: the value given to Set, then the environment variable, then
 * the built-in default.
 */
#include "profile/save_secret.h"

#include <cstdlib>
#include <optional>

#include "platform/session_state.h"

namespace {
// 51 ASCII letters and digits.
constexpr std::string_view kDefaultSecret = "q7Gc6zPi3CvJw5Qx0AfBl8Rm7DsSo8Ga7JxIf8Tm9Ca8Is1Ow4P";
static_assert(kDefaultSecret.size() == 51);

std::optional<std::string>& Override() {
    static SessionStatic<std::optional<std::string>> value;
    return value;
}
}  // namespace

const std::string& SaveSecret::Get() {
    // The override is checked on each call, so Set takes effect at once. The reference returned
    // here is to the override itself, so copy it if it must outlast another Set.
    if (Override()) return *Override();
    static const std::string configured = [] {
        const char* env = std::getenv("SIDETRACK_SAVE_SECRET");
        return env && *env ? std::string(env) : std::string(kDefaultSecret);
    }();
    // Worked out on the first call that gets this far and then kept; later changes to the
    // environment are not seen.
    return configured;
}

void SaveSecret::Set(std::string_view secret) {
    if (secret.empty())
        Override().reset();
    else
        Override() = std::string(secret);
}

std::string_view SaveSecret::Default() {
    return kDefaultSecret;
}
