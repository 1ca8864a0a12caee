/*
 * Turns content problems into text: each becomes one line of file, location and message, and
 * ContentError joins those lines into its what() text while keeping the list for callers that
 * handle problems one by one.
 */
#include "engine/content/ContentError.h"

#include "engine/base/SceneObject.h"

namespace hb {

std::string ObjectPath(const SceneObject& object) {
    std::string path = object.name;
    for (const SceneObject* p = object.Parent(); p; p = p->Parent()) path.insert(0, p->name + "/");
    return path;
}

std::string ContentProblem::ToString() const {
    std::string where;
    auto add = [&](const char* label, const std::string& value) {
        if (value.empty()) return;
        if (!where.empty()) where += ", ";
        where += label;
        where += " '";
        where += value;
        where += "'";
    };
    add("object", object);
    add("component", component);
    add("field", field);
    std::string out = file.empty() ? std::string("(content)") : file;
    out += ": ";
    if (!where.empty()) out += where + ": ";
    out += message;
    return out;
}

std::string FormatProblems(const std::vector<ContentProblem>& problems) {
    std::string out;
    for (const auto& p : problems) {
        if (!out.empty()) out += '\n';
        out += p.ToString();
    }
    return out;
}

// The base class is initialised before m_Problems, so the text is formatted from the list before
// the move empties it.
ContentError::ContentError(std::vector<ContentProblem> problems)
    : std::runtime_error(FormatProblems(problems)), m_Problems(std::move(problems)) {}

}  // namespace hb
