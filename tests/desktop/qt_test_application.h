// One QApplication for the whole test program, on the offscreen platform, prepared as the program
// prepares its own.
#pragma once

#include <QApplication>

namespace desktop::testing {

QApplication& application();

}  // namespace desktop::testing
