#include "game/core/Currency.h"

namespace hb {

Currency::Currency(int32_t startingCurrency) { ChangeCurrency(startingCurrency); }

void Currency::ChangeCurrency(int32_t increment) {
    if (increment == 0) return;
    m_CurrentCurrency += increment;
    if (currencyChanged.HasSubscribers()) currencyChanged.Raise();
}

void Currency::AddCurrency(int32_t increment) { ChangeCurrency(increment); }

bool Currency::CanAfford(int32_t cost) const noexcept { return m_CurrentCurrency >= cost; }

bool Currency::TryPurchase(int32_t cost) {
    if (m_CurrentCurrency < cost) return false;
    ChangeCurrency(-cost);
    return true;
}

}  // namespace hb
