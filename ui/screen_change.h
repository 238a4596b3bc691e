#pragma once
// The navigation that navigation buttons and the back key share: pushing, switching to or going back
// from a screen, and queueing or closing a popup, by name through the screen controller. Both
// components' own type lists begin with these kinds under the same names, which is how a component's
// type is matched to its shared kind.
#include <optional>
#include <string>
#include <string_view>

#include "catalogues/enum_names.h"
#include "platform/log.h"
#include "platform/scene_fields.h"

class UIScreenController;

enum class ScreenChange {
    PushScreen,
    SwitchScreen,
    BackToPrevious,
    QueuePopup,
    ClosePopup,
    Count  // not a member: the number of members
};

template <>
struct EnumNames<ScreenChange> {
    static constexpr EnumNameTable<ScreenChange> names = {"PushScreen", "SwitchScreen", "BackToPrevious",
                                                          "QueuePopup", "ClosePopup"};
};
static_assert(enum_names::TableIsComplete<ScreenChange>());

// The shared kind that a component's type stands for: the one of the same name, if any.
template <typename E>
[[nodiscard]] std::optional<ScreenChange> SharedScreenChange(E type) {
    return ParseEnum<ScreenChange>(EnumName(type));
}

// Reads the scene's "screenChangeType" (a member name, letter case counting) into `type`; a name that is
// not a member is logged and leaves `type` as it was.
template <typename E>
void ReadScreenChangeType(const SceneFields& fields, E& type) {
    std::string name;
    if (!fields.Read("screenChangeType", name)) return;
    if (const std::optional<E> parsed = ParseEnum<E>(name))
        type = *parsed;
    else
        Log::Error(fields.context() + ": unknown screenChangeType '" + name + "'");
}

// Asks the controller for the navigation; `screenName` names the screen or popup where one is opened.
void SendScreenChange(UIScreenController& ui, ScreenChange change, const std::string& screenName);
