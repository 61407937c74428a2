// An environment variable set for a scope, then put back as it was: a test
// sets what the module reads (SPECKORA_WORKERS) without assuming the machine.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace testing_support {

class EnvironmentSetting {
public:
    EnvironmentSetting(const std::string& name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name.c_str())) previous_ = old;
        put(value.c_str());
    }
    ~EnvironmentSetting() { put(previous_ ? previous_->c_str() : nullptr); }
    EnvironmentSetting(const EnvironmentSetting&) = delete;
    EnvironmentSetting& operator=(const EnvironmentSetting&) = delete;

private:
    // null: unset.
    void put(const char* value) {
#if defined(_WIN32)
        _putenv((name_ + "=" + (value ? value : "")).c_str());
#else
        if (value) setenv(name_.c_str(), value, 1);
        else unsetenv(name_.c_str());
#endif
    }

    std::string name_;
    std::optional<std::string> previous_;
};

}  // namespace testing_support
