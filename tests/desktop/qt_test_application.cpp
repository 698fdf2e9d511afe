#include "tests/desktop/qt_test_application.h"

#include <cstdlib>
#include <ctime>

#include "desktop/application.h"

namespace desktop::testing {

QApplication& application() {
    static int argc = 1;
    static char name[] = "test_desktop";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        auto* made = new QApplication(argc, argv);
        prepare(*made);
        return made;
    }();
    return *app;
}

qint64 thread_time() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<qint64>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

}  // namespace desktop::testing

// The font cache of the platform lives as long as the process; the leak checker is told so.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
