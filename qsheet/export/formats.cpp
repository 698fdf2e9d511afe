/*
 * Translates report properties into workbook terms: display formats, system colours and pen
 * widths. A format answer is trimmed and split into value and expression; only the value goes
 * through the keyword rewriting, while the expression is handed back untouched. The functions keep
 * no state, so the money pattern must be passed in with each format.
 */
#include "qsheet/export/formats.h"

#include "qsheet/export/answers.h"
#include "qsheet/export/exporter.h"
#include "qsheet/workbook/colors.h"

namespace qsheet {

namespace {

// Replaces a keyword wherever it stands, in any letter case.
std::string replace_keyword(std::string text, std::string_view keyword, std::string_view by) {
    std::string folded = lower(text);
    // The keyword must be in lower case and must not occur in its own replacement, or the search
    // would never end.
    for (auto at = folded.find(keyword); at != std::string::npos; at = folded.find(keyword)) {
        text.replace(at, keyword.size(), by);
        folded = lower(text);
    }
    return text;
}

std::string general_for(std::string_view coltype) {
    if (coltype == "D") return "dd.mm.yyyy";
    if (coltype == "DT") return "dd.mm.yyyy hh:mm";
    if (coltype == "T") return "hh:mm";
    return "@";
}

std::string convert(std::string format, std::string_view coltype, std::string_view currency) {
    // One @ discards the rest of the format, so the column kind decides: "D" gives dd.mm.yyyy, "S"
    // gives @, which becomes General below.
    if (format.find('@') != std::string::npos) format = "[general]";
    format = replace_keyword(std::move(format), "[general]", general_for(coltype));
    format = replace_keyword(std::move(format), "[currency]", currency);
    format = replace_keyword(std::move(format), "[shortdate]", "dd.mm.yyyy");
    format = replace_keyword(std::move(format), "[date]", "dd.mm.yyyy");
    format = replace_keyword(std::move(format), "[time]", "hh:mm");
    format = of_replace_all(std::move(format), "'", "\"");
    format = of_replace_all(std::move(format), "@", "General");
    if (coltype == "N") {
        // The workbook knows three sections: positive, negative, zero.
        std::size_t at = 0;
        // Stops on the third semicolon, so "0;-0;0;x" is cut to "0;-0;0"; with fewer sections
        // nothing is cut.
        for (int i = 0; i < 3 && at != std::string::npos; ++i) at = format.find(';', i == 0 ? 0 : at + 1);
        if (at != std::string::npos && at + 1 < format.size()) format.resize(at);
    }
    return format;
}

}  // namespace

std::string of_get_currency_format() {
    const std::string symbol = "￥";
    const int digits = 2;
    return symbol + "#,##0." + std::string(digits, '0');
}

ConvertedFormat of_convert_format(std::string_view answer, std::string_view coltype, std::string_view currency_format) {
    std::string trimmed = trim_blanks(answer);
    if (trimmed.empty() || trimmed == "!" || trimmed == "?") return {"General", ""};
    Answer split = of_split_describe(trimmed);
    if (split.value.empty() && split.expression.empty()) return {"General", ""};
    return {convert(split.value, coltype, currency_format), split.expression};
}

long n_cst_dw2excel::of_syscolor_to_rgb(long colour) {
    // A plain RGB value must not come here: the difference would be negative and the cast would
    // make it a huge index.
    long number = colour == 67108864 ? 15 : colour == 268435456 ? 12 : colour - 134217728;
    return n_dwr_colors::GetSysColor(static_cast<std::uint32_t>(number));
}

int of_convert_penwidth(long width, std::string_view units) {
    long pb = width;
    if (units == "1") pb = pixels_to_units(width, Axis::y);
    if (units == "2") pb = pixels_to_units(static_cast<long>(static_cast<double>(width) * 0.096), Axis::y);
    if (units == "3") pb = pixels_to_units(static_cast<long>(static_cast<double>(width) * 0.0378), Axis::y);
    // The limits are exclusive: 10 is still medium and 5 still thin, as is zero.
    if (pb > 10) return 5;
    if (pb > 5) return 2;
    return 1;
}

}  // namespace qsheet
