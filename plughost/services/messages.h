// "Info Messages": recorded for tests, or printed to standard error by the tool.
#pragma once

#include <string>
#include <vector>

#include "host/services.h"

namespace plughost {

enum class MessageKind { Info, Error, Warning };

struct Message {
    MessageKind kind;
    std::string line1;
    std::string line2;
};

class MessageLog {
public:
    const InfoMessages* service() const { return &kService; }
    const std::vector<Message>& messages() const { return messages_; }
    void clear() { messages_.clear(); }
    void setEcho(bool echo) { echo_ = echo; }
    void add(MessageKind kind, const char* line1, const char* line2);

private:
    static const InfoMessages kService;
    std::vector<Message> messages_;
    bool echo_ = false;
};

void setCurrentMessages(MessageLog* log);

}  // namespace plughost
