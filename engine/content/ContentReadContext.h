#pragma once
// The part of reading that both checking and building share: where a problem is (file,
// object, component, field path) and where it goes. Internal to engine/content.
#include <string>
#include <vector>

#include "engine/base/Assert.h"
#include "engine/content/ContentError.h"
#include "engine/content/TypeRegistry.h"

namespace hb {

class ProblemContext : public ReadContext {
public:
    ProblemContext(std::vector<ContentProblem>& sink, std::string file) : m_Sink(sink), m_File(std::move(file)) {}

    void SetObject(std::string path) { m_Object = std::move(path); }
    void SetComponent(std::string type) { m_Component = std::move(type); }

    void Error(const std::string& message) override {
        m_Sink.push_back(ContentProblem{m_File, m_Object, m_Component, FieldPath(), message});
    }
    void PushField(const std::string& name) override { m_Fields.push_back(name); }
    void PopField() override {
        HB_ASSERT(!m_Fields.empty(), "PopField without a matching PushField");
        if (!m_Fields.empty()) m_Fields.pop_back();
    }
    Object* Resolve(const Json&, const std::type_info&) override { return nullptr; }

    [[nodiscard]] std::string FieldPath() const {
        std::string out;
        for (const auto& f : m_Fields) {
            if (!out.empty() && (f.empty() || f.front() != '[')) out += '.';
            out += f;
        }
        return out;
    }
    [[nodiscard]] const std::string& File() const noexcept { return m_File; }
    // Where reading is now, as a problem without its message.
    [[nodiscard]] ContentProblem Here() const { return ContentProblem{m_File, m_Object, m_Component, FieldPath(), ""}; }
    [[nodiscard]] size_t ProblemCount() const noexcept { return m_Sink.size(); }

private:
    std::vector<ContentProblem>& m_Sink;
    std::string m_File;
    std::string m_Object;
    std::string m_Component;
    std::vector<std::string> m_Fields;
};

// Pushes a field name for the lifetime of a scope.
class FieldScope {
public:
    FieldScope(ReadContext& ctx, const std::string& name) : m_Ctx(ctx) { m_Ctx.PushField(name); }
    ~FieldScope() { m_Ctx.PopField(); }
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;

private:
    ReadContext& m_Ctx;
};

}  // namespace hb
