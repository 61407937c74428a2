// The services the stand-in host answers its global lookup with.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/module_descriptor.h"

namespace plughost {

struct ServiceLookup {
    std::string name;
    int useCode;
};

class ServiceTable {
public:
    void offer(const std::string& name, void* service) { services_[name] = service; }
    void withdraw(const std::string& name) { services_.erase(name); }
    bool offers(const std::string& name) const { return services_.count(name) != 0; }

    // Answers a lookup and remembers it.
    void* lookup(const char* name, int useCode);
    const std::vector<ServiceLookup>& lookups() const { return lookups_; }
    void clearLookups() { lookups_.clear(); }

private:
    std::map<std::string, void*> services_;
    std::vector<ServiceLookup> lookups_;
};

// The table the global lookup answers from (the current Host's).
void setCurrentServices(ServiceTable* table);
ServiceTable* currentServices();

// The GlobalFunc every activation receives.
extern "C" void* hostGlobalLookup(const char* serviceName, int useCode);

}  // namespace plughost
