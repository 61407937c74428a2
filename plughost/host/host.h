// The stand-in host: services, messages and a scene, answering every lookup
// a module makes while this Host is alive.
#pragma once

#include <cstdint>
#include <string>

#include "plughost/services/messages.h"
#include "plughost/loading/module_file.h"
#include "plughost/panel_toolkit/panel_toolkit.h"
#include "plughost/scene/scene.h"
#include "plughost/services/service_table.h"
#include "plughost/window/main_window.h"

namespace plughost {

class Host {
public:
    // Offers the standard services; the newest Host is the current one.
    Host();
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    ServiceTable services;
    MessageLog messages;
    Scene scene;
    PanelToolkit panels;  // "LWPanelServices"

    // On win32 with a display, the real window "Host Display Info" names.
    MainWindow mainWindow;
    // The main window and the system ID name the modules' process-wide shared
    // memory, so both differ between processes: tests running side by side
    // must not meet there.
    HostDisplayInfo display{};
    uintptr_t systemID;
    // What "File Request" answers with; empty: the user cancels.
    std::string chosenFile;

    // Names of the services the filter requires but never calls.
    static const char* const kOpaqueServices[];

private:
    Host* previous_;
};

Host* currentHost();

}  // namespace plughost
