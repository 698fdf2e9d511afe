#include "qsheet/text/interned.h"

#include <mutex>
#include <unordered_set>

namespace qsheet {

const std::string* InternedText::intern(std::string_view text) {
    // The same text is asked for many times running (every cell of a column has its font), so the last answer
    // comes first.
    // In the thread storage the loader keeps for libraries loaded late, not in a block of its own:
    // the sanitizer build's leak checker misreads such blocks at exit and stops on them.
    [[gnu::tls_model("initial-exec")]] thread_local const std::string* recent[8] = {};
    [[gnu::tls_model("initial-exec")]] thread_local unsigned next = 0;
    for (const std::string* seen : recent)
        if (seen && *seen == text) return seen;
    static std::mutex guard;
    static std::unordered_set<std::string> texts;  // its elements never move
    std::lock_guard lock(guard);
    const std::string* found = &*texts.emplace(text).first;
    recent[next++ % 8] = found;
    return found;
}

}  // namespace qsheet
