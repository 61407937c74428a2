// The filter's load and save callbacks: the parameter block of the
// instance's panel through the host's states, failures shown through the
// host's messages.
#include "grain/controls/parameter_block_reader.h"
#include "grain/controls/parameter_block_writer.h"
#include "grain/core/filter_entry_points.h"
#include "grain/core/grain_services.h"

const char* filterLoad(void* instance, const LoadState* state) {
    return loadParameterBlockWithReport(instance, state, gGrainServices.messages);
}

const char* filterSave(void* instance, const SaveState* state) { return saveParameterBlock(instance, state); }
