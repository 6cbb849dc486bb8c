// The main window subsystem's registrations, in the order users see them.

#include "mainwindow/mainwindow_registration.h"

namespace vessaro {

void RegisterMainWindowComponents(IQ4XStandardComponentFactory& factory) {
    // The main actions and the explorer's node handlers register here as
    // their windows land; nothing of the main window is a component yet.
    (void)factory;
}

}  // namespace vessaro
