/*
 * Refuses only when the path is "-" and descriptor 1 is a terminal, so a pipe, a redirect or a
 * named file passes.
 */
#include "plughost/tool/binary_output.h"

#include "plughost/files/terminal.h"

bool binaryOutputAllowed(const std::string& option, const std::string& path, std::string& error) {
    if (path != "-" || !plughost::isTerminal(1)) return true;
    return error = "standard output is a terminal, and " + option +
                   " - would write binary data to it; redirect it to a file or a pipe (> out.png, | next-program) "
                   "or name a file",
           false;
}
