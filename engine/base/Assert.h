#pragma once
// HB_ASSERT(condition, message): a precondition that a correct program never breaks (a
// caller's bookkeeping gone wrong, an internal invariant), as opposed to bad input, which
// is always refused with an error whatever the build.
//
// Checked where HB_ASSERTIONS is 1: by default in every build without NDEBUG, which are the
// debug and sanitizer presets. A failed check prints "Assertion failed at FILE:LINE:
// MESSAGE (CONDITION)" to standard error and aborts, so the fault is found where it
// happens. In release builds the check is a no-op: the condition is compiled (it must stay
// valid code) but never evaluated, so it may be as expensive as it needs to be. Code after
// an assertion must therefore still be safe when the condition is false in a release build,
// or be unreachable in a correct program.
//
// Define HB_ASSERTIONS to 0 or 1 on the compiler's command line to choose explicitly.
#if !defined(HB_ASSERTIONS)
#if defined(NDEBUG)
#define HB_ASSERTIONS 0
#else
#define HB_ASSERTIONS 1
#endif
#endif

namespace hb::detail {
[[noreturn]] void AssertionFailed(const char* condition, const char* message, const char* file, int line) noexcept;
}  // namespace hb::detail

#if HB_ASSERTIONS
#define HB_ASSERT(condition, message) \
    ((condition) ? static_cast<void>(0) : ::hb::detail::AssertionFailed(#condition, message, __FILE__, __LINE__))
#else
#define HB_ASSERT(condition, message) static_cast<void>(sizeof((condition) ? 1 : 0))
#endif
