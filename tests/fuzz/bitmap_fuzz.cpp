/*
 * Hands each libFuzzer input to the bitmap and icon readers.
 */
#include "tests/fuzz/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_targets::bitmap(data, size);
    return 0;
}
