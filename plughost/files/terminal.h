// Whether the tool's standard streams reach a person at a terminal, and how
// wide it is: a bar is drawn only there, and binary output never goes there.
#pragma once

namespace plughost {

// True when the descriptor (1 standard output, 2 standard error) is a terminal.
bool isTerminal(int descriptor);

// The terminal's width in columns; 80 when it does not say.
int terminalColumns(int descriptor);

}  // namespace plughost
