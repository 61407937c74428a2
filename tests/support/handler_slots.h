// Telling the handler slots an activation filled from those it left alone.
#pragma once

#include <cstring>

#include "host/item_motion.h"

namespace testing_support {

// Slots a host poisons before activation, so that unfilled ones can be told apart.
inline ItemMotionHandler poisonedTable() {
    ItemMotionHandler table;
    std::memset(&table, 0xA5, sizeof table);
    return table;
}

// How many slots, from the first on, differ from the poison.
inline int filledSlots(const ItemMotionHandler& table) {
    ItemMotionHandler poison = poisonedTable();
    const auto* slots = reinterpret_cast<const unsigned char*>(&table);
    const auto* untouched = reinterpret_cast<const unsigned char*>(&poison);
    int filled = 0;
    for (size_t slot = 0; slot < sizeof table / sizeof(void*); ++slot) {
        bool changed = std::memcmp(slots + slot * sizeof(void*), untouched + slot * sizeof(void*), sizeof(void*)) != 0;
        if (!changed) break;
        ++filled;
    }
    return filled;
}

}  // namespace testing_support
