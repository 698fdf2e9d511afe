// One QApplication for the whole test program, on the offscreen platform, prepared as the program
// prepares its own.
#pragma once

#include <QApplication>

namespace desktop::testing {

QApplication& application();

// The processor time this thread has taken, in nanoseconds: what a timing test counts, so that the
// machine's other work does not.
qint64 thread_time();

}  // namespace desktop::testing
