// The stand-in host for tests that see the grain module's own control
// records. The host's panel toolkit declares a PanelControl of its own, so
// these tests reach plughost::Host only through this header.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/module_descriptor.h"
#include "grain/controls/host_link.h"
#include "host/services.h"
#include "plughost/services/messages.h"

namespace plughost {
class Host;
}

namespace testing_support {

class GrainHost {
public:
    GrainHost();  // the current host from here on
    ~GrainHost();
    GrainHost(const GrainHost&) = delete;
    GrainHost& operator=(const GrainHost&) = delete;

    const InfoMessages* messages() const;
    const std::vector<plughost::Message>& messageLog() const;
    void clearMessages();

    // What "File Request" answers with; empty: the user cancels.
    void chooseFile(const std::string& path);
    static FileRequestFunc fileRequest();

    static GlobalFunc lookup();
    // The link a panel's window side works through: this host's lookup and messages.
    HostLink link() const;

    // "Host Display Info": withdrawn, or its fields replaced (null: zero).
    void withdrawDisplayInfo();
    void setDisplayInfo(void* instance, void* mainWindow);
    // How often a service was looked up with this use code since the host began.
    int lookupsOf(const char* name, int useCode) const;
    // The real main window behind it (win32 with a display), else null.
    void* mainWindow() const;
    // Moves that window to the screen rectangle; false without one.
    bool placeMainWindow(int left, int top, int right, int bottom);

private:
    std::unique_ptr<plughost::Host> host_;
};

}  // namespace testing_support
