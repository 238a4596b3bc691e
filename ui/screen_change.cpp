/*
 * Turns a navigation kind into one call on the screen controller. The name is passed only to the
 * kinds that open something; going back and closing a popup act on whatever is current and ignore
 * it.
 */
#include "ui/screen_change.h"

#include "ui/ui_screen_controller.h"

void SendScreenChange(UIScreenController& ui, ScreenChange change, const std::string& screenName) {
    switch (change) {
        case ScreenChange::PushScreen:
            ui.PushScreen(screenName);
            return;
        case ScreenChange::SwitchScreen:
            ui.SwitchScreen(screenName);
            return;
        case ScreenChange::BackToPrevious:
            ui.BackToPrevious();
            return;
        case ScreenChange::QueuePopup:
            ui.QueuePopup(screenName);
            return;
        case ScreenChange::ClosePopup:
            ui.ClosePopup();
            return;
        case ScreenChange::Count:
            break;
    }
}
