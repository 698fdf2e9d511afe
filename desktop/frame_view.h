// The program's main window: a menu bar and a navigation pane built from the frame's menu table,
// the sheets as tabs, the status text at the foot. It draws the runtime's frame and hands the
// operator's choices to it.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <functional>
#include <string>

namespace desktop {

class WindowView;

class FrameView : public QMainWindow {
    Q_OBJECT
  public:
    FrameView();
    ~FrameView() override;

    // A command of the frame itself (export, print), under a menu path such as "文件/打印".
    void add_command(const std::string& path, const std::string& shortcut, std::function<void()> action);

    void add_sheet(WindowView& view);
    void remove_sheet(WindowView& view);
    void show_sheet(WindowView& view);
    QTabWidget& sheets() { return *sheets_; }
    // The tab of a sheet's view, or -1; the view on a tab, or null.
    int sheet_index(const WindowView& view) const;
    WindowView* sheet_at(int index) const;
    // The keyboard to the navigation pane, on its current entry (the first where it has none).
    void focus_pane();

  protected:
    void closeEvent(QCloseEvent* event) override;
    // The frame's keys, wherever the keyboard stands in the program.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void make_centre();
    void make_pane();
    void build_menu();
    QMenu* menu_at(const QStringList& path);
    QTreeWidgetItem* pane_at(const QStringList& path);
    void follow_status();
    void add_keyboard_ways();
    void focus_sheet();
    void close_in_front(QWidget& top);

    void show_welcome_or_sheets();

    QTabWidget* sheets_;
    QLabel* welcome_;
    QStackedWidget* centre_;
    QTreeWidget* pane_;
    QLabel* status_;
    int token_ = 0;
    struct Command {
        std::string path, shortcut;
        std::function<void()> action;
    };
    std::vector<Command> commands_;
};

}  // namespace desktop
