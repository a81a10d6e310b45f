// libFuzzer's entry point for one target, chosen when the program is built.
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::OUTPOST_FUZZ_TARGET(data, size);
}
