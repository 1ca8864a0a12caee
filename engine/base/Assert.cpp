#include "engine/base/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace hb::detail {

void AssertionFailed(const char* condition, const char* message, const char* file, int line) noexcept {
    // Straight to the stream and out: the program's state is already wrong, so nothing
    // that could allocate, lock or run more of it comes first.
    std::fprintf(stderr, "Assertion failed at %s:%d: %s (%s)\n", file, line, message, condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace hb::detail
