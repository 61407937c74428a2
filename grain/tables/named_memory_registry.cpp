// The native target's named memory: objects live in this library, once per
// process, with the lifetime rules of the system's file mappings (an object
// lives while a handle or a view of it is open).
#include <cstdlib>
#include <cstring>

#include "grain/tables/named_memory.h"

namespace {

struct NamedObject {
    NamedObject* next;
    char* name;
    int openHandles;
    int mappedViews;
    unsigned char* memory;
};

NamedObject* gObjects = nullptr;

NamedObject* findByName(const char* name) {
    for (NamedObject* object = gObjects; object; object = object->next) {
        if (std::strcmp(object->name, name) == 0) return object;
    }
    return nullptr;
}

NamedObject* findByView(const void* view) {
    for (NamedObject* object = gObjects; object; object = object->next) {
        if (object->memory == view) return object;
    }
    return nullptr;
}

NamedObject* newObject(const char* name, size_t size) {
    auto* object = static_cast<NamedObject*>(std::calloc(1, sizeof(NamedObject)));
    if (!object) return nullptr;
    object->name = static_cast<char*>(std::malloc(std::strlen(name) + 1));
    object->memory = static_cast<unsigned char*>(std::calloc(size ? size : 1, 1));
    if (!object->name || !object->memory) {
        std::free(object->name);
        std::free(object->memory);
        std::free(object);
        return nullptr;
    }
    std::strcpy(object->name, name);
    object->next = gObjects;
    gObjects = object;
    return object;
}

void discardWhenUnused(NamedObject* object) {
    if (object->openHandles > 0 || object->mappedViews > 0) return;
    for (NamedObject** link = &gObjects; *link; link = &(*link)->next) {
        if (*link == object) {
            *link = object->next;
            break;
        }
    }
    std::free(object->name);
    std::free(object->memory);
    std::free(object);
}

}  // namespace

NamedMemoryHandle createOrOpenNamedMemory(const char* name, size_t size, bool* existed) {
    if (existed) *existed = false;
    if (!name) return nullptr;
    NamedObject* object = findByName(name);
    bool found = object != nullptr;
    if (!object) object = newObject(name, size);
    if (!object) return nullptr;
    ++object->openHandles;
    if (existed) *existed = found;
    return object;
}

void* mapNamedMemory(NamedMemoryHandle handle, size_t) {
    if (!handle) return nullptr;
    auto* object = static_cast<NamedObject*>(handle);
    ++object->mappedViews;
    return object->memory;
}

void unmapNamedMemory(void* view) {
    NamedObject* object = findByView(view);
    if (!object || object->mappedViews == 0) return;
    --object->mappedViews;
    discardWhenUnused(object);
}

// As the system refuses to close a handle that is not open, a handle that
// names no object here (one read from a damaged directory) is ignored.
void closeNamedMemory(NamedMemoryHandle handle) {
    NamedObject* object = nullptr;
    for (NamedObject* candidate = gObjects; candidate && !object; candidate = candidate->next)
        if (candidate == handle) object = candidate;
    if (!object) return;
    if (object->openHandles > 0) --object->openHandles;
    discardWhenUnused(object);
}
