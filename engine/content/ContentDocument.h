#pragma once
// Content files read and checked, before anything is built from them. Everything here is
// plain data and may be made on a loading thread: no engine object is touched.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentInstances.h"
#include "engine/content/TypeRegistry.h"

namespace hb {

enum class DocumentKind { Scene, Template, Asset };

[[nodiscard]] const char* DocumentKindName(DocumentKind kind) noexcept;

struct DocComponent {
    const TypeInfo* type = nullptr;
    std::string id;
    bool enabled = true;
    const Json* fields = nullptr;  // null when the entry has none
};

// One object of a scene or template file; parents come before their children.
struct DocObject {
    std::string name;
    std::string path;  // "Root/Body/Head"
    int parent = -1;
    std::vector<int> children;
    bool active = true;
    int layer = 0;
    std::string tag;
    Vector3 position{0};
    Vector3 eulerDegrees{0};
    Vector3 scale{1};
    std::vector<DocComponent> components;
};

class ContentDocument {
public:
    std::string file;  // relative to the content folder
    DocumentKind kind = DocumentKind::Scene;
    Json json;
    std::vector<DocObject> objects;  // depth-first, parents first
    std::vector<int> roots;          // a template has exactly one
    const TypeInfo* assetType = nullptr;
    const Json* assetFields = nullptr;
    std::string assetName;  // empty: the file's name without folder and extension

    // Object indexes by path (siblings may share a name, so a path may name several).
    std::unordered_map<std::string, std::vector<int>> byPath;
    // Component ids: (object index, component index).
    std::unordered_map<std::string, std::pair<int, int>> byId;
};

// A reference value as written in content.
struct ReferenceSpec {
    enum class Kind { Local, Template, Asset } kind = Kind::Local;
    std::string path;       // object path, or file
    std::string component;  // a registered type name, or empty
    std::string id;         // a component id, or empty
};

// What a reference names, in terms of documents. `component` is an index into the
// object's components, or one of the two markers.
struct ReferenceTarget {
    static constexpr int kObject = -1;
    static constexpr int kTransform = -2;
    const ContentDocument* document = nullptr;
    int object = -1;
    int component = kObject;
    // The registered type of the target (SceneObject's for an object), if registered.
    const TypeInfo* type = nullptr;
};

// A field value that names a scene, and where it was found.
struct SceneNameUse {
    ContentProblem at;  // the message is empty
    std::string scene;
};

// Documents loaded for one operation (a scene load, a template, the validator), with
// every problem found in them. Documents are loaded on demand as references name them.
class ContentIndex {
public:
    explicit ContentIndex(std::string contentDir);
    ContentIndex(const ContentIndex&) = delete;
    ContentIndex& operator=(const ContentIndex&) = delete;

    [[nodiscard]] const std::string& Directory() const noexcept { return m_Dir; }

    // Loads and checks `file` and everything it names, transitively. Null when the file
    // itself cannot be read or parsed, or is of another kind; `problems` tells why.
    const ContentDocument* Require(const std::string& file, std::optional<DocumentKind> expected = std::nullopt);

    // A loaded document, or null.
    [[nodiscard]] const ContentDocument* Find(const std::string& file) const;
    // Every document loaded so far, in load order.
    [[nodiscard]] std::vector<const ContentDocument*> Documents() const;

    // The files a document names, directly or through the files it names.
    [[nodiscard]] std::vector<std::string> DependenciesOf(const std::string& file) const;

    // Told after each document is checked: how many are checked of the ones known so far
    // (references found while checking make the second number grow).
    std::function<void(size_t checked, size_t known)> onChecked;

    [[nodiscard]] const std::vector<ContentProblem>& Problems() const noexcept { return m_Problems; }
    [[nodiscard]] bool Ok() const noexcept { return m_Problems.empty(); }
    void AddProblem(ContentProblem problem) { m_Problems.push_back(std::move(problem)); }
    // Every scene name the checked documents gave to fields registered with NamesScene.
    [[nodiscard]] const std::vector<SceneNameUse>& SceneNameUses() const noexcept { return m_SceneNames; }
    void AddSceneNameUse(SceneNameUse use) { m_SceneNames.push_back(std::move(use)); }

    // Resolves a reference found in `from`; an error text when it names nothing suitable.
    // Loads the named template or asset file when needed.
    std::optional<ReferenceTarget> ResolveReference(const ContentDocument& from, const Json& value,
                                                    const std::type_info& wanted, std::string& error);

private:
    struct Entry {
        std::unique_ptr<ContentDocument> document;  // null when the file failed to load
        std::string loadError;                      // why, for references to it
        bool missing = false;
        bool checked = false;
        std::vector<std::string> names;  // files this one refers to
    };
    Entry& Load(const std::string& file);
    void CheckPending();
    void CheckFields(const ContentDocument& document);

    std::string m_Dir;
    std::map<std::string, Entry> m_Entries;
    std::vector<std::string> m_Order;
    size_t m_CheckedCount = 0;
    std::vector<ContentProblem> m_Problems;
    std::vector<SceneNameUse> m_SceneNames;
    InstanceTemplateCache m_Instances;
};

// Content files are small; anything larger is refused before it is read.
inline constexpr size_t k_MaxContentFileBytes = 16 * 1024 * 1024;

// Reads a JSON file. Text that is not one complete JSON value (a syntax error, a number
// beyond a double's range, a NUL byte, lists and objects nested deeper than
// k_MaxJsonDepth) gives "malformed JSON at line L, column C: ..."; a file over the size
// limit "refused: ..."; a file that cannot be read, with `missing` set, "cannot read the
// file".
bool ReadJsonFile(const std::string& fullPath, Json& out, std::string& error, bool* missing = nullptr);
bool ParseJsonText(const std::string& text, Json& out, std::string& error);

// Parses a reference value; false with an error for anything malformed.
bool ParseReference(const Json& value, ReferenceSpec& out, std::string& error);

}  // namespace hb
