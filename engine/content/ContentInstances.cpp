/*
 * Replaces instance entries with full copies of their templates' roots, working directly on the
 * JSON tree. ExpandObject expands an entry and then walks its children; Expand copies the root
 * that TemplateRoot supplies, moves its references and ids to the new path, then applies the
 * entry's own keys and after them its overrides. A template or base scene is read by an inner
 * expander under its own file name, with the problem list and the cache shared. The stack is
 * copied inward with one more file on it, which is how loops and excessive depth are found.
 */
#include "engine/content/ContentInstances.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/content/ContentDocument.h"
#include "engine/content/ContentPaths.h"

namespace hb {
namespace {

// An empty parent adds no slash, so a scene's root objects and a template's root have their bare
// name as path.
std::string Join(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

std::string Indexed(const std::string& name, size_t index) { return name + "[" + std::to_string(index) + "]"; }

// A value counts as a reference only if it has a string "ref" and no keys beyond "component" and
// "id". An object that merely has a "ref" among other data is searched like ordinary data and
// keeps that text.
bool IsReference(const Json& j) {
    if (!j.is_object()) return false;
    auto ref = j.find("ref");
    if (ref == j.end() || !ref->is_string()) return false;
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "ref" && it.key() != "component" && it.key() != "id") return false;
    return true;
}

// A name inside the template, as the file that instances it at `path` knows it: paths and
// ids of nested instances move with the root; the template's own component ids are scoped
// by the instance's path, since ids are unique in a file and a template may be instanced
// many times in one.
bool IsInside(const std::string& text, const std::string& rootName) {
    // The character after the root's name must be a separator: for the root "Horse", "Horse/Body"
    // and "Horse:coat" are inside, "Horseshoe" is not.
    return text == rootName || (text.size() > rootName.size() && text.compare(0, rootName.size(), rootName) == 0 &&
                                (text[rootName.size()] == '/' || text[rootName.size()] == ':'));
}

std::string MovedPath(const std::string& text, const std::string& rootName, const std::string& path) {
    return IsInside(text, rootName) ? path + text.substr(rootName.size()) : text;
}

std::string MovedId(const std::string& id, const std::string& rootName, const std::string& path) {
    // With the root "Horse" instanced at "Stable/Bay", "Horse/Bell:ring" becomes
    // "Stable/Bay/Bell:ring", and the plain id "coat" becomes "Stable/Bay:coat".
    return IsInside(id, rootName) ? path + id.substr(rootName.size()) : path + ":" + id;
}

// A template's references name its objects from its root; in the file that instances it
// the same objects stand at the instance's path.
void MoveReferences(Json& j, const std::string& rootName, const std::string& path) {
    if (IsReference(j)) {
        const std::string ref = j["ref"].get<std::string>();
        // A reference to something outside the template keeps both its path and its id.
        if (!IsInside(ref, rootName)) return;
        j["ref"] = MovedPath(ref, rootName, path);
        // Moved by the same rule as the component ids in MoveIds, so the reference still matches
        // the component it names.
        if (auto id = j.find("id"); id != j.end() && id->is_string()) *id = MovedId(id->get<std::string>(), rootName, path);
        return;
    }
    if (j.is_object() || j.is_array())
        for (Json& child : j) MoveReferences(child, rootName, path);
}

// Walks only "components" and "children", so an "id" that is part of a component's field values is
// not touched.
void MoveIds(Json& object, const std::string& rootName, const std::string& path) {
    if (!object.is_object()) return;
    if (auto list = object.find("components"); list != object.end() && list->is_array())
        for (Json& component : *list)
            if (auto id = component.is_object() ? component.find("id") : component.end();
                component.is_object() && id != component.end() && id->is_string())
                *id = MovedId(id->get<std::string>(), rootName, path);
    if (auto children = object.find("children"); children != object.end() && children->is_array())
        for (Json& child : *children) MoveIds(child, rootName, path);
}

void Append(Json& object, const char* key, const Json& additions) {
    Json& list = object[key];
    // A missing key was just created as null by operator[], and it becomes an empty list here.
    // Additions go behind what the template already has, so existing entries keep their order.
    if (!list.is_array()) list = Json::array();
    for (const Json& added : additions) list.push_back(added);
}

// A transform given in part changes only the parts it gives.
void MergeTransform(Json& object, const Json& transform) {
    Json& target = object["transform"];
    // Without a transform object to merge into, the given value is taken whole. A given value that
    // is not an object is also stored as it stands, with no problem reported here.
    if (!target.is_object() || !transform.is_object()) {
        target = transform;
        return;
    }
    // The merge is one level deep: a given key replaces the whole value under that key.
    for (auto it = transform.begin(); it != transform.end(); ++it) target[it.key()] = it.value();
}

// The instance's copy of an object's own keys; false for a key an instance may not set.
bool SetObjectKey(Json& object, const std::string& key, const Json& value) {
    // Values are copied unchecked; only the key decides here, apart from the two lists below.
    if (key == "active" || key == "layer" || key == "tag") object[key] = value;
    else if (key == "transform") MergeTransform(object, value);
    else if (key == "components" || key == "children") {
        // False here means a value of the wrong kind, not an unknown key; Expand tells the two
        // apart by the key.
        if (!value.is_array()) return false;
        Append(object, key.c_str(), value);
    } else return false;
    return true;
}

}  // namespace

InstanceExpander::InstanceExpander(std::string contentDir, std::string file, std::vector<ContentProblem>& problems,
                                   InstanceTemplateCache& cache)
    : m_Dir(std::move(contentDir)), m_File(std::move(file)), m_Problems(problems), m_Cache(cache) {}

void InstanceExpander::Problem(const std::string& object, const std::string& field, const std::string& message) {
    m_Problems.push_back(ContentProblem{m_File, object, "", field, message});
}

void InstanceExpander::ExpandList(Json& objects, const std::string& parentPath) {
    if (!objects.is_array()) return;  // the structure reader says what is wrong
    for (Json& object : objects) ExpandObject(object, parentPath);
}

void InstanceExpander::ExpandObject(Json& object, const std::string& parentPath) {
    if (!object.is_object()) return;
    // The instance goes first because Expand replaces the whole object: the name and children
    // looked up below are then those of the result, including children the entry added, which may
    // be instances themselves.
    if (object.contains("instance")) Expand(object, parentPath, "instance");
    auto name = object.find("name");
    if (name == object.end() || !name->is_string()) return;
    if (auto children = object.find("children"); children != object.end())
        ExpandList(*children, Join(parentPath, name->get<std::string>()));
}

void InstanceExpander::Expand(Json& entry, const std::string& parentPath, const std::string& where) {
    const Json& spec = entry["instance"];
    const std::string ownName = entry.contains("name") && entry["name"].is_string() ? entry["name"].get<std::string>() : "";
    // Until the template is read, an unnamed instance goes by its file's name.
    std::string stem = spec.is_string() ? spec.get<std::string>() : std::string("instance");
    // "templates/Horse.json" gives "Horse.json" here and "Horse" on the next line. Without a
    // slash, rfind returns npos and adding 1 wraps to 0, so the whole text is kept.
    stem = stem.substr(stem.rfind('/') + 1);
    stem = stem.substr(0, stem.rfind('.'));
    const std::string guessPath = Join(parentPath, ownName.empty() ? stem : ownName);
    const Json* root = nullptr;
    if (!spec.is_string() || !IsSafeContentPath(spec.get<std::string>()))
        Problem(guessPath, where, "expected the file of a template inside the content folder");
    else root = TemplateRoot(spec.get<std::string>(), guessPath, where);
    if (!root) {
        // What the entry says of itself is still read, so its other mistakes are reported too.
        entry.erase("instance");
        // Overrides address objects that only the template would have supplied, so they go
        // together with the instance key.
        entry.erase("overrides");
        // ExpandObject needs a name to walk the entry's children, so one is supplied. A file
        // called ".json" leaves an empty stem, hence the fallback.
        if (ownName.empty()) entry["name"] = stem.empty() ? std::string("instance") : stem;
        return;
    }

    // A copy, since the cached root serves further instances and must keep its own names and
    // paths.
    Json result = *root;
    const std::string rootName = (*root)["name"].get<std::string>();
    if (!ownName.empty()) result["name"] = ownName;
    const std::string path = Join(parentPath, result["name"].get<std::string>());
    // Moving comes before the entry's keys are merged in. What the template wrote is in its own
    // coordinates and must move; what the entry adds is already written in those of the file that
    // holds it, and moving it too could change a reference that happens to start with the
    // template's root name.
    MoveReferences(result, rootName, path);
    MoveIds(result, rootName, path);
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        const std::string& key = it.key();
        if (key == "instance" || key == "name" || key == "overrides") continue;
        if (!SetObjectKey(result, key, it.value())) {
            if (key == "components" || key == "children") Problem(path, key, "expected a list");
            else
                Problem(path, key,
                        "unknown key of an instance (known: instance, name, active, layer, tag, transform, "
                        "components, children, overrides)");
        }
    }
    // Overrides run after the entry's own keys, so they can reach children the entry has just
    // added, and they win where both set the same value.
    if (auto overrides = entry.find("overrides"); overrides != entry.end()) {
        if (!overrides->is_array()) Problem(path, "overrides", "expected a list of overrides");
        else
            for (size_t i = 0; i < overrides->size(); ++i)
                ApplyOverride(result, (*overrides)[i], path, Indexed("overrides", i));
    }
    // Replaced last, because the keys and overrides read above live inside the entry.
    entry = std::move(result);
}

