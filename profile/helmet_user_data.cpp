#include "profile/helmet_user_data.h"

#include <stdexcept>

#include "platform/log.h"
#include "profile/value_text.h"

HelmetUserData::HelmetUserData(std::string_view text) {
    if (text.empty()) return;
    for (std::string_view piece : ValueText::Split(text, ';')) {
        try {
            const size_t eq = piece.find('=');
            if (eq == std::string_view::npos) throw std::runtime_error("no '='");
            const auto helm = ParseEnumIgnoreCase<Helmets_HelmType>(piece.substr(0, eq));
            if (!helm)
                throw std::runtime_error("not a helmet: " +
                                         std::string(piece.substr(0, std::min<size_t>(eq, 32))));
            if (_userData.contains(*helm)) throw std::runtime_error("helmet listed twice");
            const std::string_view themePart = piece.substr(eq + 1);
            if (themePart.empty()) continue;
            const auto entries = ValueText::Split(themePart, ',');
            if (entries.size() >= 3) {
                Log::Error("Incorrect number of themes for a specific helm.");
                continue;
            }
            std::map<HelmetThemes_ThemeIdentifier, UserData> themes;
            for (std::string_view entry : entries) {
                const size_t hash = entry.find('#');
                if (hash == std::string_view::npos) throw std::runtime_error("no flags after the theme name");
                const auto flags = ValueText::Split(entry.substr(hash + 1), ':');
                if (flags.size() != 3) {
                    Log::Error("Incorrect number of values for a specific theme.");
                    continue;
                }
                bool f[3];
                for (int i = 0; i < 3; ++i) {
                    const auto b = ValueText::ParseBool(flags[static_cast<size_t>(i)]);
                    if (!b) throw std::runtime_error("a flag is neither True nor False");
                    f[i] = *b;
                }
                const auto theme = ParseEnum<HelmetThemes_ThemeIdentifier>(entry.substr(0, hash));
                if (!theme) throw std::runtime_error("not a helmet theme");
                if (themes.contains(*theme)) throw std::runtime_error("theme listed twice");
                themes[*theme] = {f[0], f[1], f[2]};
            }
            _userData[*helm] = std::move(themes);
        } catch (const std::exception& e) {
            Log::Error(std::string("HelmetCustomizationData parse failed for item ERROR = ") + e.what());
        }
    }
}

std::string HelmetUserData::UserDataToString() const {
    std::string out;
    for (const auto& [helm, themes] : _userData) {
        if (themes.empty()) continue;
        if (!out.empty()) out += ';';
        out.append(EnumName(helm)).append("=");
        bool first = true;
        for (const auto& [theme, d] : themes) {
            if (!first) out += ',';
            first = false;
            out.append(EnumName(theme)).append("#").append(ValueText::BoolText(d.ownsTheme)).append(":");
            out.append(ValueText::BoolText(d.isThemeActive))
                .append(":")
                .append(ValueText::BoolText(d.themeHasBeenSeen));
        }
    }
    return out;
}

void HelmetUserData::SetOwned(Helmets_HelmType helm, HelmetThemes_ThemeIdentifier theme) {
    _userData[helm][theme].ownsTheme = true;
    _dirty = true;
}
