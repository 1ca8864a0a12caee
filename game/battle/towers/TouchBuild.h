#pragma once
// Whether this build is the touch (phone) build. Desktop and test builds answer false;
// the phone build defines HB_TOUCH_BUILD.
namespace hb {

[[nodiscard]] constexpr bool IsTouchBuild() noexcept {
#ifdef HB_TOUCH_BUILD
    return true;
#else
    return false;
#endif
}

}  // namespace hb
