/*
 * Converts UTF-8 to QString and back; the tooltip form builds on the display form, and that on the
 * plain conversion.
 */
#include "desktop/text.h"

#include <QTextDocument>

namespace desktop {

QString shown(std::string_view utf8) {
    QString text = qt(utf8);
    // Pairs go first, or each would end as two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar('\r'), QChar('\n'));
    return text;
}

QString tip_text(std::string_view utf8) {
    QString text = shown(utf8);
    if (!Qt::mightBeRichText(text)) return text;
    // Escaping comes before the break tags go in, or they would show as text.
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped().replace(QChar('\n'), "<br>") +
           QStringLiteral("</p>");
}

QString qt(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

std::string utf8(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace desktop
