/*
 * Paints laid-out documents page by page, to the default printer or, where there is none, to a PDF
 * in the documents folder. Both ways meet in paint_all, which sets up the sheet, turns the pages
 * and hands each one to paint_page. That scales the document's units to the sheet, so paint_item
 * can work in the layout's own coordinates at any resolution. A print that cannot begin, turn a
 * page or finish comes back as an Outcome with its error text.
 */
#include "desktop/printing.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include "desktop/files.h"
#include "desktop/text.h"

namespace desktop {
namespace {

Qt::Alignment alignment_of(rt::print::Align align) {
    switch (align) {
        case rt::print::Align::left:
            return Qt::AlignLeft;
        case rt::print::Align::right:
            return Qt::AlignRight;
        case rt::print::Align::centre:
            return Qt::AlignHCenter;
    }
    return Qt::AlignLeft;
}

void paint_item(QPainter& painter, const rt::print::Item& item) {
    const QRectF box(item.x, item.y, item.width, item.height);
    switch (item.kind) {
        case rt::print::Item::Kind::line:
            // The line is the box's diagonal: a height of 0 gives a level rule, a width of 0 an
            // upright one.
            painter.drawLine(box.topLeft(), box.bottomRight());
            break;
        case rt::print::Item::Kind::frame:
            painter.drawRect(box);
            break;
        case rt::print::Item::Kind::text: {
            constexpr int room = rt::print::text_room;
            // A box no wider than the room at both sides keeps its full width, since taking the
            // room off would leave nothing or less.
            const QRectF inside = box.width() > 2 * room ? box.adjusted(room, 0, -room, 0) : box;
            // The size is set in pixels so that the painter's scale alone enlarges it.
            // Whole-number division drops the fraction: 9 points give 12, 10 give 13. Qt accepts
            // no pixel size below 1.
            QFont font = painter.font();
            // Points at 96 units to the inch: one point is 4/3 of a unit.
            font.setPixelSize(std::max(1, item.font_size * 4 / 3));
            font.setBold(item.bold);
            painter.setFont(font);
            // The layout has measured every line to fit its box: a fraction of a unit more on
            // paper goes into the room at the side rather than cutting the last character.
            const int flags =
                static_cast<int>(alignment_of(item.align) | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip);
            if (item.lines.empty()) {
                painter.drawText(inside, flags, shown(item.text));
                break;
            }
            // The first line stands where the text alone would, the others below it.
            const double pitch = rt::print::line_pitch(item);
            // What is left for the first line once each other line has taken one pitch. In a box
            // 40 high, two lines of pitch 16 leave 24; the first line then starts at (24 - 16) / 2
            // = 4 and the second at 20, so the block is centred.
            const double first = inside.height() - pitch * static_cast<double>(item.lines.size() - 1);
            QRectF line(inside.left(), inside.top() + (first - pitch) / 2, inside.width(), pitch);
            for (const std::string& text : item.lines) {
                painter.drawText(line, flags, shown(text));
                line.translate(0, pitch);
            }
            break;
        }
    }
}

// A square page counts as portrait.
bool landscape(const rt::print::Document& document) { return document.width > document.height; }

rt::print::Outcome paint_all(QPrinter& printer, const rt::print::Document& document) {
    // The page layout has to stand before begin, which opens the first page with it.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(landscape(document) ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    printer.setDocName(qt(document.title));
    QPainter painter;
    if (!painter.begin(&printer)) return {.ok = false, .error = "打印机无法开始打印。"};
    for (std::size_t i = 0; i < document.pages.size(); ++i) {
        // begin has already opened the first page, so three pages need two calls; one more at the
        // start would put out a blank sheet.
        if (i > 0 && !printer.newPage()) return {.ok = false, .error = "打印机无法换页。"};
        paint_page(painter, document, document.pages[i], printer.pageLayout().fullRectPixels(printer.resolution()));
    }
    if (!painter.end()) return {.ok = false, .error = "打印没有完成。"};
    return {.ok = true};
}

// A second print of a document goes beside the first, never over it: "销售单 20140310-0002 (2).pdf".
std::filesystem::path unused_file(const std::filesystem::path& folder, const std::string& name) {
    std::filesystem::path file = folder / (name + ".pdf");
    // The first free number is taken, so gaps are filled: with x.pdf and x (3).pdf present, the
    // answer is x (2).pdf.
    for (int copy = 2; std::filesystem::exists(file); ++copy)
        file = folder / (name + " (" + std::to_string(copy) + ").pdf");
    return file;
}

}  // namespace

void paint_page(QPainter& painter, const rt::print::Document& document, const rt::print::Page& page,
                const QRectF& target) {
    // Without save and restore the next page's scale would multiply this one's.
    painter.save();
    painter.translate(target.topLeft());
    // A document 800 wide on a target of 4000 pixels is scaled by 5. Width and height scale
    // separately, so the page fills the target even where its proportions differ. The pen, one
    // document unit wide, grows along.
    painter.scale(target.width() / document.width, target.height() / document.height);
    painter.setPen(QPen(Qt::black, 1));
    for (const auto& item : page.items) paint_item(painter, item);
    painter.restore();
}

rt::print::Outcome print_to_pdf(const rt::print::Document& document, const std::filesystem::path& file) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(qt(file.string()));
    rt::print::Outcome outcome = paint_all(printer, document);
    // Success also requires that a file stands at the path afterwards.
    if (outcome.ok && !std::filesystem::exists(file)) outcome = {.ok = false, .error = "无法写入 " + file.string()};
    if (outcome.ok) outcome.where = file.string();
    outcome.to_file = true;
    return outcome;
}

rt::print::Outcome print_document(const rt::print::Document& document) {
    // paint_all would still begin and end a print job for a document without pages.
    if (document.pages.empty()) return {.ok = false, .error = "没有可打印的内容。"};
    QPrinterInfo default_printer = QPrinterInfo::defaultPrinter();
    if (!default_printer.isNull()) {
        QPrinter printer(default_printer, QPrinter::HighResolution);
        // A failure on the printer is returned as it is; the PDF is made only where no default
        // printer exists.
        rt::print::Outcome outcome = paint_all(printer, document);
        if (outcome.ok) outcome.where = utf8(default_printer.printerName());
        return outcome;
    }
    // No printer: the pages go to a PDF the shop can print elsewhere, named after the document.
    return print_to_pdf(document, unused_file(documents_folder(), rt::print::file_name(document)));
}

}  // namespace desktop
