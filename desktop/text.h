// The runtime's texts as the screen shows them: UTF-8 becomes a QString, and a lone "\r" (as the
// libraries write a two-line message) breaks the line. Texts are always shown as plain text.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace desktop {

// For display: "\r\n" and a lone "\r" both become "\n".
QString shown(std::string_view utf8);
// For a tooltip, which Qt reads as markup when it looks like some: such a text goes escaped, so
// a goods name such as "<b>" shows as typed.
QString tip_text(std::string_view utf8);
// For what the operator typed or chose: the text exactly as it stands.
QString qt(std::string_view utf8);
std::string utf8(const QString& text);

}  // namespace desktop
