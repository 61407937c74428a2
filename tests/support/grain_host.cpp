/*
 * Passes calls on to a plughost::Host held behind a pointer, so that the host's own headers are
 * needed here and not by the tests. Messages, withdrawn services, display fields and recorded
 * lookups are all state of that one host, and they last as long as this object.
 */
#include "tests/support/grain_host.h"

#include "plughost/host/file_request.h"
#include "plughost/host/host.h"

namespace testing_support {

GrainHost::GrainHost() : host_(std::make_unique<plughost::Host>()) {}
// Defaulted here, where plughost::Host is a complete type; the unique_ptr cannot delete it from
// the header's forward declaration.
GrainHost::~GrainHost() = default;

const InfoMessages* GrainHost::messages() const { return host_->messages.service(); }
const std::vector<plughost::Message>& GrainHost::messageLog() const { return host_->messages.messages(); }
void GrainHost::clearMessages() { host_->messages.clear(); }

void GrainHost::chooseFile(const std::string& path) { host_->chosenFile = path; }
FileRequestFunc GrainHost::fileRequest() { return plughost::requestFile; }

GlobalFunc GrainHost::lookup() { return plughost::hostGlobalLookup; }

// The lookup is the same function for every GrainHost, while the messages are this host's own.
HostLink GrainHost::link() const { return HostLink{plughost::hostGlobalLookup, messages(), nullptr}; }

void GrainHost::withdrawDisplayInfo() { host_->services.withdraw("Host Display Info"); }
void GrainHost::setDisplayInfo(void* instance, void* mainWindow) {
    // Both fields are replaced together; passing null for one does not keep its earlier value.
    host_->display = HostDisplayInfo{instance, mainWindow};
}
int GrainHost::lookupsOf(const char* name, int useCode) const {
    int count = 0;
    for (const plughost::ServiceLookup& lookup : host_->services.lookups())
        if (lookup.name == name && lookup.useCode == useCode) ++count;
    return count;
}
void* GrainHost::mainWindow() const { return host_->mainWindow.handle(); }
bool GrainHost::placeMainWindow(int left, int top, int right, int bottom) {
    return host_->mainWindow.place(plughost::ScreenRect{left, top, right, bottom});
}

}  // namespace testing_support
