#pragma once
// The change notice of a control that has a value (slider, toggle, drop-down, text field,
// scroll view). Designers wire calls in content as for any wired event; a call authored
// without an argument to an operation that takes one of the value's kind receives the new
// value ("onValueChanged": [{"target": {"ref": "Options", "component": "OptionsMenu"},
// "method": "LookSensitivity"}]). Code listens with AddListener; RemoveAllListeners drops
// every code listener and keeps the designer's calls.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/content/WiredEvent.h"

namespace hb {

template <typename T>
class UiValueEvent {
public:
    WiredEvent wired;
    // Per authored call: whether it receives the value (true) or its own constant.
    std::vector<bool> passesValue;

    EventToken AddListener(std::function<void(T)> listener) { return m_Listeners.Subscribe(std::move(listener)); }
    void RemoveListener(EventToken token) { m_Listeners.Unsubscribe(token); }
    void RemoveAllListeners() { m_Listeners.Clear(); }
    [[nodiscard]] int ListenerCount() const noexcept { return m_Listeners.SubscriberCount(); }

    // The designer's calls in order, then the code listeners. A failing call is logged and
    // the rest still run.
    void Invoke(const T& value);

private:
    Event<T> m_Listeners;
};

namespace detail {
// The designer's calls in order: those marked in `passes` get the value, the others their
// own constant. One overload per kind of value a control has.
void InvokeValueCalls(const WiredEvent& wired, const std::vector<bool>& passes, bool value);
void InvokeValueCalls(const WiredEvent& wired, const std::vector<bool>& passes, int value);
void InvokeValueCalls(const WiredEvent& wired, const std::vector<bool>& passes, float value);
void InvokeValueCalls(const WiredEvent& wired, const std::vector<bool>& passes, const std::string& value);
void InvokeValueCalls(const WiredEvent& wired, const std::vector<bool>& passes, Vector2 value);
}  // namespace detail

template <typename T>
void UiValueEvent<T>::Invoke(const T& value) {
    detail::InvokeValueCalls(wired, passesValue, value);
    m_Listeners.Raise(value);
}

namespace detail {
void ReadValueEvent(WiredEvent& wired, std::vector<bool>& passes, const char* valueKind, const Json& v, ReadContext& ctx);
void WriteValueEvent(const WiredEvent& wired, const std::vector<bool>& passes, Json& out);
}  // namespace detail

template <typename T>
struct FieldCodec<UiValueEvent<T>> {
    static void Read(UiValueEvent<T>& out, const Json& v, ReadContext& ctx) {
        detail::ReadValueEvent(out.wired, out.passesValue, FieldCodec<T>::kKind, v, ctx);
    }
    static void Write(const UiValueEvent<T>& v, Json& out) { detail::WriteValueEvent(v.wired, v.passesValue, out); }
    static void Copy(const UiValueEvent<T>& from, UiValueEvent<T>& to, CopyContext& ctx) {
        FieldCodec<WiredEvent>::Copy(from.wired, to.wired, ctx);
        to.passesValue = from.passesValue;
    }
    static constexpr const char* kKind = "wired event";
};

}  // namespace hb
