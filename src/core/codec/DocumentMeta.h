// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chart's settings as a document's meta table holds them: one key each,
// with the kind of value it takes, the values it may take and the chart field
// it stands for. The file and its JSON form both read and write through this
// one table, so they hold the same keys under the same rules.
#include <string>
#include <vector>

#include "chart/Chart.h"

namespace tess {

enum class MetaKind {
    Text,    // any text
    Choice,  // one of the field's choices
    Integer, // a whole number from lo to hi
    Real,    // a number from lo to hi
    Flag,    // 0 or 1 in the file, false or true in JSON
    Color,   // a colour value (red in the low byte) in the file, "#RRGGBB" in JSON
};

struct MetaField {
    const char* key;
    MetaKind kind;
    double lo;
    double hi;
    std::vector<std::string> choices;
    // The chart's size and kind: a file or JSON without them is no chart.
    bool required;
    // The field's value and its setter: texts for Text and Choice, numbers
    // (a flag as 0 or 1) for the rest. Setters take only accepted values.
    std::string (*text)(const Chart&);
    void (*setText)(Chart&, const std::string&);
    double (*number)(const Chart&);
    void (*setNumber)(Chart&, double);
};

// Every key, in the order the file writes them.
const std::vector<MetaField>& documentMetaFields();
// The field of that key, or null.
const MetaField* findMetaField(const std::string& key);

// Whether the field may take the value.
bool metaAccepts(const MetaField& field, double value);
bool metaAccepts(const MetaField& field, const std::string& value);
// What the field takes, for a message: "a whole number from 1 to 1000",
// "one of \"letter\", \"a4\"".
std::string metaExpectation(const MetaField& field);

} // namespace tess
