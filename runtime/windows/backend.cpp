/*
 * Holds the one backend in use. Installing null is allowed: the next call to backend() then makes
 * a new headless one, so callers always get a backend.
 */
#include "runtime/windows/backend.h"

#include "runtime/windows/headless.h"

namespace rt {
namespace {
std::unique_ptr<Backend>& installed() {
    static std::unique_ptr<Backend> backend;
    return backend;
}
}  // namespace

Backend& backend() {
    auto& current = installed();
    if (!current) current = std::make_unique<HeadlessBackend>();
    return *current;
}

std::unique_ptr<Backend> set_backend(std::unique_ptr<Backend> next) {
    auto previous = std::move(installed());
    installed() = std::move(next);
    return previous;
}

}  // namespace rt
