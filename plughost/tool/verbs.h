// The plughost tool's verbs: each takes the arguments after its name.
#pragma once

#include <span>
#include <string>

int runMotionVerb(std::span<const std::string> args);
int runGrainVerb(std::span<const std::string> args);
int runPanelVerb(std::span<const std::string> args);
int runGrainPanelVerb(std::span<const std::string> args);
int runMontageVerb(std::span<const std::string> args);

// Prints "plughost VERB: message" to standard error and returns 1, the
// exit code of a verb that failed.
int verbFailure(const char* verb, const std::string& message);

// A module named by path, or by its name beside the tool.
std::string resolveModulePath(const std::string& nameOrPath);
// The whole file, or false when it cannot be read.
bool readWholeFile(const std::string& path, std::string& contents);
