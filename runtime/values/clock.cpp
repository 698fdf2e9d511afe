// The computer's local time, unless a test has stopped the clock.
#include "runtime/values/clock.h"

#include <ctime>
#include <mutex>

namespace rt::clock {

namespace {

std::mutex guard;
std::optional<DateTime> fixed_moment;

}  // namespace

DateTime now() {
    {
        std::lock_guard lock(guard);
        if (fixed_moment) return *fixed_moment;
    }
    std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    // A leap second (tm_sec 60) is shown as the last second of its minute.
    return DateTime(Date(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
                    Time(local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec));
}

void set(std::optional<DateTime> fixed) {
    std::lock_guard lock(guard);
    fixed_moment = fixed;
}

}  // namespace rt::clock
