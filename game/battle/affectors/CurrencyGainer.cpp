/*
 * Pays a fixed amount into an account whenever its repeating timer fires, then reports the change.
 * Initialize supplies the account and sets the timer through UpdateGainRate; until then Tick does
 * nothing.
 */
#include "game/battle/affectors/CurrencyGainer.h"

#include "engine/base/Errors.h"
#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(CurrencyGainer) {
    type.Field("constantCurrencyAddition", &CurrencyGainer::constantCurrencyAddition);
    type.Field("constantCurrencyGainRate", &CurrencyGainer::constantCurrencyGainRate);
}

void CurrencyGainer::Initialize(Currency& account) {
    m_Currency = &account;
    UpdateGainRate(constantCurrencyGainRate);
}

void CurrencyGainer::Initialize(Currency& account, int32_t gainAddition, float gainRate) {
    constantCurrencyAddition = gainAddition;
    constantCurrencyGainRate = gainRate;
    Initialize(account);
}

void CurrencyGainer::UpdateGainRate(float rate) {
    constantCurrencyGainRate = rate;
    if (rate < 0) throw ArgumentError("The currency gain rate cannot be negative", "currencyGainRate");
    // A rate of 0 makes the interval infinite: the timer never fires.
    const float interval = 1.0f / rate;
    // An existing timer is kept and given the new interval: a rate of 4 means 0.25 seconds. The
    // callback holds this gainer's address, so the gainer must not be moved once the timer exists.
    if (m_GainTimer) m_GainTimer->SetTime(interval);
    else m_GainTimer = std::make_unique<RepeatingTimer>(interval, [this] { ConstantGain(); });
}

void CurrencyGainer::Tick(float deltaTime) {
    if (m_GainTimer) m_GainTimer->Tick(deltaTime);
}

void CurrencyGainer::ConstantGain() {
    if (!m_Currency) return;
    // Read before paying, so that the report can carry both balances.
    const int32_t previous = m_Currency->currentCurrency();
    m_Currency->AddCurrency(constantCurrencyAddition);
    if (currencyChanged.HasSubscribers()) currencyChanged.Raise(CurrencyChangeInfo(previous, m_Currency->currentCurrency()));
}

}  // namespace hb
