/*
 * Answers service lookups by name from the current table, or with null when there is no table.
 */
#include "plughost/services/service_table.h"

namespace plughost {

namespace {
ServiceTable* gCurrent = nullptr;
}

void* ServiceTable::lookup(const char* name, int useCode) {
    if (!name) return nullptr;
    // Recorded before the search, so requests for services not offered are listed too.
    lookups_.push_back({name, useCode});
    auto found = services_.find(name);
    return found == services_.end() ? nullptr : found->second;
}

void setCurrentServices(ServiceTable* table) { gCurrent = table; }
ServiceTable* currentServices() { return gCurrent; }

extern "C" void* hostGlobalLookup(const char* serviceName, int useCode) {
    return gCurrent ? gCurrent->lookup(serviceName, useCode) : nullptr;
}

}  // namespace plughost
