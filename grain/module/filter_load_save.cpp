// The filter's load and save callbacks: the parameter block of the
// instance's panel through the host's states, failures shown through the
// host's messages.
#include "grain/settings/parameter_block_reader.h"
#include "grain/settings/parameter_block_writer.h"
#include "grain/module/filter_entry_points.h"
#include "grain/module/grain_services.h"

const char* filterLoad(void* instance, const LoadState* state) {
    return loadParameterBlockWithReport(instance, state, gGrainServices.messages);
}

const char* filterSave(void* instance, const SaveState* state) { return saveParameterBlock(instance, state); }
