#pragma once
// A designer-wired event: calls authored in content, each a target (a component, or an
// object for its own operations such as SetActive), a registered operation of it and an
// optional constant argument, invoked in order. Code may add runtime actions, which run
// after the authored calls in the order they were added; buttons need to drop all of
// those again without touching what the designer wired.
//
// In content: [{"target": {"ref": "Menu", "component": "MainMenu"}, "method": "ShowPage", "argument": 2}]
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/content/Reflect.h"

namespace hb {

struct MethodInfo;

class WiredEvent {
public:
    struct Call {
        Ref<Object> target;
        std::string method;
        // The constant argument; empty for an operation without one. Shared and never
        // changed, so copies of a call cost no copy of the value.
        std::shared_ptr<const Json> argument;
        const MethodInfo* info = nullptr;
    };

    // Authored calls, in order.
    [[nodiscard]] const std::vector<Call>& Calls() const noexcept { return m_Calls; }
    // Adds an authored call from code (tools and tests); an argument error when the
    // target's type has no such registered operation or the argument does not fit it.
    void AddCall(Object& target, const std::string& method);
    void AddCall(Object& target, const std::string& method, const Json& argument);
    void ClearCalls() noexcept { m_Calls.clear(); }

    EventToken AddAction(std::function<void()> action);
    void RemoveAction(EventToken token);
    // Removes every runtime action; authored calls stay.
    void RemoveAllActions() noexcept { m_Actions.clear(); }
    [[nodiscard]] size_t ActionCount() const noexcept { return m_Actions.size(); }

    // Authored calls whose target is still alive, then the runtime actions. A call that
    // fails is reported on the log and the rest still run.
    void Invoke();
    // Runs one authored call with `argument` in place of its constant; a failure is logged
    // under `areaTag` and does not reach the caller.
    static void InvokeCall(const Call& call, const Json& argument, const char* areaTag);
    // Runs one authored call with its own constant.
    static void InvokeCall(const Call& call, const char* areaTag);

private:
    friend struct FieldCodec<WiredEvent>;
    std::vector<Call> m_Calls;
    std::vector<std::pair<EventToken, std::function<void()>>> m_Actions;
    EventToken m_NextToken = 0;
};

template <>
struct FieldCodec<WiredEvent> {
    static void Read(WiredEvent& out, const Json& v, ReadContext& ctx);
    static void Write(const WiredEvent& v, Json& out);
    static void Copy(const WiredEvent& from, WiredEvent& to, CopyContext& ctx);
    static constexpr const char* kKind = "wired event";
};

}  // namespace hb
