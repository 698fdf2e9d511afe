#include "desktop/text.h"

#include <gtest/gtest.h>

#include <QTextDocument>

#include "tests/desktop/qt_test_application.h"

namespace desktop {
namespace {

// What a tooltip shows of a text: Qt renders what looks like markup, and shows the rest as it is.
QString seen_in_tip(const QString& tip) {
    if (!Qt::mightBeRichText(tip)) return tip;
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText().replace(QChar(QChar::LineSeparator), QChar('\n'));
}

TEST(Text, ATipShowsTextThatLooksLikeMarkupAsTyped) {
    testing::application();
    for (const char* text : {"库存合计：\r\n12", "<b>螺丝</b>", "<螺丝>\r仓库 & 门市", "a < b", ""})
        EXPECT_EQ(seen_in_tip(tip_text(text)), shown(text)) << text;
    EXPECT_EQ(tip_text("库存合计：\r\n12"), QString::fromUtf8("库存合计：\n12"));  // plain text stays plain
}

}  // namespace
}  // namespace desktop
