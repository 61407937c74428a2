// Each verb's run files: what it reads and writes, listed from its options
// and checked before the run writes anything.
#pragma once

#include <string>

#include "plughost/files/run_files.h"
#include "plughost/tool/grain_options.h"
#include "plughost/tool/modifier_instance.h"

// Every frame the grain verb will read and write: a sequence's frames up to
// the first one that is not there (where the run would end), the flags, the
// settings files and the module.
plughost::RunFiles grainRunFiles(const GrainOptions& options);

// A motion modifier's module, scene and settings.
plughost::RunFiles modifierRunFiles(const ModifierOptions& options);

// 0 when the files may be used as listed; else prints the reason for `verb`
// and returns the exit code (2: the command line names one file twice; 1:
// an output may not be replaced).
int runFilesFailure(const char* verb, const plughost::RunFiles& files);
