/*
 * Keeps the theme flags of each helmet in a nested map and converts them from and to text of the
 * form helmet=theme#owned:active:seen, with ',' between themes and ';' between helmets. Queries go
 * through Entry, which creates nothing; marking a theme owned or seen goes through Slot, which may
 * add an entry within the limit per helmet. Setters raise the dirty flag as their first step,
 * while reading the text leaves it down, so freshly loaded data does not ask to be saved.
 */
#include "profile/helmet_user_data.h"

#include <stdexcept>

#include "platform/log.h"
#include "profile/value_text.h"

HelmetUserData::HelmetUserData(std::string_view text) {
    if (text.empty()) return;
    for (std::string_view piece : ValueText::Split(text, ';')) {
        // The try sits inside the loop so that an exception costs one helmet and the next piece is
        // still read. Themes gather in a local map that is stored last, so a throw halfway leaves
        // nothing of that helmet behind.
        try {
            const size_t eq = piece.find('=');
            if (eq == std::string_view::npos) throw std::runtime_error("no '='");
            const auto helm = ParseEnumIgnoreCase<Helmets_HelmType>(piece.substr(0, eq));
            if (!helm)
                throw std::runtime_error("not a helmet: " +
                                         std::string(piece.substr(0, std::min<size_t>(eq, 32))));
            // Only stored helmets count here: the first good listing stays, and a helmet whose
            // earlier piece was dropped can still be read from a later one.
            if (_userData.contains(*helm)) throw std::runtime_error("helmet listed twice");
            const std::string_view themePart = piece.substr(eq + 1);
            if (themePart.empty()) continue;
            const auto entries = ValueText::Split(themePart, ',');
            // Three or more entries drop the whole helmet, not just the surplus. The bound has to
            // agree with kMaxThemesPerHelm, or Slot would accept a theme that the next load throws
            // away.
            if (entries.size() >= 3) {
                Log::Error("Incorrect number of themes for a specific helm.");
                continue;
            }
            std::map<HelmetThemes_ThemeIdentifier, UserData> themes;
            for (std::string_view entry : entries) {
                const size_t hash = entry.find('#');
                if (hash == std::string_view::npos) throw std::runtime_error("no flags after the theme name");
                const auto flags = ValueText::Split(entry.substr(hash + 1), ':');
                // A wrong number of flags skips this theme alone, while an unreadable flag or an
                // unknown theme throws and gives up the helmet.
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
                // The values fill UserData in member order: owned, active, seen. UserDataToString
                // writes the same order, so the struct, the reader and the writer must change
                // together.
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
        // A helmet can have an empty map when each of its themes was skipped while reading; it is
        // left out so that no bare "helmet=" is written.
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

// The pointer leads into the map itself and is null when there is nothing to report, which the
// queries turn into false.
const HelmetUserData::UserData* HelmetUserData::Entry(Helmets_HelmType helm,
                                                      HelmetThemes_ThemeIdentifier theme) const {
    if (theme == HelmetThemes_ThemeIdentifier::none) return nullptr;
    const auto h = _userData.find(helm);
    if (h == _userData.end()) return nullptr;
    const auto t = h->second.find(theme);
    return t == h->second.end() ? nullptr : &t->second;
}

HelmetUserData::UserData* HelmetUserData::Slot(Helmets_HelmType helm, HelmetThemes_ThemeIdentifier theme,
                                               UserData fresh) {
    // Indexing adds an empty map for a new helmet, which has room and so gets its theme below. Map
    // nodes do not move, so the returned pointer outlasts later insertions.
    auto& themes = _userData[helm];
    if (auto it = themes.find(theme); it != themes.end()) return &it->second;
    // The stored text keeps at most two themes per helmet and drops a helmet listed with more, so a third
    // would cost the player the two already owned at the next load.
    if (themes.size() >= kMaxThemesPerHelm) {
        Log::Error("Theme id " + std::string(EnumName(theme)) + " for helm " + std::string(EnumName(helm)) +
                   " is not stored: the helm already has two themes.");
        return nullptr;
    }
    return &themes.emplace(theme, fresh).first->second;
}

bool HelmetUserData::IsThemeOwned(Helmets_HelmType helm, HelmetThemes_ThemeIdentifier theme) const {
    const UserData* d = Entry(helm, theme);
    return d && d->ownsTheme;
}

bool HelmetUserData::IsThemeActive(Helmets_HelmType helm, HelmetThemes_ThemeIdentifier theme) const {
    const UserData* d = Entry(helm, theme);
    return d && d->isThemeActive;
}

bool HelmetUserData::HasThemeBeenSeen(Helmets_HelmType helm, HelmetThemes_ThemeIdentifier theme) const {
    const UserData* d = Entry(helm, theme);
    return d && d->themeHasBeenSeen;
}

void HelmetUserData::SetThemeOwned(Helmets_HelmType helm, HelmetThemes_ThemeIdentifier theme) {
    _dirty = true;
    if (theme == HelmetThemes_ThemeIdentifier::none) {
        Log::Error("Trying to acquire an invalid theme.");
        return;
    }
    // The three starting flags apply only to a new entry. One that exists already keeps its active
    // and seen flags and just becomes owned.
    if (UserData* d = Slot(helm, theme, {true, false, true})) d->ownsTheme = true;
}

void HelmetUserData::SetThemeActive(Helmets_HelmType helm, HelmetThemes_ThemeIdentifier theme, bool active) {
    _dirty = true;
    if (theme == HelmetThemes_ThemeIdentifier::none) {
        Log::Error("Trying to activate an invalid theme.");
        return;
    }
    // Looking the theme up before changing it means the indexing further down meets an existing
    // entry and cannot create one.
    const UserData* d = Entry(helm, theme);
    if (!d || !d->ownsTheme) {
        Log::Error("Theme id " + std::string(EnumName(theme)) + " for helm " + std::string(EnumName(helm)) +
                   " is not owned or data is not available. Activation aborted.");
        return;
    }
    _userData[helm][theme].isThemeActive = active;
}

void HelmetUserData::SetThemeSeen(Helmets_HelmType helm, HelmetThemes_ThemeIdentifier theme, bool seen) {
    _dirty = true;
    if (theme == HelmetThemes_ThemeIdentifier::none) {
        Log::Error("Trying to set an invalid theme as seen.");
        return;
    }
    // A theme may be marked seen before it is owned; its new entry then starts neither owned nor
    // active.
    if (UserData* d = Slot(helm, theme, {false, false, seen})) d->themeHasBeenSeen = seen;
}
