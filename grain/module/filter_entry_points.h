// The filter's handler callbacks that live beside the instance: loading and
// saving its parameter block, and processing a frame.
#pragma once

#include "host/image_filter.h"
#include "host/load_save.h"

// A new instance working with the host services the module acquired.
void* filterCreate(const char** error);

// The parameter block of the instance's panel through the host's states.
const char* filterLoad(void* instance, const LoadState* state);
const char* filterSave(void* instance, const SaveState* state);

// Grains (or degrains, or copies) one rendered frame.
void filterProcess(void* instance, const FilterAccess* access);
