// The open windows of the program: opening a class by name with a parameter, the one window a
// class may have, the window in front, leaving the program, and the message object that carries
// the open parameter.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/windows/window.h"

namespace rt {

// The platform's message object: the open parameter of the window being opened, and the text a
// response window closes with.
struct Message {
    std::string string_parm;
};
Message& message();

// Opens the class through the registry with the parameter (empty: none). A class has at most one
// open window: with the same parameter the open one comes to the front untouched; with another it
// is asked to close first, and opens anew only if it did. A response window returns when it has
// closed, with null. Null also for a window that closed itself inside `open`. Throws for a class
// that no library offers.
Window* open(std::string_view class_name, std::string parameter = {});
// The same for a window made by the caller (a test, or the host's own windows).
Window* open(std::unique_ptr<Window> window, std::string parameter = {});

// The open window of a class, or null.
Window* find_window(std::string_view class_name);
// Open windows in the order they were opened.
std::vector<Window*> open_windows();
// The window in front: the response window opened last while it is open, else the frame's current
// sheet; never a popup, such as the wait window. Null with none.
Window* front_window();
// Brings the window to the front.
void activate(Window& window);

// Leaving the program: asks every window to close, the last opened first, and stops at the first
// that stays. Answers whether all closed.
bool close_all();
// Closes every window without asking (no `closequery`), as a test between cases.
void drop_all();

// Destroys the closed windows that no running handler holds any more. The dispatch does it after
// each input; a nested loop may call it too.
void collect_windows();

// Long work tells how far it has come, `done` of `total` steps (0 of 0 where it cannot count), as
// often as it likes: while a wait window is open the screen is drawn again now and then, the wait
// window showing a bar where the work counts, so the program never stands frozen without a word.
void still_working(long done = 0, long total = 0);

// A wait window for the length of a scope: opens the host's "w_wait" with the text (if the class is
// there) and closes it on every road out, the failures included.
class WaitWindow {
  public:
    explicit WaitWindow(std::string text);
    ~WaitWindow();
    WaitWindow(const WaitWindow&) = delete;
    WaitWindow& operator=(const WaitWindow&) = delete;
    void close();

  private:
    bool open_ = false;
};

}  // namespace rt
