// A grid definition: its columns, the query that fills it, the table it stores into, and the bands
// of positioned objects that the screen, the printer and the export all read.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/values/value.h"

namespace rt::dw {

enum class ColumnType { text, decimal, integer, date, datetime, time };

// One entry of a fixed drop-down list or of a code table: what the operator sees, what is stored.
struct CodeValue {
    std::string display;
    Value data;
};

enum class EditKind {
    edit,           // a plain edit box
    password,       // an edit box that shows no text
    dropdown_list,  // fixed values (`values`)
    dddw,           // a child grid gives the list
    checkbox,       // `on` when ticked, `off` otherwise
};

struct EditStyle {
    EditKind kind = EditKind::edit;
    std::vector<CodeValue> values;  // the fixed list, or the code table
    bool code_table = false;        // an edit box that shows `display` for a stored `data`
    // A drop-down child grid: its definition by name, the column shown and the column stored.
    std::string dddw_name, dddw_display, dddw_data;
    // A closed list accepts only values it holds; an open one also keeps typed text.
    bool closed_list = false;
    Value on = Value("Y"), off = Value("N");  // check box
    int limit = 0;                            // characters; 0 = no limit
};

// A property of an object: its plain value and, when it varies by row, an expression.
struct Property {
    std::string value;
    std::string expression;  // empty: none
};

// Lower-case property names ("x", "font.face", "background.color") to their settings. A name that
// is absent is unset.
using Properties = std::map<std::string, Property, std::less<>>;

enum class ObjectType { text, column, compute, line, rectangle, report };

// An object placed in a band. Geometry is in the definition's units; `x`, `y`, `width`, `height`
// (and `x1` … `y2` of a line) are ordinary properties, so that they may carry expressions.
struct Object {
    std::string name;  // lower case; a column's object bears the column's name
    ObjectType type = ObjectType::text;
    std::string band;  // "header", "detail", "summary", "footer", "header.1", "trailer.1", ...
    Properties properties;

    const Property* find(std::string_view property) const;
    // The plain value of a property, or `fallback` when unset.
    std::string get(std::string_view property, std::string_view fallback = "") const;
    int number(std::string_view property, int fallback = 0) const;
    void set(std::string_view property, std::string value, std::string expression = "");
    bool visible() const { return get("visible", "1") != "0"; }
};

struct Column {
    std::string name;  // lower case, as expressions and describe name it
    ColumnType type = ColumnType::text;
    std::string heading;  // the heading text, Chinese for the operator
    int width = 0;        // 0: the builder picks one from the type
    std::string db_name;  // the table's column; empty: `name`
    // A column that names the row: an update finds a row by its row id, its key columns and the
    // columns it changes, as they were read (by every column read when none is a key), and a
    // refused update names the row by them.
    bool key = false;
    // A column that the save numbers itself, as the list's row order: written where it changed,
    // never compared, since every save of the list, here or in another copy, numbers it afresh.
    bool numbered = false;
    bool updatable = true;         // written by update (when the definition has an update table)
    std::optional<int> alignment;  // 0 left, 1 right, 2 centre, 3 justified; unset: numbers right
    std::string format;            // display format, "0.00", "yyyy-mm-dd", "#,##0.00"; empty: general
    EditStyle edit;
    Value initial;        // the value of a new row; "today" in a date column
    bool visible = true;  // a hidden column is still read and written by code
    std::string protect;  // "1", or an expression; empty: editable
    int length = 0;       // text columns: char(length) for coltype; 0 = 255
};

enum class Style { grid, freeform, tabular, crosstab };

// A retrieval argument, named `:name` in the query.
struct Argument {
    std::string name;
    ColumnType type = ColumnType::text;
};

struct Band {
    std::string name;  // as Object::band
    int height = 0;
    Property color;  // plain value "16777215" (white) by default
};

struct Group {
    int level = 1;                // from 1
    std::vector<std::string> by;  // break columns (or expressions)
    bool newpage = false;
    bool reset_page_count = false;
};

struct PrintSetup {
    std::string paper_size = "9";  // the code of A4, passed on unchanged
    int orientation = 0;           // 1 landscape, 2 portrait, 0 the printer's default
    int margin_left = 24, margin_right = 24, margin_top = 24, margin_bottom = 24;
    // The column that holds the number of the document printed (its first row's value): a print
    // kept as a file is named by it. Empty for a list, which is named by its day.
    std::string number_column;
};

struct Definition {
    std::string name;  // "dw_emp"
    Style style = Style::grid;
    std::string units = "1";  // "1": pixels
    int rows_per_detail = 1;
    std::string title;  // also the text of `report_title`, when there is one

    std::vector<Column> columns;
    // SQL with `:name` arguments. When the grid stores into `update_table`, the query begins with
    // "select" and names that table by its own name, so that its hidden row id can be read too.
    std::string query;
    std::vector<Argument> arguments;
    std::string update_table;  // empty: the grid is read-only
    std::string sort, filter;  // initial, as set_sort and set_filter take them

    std::vector<Band> bands;  // in print order
    std::vector<Group> groups;
    std::vector<Object> objects;
    PrintSetup print;
    std::string color = "16777215";  // the grid's background
    bool nested = false;             // a nested report carries per-row data
    // Columns that show a value only where it differs from the row above (or a column left of it changed).
    std::vector<std::string> sparse;

    // By name, case-insensitive; nullptr when there is none.
    const Column* column(std::string_view name) const;
    int column_index(std::string_view name) const;  // from 0, -1 when none
    const Object* object(std::string_view name) const;
    Object* object(std::string_view name);
    // The total the summary band shows under a column (the last, where there are several); nullptr
    // when there is none.
    const Object* total_under(std::string_view column) const;
    const Band* band(std::string_view name) const;  // accepts "header.1" and "header[1]"
    Band* band(std::string_view name);
    // The processing code that describe answers: "0" freeform and tabular, "1" grid, "4" crosstab.
    std::string processing() const;
    // Which detail row of a multi-row detail a column sits in (from 1).
    int row_in_detail(std::string_view column) const;
};

// The canonical name of a band: trimmed, lower case, "header[2]" as "header.2".
std::string band_name(std::string_view name);

// Colours as numbers: red in the low byte.
namespace colour {
inline constexpr long black = 0;
inline constexpr long white = 16777215;
inline constexpr long transparent = 536870912;
inline constexpr long button_face = 67108864;
constexpr long rgb(int r, int g, int b) { return r + 256L * g + 65536L * b; }
}  // namespace colour

}  // namespace rt::dw
