#pragma once

#include "core/settings/ConfigInfo.h"

#include <vector>

// One row per key of "Config.ini", in writing order: the group, the key, the
// field it belongs to and how the reader treats it. The writer, the reader
// and the record comparison all walk this one table.
struct ConfigKeyDef {
    enum class Type { Int, Bool, Text };

    enum Flag : unsigned {
        NoFlags = 0,
        NotRead = 1u << 0,   // written, never read back ("version", "color", "Database")
        NoField = 1u << 1,   // no field in the record; written as empty text
        BoolAsInt = 1u << 2, // stored as 0 or 1 in an int field, read as a bool
        WriteZero = 1u << 3  // always written as 0 ("toolpos")
    };

    const char* group;
    const char* key;
    Type type;
    int ConfigInfo::*intField;
    bool ConfigInfo::*boolField;
    QString ConfigInfo::*textField;
    // Key of the same group whose presence decides whether this key is read;
    // null: the key is read whenever it is present.
    const char* gate;
    unsigned flags;
    // Range of an index field; values outside it count as the default.
    // minValue > maxValue: no range.
    int minValue;
    int maxValue;

    bool has(Flag f) const { return (flags & f) != 0; }
    bool hasRange() const { return minValue <= maxValue; }
};

// All 157 keys of the 16 groups, in the order the writer writes them.
const std::vector<ConfigKeyDef>& ConfigKeyTable();

// Field-by-field comparison over the table; names the first differing key
// ("Group/key") in *firstDifference when given.
bool ConfigEquals(const ConfigInfo& a, const ConfigInfo& b, QString* firstDifference = nullptr);