// Returns the expanded root, still in the template's own coordinates, or null once a problem has
// been reported at the place that asked. The cache is looked at first, so a file that was read
// successfully is not read again.
const Json* InstanceExpander::TemplateRoot(const std::string& templateFile, const std::string& path,
                                           const std::string& where) {
    if (auto it = m_Cache.roots.find(templateFile); it != m_Cache.roots.end()) return &it->second;
    if (auto it = m_Cache.failures.find(templateFile); it != m_Cache.failures.end()) {
        // A file that failed before is not opened again, but each place naming it gets its own
        // problem with the same message.
        Problem(path, where, it->second);
        return nullptr;
    }
    // If A instances B and B instances A, reading A puts both on the stack, and the entry for A
    // inside B is refused here. B still completes, with that entry reduced to what it says of
    // itself.
    if (std::find(m_Stack.begin(), m_Stack.end(), templateFile) != m_Stack.end()) {
        Problem(path, where, "'" + templateFile + "' is an instance of itself");
        return nullptr;
    }
    auto fail = [&](const std::string& message) -> const Json* {
        m_Cache.failures[templateFile] = message;
        Problem(path, where, message);
        return nullptr;
    };
    // With 16 files on the stack, a further one is refused. Scenes made from scenes count as well,
    // since ExpandScene puts them on the same stack.
    if (m_Stack.size() >= k_MaxInstanceDepth)
        return fail("instances are nested more than " + std::to_string(k_MaxInstanceDepth) + " deep");

    Json document;
    std::string error;
    bool missing = false;
    if (!ReadJsonFile(m_Dir + "/" + templateFile, document, error, &missing))
        return fail(missing ? "cannot read '" + templateFile + "'" : "'" + templateFile + "' is not valid JSON");
    auto object = document.is_object() ? document.find("object") : document.end();
    if (object == document.end() || !object->is_object())
        return fail("'" + templateFile + "' is not a template file");
    // Tested before the root is expanded, so a root that is itself an instance must also give its
    // own name. Expand relies on this when it reads the name without a test.
    auto name = object->find("name");
    if (name == object->end() || !name->is_string() || name->get<std::string>().empty())
        return fail("the root object of '" + templateFile + "' has no name");

    // The template's own instances, read in its own coordinates and reported in its file.
    InstanceExpander inner(m_Dir, templateFile, m_Problems, m_Cache);
    inner.m_Stack = m_Stack;
    inner.m_Stack.push_back(templateFile);
    // The empty parent makes paths start at the root's name, the form that MoveReferences and
    // MoveIds later look for.
    inner.ExpandObject(*object, "");
    for (const std::string& used : inner.m_Used)
        if (std::find(m_Used.begin(), m_Used.end(), used) == m_Used.end()) m_Used.push_back(used);
    if (std::find(m_Used.begin(), m_Used.end(), templateFile) == m_Used.end()) m_Used.push_back(templateFile);
    // Stored only after expansion, so copies need no second pass over the template's content.
    // Entries of a std::map stay in place, so the returned pointer remains valid while more
    // templates are added.
    return &(m_Cache.roots[templateFile] = std::move(*object));
}

