/*
 * One handler serves both coin messages: it works out an amount, and GameManager is credited only
 * for a "Get". OnStart must have stored both subscriptions for OnDestroy to remove them; the
 * handler captures this component, so it must not stay registered after it.
 */
#include "game/stable/CoinsRecieve.h"

#include "engine/base/Log.h"
#include "engine/content/TypeRegistry.h"
#include "game/data/GameManager.h"

namespace hb {

HB_REGISTER(CoinsRecieve) {
    type.Base<Component>();
}

void CoinsRecieve::OnStart() {
    auto handler = [this](const MessageArgs& args) { OnMessage(args); };
    m_Get = MessageBus::AddListener("Get", "Coin", handler);
    m_Drop = MessageBus::AddListener("Drop", "Coin", handler);
}

void CoinsRecieve::OnDestroy() {
    MessageBus::RemoveListener(m_Get);
    MessageBus::RemoveListener(m_Drop);
}

void CoinsRecieve::OnMessage(const MessageArgs& messageArgs) {
    int32_t amount = 1;
    if (const int32_t* value = messageArgs.FirstInt()) amount = *value;
    const bool get = messageArgs.message == "Get";
    if (get && amount < 0) {
        Log::Warning("[COINS] A \"Get\" of {} coins is counted as 0", amount);
        amount = 0;
    }
    // The sign change reaches only the log line: a "Drop" of 5 logs -5 and leaves the balance
    // alone.
    if (messageArgs.message == "Drop") amount = -amount;
    if (get && GameManager::instanceExists()) GameManager::instance()->AddCurrency(amount);
    Log::Info("{} Coins Recieved", amount);
}

}  // namespace hb
