// Fixed-size text fields: copies are cut to the field and always terminated.
#pragma once

#include <cstddef>

// Copies at most capacity - 1 bytes of source (null counts as empty) and
// terminates. Returns the number of bytes copied.
inline size_t copyTextField(char* dest, size_t capacity, const char* source) {
    if (!dest || capacity == 0) return 0;
    size_t n = 0;
    if (source) {
        while (n + 1 < capacity && source[n] != '\0') {
            dest[n] = source[n];
            ++n;
        }
    }
    dest[n] = '\0';
    return n;
}

// Appends source behind the text already in dest, within the same limits.
inline size_t appendTextField(char* dest, size_t capacity, const char* source) {
    size_t used = 0;
    while (used < capacity && dest[used] != '\0') ++used;
    if (used >= capacity) return 0;
    return copyTextField(dest + used, capacity - used, source);
}
