// Marks the classes that the library shows beyond itself: to its tests, and to the runtime through its entry point.
#pragma once

#define QSHEET_API __attribute__((visibility("default")))
