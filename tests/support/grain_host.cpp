#include "tests/support/grain_host.h"

#include "plughost/host/file_request.h"
#include "plughost/host/host.h"

namespace testing_support {

GrainHost::GrainHost() : host_(std::make_unique<plughost::Host>()) {}
GrainHost::~GrainHost() = default;

const InfoMessages* GrainHost::messages() const { return host_->messages.service(); }
const std::vector<plughost::Message>& GrainHost::messageLog() const { return host_->messages.messages(); }
void GrainHost::clearMessages() { host_->messages.clear(); }

void GrainHost::chooseFile(const std::string& path) { host_->chosenFile = path; }
FileRequestFunc GrainHost::fileRequest() { return plughost::requestFile; }

GlobalFunc GrainHost::lookup() { return plughost::hostGlobalLookup; }

}  // namespace testing_support
