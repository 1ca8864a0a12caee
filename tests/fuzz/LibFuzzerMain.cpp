// One fuzz program per target, built by the `fuzz` preset with HB_FUZZ_TARGET naming it.
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/FuzzTargets.h"

#ifndef HB_FUZZ_TARGET
#error "HB_FUZZ_TARGET names the target this program fuzzes"
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const hb::fuzz::Target* target = hb::fuzz::FindTarget(HB_FUZZ_TARGET);
    if (!target) {
        std::fprintf(stderr, "fuzz: no target named %s\n", HB_FUZZ_TARGET);
        std::abort();
    }
    target->run({data, size});
    return 0;
}
