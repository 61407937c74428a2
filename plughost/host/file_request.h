// "File Request": answers with the file a test or the tool has chosen.
#pragma once

#include "host/services.h"

namespace plughost {

// The service function. Reports the current Host's chosenFile (cut to the
// buffer) and 1, or 0 when none is chosen, as when the user cancels.
extern "C" int requestFile(const char* title, char* fileName, char* directory, char* result, int bufferSize);

}  // namespace plughost
