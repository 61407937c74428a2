// The host services a filter instance and its panel use: the global lookup
// (the shared tables' directory name, the render region, the panel window's
// display information) and what the module acquired at activation (the
// messages, the file requester of the Load and Save buttons). The module
// hands it to every instance it creates; lower code reads nothing global.
#pragma once

#include "host/module_descriptor.h"
#include "host/services.h"

struct HostLink {
    GlobalFunc lookup;             // null: no host (nothing is looked up)
    const InfoMessages* messages;  // null: failures are not shown
    FileRequestFunc fileRequest;   // null: parameter files have no requester
};
