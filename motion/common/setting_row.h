// One setting of a motion modifier, a row of the module's one settings table
// (as a filter's option table has one row an option): the name it is known
// by, the label its panel shows, where the instance keeps it, its default in
// the instance's own unit, and the range its panel offers in the panel's
// unit (minimum equal to maximum: any number). Creation, the panel and the
// loader all read the table, so a default or label is written once.
#pragma once

#include <span>

template <class Record, class Value>
struct SettingRow {
    const char* name;
    const char* label;
    Value Record::*field;
    double value;
    double minimum, maximum;
};

// Every row's default into the record.
template <class Record, class Value>
constexpr void applySettingDefaults(Record& record, std::span<const SettingRow<Record, Value>> rows) {
    for (const SettingRow<Record, Value>& row : rows) record.*row.field = static_cast<Value>(row.value);
}