// Rewrites the document so that only "objects" is left. The base scene is completed first, through
// its own "sceneOf" if it has one, so with A made from B and B from C the changes of B are applied
// before those of A.
void InstanceExpander::ExpandScene(Json& document) {
    if (!document.is_object() || !document.contains("sceneOf")) return;
    const Json& spec = document["sceneOf"];
    Json objects = Json::array();
    const std::string base = spec.is_string() ? spec.get<std::string>() : std::string();
    auto fail = [&](const std::string& message) {
        Problem("", "sceneOf", message);
        // A refused scene becomes one with an empty object list, which keeps the document in the
        // shape of a plain scene.
        document = Json{{"objects", Json::array()}};
    };
    if (!spec.is_string() || !IsSafeContentPath(base)) return fail("expected the file of a scene inside the content folder");
    // The stack holds the scenes that led here but not yet this one, so the scene's own file needs
    // a separate comparison.
    if (base == m_File || std::find(m_Stack.begin(), m_Stack.end(), base) != m_Stack.end())
        return fail("'" + base + "' is made from this scene itself");
    if (m_Stack.size() >= k_MaxInstanceDepth)
        return fail("scenes are made from scenes more than " + std::to_string(k_MaxInstanceDepth) + " deep");
    Json baseDocument;
    std::string error;
    bool missing = false;
    if (!ReadJsonFile(m_Dir + "/" + base, baseDocument, error, &missing))
        return fail(missing ? "cannot read '" + base + "'" : "'" + base + "' is not valid JSON");
    // The scene it is made from, read in its own terms and reported in its own file.
    InstanceExpander inner(m_Dir, base, m_Problems, m_Cache);
    inner.m_Stack = m_Stack;
    inner.m_Stack.push_back(m_File);
    inner.ExpandScene(baseDocument);
    if (!baseDocument.is_object() || !baseDocument.contains("objects") || !baseDocument["objects"].is_array())
        return fail("'" + base + "' is not a scene file");
    // The base's instances are expanded before the overrides below, so an override can reach
    // objects that came from a template.
    inner.ExpandList(baseDocument["objects"], "");
    for (const std::string& used : inner.m_Used)
        if (std::find(m_Used.begin(), m_Used.end(), used) == m_Used.end()) m_Used.push_back(used);
    if (std::find(m_Used.begin(), m_Used.end(), base) == m_Used.end()) m_Used.push_back(base);

    // The scene's roots stand under an unnamed root, so an override's path starts at a root.
    Json top{{"name", ""}, {"children", std::move(baseDocument["objects"])}};
    for (auto it = document.begin(); it != document.end(); ++it) {
        const std::string& key = it.key();
        if (key == "sceneOf") continue;
        if (key == "overrides" && it->is_array()) {
            for (size_t i = 0; i < it->size(); ++i) ApplyOverride(top, (*it)[i], "", Indexed("overrides", i));
        } else if (key == "objects" && it->is_array()) {
            // Added objects go in as written. Instances among them stay unexpanded until
            // ExpandList is called on the result, so that call has to come after this one.
            Append(top, "children", *it);
        } else if (key == "overrides" || key == "objects") {
            Problem("", key, "expected a list");
        } else {
            Problem("", key, "unknown key of a scene made from another (known: sceneOf, overrides, objects)");
        }
    }
    document = Json{{"objects", std::move(top["children"])}};
}

