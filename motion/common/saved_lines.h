// Saved-form lines of the motion modules (mode 1 of the load and save states).
#pragma once

#include "host/load_save.h"

// Reads a block's lines in order. The first line skips empty lines; every
// further line is read once, so an empty line takes the place of the line due.
struct SavedLineReader {
    const LoadState* state;
    bool started;
    bool ended;  // the host reported the end of the data
};

SavedLineReader beginSavedLines(const LoadState* state);

// Reads the next line into buf (capacity bytes, always terminated). Returns
// false at the end of the data; the caller keeps its remaining fields.
bool readSavedLine(SavedLineReader& reader, char* buf, int capacity);

// Formats one line with printf conventions and writes it without terminator.
void writeSavedLine(const SaveState* state, const char* format, ...) __attribute__((format(printf, 2, 3)));

// A loader or saver acts only on the line-oriented mode.
inline bool isLineState(const LoadState* state) { return state && state->read && state->mode == kStateLines; }
inline bool isLineState(const SaveState* state) { return state && state->write && state->mode == kStateLines; }
