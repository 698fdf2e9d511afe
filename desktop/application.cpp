#include "desktop/application.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>
#include <algorithm>
#include <tuple>

namespace desktop {
namespace {

constexpr const char* cjk_family = "WenQuanYi Micro Hei";

// Any Latin face the platform prefers, with WenQuanYi behind it, so that no Chinese glyph is
// missing even where the default face has none.
void choose_font(QApplication& app) {
    QFont font = app.font();
    QStringList families{font.family()};
    if (QFontDatabase::hasFamily(QString::fromUtf8(cjk_family))) {
        families.append(QString::fromUtf8(cjk_family));
        if (!QFontDatabase::families(QFontDatabase::SimplifiedChinese).contains(font.family()))
            families = QStringList{QString::fromUtf8(cjk_family)};
    }
    font.setFamilies(families);
    if (font.pointSizeF() < 10) font.setPointSizeF(10);
    app.setFont(font);
}

// How a shown window stands: plain windows at the bottom, popups and tips on top, and in between
// each dialog one step above the window it was opened from.
std::tuple<int, int, int> standing(const QWidget& top) {
    const Qt::WindowType type = top.windowType();
    const int band = type == Qt::Popup || type == Qt::ToolTip ? 2 : (type == Qt::Window || type == Qt::Widget ? 0 : 1);
    int depth = 0;
    for (const QWidget* below = top.parentWidget(); below; below = below->parentWidget()) ++depth;
    return {band, depth, type == Qt::Tool ? 0 : 1};
}

void load_translations(QApplication& app) {
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);
}

// A list draws all its rows anew as its window comes to the front or goes behind, as when a
// message box shows over it and goes again, since its current row may be drawn in other colours
// then. Where its colours are the same either way the picture would not change: the list is
// spared the drawing, and the news still reaches the widgets inside it, which may draw anew.
class ActivationFilter : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::WindowActivate && event->type() != QEvent::WindowDeactivate) return false;
        auto* view = qobject_cast<QAbstractItemView*>(watched);
        if (!view || !same_either_way(*view) || !same_either_way(*view->viewport())) return false;
        tell_inside(*view, *view->viewport(), event);
        return true;
    }

  private:
    static bool same_either_way(const QWidget& widget) {
        return widget.palette().isEqual(QPalette::Active, QPalette::Inactive);
    }
    // The widgets in a list, those in its rows among them, hear of the change as Qt tells them;
    // the rows themselves, which would be drawn anew, do not.
    static void tell_inside(QWidget& widget, QWidget& rows, QEvent* event) {
        for (QObject* child : widget.children()) {
            auto* inside = qobject_cast<QWidget*>(child);
            if (!inside || !inside->isVisible() || inside->isWindow()) continue;
            if (inside == &rows)
                tell_inside(rows, rows, event);
            else
                QCoreApplication::sendEvent(inside, event);
        }
    }
};

}  // namespace

void prepare(QApplication& app) {
    app.setApplicationName(QStringLiteral("stockbook"));
    app.setApplicationDisplayName(QStringLiteral("进销存"));
    choose_font(app);
    load_translations(app);
    app.installEventFilter(new ActivationFilter(&app));
}

QWidget* dialog_parent() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    QWidget* best = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || top->objectName() == QStringLiteral("w_wait")) continue;
        if (top->isActiveWindow()) return top;
        if (!best) best = top;
    }
    return best;
}

std::vector<QWidget*> stacked_windows() {
    std::vector<QWidget*> shown;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && !top->isMinimized()) shown.push_back(top);
    std::stable_sort(shown.begin(), shown.end(),
                     [](const QWidget* a, const QWidget* b) { return standing(*a) < standing(*b); });
    return shown;
}

}  // namespace desktop
