// The open list of a drop-down box or a drop-down cell: which entry it shows highlighted, and how
// the arrows move that highlight. The box or the grid keeps one and says what Enter takes.
#pragma once

#include "runtime/windows/keys.h"

namespace rt {

class DropList {
  public:
    bool open() const { return open_; }
    // The highlighted entry, from 1: what Enter takes. 0 while the list is closed or none is
    // highlighted.
    int choice() const { return open_ ? choice_ : 0; }

    // Opens on `held`, the position of the entry that the box holds, or 0 where it holds none (it
    // is empty, or its text is not in the list). Then no entry is highlighted and Enter takes
    // nothing: the first arrow highlights the first entry, as it takes the first in a closed box.
    void open_on(int held, int count);
    // Up and Down move the highlight by one, or onto the first entry where none is highlighted;
    // Page Up and Home move it to the first entry, Page Down and End to the last. Answers whether
    // the key was one of these.
    bool move(Key key, int count);
    // The pointer rests on the entry: the highlight goes there, as the arrows would move it.
    void point(int position, int count);
    void close();

  private:
    bool open_ = false;
    int choice_ = 0;
};

// In a closed box the arrows take the entry above or below the one it holds; from a box that holds
// none, either arrow takes the first. Answers 0 for a list with no entries.
int next_entry(int held, Key key, int count);

}  // namespace rt
