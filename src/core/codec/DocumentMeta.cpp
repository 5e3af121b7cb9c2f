// SPDX-License-Identifier: GPL-3.0-or-later
#include "codec/DocumentMeta.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tess {
namespace {

// One line per key. The field is an expression on a Chart named c.
#define TESS_META_TEXT(key, field)                                                                           \
    MetaField {                                                                                              \
        key, MetaKind::Text, 0, 0, {}, false, [](const Chart& c) { return c.field; },                        \
            [](Chart& c, const std::string& v) { c.field = v; }, nullptr, nullptr                            \
    }
// The getter widens the field to double, and the setter converts it back with static_cast, which
// cuts off any fraction. For example, "strands" 3.0 is stored as int 3, so a value is meant to
// pass metaAccepts before it is set.
#define TESS_META_NUMBER(key, kind, lo, hi, field, type)                                                     \
    MetaField {                                                                                              \
        key, kind, lo, hi, {}, false, nullptr, nullptr, [](const Chart& c) { return double(c.field); },      \
            [](Chart& c, double v) { c.field = static_cast<type>(v); }                                       \
    }
// Lo 0 and hi 1 plus the whole-number test in metaAccepts let only 0 or 1 through. The setter
// still treats any nonzero value as true.
#define TESS_META_FLAG(key, field)                                                                           \
    MetaField {                                                                                              \
        key, MetaKind::Flag, 0, 1, {}, false, nullptr, nullptr,                                              \
            [](const Chart& c) { return c.field ? 1.0 : 0.0; }, [](Chart& c, double v) { c.field = v != 0; } \
    }

// Sheet positions in twips are far inside this.
constexpr double kBox = 1 << 24;

// Builds the table in the order written. Each entry holds the key, kind, lo, hi, the choices,
// whether it is required, then a text getter and setter and a number getter and setter. Text and
// Choice entries fill only the text pair, and the other kinds fill only the number pair.
std::vector<MetaField> buildFields() {
    std::vector<MetaField> f = {
        MetaField{"kind",
                  MetaKind::Choice,
                  0,
                  0,
                  {"squares", "knitting", "brick"},
                  true,
                  [](const Chart& c) -> std::string {
                      // Brick breaks out to the return below, so an enum value outside the three
                      // cases also reads as "brick".
                      switch (c.settings.gridKind) {
                      case GridKind::Squares:
                          return "squares";
                      case GridKind::Knitting:
                          return "knitting";
                      case GridKind::Brick:
                          break;
                      }
                      return "brick";
                  },
                  [](Chart& c, const std::string& v) {
                      // This setter does not consult the choice list, so any string other than
                      // "squares" or "knitting" becomes Brick. Only metaAccepts enforces the list.
                      c.settings.gridKind = v == "squares"    ? GridKind::Squares
                                            : v == "knitting" ? GridKind::Knitting
                                                              : GridKind::Brick;
                  },
                  nullptr,
                  nullptr},
        TESS_META_NUMBER("rows", MetaKind::Integer, 1, kMaxDocumentSide, document.rows, int),
        TESS_META_NUMBER("cols", MetaKind::Integer, 1, kMaxDocumentSide, document.cols, int),
        TESS_META_TEXT("project_name", projectInfo.projectName),
        TESS_META_TEXT("designer", projectInfo.designer),
        TESS_META_TEXT("created", projectInfo.created),
        TESS_META_TEXT("revised", projectInfo.revised),
        TESS_META_TEXT("description", projectInfo.description),
        TESS_META_TEXT("program_name", projectInfo.programName),
        TESS_META_TEXT("program_version", projectInfo.programVersion),
        MetaField{"fabric_kind",
                  MetaKind::Choice,
                  0,
                  0,
                  {"Aida", "Evenweave"},
                  false,
                  [](const Chart& c) { return c.document.fabric.kind; },
                  [](Chart& c, const std::string& v) { c.document.fabric.kind = v; },
                  nullptr,
                  nullptr},
        TESS_META_NUMBER("fabric_count", MetaKind::Integer, kMinFabricCount, kMaxFabricCount,
                         document.fabric.count, int),
        TESS_META_NUMBER("fabric_over", MetaKind::Integer, 1, 2, document.fabric.over, int),
        TESS_META_NUMBER("strands", MetaKind::Integer, 1, 12, document.fabric.strands, int),
        TESS_META_NUMBER("stitches_per_inch", MetaKind::Real, 0.5, 100, document.stitchesPerInch, double),
        TESS_META_NUMBER("rows_per_inch", MetaKind::Real, 0.5, 100, document.rowsPerInch, double),
        TESS_META_FLAG("in_the_round", document.inTheRound),
        TESS_META_NUMBER("bold_every", MetaKind::Integer, 0, kMaxDocumentSide, document.boldEvery, int),
        MetaField{"paper",
                  MetaKind::Choice,
                  0,
                  0,
                  {"letter", "a4"},
                  false,
                  [](const Chart& c) -> std::string {
                      // Every paper size other than A4 reads as "letter".
                      return c.document.page.paper == PaperSize::A4 ? "a4" : "letter";
                  },
                  [](Chart& c, const std::string& v) {
                      // Any string but exactly "a4" sets Letter.
                      c.document.page.paper = v == "a4" ? PaperSize::A4 : PaperSize::Letter;
                  },
                  nullptr,
                  nullptr},
        TESS_META_FLAG("landscape", document.page.landscape),
        TESS_META_NUMBER("margin_top", MetaKind::Real, 0, 4, document.page.marginTop, double),
        TESS_META_NUMBER("margin_bottom", MetaKind::Real, 0, 4, document.page.marginBottom, double),
        TESS_META_NUMBER("margin_left", MetaKind::Real, 0, 4, document.page.marginLeft, double),
        TESS_META_NUMBER("margin_right", MetaKind::Real, 0, 4, document.page.marginRight, double),
        // The sheet's settings travel along, so a chart that came from a .kgd
        // goes back to one unchanged.
        TESS_META_NUMBER("squares_index", MetaKind::Integer, -1, 12, settings.squaresIndex, int),
        TESS_META_NUMBER("stitches_index", MetaKind::Integer, -1, 12, settings.stitchesIndex, int),
        TESS_META_NUMBER("rows_index", MetaKind::Integer, -1, 12, settings.rowsIndex, int),
        TESS_META_NUMBER("brick_size_index", MetaKind::Integer, -1, 2, settings.brickSizeIndex, int),
        TESS_META_NUMBER("brick_orientation_index", MetaKind::Integer, -1, 1, settings.brickOrientationIndex,
                         int),
        TESS_META_NUMBER("view_scale", MetaKind::Real, 0.5, 1, settings.viewScale, double),
        TESS_META_NUMBER("sheet_orientation", MetaKind::Integer, 0, 1, settings.sheetOrientation, int16_t),
        TESS_META_NUMBER("line_width", MetaKind::Real, 1, 3, settings.lineWidthPixels, float),
        TESS_META_NUMBER("sheet_margin_top", MetaKind::Real, 0, 1440, settings.marginTop, float),
        TESS_META_NUMBER("sheet_margin_bottom", MetaKind::Real, 0, 1440, settings.marginBottom, float),
        TESS_META_NUMBER("sheet_margin_left", MetaKind::Real, 0, 1440, settings.marginLeft, float),
        TESS_META_NUMBER("sheet_margin_right", MetaKind::Real, 0, 1440, settings.marginRight, float),
        TESS_META_TEXT("grid_color_name", settings.gridColorName),
        TESS_META_NUMBER("grid_color", MetaKind::Color, 0, 0xFFFFFF, settings.gridColor, int32_t),
        TESS_META_FLAG("grid_shown", settings.gridShown),
        TESS_META_FLAG("legend_shown", settings.legendShown),
        TESS_META_NUMBER("legend_box_top", MetaKind::Integer, -kBox, kBox, legendBox.top, int32_t),
        TESS_META_NUMBER("legend_box_left", MetaKind::Integer, -kBox, kBox, legendBox.left, int32_t),
        TESS_META_NUMBER("legend_box_height", MetaKind::Integer, -kBox, kBox, legendBox.height, int32_t),
        TESS_META_NUMBER("legend_box_width", MetaKind::Integer, -kBox, kBox, legendBox.width, int32_t),
    };
    // "kind" is already required in its own entry, and this loop adds rows and cols by comparing
    // key text. All other fields stay optional.
    for (MetaField& m : f)
        m.required = m.required || m.key == std::string("rows") || m.key == std::string("cols");
    return f;
}

#undef TESS_META_TEXT
#undef TESS_META_NUMBER
#undef TESS_META_FLAG

// Formats a limit for metaExpectation's messages. A whole value under 1e15 in size prints as an
// integer, so 1440 gives "1440" and -kBox gives "-16777216". The bound keeps the cast inside long
// long.
std::string numberText(double v) {
    if (v == std::floor(v) && std::abs(v) < 1e15)
        return std::to_string(static_cast<long long>(v));
    // std::to_chars on a double writes the shortest text that reads back to the same value, for
    // example 0.5 gives "0.5", which fits well inside 32 bytes.
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    return std::string(buf, end);
}

} // namespace

