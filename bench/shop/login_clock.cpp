// Preloaded into the real program by scripts/bench: notes the moment the window titled "登录" is
// shown on the X display, as nanoseconds of the real-time clock, in the file $LOGIN_CLOCK_FILE.
// It sees the title as it is set and the window as it is mapped, and passes both calls on.
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

struct Cookie {
    unsigned int sequence;
};
using SetProperty = Cookie (*)(void*, std::uint8_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint8_t,
                               std::uint32_t, const void*);
using Map = Cookie (*)(void*, std::uint32_t);

std::uint32_t login_window = 0;
bool noted = false;

template <class F>
F next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

bool titled_login(std::uint8_t format, std::uint32_t length, const void* data) {
    static const char title[] = "登录";
    const std::size_t size = std::size_t(length) * format / 8;
    return format == 8 && size >= sizeof(title) - 1 && std::memcmp(data, title, sizeof(title) - 1) == 0;
}

void note() {
    const char* file = std::getenv("LOGIN_CLOCK_FILE");
    if (noted || !file) return;
    noted = true;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    if (std::FILE* out = std::fopen(file, "w")) {
        std::fprintf(out, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fclose(out);
    }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) Cookie xcb_change_property(void* c, std::uint8_t mode,
                                                                             std::uint32_t window,
                                                                             std::uint32_t property, std::uint32_t type,
                                                                             std::uint8_t format, std::uint32_t length,
                                                                             const void* data) {
    static const SetProperty real = next<SetProperty>("xcb_change_property");
    if (titled_login(format, length, data)) login_window = window;
    return real(c, mode, window, property, type, format, length, data);
}

extern "C" __attribute__((visibility("default"))) Cookie xcb_map_window(void* c, std::uint32_t window) {
    static const Map real = next<Map>("xcb_map_window");
    const Cookie cookie = real(c, window);
    if (window == login_window && login_window != 0) note();
    return cookie;
}
