/*
 * Lets a control's wired calls receive the control's current value in place of an authored
 * argument. Reading runs the ordinary event codec behind a context that catches its
 * missing-argument complaints, then turns the caught entries into one flag per call. Invoking
 * walks calls and flags side by side, so the two lists must stay in the same order. Writing drops
 * the argument of flagged calls, which is what lets a later read flag them again.
 */
#include "engine/ui/UiValueEvent.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/content/TypeRegistry.h"

namespace hb {

namespace {

// Passes everything through to the loader's context except the complaint that a call
// lacks its argument when the argument is the control's value: those calls are marked.
class ValueCallContext final : public ReadContext {
public:
    ValueCallContext(ReadContext& inner, const Json& list, std::string valueKind)
        : m_Inner(inner), m_List(list), m_Kind(std::move(valueKind)) {}
    std::vector<size_t> valueEntries;  // indices into the authored list

    void Error(const std::string& message) override {
        // The match is on the codec's message text, so a change to that wording would turn value
        // calls back into reported errors.
        const std::string needs = "needs an argument (";
        const auto at = message.find(needs);
        if (at != std::string::npos && m_Entry >= 0 && m_Depth >= 2 &&
            !m_List[static_cast<size_t>(m_Entry)].contains("argument")) {
            // Takes what stands between the opening bracket and the last character: "needs an
            // argument (float)" gives "float".
            const std::string kind = message.substr(at + needs.size(), message.size() - at - needs.size() - 1);
            if (kind == m_Kind) {
                // Returning without forwarding is what makes the missing argument acceptable; the
                // entry is only remembered here.
                valueEntries.push_back(static_cast<size_t>(m_Entry));
                return;
            }
            m_Inner.Error(message + "; this event passes a value of kind " + m_Kind);
            return;
        }
        m_Inner.Error(message);
    }
    Object* Resolve(const Json& value, const std::type_info& wanted) override { return m_Inner.Resolve(value, wanted); }
    const TypeInfo* ResolveType(const Json& value, const std::type_info& wanted) override {
        return m_Inner.ResolveType(value, wanted);
    }
    void PushField(const std::string& name) override {
        // Only an outermost index names an entry; for "[12]", stoi reads "12]" and stops at the
        // bracket, giving 12. Deeper indices leave m_Entry alone.
        if (m_Depth == 0 && name.size() > 2 && name.front() == '[') m_Entry = std::stoi(name.substr(1));
        ++m_Depth;
        m_Inner.PushField(name);
    }
    void PopField() override {
        --m_Depth;
        m_Inner.PopField();
    }

private:
    ReadContext& m_Inner;
    const Json& m_List;
    std::string m_Kind;
    // -1 until the first entry is entered, so an earlier error is passed on unchanged.
    int m_Entry = -1;
    int m_Depth = 0;
};

// The authored entries that become calls (the others were reported and dropped).
bool IsWellFormedCall(const Json& entry) {
    // This test has to agree with what the codec keeps, or the flags in ReadValueEvent would shift
    // onto the wrong calls.
    if (!entry.is_object() || !entry.contains("target") || !entry.contains("method")) return false;
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (it.key() != "target" && it.key() != "method" && it.key() != "argument") return false;
    return entry["method"].is_string();
}

template <typename T>
void InvokeWithValue(const WiredEvent& wired, const std::vector<bool>& passes, const T& value) {
    // A call may rewire this control, so the walk runs over what was there when it began.
    const auto calls = wired.Calls();  // NOLINT(performance-unnecessary-copy-initialization)
    const auto marked = passes;        // NOLINT(performance-unnecessary-copy-initialization)
    for (size_t i = 0; i < calls.size(); ++i) {
        // A call beyond the end of the flags is invoked with its own authored argument.
        if (i < marked.size() && marked[i]) WiredEvent::InvokeCall(calls[i], WriteFieldValue(value), "[UI]");
        else WiredEvent::InvokeCall(calls[i], "[UI]");
    }
}

}  // namespace

namespace detail {

void InvokeValueCalls(const WiredEvent& wired, const std::vector<bool>& passes, bool value) {
    InvokeWithValue(wired, passes, value);
}
void InvokeValueCalls(const WiredEvent& wired, const std::vector<bool>& passes, int value) {
    InvokeWithValue(wired, passes, value);
}
void InvokeValueCalls(const WiredEvent& wired, const std::vector<bool>& passes, float value) {
    InvokeWithValue(wired, passes, value);
}
void InvokeValueCalls(const WiredEvent& wired, const std::vector<bool>& passes, const std::string& value) {
    InvokeWithValue(wired, passes, value);
}
void InvokeValueCalls(const WiredEvent& wired, const std::vector<bool>& passes, Vector2 value) {
    InvokeWithValue(wired, passes, value);
}

void ReadValueEvent(WiredEvent& wired, std::vector<bool>& passes, const char* valueKind, const Json& v, ReadContext& ctx) {
    ValueCallContext inner(ctx, v, valueKind);
    FieldCodec<WiredEvent>::Read(wired, v, inner);
    passes.assign(wired.Calls().size(), false);
    if (!v.is_array()) return;
    // Authored indices and call indices part ways after a dropped entry: with entry 1 of three
    // malformed and entry 2 caught, the flags become {false, true}.
    size_t call = 0;
    for (size_t i = 0; i < v.size() && call < passes.size(); ++i) {
        if (!IsWellFormedCall(v[i])) continue;
        for (size_t e : inner.valueEntries)
            if (e == i) passes[call] = true;
        ++call;
    }
}

void WriteValueEvent(const WiredEvent& wired, const std::vector<bool>& passes, Json& out) {
    FieldCodec<WiredEvent>::Write(wired, out);
    for (size_t i = 0; i < out.size() && i < passes.size(); ++i)
        if (passes[i]) out[i].erase("argument");
}

}  // namespace detail

}  // namespace hb
