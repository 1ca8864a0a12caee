#pragma once
// Decodes a wired call's constant argument at call time. The argument was checked when
// the content loaded, so a problem here is logged under the caller's area tag rather
// than collected; arguments never hold references.
#include <string>

#include "engine/base/Log.h"
#include "engine/content/TypeRegistry.h"

namespace hb {

class ArgumentReadContext final : public ReadContext {
public:
    ArgumentReadContext(const char* areaTag, std::string where) : m_Tag(areaTag), m_Where(std::move(where)) {}
    void Error(const std::string& message) override { Log::Error("{} {}: bad argument: {}", m_Tag, m_Where, message); }
    Object* Resolve(const Json&, const std::type_info&) override { return nullptr; }
    void PushField(const std::string&) override {}
    void PopField() override {}

private:
    const char* m_Tag;
    std::string m_Where;
};

}  // namespace hb
