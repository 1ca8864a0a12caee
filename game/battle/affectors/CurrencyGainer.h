#pragma once
// Passive income: a fixed amount paid into an account at a fixed rate, on a repeating
// timer that the owner ticks with its frame time.
#include <cstdint>
#include <memory>

#include "engine/base/Event.h"
#include "game/battle/affectors/CurrencyChangeInfo.h"
#include "game/core/Currency.h"
#include "game/core/Timer.h"

namespace hb {

class CurrencyGainer {
public:
    int32_t constantCurrencyAddition = 1;  // paid per tick
    float constantCurrencyGainRate = 0;    // ticks per second; 0 never pays

    Event<CurrencyChangeInfo> currencyChanged;

    [[nodiscard]] Currency* currency() const noexcept { return m_Currency; }

    void Initialize(Currency& account);
    void Initialize(Currency& account, int32_t gainAddition, float gainRate);
    // A negative rate is stored, then refused with an argument error naming
    // "currencyGainRate"; the timer is then neither made nor changed.
    void UpdateGainRate(float rate);
    void Tick(float deltaTime);

protected:
    void ConstantGain();

private:
    std::unique_ptr<RepeatingTimer> m_GainTimer;
    Currency* m_Currency = nullptr;  // owned by whoever initialised this gainer
};

}  // namespace hb
