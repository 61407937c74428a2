// Which slots of a host callback table an activation filled: the host
// poisons the table first, so that untouched slots can be told apart.
#pragma once

#include <cstddef>
#include <cstring>

namespace testing_support {

template <class Table>
Table poisonedTable() {
    Table table;
    std::memset(&table, 0xA5, sizeof table);
    return table;
}

// The number of leading slots that no longer hold the poison.
template <class Table>
int filledSlots(const Table& table) {
    const Table poison = poisonedTable<Table>();
    const auto* slots = reinterpret_cast<const unsigned char*>(&table);
    const auto* untouched = reinterpret_cast<const unsigned char*>(&poison);
    int filled = 0;
    for (size_t slot = 0; slot < sizeof table / sizeof(void*); ++slot) {
        if (std::memcmp(slots + slot * sizeof(void*), untouched + slot * sizeof(void*), sizeof(void*)) == 0) break;
        ++filled;
    }
    return filled;
}

}  // namespace testing_support
