#include "runtime/services/password.h"

#include <sodium.h>

#include <stdexcept>

namespace rt::password {
namespace {

void ready() {
    static const bool initialised = sodium_init() >= 0;
    if (!initialised) throw std::runtime_error("密码库无法初始化");
}

// Interactive cost: a login takes a fraction of a second, a guess as long.
constexpr unsigned long long operations = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr std::size_t memory = crypto_pwhash_MEMLIMIT_INTERACTIVE;

}  // namespace

std::string hash(std::string_view password) {
    if (password.empty()) return {};
    ready();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), operations, memory) != 0)
        throw std::runtime_error("内存不足，无法计算密码");
    return out;
}

bool verify(std::string_view stored, std::string_view password) {
    if (stored.empty()) return password.empty();
    ready();
    // The stored text must be a hash this library made; anything else never matches.
    const std::string text(stored);
    return crypto_pwhash_str_verify(text.c_str(), password.data(), password.size()) == 0;
}

}  // namespace rt::password
