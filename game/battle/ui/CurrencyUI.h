#pragma once
// The battle money as a plain number.
#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"

namespace hb {

class Currency;
class TextLabel;

class CurrencyUI : public Component {
public:
    Ref<TextLabel> display;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void Show();

    Currency* m_Currency = nullptr;
    Ref<Component> m_Level;  // the currency's owner: the subscription is undone only while it lives
    EventToken m_Token = 0;
};

}  // namespace hb
