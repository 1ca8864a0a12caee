#pragma once
// Objects written as instances of a template: `{"instance": "templates/Horse.json", ...}`
// in a scene or template file stands for a copy of the template's root object, with the
// instance's own keys, overrides and additions applied (docs/CONTENT.md). Instances are
// expanded in the document's JSON before its structure is read, so everything after that
// sees plain objects, and a scene written with instances builds exactly as the same scene
// written out in full.
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/Reflect.h"

namespace hb {

// Template roots already read and expanded, by file, and the files that could not be;
// shared by the documents of one load.
struct InstanceTemplateCache {
    std::map<std::string, Json> roots;
    std::map<std::string, std::string> failures;
};

class InstanceExpander {
public:
    InstanceExpander(std::string contentDir, std::string file, std::vector<ContentProblem>& problems,
                     InstanceTemplateCache& cache);

    // Expands the instances among `objects` (a scene's object list) and their children.
    void ExpandList(Json& objects, const std::string& parentPath);
    // Expands a template's root object (which may itself be an instance) and its children.
    void ExpandObject(Json& object, const std::string& parentPath);
    // A scene file written as another scene with overrides (`{"sceneOf": "scenes/A.json",
    // "overrides": [...], "objects": [...]}`) becomes that scene's objects with the
    // overrides applied and the objects added; a plain scene file is left as it is.
    void ExpandScene(Json& document);

    // The template files the expanded objects were made from.
    [[nodiscard]] const std::vector<std::string>& TemplatesUsed() const noexcept { return m_Used; }

private:
    void Expand(Json& entry, const std::string& path, const std::string& where);
    const Json* TemplateRoot(const std::string& templateFile, const std::string& path, const std::string& where);
    void ApplyOverride(Json& root, const Json& override, const std::string& instancePath, const std::string& where);
    void Problem(const std::string& object, const std::string& field, const std::string& message);

    std::string m_Dir;
    std::string m_File;
    std::vector<ContentProblem>& m_Problems;
    InstanceTemplateCache& m_Cache;
    std::vector<std::string> m_Stack;  // templates being expanded, to refuse a loop
    std::vector<std::string> m_Used;
};

// The most nested instances one object may stand on (a template instancing a template ...).
inline constexpr size_t k_MaxInstanceDepth = 16;

}  // namespace hb