// The table is built once, on the first call, as a function-local static whose initialisation C++
// makes thread-safe. References into it, and pointers from findMetaField, stay valid for the rest
// of the program.
const std::vector<MetaField>& documentMetaFields() {
    static const std::vector<MetaField> fields = buildFields();
    return fields;
}

// Does a linear search by exact key and returns null for a key not in the table, so a caller can
// tell an unknown key from a known one.
const MetaField* findMetaField(const std::string& key) {
    const std::vector<MetaField>& fields = documentMetaFields();
    const auto it =
        std::find_if(fields.begin(), fields.end(), [&](const MetaField& f) { return f.key == key; });
    return it == fields.end() ? nullptr : &*it;
}

// Numeric check. Text and Choice never take a number, and NaN or infinity fails the range test.
// Real takes fractions, while Integer, Flag and Color need a whole value. For example,
// "fabric_over" 1.5 fails and 2 passes, and "view_scale" 0.75 passes but 1.2 is above hi.
bool metaAccepts(const MetaField& field, double v) {
    if (field.kind == MetaKind::Text || field.kind == MetaKind::Choice)
        return false;
    if (!std::isfinite(v) || v < field.lo || v > field.hi)
        return false;
    // Color shares the whole-number rule with Integer, so a colour counts only as a number from 0
    // to 0xFFFFFF. The string overload below rejects it.
    return field.kind == MetaKind::Real || v == std::floor(v);
}

