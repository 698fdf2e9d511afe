// The export on a screen: the blanks that fill up a joined text are counted in the cell's own face, as Qt
// sets it bold on this machine, so a wide face gets fewer of them than a narrow one.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <cmath>

#include "desktop/qt_backend.h"
#include "qsheet/export/exporter.h"
#include "runtime/windows/application.h"
#include "runtime/windows/datawindow.h"
#include "tests/desktop/qt_test_application.h"
#include "tests/qsheet/support.h"

namespace desktop {
namespace {

// The message boxes of the export are answered at once, with their default.
class Answering : public QtBackend {
  protected:
    int wait_for_box(QMessageBox&, const rt::MessageRequest& request) override { return request.default_button; }
};

constexpr const char* narrow_face = "WenQuanYi Micro Hei";
constexpr const char* wide_face = "WenQuanYi Micro Hei Mono";
constexpr int value_width = 400;

// Two values, each with its unit in its column's cell, one in each face.
class Fonts : public rt::Window {
  public:
    Fonts() : Window("w_fonts") {
        rt::dw::Definition d;
        d.name = "t_fonts";
        d.style = rt::dw::Style::freeform;
        d.columns = {{.name = "narrow"}, {.name = "wide"}};
        d.bands = {{"header", 0, {}}, {"detail", 70, {}}, {"summary", 0, {}}, {"footer", 0, {}}};
        auto place = [&d](const std::string& name, rt::dw::ObjectType type, int x, int y, int width,
                          const char* face) -> rt::dw::Object& {
            rt::dw::Object& o = d.objects.emplace_back();
            o.name = name;
            o.type = type;
            o.band = "detail";
            for (auto [k, v] : {std::pair{"x", x}, {"y", y}, {"width", width}, {"height", 20}})
                o.set(k, std::to_string(v));
            o.set("font.face", face);
            o.set("font.height", "-10");
            return o;
        };
        for (auto [name, face, y] : {std::tuple{"narrow", narrow_face, 5}, {"wide", wide_face, 40}}) {
            place(name, rt::dw::ObjectType::column, 10, y, value_width, face);
            place(std::string(name) + "_unit", rt::dw::ObjectType::text, 14, y, 20, face).set("text", "件");
        }
        dw_1.set_definition(std::move(d));
        const long row = dw_1.insert_row(0);
        dw_1.set_item(row, "narrow", rt::Value("ab"));
        dw_1.set_item(row, "wide", rt::Value("ab"));
        layout(rt::Column{rt::Grow{dw_1}});
    }
    rt::DataWindow dw_1{*this, "dw_1"};
};

// What the export should give: four fifths of the bold blanks that fit in the value's width, both in the
// export's units (7 pixels to 32 across).
int blanks_for(const char* face) {
    QFont font(QString::fromUtf8(face), 10, QFont::Bold);
    const int pixels = QFontMetrics(font).horizontalAdvance(QLatin1Char(' '));
    const long fit = std::lround(value_width * 32.0 / 7.0) / std::lround(pixels * 32.0 / 7.0);
    return static_cast<int>(fit - (fit + 4) / 5);
}

TEST(ExportFonts, TheBlanksOfAJoinedTextFollowItsFaceAsTheScreenSetsIt) {
    testing::application();
    for (const char* face : {narrow_face, wide_face})
        ASSERT_EQ(QFontInfo(QFont(QString::fromUtf8(face))).family(), QString::fromUtf8(face)) << "no font " << face;
    const int narrow = blanks_for(narrow_face), wide = blanks_for(wide_face);
    ASSERT_GT(narrow, wide + 2);  // the faces really differ at this size

    auto previous = rt::set_backend(std::make_unique<Answering>());
    rt::Window* window = rt::open(std::make_unique<Fonts>());
    ASSERT_NE(window, nullptr);
    qsheet::test::ScratchDir dir;
    const std::string file = dir.path("fonts.xls");
    qsheet::n_cst_dw2excel exporter;
    exporter.of_set_open_prompt(false);
    EXPECT_EQ(exporter.of_export(&static_cast<Fonts*>(window)->dw_1, file), 1);
    EXPECT_EQ(window->find("st_measure"), nullptr);
    rt::drop_all();
    rt::collect_windows();
    rt::set_backend(std::move(previous));

    const char* cells = R"(
sheet = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
for r in range(sheet.nrows):
    for c in range(sheet.ncols):
        if sheet.cell(r, c).value: print(repr(sheet.cell(r, c).value))
)";
    auto expected = [](int blanks) { return "'ab" + std::string(static_cast<std::size_t>(blanks - 2), ' ') + "件'\n"; };
    EXPECT_EQ(qsheet::test::xlrd(cells, file), expected(narrow) + expected(wide));
}

}  // namespace
}  // namespace desktop
