#include "engine/base/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

namespace hb {

constinit object_detail::SlotView object_detail::g_Slots;

namespace {

using object_detail::Slot;

struct SlotTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never handed out
    std::vector<uint32_t> free;
    int nextInstanceId = 1;
};

SlotTable& Table() {
    // Leaked on purpose: objects with static lifetime may be destroyed after this table.
    static SlotTable* table = new SlotTable();
    return *table;
}

}  // namespace

Object::Object(std::string objectName) : name(std::move(objectName)) {
    auto& t = Table();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
        object_detail::g_Slots = {t.slots.data(), static_cast<uint32_t>(t.slots.size())};
    }
    t.slots[index].object = this;
    m_Handle = ObjectHandle{index, t.slots[index].generation};
    m_InstanceId = t.nextInstanceId++;
}

Object::~Object() { MarkDestroyed(); }

// The object keeps its own handle after liveness ends: the slot's generation has moved on,
// so the handle resolves to nothing, yet code running in the destruction step can still name
// itself (an event's (object, method) pair is matched by it when the step unsubscribes).
void Object::MarkDestroyed() noexcept {
    if (m_Handle.generation == 0) return;
    auto& t = Table();
    Slot& slot = t.slots[m_Handle.index];
    if (slot.generation == m_Handle.generation) {
        slot.object = nullptr;
        if (++slot.generation == 0) slot.generation = 1;
        t.free.push_back(m_Handle.index);
    }
}

std::string Object::TypeName() const { return ShortTypeName(typeid(*this)); }

std::string Object::ToString() const { return name + " (" + TypeName() + ")"; }

std::string ShortTypeName(const std::type_info& info) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(info.name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && demangled ? demangled.get() : info.name();
    // Drop namespaces but keep template arguments readable:
    // "hb::Pool<hb::Poolable>" -> "Pool<Poolable>".
    const std::string anon = "(anonymous namespace)::";
    for (size_t at; (at = full.find(anon)) != std::string::npos;) full.erase(at, anon.size());
    std::string out;
    for (size_t i = 0; i < full.size(); ++i) {
        if (full[i] == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            size_t cut = out.find_last_of("<, (");
            out.erase(cut == std::string::npos ? 0 : cut + 1);
            ++i;
            continue;
        }
        out += full[i];
    }
    return out;
}

}  // namespace hb
