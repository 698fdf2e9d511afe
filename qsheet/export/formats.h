// A report's display formats as the workbook's number formats, and its pen widths as border styles.
#pragma once

#include <string>
#include <string_view>

#include "qsheet/api.h"

namespace qsheet {

// The shop's money format. The locale is a fixed table, so a workbook is the same on every machine.
QSHEET_API std::string of_get_currency_format();

// A format answer ("value<TAB>expression" allowed) for a column kind ("S", "N", "D", "DT", "T"). The expression
// comes back as written: its value is converted when it has been evaluated for a row.
struct ConvertedFormat {
    std::string format;
    std::string expression;
};
QSHEET_API ConvertedFormat of_convert_format(std::string_view answer, std::string_view coltype,
                                             std::string_view currency_format);

// A pen width in the report's units as a border style: 1 thin, 2 medium, 5 thick.
QSHEET_API int of_convert_penwidth(long width, std::string_view units);

}  // namespace qsheet