// Text check. Any string passes, the empty one too. A Choice must equal a listed entry exactly, so
// "A4" fails for paper. Every numeric kind rejects a string.
bool metaAccepts(const MetaField& field, const std::string& v) {
    if (field.kind == MetaKind::Text)
        return true;
    return field.kind == MetaKind::Choice &&
           std::find(field.choices.begin(), field.choices.end(), v) != field.choices.end();
}

// Builds the phrase that says what a key wants. For example, paper gives one of "letter", "a4",
// and margin_top gives "a number from 0 to 4".
std::string metaExpectation(const MetaField& field) {
    switch (field.kind) {
    case MetaKind::Text:
        return "a text";
    case MetaKind::Choice: {
        std::string s = "one of ";
        // A comma goes before every choice but the first, and each choice is quoted.
        for (size_t i = 0; i < field.choices.size(); ++i)
            s += (i ? ", \"" : "\"") + field.choices[i] + "\"";
        return s;
    }
    // The bounds come from the table through numberText. For example, rows gives "a whole number
    // from 1 to " followed by kMaxDocumentSide.
    case MetaKind::Integer:
        return "a whole number from " + numberText(field.lo) + " to " + numberText(field.hi);
    case MetaKind::Real:
        return "a number from " + numberText(field.lo) + " to " + numberText(field.hi);
    case MetaKind::Flag:
        return "true or false";
    case MetaKind::Color:
        // The range check for colours is numeric, but the message describes the written "#RRGGBB"
        // form.
        return "a color written \"#RRGGBB\"";
    }
    // This is reached only for a kind outside the enum, and it yields an empty phrase.
    return "";
}

} // namespace tess
