// The grain filter's settings files in their two forms: the panel's own
// (each line closed by a zero byte, what its S button writes and its L
// button reads) and the same lines as plain text, one a line, which any
// editor shows and keeps. The tool reads both and writes either.
#pragma once

#include <string>
#include <string_view>

// The block of a settings file, in the panel's form whichever form the
// file has. A UTF-8 byte-order mark is skipped (with a note in `note` for a
// file of the panel's form, whose L button does not skip it); in text,
// lines end in LF or CR LF. False with the cause for UTF-16 text and for a
// carriage return that ends no line.
bool settingsFileBlock(std::string_view bytes, std::string& block, std::string& note, std::string& error);

// True for a name that asks for the text form: one ending in ".txt".
bool wantsTextSettings(std::string_view path);

// A saved block as a file's bytes: the block itself (the panel's form), or
// its lines closed by LF without the block's empty padding line.
std::string settingsFileBytes(const std::string& block, bool text);
