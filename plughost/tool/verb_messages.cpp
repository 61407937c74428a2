// The verbs' failure and warning lines on standard error.
#include <cstdio>

#include "plughost/tool/verbs.h"

int verbFailure(const char* verb, const std::string& message) {
    std::fprintf(stderr, "plughost %s: %s\n", verb, message.c_str());
    return 1;
}

// Prints through verbFailure but drops its 1, so that a script can tell a wrong command line from
// work that failed.
int usageFailure(const char* verb, const std::string& message) {
    verbFailure(verb, message);
    return 2;
}

void verbWarning(const char* verb, const std::string& message) {
    std::fprintf(stderr, "plughost %s: warning: %s\n", verb, message.c_str());
}