// Finds one object by its path and changes either one of its components or the object itself. Any
// failure to find the target is reported and leaves the tree unchanged.
void InstanceExpander::ApplyOverride(Json& root, const Json& override, const std::string& instancePath,
                                     const std::string& where) {
    if (!override.is_object()) return Problem(instancePath, where, "expected an override: {\"path\": ..., ...}");
    std::string path;
    if (auto it = override.find("path"); it != override.end()) {
        if (!it->is_string()) return Problem(instancePath, where + ".path", "expected the path of an object below the instance");
        path = it->get<std::string>();
    }

    // Children by name, from the instance's root; "" is the root itself.
    Json* target = &root;
    std::string at = instancePath;
    // "Body/Bell" takes "Body" with the slash at 4, then "Bell" from 5 to the end at 9; start
    // becomes 10 and the loop ends. With a trailing slash start equals the size, so one more,
    // empty segment is looked up.
    for (size_t start = 0; !path.empty() && start <= path.size();) {
        const size_t slash = std::min(path.find('/', start), path.size());
        const std::string segment = path.substr(start, slash - start);
        start = slash + 1;
        Json* found = nullptr;
        // The first match is kept and the rest are only counted, so a missing name and an
        // ambiguous one get different messages instead of an arbitrary choice.
        int count = 0;
        if (auto children = target->find("children"); children != target->end() && children->is_array())
            for (Json& child : *children)
                if (child.is_object() && child.value("name", std::string()) == segment && count++ == 0) found = &child;
        if (count == 0)
            return Problem(instancePath, where + ".path",
                           at.empty() ? "no root object '" + segment + "'" : "no object '" + segment + "' under '" + at + "'");
        if (count > 1)
            return Problem(instancePath, where + ".path", "several objects '" + segment + "' under '" + at + "'");
        target = found;
        at = Join(at, segment);
    }

    if (auto type = override.find("component"); type != override.end()) {
        if (!type->is_string()) return Problem(at, where + ".component", "expected the name of a component type");
        const std::string typeName = type->get<std::string>();
        // An id as the template writes it: its own ("coat") or a nested instance's ("Body/Bell:ring").
        std::optional<std::string> id;
        if (auto given = override.find("id"); given != override.end()) {
            if (!given->is_string()) return Problem(at, where + ".id", "expected a component id");
            const std::string text = given->get<std::string>();
            // Builds the form that MovedId gave the ids when the template was copied. For an
            // instance at "Stable/Bay", "coat" becomes "Stable/Bay:coat" and "Body/Bell:ring"
            // becomes "Stable/Bay/Body/Bell:ring". The instance's path is used, not the path of
            // the object found.
            id = instancePath + (text.find(':') == std::string::npos ? ":" : "/") + text;
        }
        // Without an id the type alone has to single out the component.
        Json* component = nullptr;
        int count = 0;
        if (auto list = target->find("components"); list != target->end() && list->is_array())
            for (Json& entry : *list)
                if (entry.is_object() && entry.value("type", std::string()) == typeName &&
                    (!id || entry.value("id", std::string()) == *id) && count++ == 0)
                    component = &entry;
        if (count == 0) return Problem(at, where + ".component", "the object has no component '" + typeName + "'" + (id ? " with that id" : ""));
        if (count > 1) return Problem(at, where + ".component", "several components '" + typeName + "': name one by its id");
        for (auto it = override.begin(); it != override.end(); ++it) {
            const std::string& key = it.key();
            if (key == "path" || key == "component" || key == "id") continue;
            if (key == "enabled") (*component)["enabled"] = it.value();
            else if (key == "fields" && it->is_object())
                for (auto field = it->begin(); field != it->end(); ++field) (*component)["fields"][field.key()] = field.value();
            else if (key == "fields") Problem(at, where + ".fields", "expected an object of field values");
            else Problem(at, where + "." + key, "unknown key of a component override (known: path, component, id, enabled, fields)");
        }
        // An override that names a component ends here, so keys such as "layer" or "tag" beside it
        // are reported as unknown and not applied to the object.
        return;
    }
    // Without "component" the remaining keys apply to the object, and "components" and "children"
    // add to its lists. An "id" alone is an unknown key here.
    for (auto it = override.begin(); it != override.end(); ++it) {
        const std::string& key = it.key();
        if (key == "path") continue;
        if (!SetObjectKey(*target, key, it.value()))
            Problem(at, where + "." + key,
                    key == "name" ? "an override cannot rename an object"
                                  : "unknown key of an object override (known: path, active, layer, tag, transform, "
                                    "components, children, component)");
    }
}

}  // namespace hb
