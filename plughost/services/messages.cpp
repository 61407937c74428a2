/*
 * Routes a module's info, error and warning calls to the current MessageLog. The three service
 * functions receive only the text, so they find the log through gCurrent, which setCurrentMessages
 * sets; while it is null, messages are dropped.
 */
#include "plughost/services/messages.h"

#include <cstdio>

#include "plughost/services/printable_text.h"

namespace plughost {

namespace {

// Not owned: clear it with setCurrentMessages(nullptr) before the log is destroyed.
MessageLog* gCurrent = nullptr;

void record(MessageKind kind, const char* line1, const char* line2) {
    if (gCurrent) gCurrent->add(kind, line1, line2);
}
void info(const char* line1, const char* line2) { record(MessageKind::Info, line1, line2); }
void error(const char* line1, const char* line2) { record(MessageKind::Error, line1, line2); }
void warning(const char* line1, const char* line2) { record(MessageKind::Warning, line1, line2); }

const char* kindName(MessageKind kind) {
    switch (kind) {
        case MessageKind::Info: return "info";
        case MessageKind::Error: return "error";
        case MessageKind::Warning: return "warning";
    }
    return "message";
}

}  // namespace

const InfoMessages MessageLog::kService = {info, error, warning};

void MessageLog::add(MessageKind kind, const char* line1, const char* line2) {
    // A null line is stored as an empty string. The log keeps the raw text, and only the echo is
    // escaped.
    messages_.push_back({kind, line1 ? line1 : "", line2 ? line2 : ""});
    if (echo_)
        std::fprintf(stderr, "%s: %s %s\n", kindName(kind), printableText(line1 ? line1 : "").c_str(),
                     printableText(line2 ? line2 : "").c_str());
}

void setCurrentMessages(MessageLog* log) { gCurrent = log; }

}  // namespace plughost
