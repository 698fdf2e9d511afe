// Where the program has no `--gui` driver of its own (the desktop's gives a strong definition).
#include "driver.h"

namespace scenario {

__attribute__((weak)) std::unique_ptr<Driver> gui_driver() { return nullptr; }

}  // namespace scenario
