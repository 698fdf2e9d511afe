// A key held down repeats, and its repeats belong where it went down. The key whose press opened a
// window or brought another to the front (an entry of the navigation pane or of the menu opened with
// Enter, a message box that came up) is spent: until it goes up, its repeats and its release reach
// nothing, so that Enter held a moment too long on 仓库调拨单 does not go on to press the 增加 the
// window opens on.
#pragma once

#include <QObject>

namespace desktop {

class SpentKey : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // What stands in front: the runtime's window and a message box above it.
    struct Front {
        const void* window = nullptr;
        const void* modal = nullptr;
        bool operator==(const Front&) const = default;
    };
    static Front front();

    int held_ = 0;  // the key down, 0 for none
    Front down_at_;
    bool spent_ = false;
    bool let_go_ = false;  // the key went up, at that moment
    quint64 let_go_at_ = 0;
};

}  // namespace desktop
