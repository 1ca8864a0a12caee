// Last entry of the precompiled header (CMakeLists.txt): nothing before it may have
// brought <bits/char_traits.h>. libstdc++ switches -Wstringop-overflow, -Wstringop-overread
// and -Warray-bounds off around std::char_traits, its own known false positives at -O1
// and above, and GCC 12 does not keep such pragmas in a precompiled header: std::string
// code read from one warns where the same code read from the header does not.
#ifdef _CHAR_TRAITS_H
#error "a precompiled header reaches <bits/char_traits.h> (std::string): leave that header out of HB_PRECOMPILED"
#endif
