#pragma once
// The in-level money counter: an integer balance with a change notice. Separate from the
// saved coin balance of the game manager.
#include <cstdint>

#include "engine/base/Event.h"

namespace hb {

class Currency {
public:
    explicit Currency(int32_t startingCurrency);

    [[nodiscard]] int32_t currentCurrency() const noexcept { return m_CurrentCurrency; }

    // Raised after every actual change of the balance; subscribers read the balance themselves.
    Event<> currencyChanged;

    // Negative increments are accepted; there is no lower bound but the 32-bit range, at
    // whose ends the balance stays.
    void AddCurrency(int32_t increment);
    [[nodiscard]] bool CanAfford(int32_t cost) const noexcept;
    // Pays `cost` when the balance covers it; otherwise changes nothing and answers false.
    bool TryPurchase(int32_t cost);

protected:
    void ChangeCurrency(int32_t increment);

private:
    void ChangeBy(int64_t increment);

    int32_t m_CurrentCurrency = 0;
};

}  // namespace hb
