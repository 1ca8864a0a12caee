#include "game/core/Currency.h"

#include <algorithm>
#include <limits>

namespace hb {

namespace {
// The balance stops at the ends of its 32-bit range rather than overflowing, as the game
// manager's balances do.
int32_t Saturated(int64_t balance) noexcept {
    return static_cast<int32_t>(std::clamp<int64_t>(balance, std::numeric_limits<int32_t>::min(),
                                                     std::numeric_limits<int32_t>::max()));
}
}  // namespace

Currency::Currency(int32_t startingCurrency) { ChangeCurrency(startingCurrency); }

void Currency::ChangeCurrency(int32_t increment) { ChangeBy(increment); }

void Currency::ChangeBy(int64_t increment) {
    if (increment == 0) return;
    const int32_t balance = Saturated(m_CurrentCurrency + increment);
    // At a bound, a further step the same way changes nothing and tells nobody.
    if (balance == m_CurrentCurrency) return;
    m_CurrentCurrency = balance;
    if (currencyChanged.HasSubscribers()) currencyChanged.Raise();
}

void Currency::AddCurrency(int32_t increment) { ChangeCurrency(increment); }

bool Currency::CanAfford(int32_t cost) const noexcept { return m_CurrentCurrency >= cost; }

bool Currency::TryPurchase(int32_t cost) {
    if (m_CurrentCurrency < cost) return false;
    // Negated in 64 bits: the cost may be the lowest 32-bit value.
    ChangeBy(-int64_t{cost});
    return true;
}

}  // namespace hb
