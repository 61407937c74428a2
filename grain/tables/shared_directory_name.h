// The name of the shared directory this module's blocks are listed in.
#pragma once

#include "host/module_descriptor.h"

// "KVM_<host instance number>_6". The host instance number is the main
// window of "Host Display Info" (use code 0), or where the host has none the
// "System ID" value (use code 1), looked up through the given lookup the
// first time a name is needed and kept for the module's life. Without a
// lookup the number is 0 (and nothing is kept).
const char* sharedDirectoryName(GlobalFunc lookup);
