/*
 * Stores calls that content makes on objects by method name and runs them together with callbacks
 * added from code. Calls enter through the codec's Read or through AddCall; both use CheckCall to
 * find the method and test the argument, and keep the MethodInfo found so that invoking normally
 * needs no lookup. Invoke runs the calls first and the runtime actions after them, turning
 * standard exceptions into log lines. Reading, writing and copying deal with the calls alone and
 * leave runtime actions as they are.
 */
#include "engine/content/WiredEvent.h"

#include <nlohmann/json.hpp>

#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/content/ArgumentReadContext.h"
#include "engine/content/TypeRegistry.h"

namespace hb {
namespace {

// Collects the problems of a call added from code.
class CollectContext final : public ReadContext {
public:
    std::string errors;
    void Error(const std::string& message) override {
        if (!errors.empty()) errors += "; ";
        errors += message;
    }
    // References find nothing in this context, and the field path is dropped, so the collected
    // text holds messages only.
    Object* Resolve(const Json&, const std::type_info&) override { return nullptr; }
    void PushField(const std::string&) override {}
    void PopField() override {}
};

// Checks a call's method and argument against the target's type; reports through ctx.
const MethodInfo* CheckCall(const TypeInfo* type, const std::string& method, const Json& argument, ReadContext& ctx) {
    if (!type) return nullptr;  // an unregistered target: nothing to check against
    const MethodInfo* info = type->FindMethod(method);
    if (!info) {
        ctx.Error("no registered operation '" + method + "' on " + type->name);
        return nullptr;
    }
    ctx.PushField("argument");
    // Presence is settled before the value, so a validator never sees null for a method that needs
    // an argument: an "int" method given null reports "needs an argument (int)". A null written
    // out in content counts as no argument.
    if (info->argumentKind.empty() && !argument.is_null())
        ctx.Error("the operation '" + method + "' takes no argument");
    else if (!info->argumentKind.empty() && argument.is_null())
        ctx.Error("the operation '" + method + "' needs an argument (" + info->argumentKind + ")");
    else if (info->validateArgument)
        info->validateArgument(argument, ctx);
    ctx.PopField();
    return info;
}

const Json& NoArgument() {
    // Static, so the reference handed out stays valid after the return.
    static const Json k_None;
    return k_None;
}

}  // namespace

void WiredEvent::AddCall(Object& target, const std::string& method) { AddCall(target, method, NoArgument()); }

void WiredEvent::AddCall(Object& target, const std::string& method, const Json& argument) {
    const TypeInfo* type = TypeRegistry::Instance().TypeOf(target);
    if (!type) throw ArgumentError("'" + target.ToString() + "' has no registered type", "target");
    CollectContext ctx;
    const MethodInfo* info = CheckCall(type, method, argument, ctx);
    // Thrown before anything is stored, so a refused call leaves the event unchanged.
    if (!info || !ctx.errors.empty()) throw ArgumentError(ctx.errors, "method");
    auto shared = argument.is_null() ? nullptr : std::make_shared<const Json>(argument);
    m_Calls.push_back(Call{&target, method, std::move(shared), info});
}

EventToken WiredEvent::AddAction(std::function<void()> action) {
    // Counting starts at 1, which leaves 0 as a token no action gets. RemoveAllActions does not
    // reset the counter, so an old token cannot remove a newer action.
    m_Actions.emplace_back(++m_NextToken, std::move(action));
    return m_NextToken;
}

void WiredEvent::RemoveAction(EventToken token) {
    for (auto it = m_Actions.begin(); it != m_Actions.end(); ++it)
        if (it->first == token) {
            // Erasing keeps the remaining actions in order but invalidates the iterator, hence the
            // immediate return. An unknown token changes nothing.
            m_Actions.erase(it);
            return;
        }
}

void WiredEvent::InvokeCall(const Call& call, const Json& argument, const char* areaTag) {
    Object* target = call.target.Get();
    if (!target) return;
    const MethodInfo* info = call.info;
    // A call read while its target's type or method could not be found carries no info, so the
    // lookup is tried again on the live target.
    if (!info) {
        const TypeInfo* type = TypeRegistry::Instance().TypeOf(*target);
        info = type ? type->FindMethod(call.method) : nullptr;
    }
    // Built before the call, so the failure message does not depend on the target after its method
    // has run.
    const std::string where = target->ToString() + "." + call.method;
    if (!info) {
        Log::Error("{} {}: no such registered operation", areaTag, where);
        return;
    }
    try {
        ArgumentReadContext ctx(areaTag, where);
        info->invoke(*target, argument, &ctx);
    } catch (const std::exception& e) {
        Log::Error("{} {} failed: {}", areaTag, where, e.what());
    }
}

void WiredEvent::InvokeCall(const Call& call, const char* areaTag) {
    InvokeCall(call, call.argument ? *call.argument : NoArgument(), areaTag);
}

void WiredEvent::Invoke() {
    // Calls may change this event (a click handler that rewires its own button), so the
    // walk runs over what was there when it began.
    const std::vector<Call> calls = m_Calls;
    // Each target is looked up again when its turn comes, so one destroyed by an earlier call is
    // skipped.
    for (const Call& call : calls) InvokeCall(call, "[CONTENT]");
    if (m_Actions.empty()) return;
    // Copied only now, so an action added by one of the calls above still runs in this Invoke,
    // while one added by another action waits for the next.
    const auto actions = m_Actions;
    for (const auto& [token, action] : actions) {
        try {
            action();
        } catch (const std::exception& e) {
            Log::Error("[CONTENT] A runtime action of a wired event failed: {}", e.what());
        }
    }
}

void FieldCodec<WiredEvent>::Read(WiredEvent& out, const Json& v, ReadContext& ctx) {
    // The event keeps its earlier calls when the value is not a list.
    if (!v.is_array()) return ctx.Error("expected a list of calls [{\"target\": ..., \"method\": ..., \"argument\": ...}]");
    std::vector<WiredEvent::Call> calls;
    for (size_t i = 0; i < v.size(); ++i) {
        ctx.PushField(IndexedName("", i));
        const Json& entry = v[i];
        if (!entry.is_object() || !entry.contains("target") || !entry.contains("method")) {
            ctx.Error("expected {\"target\": reference, \"method\": \"Name\"} with an optional \"argument\"");
            ctx.PopField();
            continue;
        }
        bool keysOk = true;
        // A stray key drops the call, but the target and method are still examined, so one read
        // reports as many problems as it can.
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (it.key() != "target" && it.key() != "method" && it.key() != "argument") {
                ctx.PushField(it.key());
                ctx.Error("unknown key of a call (known: target, method, argument)");
                ctx.PopField();
                keysOk = false;
            }
        WiredEvent::Call call;
        ctx.PushField("target");
        Object* target = ctx.Resolve(entry["target"], typeid(Object));
        // With no live target, the reference may still tell its type, which lets the method and
        // argument be checked without an instance.
        const TypeInfo* type = target ? TypeRegistry::Instance().TypeOf(*target) : ctx.ResolveType(entry["target"], typeid(Object));
        ctx.PopField();
        ctx.PushField("method");
        if (!entry["method"].is_string()) {
            ctx.Error("expected the name of a registered operation");
            keysOk = false;
        } else {
            call.method = entry["method"].get<std::string>();
        }
        ctx.PopField();
        if (keysOk) {
            const Json& argument = entry.contains("argument") ? entry["argument"] : NoArgument();
            if (!argument.is_null()) call.argument = std::make_shared<const Json>(argument);
            call.info = CheckCall(type, call.method, argument, ctx);
            call.target = target;
            // The call is kept even if CheckCall reported a problem or the target is null;
            // InvokeCall skips the null target.
            calls.push_back(std::move(call));
        }
        ctx.PopField();
    }
    // Replaces the list in one step, after every entry has been read.
    out.m_Calls = std::move(calls);
}

void FieldCodec<WiredEvent>::Write(const WiredEvent& v, Json& out) {
    out = Json::array();
    for (const auto& call : v.m_Calls) {
        Json entry = Json::object();
        WriteReference(call.target.Get(), entry["target"]);
        entry["method"] = call.method;
        if (call.argument) entry["argument"] = *call.argument;
        out.push_back(std::move(entry));
    }
}

void FieldCodec<WiredEvent>::Copy(const WiredEvent& from, WiredEvent& to, CopyContext& ctx) {
    to.m_Calls = from.m_Calls;
    // Method, argument and info can be shared with the source; only the target has to be
    // translated for the copy.
    for (auto& call : to.m_Calls) call.target = ctx.Remap(call.target.Get());
    // Runtime actions belong to the code that added them, not to the copy.
}

}  // namespace hb
