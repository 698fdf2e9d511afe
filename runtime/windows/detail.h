// What the parts of the windows share among themselves and no caller needs: how deep the running
// handlers are, a hold that keeps a window alive while code still uses it, and the key being pressed.
#pragma once

#include "runtime/windows/keys.h"

namespace rt {

class Window;

namespace detail {

// 0 outside every handler; the dispatch and the outermost trigger catch what escapes.
int handler_depth();

// Keeps a window from being destroyed while it lives.
class Hold {
  public:
    explicit Hold(Window& window);
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

  private:
    Window& window_;
};

// The key the operator is pressing, for `key_down`, for as long as it is handled.
class Pressed {
  public:
    explicit Pressed(Key key);
    ~Pressed();
    Pressed(const Pressed&) = delete;
    Pressed& operator=(const Pressed&) = delete;

  private:
    Key previous_;
};

// Shows an exception that escaped a handler.
void report(const char* what);

}  // namespace detail
}  // namespace rt
