// The libFuzzer entry of one target, named at compile time by
// VESSARO_FUZZ_TARGET (a function of fuzz_targets.h).

#include "fuzz/fuzz_targets.h"

#ifndef VESSARO_FUZZ_TARGET
#error "VESSARO_FUZZ_TARGET names the target function"
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return vessaro::fuzz::VESSARO_FUZZ_TARGET(data, size);
}
