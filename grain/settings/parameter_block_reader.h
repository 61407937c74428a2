// Loading a filter instance's settings from the parameter block. The reader
// is tolerant: blank and comment lines are ignored anywhere, sub-blocks of
// controls the panel does not have are skipped, and controls without a
// sub-block keep their values. Nothing read before a failure is undone.
#pragma once

#include "host/load_save.h"
#include "host/services.h"

// Reads the block into the controls of the instance's panel (its first
// field designates the panel). Null on success, else the message. A block
// without a VERSION line loads and then warns through `messages`, which may
// be null.
const char* loadParameterBlock(void* instance, const LoadState* state, const InfoMessages* messages);

// The filter's load callback: loadParameterBlock, and on failure the error
// shown with "Line %d: %s", the line count and the last line read, at most
// 63 characters. The message is returned as well.
const char* loadParameterBlockWithReport(void* instance, const LoadState* state, const InfoMessages* messages);
