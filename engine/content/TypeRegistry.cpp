/*
 * Keeps the table of reflected types and answers queries about them by name or by C++ type. A type
 * refers to its bases by name, and queries that climb to them look those names up again each time,
 * so a base may be registered after the types that derive from it. The later functions refine the
 * field or method registered last by wrapping its stored callbacks, which is why a hint must
 * follow its target and why several hints stack.
 */
#include "engine/content/TypeRegistry.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace hb {

TypeRegistry& TypeRegistry::Instance() {
    // Built on first use, so static initialisers in other source files can register types in
    // whatever order they run.
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(std::string name, const std::type_info& type) {
    // The lookup has to come before `name` is moved from. Adding a known name again returns the
    // same TypeInfo with its fields kept, and because the map holds pointers, addresses handed out
    // earlier survive its growth.
    auto& slot = m_ByName[name];
    if (!slot) slot = std::make_unique<TypeInfo>();
    slot->name = std::move(name);
    slot->cppType = &type;
    m_ByType[std::type_index(type)] = slot.get();
    return *slot;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    auto it = m_ByName.find(name);
    return it == m_ByName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(const std::type_info& type) const {
    auto it = m_ByType.find(std::type_index(type));
    return it == m_ByType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::TypeOf(const Object& object) const { return Find(typeid(object)); }

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (auto& [n, info] : m_ByName) out.push_back(info.get());
    return out;
}

const TypeInfo* FindTypeInfo(const std::type_info& type) { return TypeRegistry::Instance().Find(type); }

// Base fields come first, recursively, then the type's own. The pointers lead into the `fields`
// containers, so don't hold them across the adding of a field. A base name that isn't registered
// is skipped.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> out;
    for (const auto& baseName : bases)
        if (const TypeInfo* base = TypeRegistry::Instance().Find(baseName))
            for (const FieldInfo* f : base->AllFields()) out.push_back(f);
    for (const auto& f : fields) out.push_back(&f);
    return out;
}

// Own fields are searched before the bases', so a repeated name hides the base's field here,
// though AllFields lists both.
const FieldInfo* TypeInfo::FindField(const std::string& fieldName) const {
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    for (const auto& baseName : bases)
        if (const TypeInfo* base = TypeRegistry::Instance().Find(baseName))
            if (const FieldInfo* f = base->FindField(fieldName)) return f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& methodName) const {
    for (const auto& m : methods)
        if (m.name == methodName) return &m;
    for (const auto& baseName : bases)
        if (const TypeInfo* base = TypeRegistry::Instance().Find(baseName))
            if (const MethodInfo* m = base->FindMethod(methodName)) return m;
    return nullptr;
}

bool TypeInfo::IsA(const std::string& typeName) const {
    if (name == typeName) return true;
    for (const auto& baseName : bases) {
        // Compared before the lookup, so a base that was named but never registered still counts.
        if (baseName == typeName) return true;
        if (const TypeInfo* base = TypeRegistry::Instance().Find(baseName))
            if (base->IsA(typeName)) return true;
    }
    return false;
}

void TypeInfo::RunChecks(const Object& object, ContentCheckReport& report) const {
    for (const auto& baseName : bases)
        if (const TypeInfo* base = TypeRegistry::Instance().Find(baseName)) base->RunChecks(object, report);
    for (const auto& check : checks) check(object, report);
}

FieldInfo& LastFieldOf(TypeInfo& info) {
    HB_ASSERT(!info.fields.empty(), "a field hint (AtLeast, NamesScene) follows the Field it applies to");
    if (info.fields.empty()) throw std::logic_error(info.name + ": a field hint comes after its Field");
    return info.fields.back();
}

void RefuseBelow(FieldInfo& field, double minimum) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, minimum);
    auto refuses = [minimum, message = JoinText({"expected ", std::string_view(text, written.ptr), " or more"})](
                       const Json& v, ReadContext& ctx) {
        // Non-numbers are left to the wrapped callback. With a minimum of 0.5, 0.5 passes, while
        // 0.25 is reported and the wrapped read is skipped, leaving the target as it was.
        if (!v.is_number() || v.get<double>() >= minimum) return false;
        ctx.Error(message);
        return true;
    };
    field.read = [refuses, read = std::move(field.read)](void* o, const Json& v, ReadContext& ctx) {
        if (!refuses(v, ctx)) read(o, v, ctx);
    };
    // A field with no validator stays without one, since calling an empty std::function throws.
    if (field.validate)
        field.validate = [refuses, validate = std::move(field.validate)](const Json& v, ReadContext& ctx) {
            if (!refuses(v, ctx)) validate(v, ctx);
        };
}

MethodInfo& LastMethodOf(TypeInfo& info) {
    HB_ASSERT(!info.methods.empty(), "CheckArgument follows the Method it applies to");
    if (info.methods.empty()) throw std::logic_error(info.name + ": an argument check comes after its Method");
    return info.methods.back();
}

namespace {
// Passes everything on and counts the problems, so a rule runs only on a value that read.
class CountingContext final : public ReadContext {
public:
    explicit CountingContext(ReadContext& inner) : m_Inner(inner) {}
    int errors = 0;
    void Error(const std::string& message) override {
        ++errors;
        m_Inner.Error(message);
    }
    Object* Resolve(const Json& value, const std::type_info& wanted) override { return m_Inner.Resolve(value, wanted); }
    void PushField(const std::string& name) override { m_Inner.PushField(name); }
    void PopField() override { m_Inner.PopField(); }
    // ReadContext gives this and NamedScene default bodies, so without forwarding they would still
    // compile but answer null or drop the scene name.
    const TypeInfo* ResolveType(const Json& value, const std::type_info& wanted) override {
        return m_Inner.ResolveType(value, wanted);
    }
    void NamedScene(const std::string& sceneName) override { m_Inner.NamedScene(sceneName); }

private:
    ReadContext& m_Inner;
};
}  // namespace

// Each call wraps the validator left by the one before, so an earlier rule's problem reaches the
// later wrapper's counter. With two rules, the second runs only if the first reported nothing.
void AddArgumentCheck(MethodInfo& method, std::function<std::string(const Json&, ReadContext&)> check) {
    method.checksArgument = true;
    method.validateArgument = [check = std::move(check), validate = std::move(method.validateArgument)](
                                  const Json& argument, ReadContext& ctx) {
        CountingContext counting(ctx);
        if (validate) validate(argument, counting);
        if (counting.errors) return;
        if (std::string problem = check(argument, ctx); !problem.empty()) ctx.Error(problem);
    };
}

void TellNamedScene(FieldInfo& field) {
    auto tell = [](const Json& v, ReadContext& ctx) {
        if (v.is_string() && !v.get<std::string>().empty()) ctx.NamedScene(v.get<std::string>());
    };
    // Fields of records are checked through `read`, fields of components and assets
    // through `validate`: both tell.
    field.read = [tell, read = std::move(field.read)](void* o, const Json& v, ReadContext& ctx) {
        read(o, v, ctx);
        tell(v, ctx);
    };
    // Unlike RefuseBelow, this gives a validator even to a field that had none, hence the test
    // before the call.
    field.validate = [tell, validate = std::move(field.validate)](const Json& v, ReadContext& ctx) {
        if (validate) validate(v, ctx);
        tell(v, ctx);
    };
}

}  // namespace hb
