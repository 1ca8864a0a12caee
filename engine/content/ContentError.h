#pragma once
// Problems found in content files. Each names the file, and where it applies the object
// path, the component and the field, so a designer can go straight to the mistake.
#include <stdexcept>
#include <string>
#include <vector>

namespace hb {

class SceneObject;

// The object's path from the root of its hierarchy ("Course/Gate/Banner"), as problems
// name objects.
[[nodiscard]] std::string ObjectPath(const SceneObject& object);

struct ContentProblem {
    std::string file;       // relative to the content folder: "scenes/MainMenu.json"
    std::string object;     // slash-separated object path in that file, or empty
    std::string component;  // registered component type, or empty
    std::string field;      // "levels[2].id", or empty
    std::string message;

    // "scenes/A.json: object 'Root/Arm', component 'Poolable', field 'initialPoolCapacity': expected a whole number"
    [[nodiscard]] std::string ToString() const;
};

// One line per problem.
[[nodiscard]] std::string FormatProblems(const std::vector<ContentProblem>& problems);

// Loading refused: nothing of the failed load was applied.
class ContentError : public std::runtime_error {
public:
    explicit ContentError(std::vector<ContentProblem> problems);
    [[nodiscard]] const std::vector<ContentProblem>& Problems() const noexcept { return m_Problems; }

private:
    std::vector<ContentProblem> m_Problems;
};

}  // namespace hb
