// The Qt side of the program as a whole: the Chinese look (font with a CJK fallback, Qt's own
// Chinese texts). The runtime reaches the screen through the backend (desktop/qt_backend.h).
#pragma once

#include <QApplication>
#include <vector>

namespace desktop {

// Prepares a QApplication made by the caller (main or a test): fonts, translations, hooks.
void prepare(QApplication& app);
// The window over which a dialog opens: the modal window in front, else the program's main
// window; never the wait window, which must not carry a question.
QWidget* dialog_parent();
// The program's shown windows as they stand on the screen, the lowest first: the main window, then
// every dialog over the window it was opened from (the wait window under a question opened beside
// it), and menus and tips over all. Qt keeps no such order; a picture of the program draws in it.
std::vector<QWidget*> stacked_windows();

}  // namespace desktop
