// Sends the runtime's laid-out pages to the default printer or, where there is none, to a PDF in
// the user's documents folder.
#pragma once

#include <QPainter>
#include <filesystem>

#include "runtime/services/printing.h"

namespace desktop {

rt::print::Outcome print_document(const rt::print::Document& document);
// Writes the pages as a PDF at that path (also what a print without a printer does).
rt::print::Outcome print_to_pdf(const rt::print::Document& document, const std::filesystem::path& file);
// Draws one page, its items in the document's units scaled to the painter's page rectangle.
void paint_page(QPainter& painter, const rt::print::Document& document, const rt::print::Page& page,
                const QRectF& target);

}  // namespace desktop
