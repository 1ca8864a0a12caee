#pragma once
// One change of the battle money, as passive income reports it.
#include <cstdint>
#include <cstdlib>

namespace hb {

struct CurrencyChangeInfo {
    const int32_t previousCurrency;
    const int32_t currentCurrency;
    const int32_t difference;
    const int32_t absoluteDifference;

    CurrencyChangeInfo(int32_t previous, int32_t current)
        : previousCurrency(previous),
          currentCurrency(current),
          difference(current - previous),
          absoluteDifference(std::abs(current - previous)) {}
};

}  // namespace hb
