/*
 * Turns content files into checked documents without building scene objects. ContentIndex::Require
 * loads a file at most once, expands its instances, reads its structure through StructureReader
 * and then checks the field values of the documents still pending. Reference fields met there go
 * through ResolveReference, which may load further files, so checking goes on until no document is
 * left unchecked. Problems are collected rather than ending the work, and a failed file keeps its
 * entry with a load error, so that references to it can say why they dangle.
 */
#include "engine/content/ContentDocument.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/base/FileText.h"
#include "engine/base/JsonText.h"
#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/ContentInstances.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/ContentReadContext.h"

namespace hb {
namespace {

// What a reference field asks for, as far as checking can tell.
enum class Want { Object, SceneObject, Transform, AnyComponent, Component, AnyAsset, Asset, Unknown };

// The types compared directly stand for a whole category or are built in; others are looked up in
// the registry. For Want::Component and Want::Asset `registered` is never null, which Describe and
// ResolveReference rely on when they read its name.
Want Classify(const std::type_info& wanted, const TypeInfo*& registered) {
    registered = nullptr;
    if (wanted == typeid(Object)) return Want::Object;
    if (wanted == typeid(SceneObject)) return Want::SceneObject;
    if (wanted == typeid(Transform)) return Want::Transform;
    if (wanted == typeid(Component)) return Want::AnyComponent;
    if (wanted == typeid(DataAsset)) return Want::AnyAsset;
    registered = FindTypeInfo(wanted);
    if (registered && registered->kind == TypeKind::Component) return Want::Component;
    if (registered && registered->kind == TypeKind::DataAsset) return Want::Asset;
    return Want::Unknown;
}

std::string Describe(Want want, const TypeInfo* registered) {
    switch (want) {
        case Want::Object: return "object";
        case Want::SceneObject: return "scene object";
        case Want::Transform: return "Transform";
        case Want::AnyComponent: return "component";
        case Want::AnyAsset: return "data asset";
        case Want::Component:
        case Want::Asset: return registered->name;
        case Want::Unknown: break;
    }
    return "value";
}

const char* JsonKind(const Json& v) {
    switch (v.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "true or false";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "an object";
        // Integer, unsigned and floating values have separate kinds in the JSON library and all
        // end here.
        default: return "a number";
    }
}

// Reads the top-level structure of a scene or template file.
class StructureReader {
public:
    StructureReader(ContentDocument& doc, std::vector<ContentProblem>& sink) : m_Doc(doc), m_Ctx(sink, doc.file) {}

    void ReadObjectList(const Json& list) {
        if (!list.is_array()) {
            FieldScope scope(m_Ctx, "objects");
            return m_Ctx.Error("expected a list of objects");
        }
        // A parent of -1 marks a root.
        for (size_t i = 0; i < list.size(); ++i) ReadObject(list[i], -1, IndexedName("objects", i));
    }

    void ReadSingleObject(const Json& object) { ReadObject(object, -1, "object"); }

    // Runs once all objects are read, so ids are compared across the whole file and not just
    // within one object. emplace keeps the first use of an id: references resolve to that
    // component, and each later use is reported with the path of the first.
    void CheckIds() {
        for (size_t o = 0; o < m_Doc.objects.size(); ++o) {
            const DocObject& obj = m_Doc.objects[o];
            for (size_t c = 0; c < obj.components.size(); ++c) {
                const std::string& id = obj.components[c].id;
                if (id.empty()) continue;
                auto [it, added] = m_Doc.byId.emplace(id, std::make_pair(static_cast<int>(o), static_cast<int>(c)));
                if (added) continue;
                m_Ctx.SetObject(obj.path);
                m_Ctx.SetComponent(obj.components[c].type ? obj.components[c].type->name : "");
                m_Ctx.Error("duplicate id '" + id + "' (also used on object '" +
                            m_Doc.objects[static_cast<size_t>(it->second.first)].path + "')");
            }
        }
        m_Ctx.SetObject("");
        m_Ctx.SetComponent("");
    }

private:
    // Reads the object's own keys, stores it, then goes on to its components and children, so a
    // parent's index is always lower than its children's. A bad value is reported and leaves the
    // default in place, which lets one pass find the problems of the whole file.
    void ReadObject(const Json& j, int parent, const std::string& where) {
        const std::string parentPath = parent >= 0 ? m_Doc.objects[static_cast<size_t>(parent)].path : std::string();
        // Until the entry has a name of its own, its problems are placed at the parent, with
        // `where` as the field.
        m_Ctx.SetObject(parentPath);
        m_Ctx.SetComponent("");
        if (!j.is_object()) {
            FieldScope scope(m_Ctx, where);
            return m_Ctx.Error(std::string("expected an object entry, found ") + JsonKind(j));
        }
        DocObject obj;
        obj.parent = parent;
        // The slash separates names in a path. Were it allowed in a name, an object "A/B" could
        // not be told from a child B of A.
        if (auto it = j.find("name"); it != j.end() && it->is_string() && !it->get<std::string>().empty() &&
                                      it->get<std::string>().find('/') == std::string::npos) {
            obj.name = it->get<std::string>();
        } else {
            FieldScope scope(m_Ctx, where);
            FieldScope nameScope(m_Ctx, "name");
            m_Ctx.Error("every object needs a name: a non-empty string without '/'");
            obj.name = it != j.end() && it->is_string() && !it->get<std::string>().empty() ? it->get<std::string>() : where;
        }
        obj.path = parentPath.empty() ? obj.name : parentPath + "/" + obj.name;
        m_Ctx.SetObject(obj.path);

        // Goes through the keys that are present rather than asking for known ones, so that a
        // misspelled key is reported. The three skipped keys are read before and after this loop.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            const Json& v = it.value();
            FieldScope scope(m_Ctx, key);
            if (key == "name" || key == "components" || key == "children") continue;
            if (key == "active") {
                if (v.is_boolean()) obj.active = v.get<bool>();
                else m_Ctx.Error("expected true or false");
            } else if (key == "layer") {
                // Compared as 64 bits before narrowing; as an int, 4294967297 would typically turn
                // into 1 and pass.
                if (v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() <= 31) obj.layer = v.get<int>();
                else m_Ctx.Error("expected a whole number from 0 to 31");
            } else if (key == "tag") {
                if (v.is_string()) obj.tag = v.get<std::string>();
                else m_Ctx.Error("expected a string");
            } else if (key == "transform") {
                ReadTransform(v, obj);
            } else {
                m_Ctx.Error("unknown key of an object (known: name, active, layer, tag, transform, components, children)");
            }
        }

        const int index = static_cast<int>(m_Doc.objects.size());
        // Objects may share a path, as two children "Wheel" of "Car" do, so a path maps to a list
        // of indices. Sharing is no problem by itself; only a reference to such a path is refused,
        // in ResolveReference.
        m_Doc.byPath[obj.path].push_back(index);
        if (parent >= 0) m_Doc.objects[static_cast<size_t>(parent)].children.push_back(index);
        else m_Doc.roots.push_back(index);
        // From here on the object is reached through its index. `obj` has been moved from, and
        // reading children adds to m_Doc.objects, which may move its entries, so no reference into
        // that vector may be kept across the recursion.
        m_Doc.objects.push_back(std::move(obj));

        if (auto it = j.find("components"); it != j.end()) {
            if (!it->is_array()) {
                FieldScope scope(m_Ctx, "components");
                m_Ctx.Error("expected a list of components");
            } else {
                for (size_t i = 0; i < it->size(); ++i) ReadComponent((*it)[i], index, i);
            }
        }
        if (auto it = j.find("children"); it != j.end()) {
            if (!it->is_array()) {
                m_Ctx.SetObject(m_Doc.objects[static_cast<size_t>(index)].path);
                m_Ctx.SetComponent("");
                FieldScope scope(m_Ctx, "children");
                m_Ctx.Error("expected a list of objects");
            } else {
                for (size_t i = 0; i < it->size(); ++i) ReadObject((*it)[i], index, IndexedName("children", i));
            }
        }
    }

    // The keys are optional, and one left out keeps the default in DocObject. Rotation is read as
    // Euler angles in degrees, not as a quaternion.
    void ReadTransform(const Json& v, DocObject& obj) {
        if (!v.is_object()) return m_Ctx.Error("expected an object with position, rotation and scale");
        for (auto it = v.begin(); it != v.end(); ++it) {
            FieldScope scope(m_Ctx, it.key());
            if (it.key() == "position") FieldCodec<Vector3>::Read(obj.position, it.value(), m_Ctx);
            else if (it.key() == "rotation") FieldCodec<Vector3>::Read(obj.eulerDegrees, it.value(), m_Ctx);
            else if (it.key() == "scale") FieldCodec<Vector3>::Read(obj.scale, it.value(), m_Ctx);
            else m_Ctx.Error("unknown key of a transform (known: position, rotation, scale)");
        }
    }

    void ReadComponent(const Json& j, int objectIndex, size_t position) {
        // This reference holds for the whole method, because nothing below adds to m_Doc.objects.
        DocObject& obj = m_Doc.objects[static_cast<size_t>(objectIndex)];
        m_Ctx.SetObject(obj.path);
        m_Ctx.SetComponent("");
        const std::string where = IndexedName("components", position);
        if (!j.is_object()) {
            FieldScope scope(m_Ctx, where);
            return m_Ctx.Error(std::string("expected a component entry, found ") + JsonKind(j));
        }
        DocComponent comp;
        {
            FieldScope scope(m_Ctx, where);
            auto typeIt = j.find("type");
            const TypeInfo* type =
                typeIt != j.end() && typeIt->is_string() ? TypeRegistry::Instance().Find(typeIt->get<std::string>()) : nullptr;
            // The order of these tests matters. Only after the first is typeIt known to hold a
            // string, and only after the third is `type` known not to be null. "Transform" is
            // caught before the registry's answer counts, so it gets its own hint whether or not
            // it is registered.
            if (typeIt == j.end() || !typeIt->is_string())
                m_Ctx.Error("every component needs a \"type\": the name of a registered component type");
            else if (typeIt->get<std::string>() == "Transform")
                m_Ctx.Error("the Transform comes with every object; set it with the object's \"transform\"");
            else if (!type)
                m_Ctx.Error("unknown component type '" + typeIt->get<std::string>() + "'");
            else if (type->kind != TypeKind::Component)
                m_Ctx.Error("'" + type->name + "' is not a component type");
            else if (!type->create)
                m_Ctx.Error("component type '" + type->name + "' cannot be created from content");
            else
                comp.type = type;
        }
        // The entry's own keys are reported at the component.
        if (comp.type) m_Ctx.SetComponent(comp.type->name);
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            if (key == "type") continue;
            // Without a valid type there is no component name to report under, so the entry's
            // place in the list goes in front of the key.
            FieldScope keyScope(m_Ctx, comp.type ? key : std::string(where).append(".").append(key));
            if (key == "id") {
                if (it->is_string() && !it->get<std::string>().empty()) comp.id = it->get<std::string>();
                else m_Ctx.Error("expected a non-empty string");
            } else if (key == "enabled") {
                if (it->is_boolean()) comp.enabled = it->get<bool>();
                else m_Ctx.Error("expected true or false");
            } else if (key == "fields") {
                // Points into the document's own JSON instead of copying. That JSON must not be
                // edited from here on, which is why Load expands instances before this reader
                // runs.
                if (it->is_object()) comp.fields = &it.value();
                else m_Ctx.Error("expected an object of field values");
            } else {
                m_Ctx.Error("unknown key of a component (known: type, id, enabled, fields)");
            }
        }
        m_Ctx.SetComponent("");
        // Stored even when its type is bad, so that its id still resolves and a reference to it
        // does not add a second problem to the one reported above.
        obj.components.push_back(comp);
    }

    ContentDocument& m_Doc;
    ProblemContext m_Ctx;
};

// Checking reads: references are resolved in terms of documents only.
class CheckContext final : public ProblemContext {
public:
    CheckContext(std::vector<ContentProblem>& sink, ContentIndex& index, const ContentDocument& doc)
        : ProblemContext(sink, doc.file), m_Index(index), m_Doc(doc) {}

    // The answer is always null, since no object exists while checking; what counts is the problem
    // added when the reference does not resolve.
    Object* Resolve(const Json& value, const std::type_info& wanted) override {
        std::string error;
        if (!m_Index.ResolveReference(m_Doc, value, wanted, error)) Error(error);
        return nullptr;
    }
    // A failure here only gives null; the error text is dropped and no problem is added.
    const TypeInfo* ResolveType(const Json& value, const std::type_info& wanted) override {
        std::string error;
        auto target = m_Index.ResolveReference(m_Doc, value, wanted, error);
        return target ? target->type : nullptr;
    }
    // Only noted together with the place of use; whether such a scene exists is not looked at
    // here.
    void NamedScene(const std::string& sceneName) override { m_Index.AddSceneNameUse(SceneNameUse{Here(), sceneName}); }

private:
    ContentIndex& m_Index;
    const ContentDocument& m_Doc;
};

// Walks the authored keys, not the type's fields: an unknown key is a problem, while a field that
// was left out is not. A field without a validate function accepts what is written.
void CheckFieldValues(const TypeInfo& type, const Json& fields, ProblemContext& ctx) {
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        FieldScope scope(ctx, it.key());
        const FieldInfo* f = type.FindField(it.key());
        if (!f) ctx.Error("unknown field of " + type.name);
        else if (f->validate) f->validate(it.value(), ctx);
    }
}

}  // namespace

const char* DocumentKindName(DocumentKind kind) noexcept {
    switch (kind) {
        case DocumentKind::Scene: return "scene";
        case DocumentKind::Template: return "template";
        case DocumentKind::Asset: return "data asset";
    }
    return "content";
}

bool ParseJsonText(const std::string& text, Json& out, std::string& error) {
    JsonTextError problem;
    if (ParseJsonStrictly(text, out, problem)) return true;
    error = "malformed JSON " + problem.ToString();
    return false;
}

// `missing` may be null. It separates a file that could not be read from one that was refused for
// its size or is malformed, because Load reports the two cases differently.
bool ReadJsonFile(const std::string& fullPath, Json& out, std::string& error, bool* missing) {
    FileText file = ReadFileText(fullPath, k_MaxContentFileBytes);
    if (missing) *missing = false;
    if (file.status == FileText::Status::TooLarge) {
        // Load looks for "refused" at the start of this text to word its load error, so the two
        // must change together.
        error = "refused: " + file.reason;
        return false;
    }
    if (file.status != FileText::Status::Read) {
        if (missing) *missing = true;
        error = "cannot read the file";
        return false;
    }
    return ParseJsonText(file.bytes, out, error);
}

// Expects a fresh `out`: parts the value does not mention are left as they were, and after a
// failure it may be half filled. Null is refused like any other value that is not an object, so a
// caller that accepts null has to handle it first.
bool ParseReference(const Json& value, ReferenceSpec& out, std::string& error) {
    static const char* kForms =
        "expected a reference: {\"ref\": \"Path/To/Object\"}, {\"template\": \"file\"}, {\"asset\": \"file\"} or null";
    if (!value.is_object()) {
        error = kForms;
        return false;
    }
    int forms = 0;
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string& key = it.key();
        bool isForm = key == "ref" || key == "template" || key == "asset";
        if (!isForm && key != "component" && key != "id") {
            error = "unknown key '" + key + "' in a reference (known: ref, template, asset, component, id)";
            return false;
        }
        if (!it->is_string() || it->get<std::string>().empty()) {
            error = "the \"" + key + "\" of a reference must be a non-empty string";
            return false;
        }
        if (isForm) {
            ++forms;
            out.kind = key == "ref" ? ReferenceSpec::Kind::Local
                       : key == "template" ? ReferenceSpec::Kind::Template
                                           : ReferenceSpec::Kind::Asset;
            out.path = it->get<std::string>();
        } else if (key == "component") {
            out.component = it->get<std::string>();
        } else {
            out.id = it->get<std::string>();
        }
    }
    // Exactly one form must be given. {"ref": "A", "asset": "b"} counts 2 and {"id": "x"} counts
    // 0, and both are refused; this way kind and path are sure to come from the same key.
    if (forms != 1) {
        error = kForms;
        return false;
    }
    if (out.kind == ReferenceSpec::Kind::Asset && (!out.component.empty() || !out.id.empty())) {
        error = "an asset reference names a whole file; \"component\" and \"id\" do not apply";
        return false;
    }
    // Only template and asset paths name files. A local path names objects, so the rule for file
    // paths does not apply to it.
    if (out.kind != ReferenceSpec::Kind::Local && !IsSafeContentPath(out.path)) {
        error = "the file '" + out.path + "' is not a plain path inside the content folder";
        return false;
    }
    return true;
}

ContentIndex::ContentIndex(std::string contentDir) : m_Dir(std::move(contentDir)) {}

// Never loads. Null means either that the file was not loaded yet or that loading it failed.
const ContentDocument* ContentIndex::Find(const std::string& file) const {
    auto it = m_Entries.find(file);
    return it == m_Entries.end() ? nullptr : it->second.document.get();
}

// Follows names through a work list and answers direct and indirect dependencies, each once and
// without the file itself. That also ends cycles: if A names B, and B names A and C, the answer
// for A is B, C. Names are added by Load and by ResolveReference, so the answer is complete only
// after the fields have been checked. Files that failed to load are listed too.
std::vector<std::string> ContentIndex::DependenciesOf(const std::string& file) const {
    std::vector<std::string> out;
    std::vector<std::string> pending{file};
    while (!pending.empty()) {
        std::string next = std::move(pending.back());
        pending.pop_back();
        auto it = m_Entries.find(next);
        if (it == m_Entries.end()) continue;
        for (const auto& name : it->second.names)
            if (name != file && std::find(out.begin(), out.end(), name) == out.end()) {
                out.push_back(name);
                pending.push_back(name);
            }
    }
    return out;
}

// In the order the files were first asked for, leaving out those that gave no document.
std::vector<const ContentDocument*> ContentIndex::Documents() const {
    std::vector<const ContentDocument*> out;
    for (const auto& file : m_Order)
        if (const ContentDocument* d = Find(file)) out.push_back(d);
    return out;
}

// Joins the two phases: Load reads the file's structure, then CheckPending checks its values and
// those of the files it leads to. Null means no usable document; the reason is in the problem
// list, possibly from an earlier call.
const ContentDocument* ContentIndex::Require(const std::string& file, std::optional<DocumentKind> expected) {
    if (!IsSafeContentPath(file)) {
        m_Problems.push_back(ContentProblem{file, "", "", "", "not a plain path inside the content folder"});
        return nullptr;
    }
    // Has to be asked before Load, which creates the entry. Load adds no problem for a missing
    // file, as a reference to it reports that itself, so a direct request reports it here, and
    // only the first time.
    const bool fresh = m_Entries.find(file) == m_Entries.end();
    // Used again after CheckPending, which may add entries, so m_Entries must be a container whose
    // entries stay in place when others are inserted.
    Entry& entry = Load(file);
    if (!entry.document) {
        // Other failures were reported by the file itself when it was loaded.
        if (fresh && entry.missing) m_Problems.push_back(ContentProblem{file, "", "", "", "cannot read the file"});
        return nullptr;
    }
    CheckPending();
    // A document of the wrong kind is withheld from this caller but stays in the index, where a
    // request for its real kind still finds it.
    if (expected && entry.document->kind != *expected) {
        m_Problems.push_back(ContentProblem{file, "", "", "",
                                            std::string("expected a ") + DocumentKindName(*expected) + " file, found a " +
                                                DocumentKindName(entry.document->kind) + " file"});
        return nullptr;
    }
    return entry.document.get();
}

// The entry is made before the file is read, so a failure is remembered as well: later calls get
// the same loadError without reading the file or reporting it again.
ContentIndex::Entry& ContentIndex::Load(const std::string& file) {
    if (auto it = m_Entries.find(file); it != m_Entries.end()) return it->second;
    Entry& entry = m_Entries[file];
    m_Order.push_back(file);

    auto doc = std::make_unique<ContentDocument>();
    doc->file = file;
    std::string error;
    bool missing = false;
    if (!ReadJsonFile(m_Dir + "/" + file, doc->json, error, &missing)) {
        // There is no document to check, so CheckPending should pass over this entry.
        entry.checked = true;
        if (!missing) {
            // The file's own problem; references to it only point here.
            m_Problems.push_back(ContentProblem{file, "", "", "", error});
            entry.loadError = "'" + file + (error.rfind("refused", 0) == 0 ? "' is too large" : "' is not valid JSON");
        } else {
            entry.missing = true;
            entry.loadError = "cannot read '" + file + "'";
        }
        return entry;
    }
    const Json& root = doc->json;
    if (!root.is_object()) {
        m_Problems.push_back(ContentProblem{file, "", "", "", "expected a JSON object at the top of the file"});
        entry.loadError = "'" + file + "' is not a content file";
        entry.checked = true;
        return entry;
    }
    std::vector<ContentProblem> problems;
    ProblemContext top(problems, file);
    // Expansion edits doc->json in place and has to come before the structure is read, because the
    // reader keeps pointers into it. `root` refers to the same JSON and so sees the expanded
    // result.
    InstanceExpander instances(m_Dir, file, problems, m_Instances);
    instances.ExpandScene(doc->json);
    if (root.contains("objects")) instances.ExpandList(doc->json["objects"], "");
    else if (root.contains("object")) instances.ExpandObject(doc->json["object"], "");
    // Templates used by instances count as dependencies, just like files named in reference
    // fields. The search keeps each name once.
    for (const std::string& used : instances.TemplatesUsed())
        if (std::find(entry.names.begin(), entry.names.end(), used) == entry.names.end()) entry.names.push_back(used);
    StructureReader reader(*doc, problems);
    // The first of "objects", "object" and "type" that is present decides the kind. A file with
    // both "objects" and "type" is thus a scene, and its "type" is reported as an unknown key.
    if (root.contains("objects")) {
        doc->kind = DocumentKind::Scene;
        for (auto it = root.begin(); it != root.end(); ++it)
            if (it.key() != "objects") {
                FieldScope scope(top, it.key());
                top.Error("unknown key of a scene file (known: objects)");
            }
        reader.ReadObjectList(root["objects"]);
    } else if (root.contains("object")) {
        doc->kind = DocumentKind::Template;
        for (auto it = root.begin(); it != root.end(); ++it)
            if (it.key() != "object") {
                FieldScope scope(top, it.key());
                top.Error("unknown key of a template file (known: object)");
            }
        reader.ReadSingleObject(root["object"]);
    } else if (root.contains("type")) {
        doc->kind = DocumentKind::Asset;
        for (auto it = root.begin(); it != root.end(); ++it) {
            FieldScope scope(top, it.key());
            if (it.key() == "type") {
                const Json& t = it.value();
                const TypeInfo* type = t.is_string() ? TypeRegistry::Instance().Find(t.get<std::string>()) : nullptr;
                // A problem in this chain leaves assetType null but does not discard the document.
                // CheckFields then skips its values, and ResolveReference accepts it without
                // comparing types.
                if (!t.is_string()) top.Error("expected the name of a registered data asset type");
                else if (!type) top.Error("unknown data asset type '" + t.get<std::string>() + "'");
                else if (type->kind != TypeKind::DataAsset) top.Error("'" + type->name + "' is not a data asset type");
                else if (!type->create) top.Error("data asset type '" + type->name + "' cannot be created from content");
                else doc->assetType = type;
            } else if (it.key() == "fields") {
                if (it->is_object()) doc->assetFields = &it.value();
                else top.Error("expected an object of field values");
            } else if (it.key() == "name") {
                if (it->is_string() && !it->get<std::string>().empty()) doc->assetName = it->get<std::string>();
                else top.Error("expected a non-empty string");
            } else {
                top.Error("unknown key of a data asset file (known: type, name, fields)");
            }
        }
    } else {
        problems.push_back(ContentProblem{
            file, "", "", "",
            "not a content file: expected \"objects\" (scene), \"object\" (template) or \"type\" (data asset) at the top"});
        // The list may also hold problems found during expansion, so all of it is passed on.
        m_Problems.insert(m_Problems.end(), problems.begin(), problems.end());
        entry.loadError = "'" + file + "' is not a content file";
        entry.checked = true;
        return entry;
    }
    reader.CheckIds();
    m_Problems.insert(m_Problems.end(), problems.begin(), problems.end());
    // A document with problems is kept, so that references and checks can use the parts that were
    // readable. Moving the pointer does not move the document, so pointers into its JSON stay
    // valid. `checked` is still false, which leaves the values to CheckPending.
    entry.document = std::move(doc);
    return entry;
}

void ContentIndex::CheckPending() {
    // Checking a document may load further ones; go on until every one is checked.
    for (bool more = true; more;) {
        more = false;
        // Goes by index and reads the size anew each time, because CheckFields can append to
        // m_Order through Load. If S names T and T names A, the first pass reaches all three and
        // the second finds nothing left to do.
        for (size_t i = 0; i < m_Order.size(); ++i) {
            Entry& entry = m_Entries[m_Order[i]];
            if (entry.checked) continue;
            entry.checked = true;
            more = true;
            if (entry.document) CheckFields(*entry.document);
            // The total may grow between calls, as checking one file brings in others.
            if (onChecked) onChecked(++m_CheckedCount, m_Order.size());
        }
    }
}

void ContentIndex::CheckFields(const ContentDocument& doc) {
    // Collected apart and appended at the end. Files loaded during the check add to m_Problems
    // directly, so their structural problems come before this document's field problems.
    std::vector<ContentProblem> problems;
    CheckContext ctx(problems, *this, doc);
    if (doc.kind == DocumentKind::Asset) {
        if (doc.assetType && doc.assetFields) CheckFieldValues(*doc.assetType, *doc.assetFields, ctx);
    } else {
        for (const DocObject& obj : doc.objects) {
            ctx.SetObject(obj.path);
            for (const DocComponent& comp : obj.components) {
                // Without a type there is nothing to check the values against; that problem was
                // reported when the structure was read.
                if (!comp.type || !comp.fields) continue;
                ctx.SetComponent(comp.type->name);
                CheckFieldValues(*comp.type, *comp.fields, ctx);
            }
            ctx.SetComponent("");
        }
    }
    m_Problems.insert(m_Problems.end(), problems.begin(), problems.end());
}

// Works in steps: parse the reference, settle the file, settle the object and component in it,
// then compare what was found with the wanted type. A failure is answered through `error` and
// nullopt, and the caller decides whether it becomes a problem; only loading a file adds problems
// directly.
std::optional<ReferenceTarget> ContentIndex::ResolveReference(const ContentDocument& from, const Json& value,
                                                              const std::type_info& wanted, std::string& error) {
    ReferenceSpec spec;
    if (!ParseReference(value, spec, error)) return std::nullopt;
    const TypeInfo* registered = nullptr;
    const Want want = Classify(wanted, registered);
    const std::string wantText = Describe(want, registered);
    ReferenceTarget target;

    // Recorded before loading, so a file that cannot be loaded still counts as a dependency.
    // `from` should belong to this index, as the lookup would otherwise create an empty entry for
    // it.
    if (spec.kind != ReferenceSpec::Kind::Local) {
        auto& names = m_Entries[from.file].names;
        if (std::find(names.begin(), names.end(), spec.path) == names.end()) names.push_back(spec.path);
    }

    if (spec.kind == ReferenceSpec::Kind::Asset) {
        // Refuses only the wants that no data asset can meet; Object and Unknown go on.
        if (want == Want::SceneObject || want == Want::Transform || want == Want::AnyComponent || want == Want::Component) {
            error = "expected a reference to a " + wantText + ", not to a data asset";
            return std::nullopt;
        }
        // Load and not Require, which would start a round of checks in the middle of this one. The
        // loaded file waits for CheckPending's loop, so files that refer to each other cause no
        // endless recursion.
        Entry& entry = Load(spec.path);
        if (!entry.document) {
            error = "dangling reference: " + entry.loadError;
            return std::nullopt;
        }
        if (entry.document->kind != DocumentKind::Asset) {
            error = "'" + spec.path + "' is a " + DocumentKindName(entry.document->kind) + " file, not a data asset file";
            return std::nullopt;
        }
        target.document = entry.document.get();
        target.type = entry.document->assetType;
        // A null type means the asset file named a bad type, which was reported there; the
        // reference is let through rather than reported as well.
        if (want == Want::Asset && target.type && !target.type->IsA(registered->name)) {
            error = "'" + spec.path + "' holds a " + target.type->name + ", not a " + registered->name;
            return std::nullopt;
        }
        return target;
    }

    if (want == Want::AnyAsset || want == Want::Asset) {
        error = "expected a data asset reference {\"asset\": \"file\"} to a " + wantText;
        return std::nullopt;
    }

    if (spec.kind == ReferenceSpec::Kind::Local) {
        if (from.kind == DocumentKind::Asset) {
            error = "a data asset file has no objects to refer to; name a template with {\"template\": \"file\"}";
            return std::nullopt;
        }
        auto it = from.byPath.find(spec.path);
        if (it == from.byPath.end()) {
            error = "dangling reference: no object '" + spec.path + "' in this file";
            return std::nullopt;
        }
        if (it->second.size() > 1) {
            error = JoinText({"ambiguous reference: ", std::to_string(it->second.size()), " objects have the path '", spec.path, "'"});
            return std::nullopt;
        }
        target.document = &from;
        target.object = it->second.front();
    } else {
        Entry& entry = Load(spec.path);
        if (!entry.document) {
            error = "dangling reference: " + entry.loadError;
            return std::nullopt;
        }
        // The root is taken with front() below, so there must be one. A template whose "object"
        // entry was not a JSON object has none.
        if (entry.document->kind != DocumentKind::Template || entry.document->roots.size() != 1) {
            error = "'" + spec.path + "' is a " + DocumentKindName(entry.document->kind) + " file, not a template file";
            return std::nullopt;
        }
        target.document = entry.document.get();
        target.object = entry.document->roots.front();
    }

    // For a template this is its root object, so a template reference reaches components on the
    // root but not on its children.
    const DocObject& obj = target.document->objects[static_cast<size_t>(target.object)];
    if (!spec.id.empty()) {
        auto it = target.document->byId.find(spec.id);
        // Ids are unique in a file, not per object, so finding the id is not enough: its component
        // must also sit on the object that the reference names.
        if (it == target.document->byId.end() || it->second.first != target.object) {
            error = "dangling reference: object '" + obj.path + "' has no component with id '" + spec.id + "'";
            return std::nullopt;
        }
        target.component = it->second.second;
    } else if (!spec.component.empty() || want == Want::Component || want == Want::Transform) {
        // If the reference names no component, the wanted type does: a field for a
        // RandomNodeSelector with {"ref": "Spawner"} looks for one on Spawner. This works because
        // Describe answers the plain type name for these two wants.
        const std::string typeName = !spec.component.empty() ? spec.component : wantText;
        if (typeName == "Transform") {
            target.component = ReferenceTarget::kTransform;
        } else {
            // Tells a misspelled type name from a known type that the object merely lacks.
            if (!TypeRegistry::Instance().Find(typeName)) {
                error = "unknown component type '" + typeName + "'";
                return std::nullopt;
            }
            // The first component that is of the type or derives from it wins, in file order. To
            // reach a later one of the same type, the reference has to use its id.
            for (size_t c = 0; c < obj.components.size(); ++c)
                if (obj.components[c].type && obj.components[c].type->IsA(typeName)) {
                    target.component = static_cast<int>(c);
                    break;
                }
            if (target.component == ReferenceTarget::kObject) {
                error = "dangling reference: object '" + obj.path + "' has no " + typeName + " component";
                return std::nullopt;
            }
        }
    } else if (want == Want::AnyComponent) {
        error = "a reference to a component must name it: add \"component\": \"TypeName\" or \"id\"";
        return std::nullopt;
    }

    // kObject and kTransform are markers, not positions, so both must be dealt with before
    // `component` is used as an index.
    if (target.component == ReferenceTarget::kObject) {
        if (want == Want::Transform || want == Want::AnyComponent || want == Want::Component) {
            error = "expected a reference to a " + wantText + ", not to an object";
            return std::nullopt;
        }
        target.type = FindTypeInfo(typeid(SceneObject));
    } else if (target.component == ReferenceTarget::kTransform) {
        if (want == Want::SceneObject || (want == Want::Component && registered->name != "Transform")) {
            error = "expected a reference to a " + wantText + ", not to a Transform";
            return std::nullopt;
        }
        target.type = FindTypeInfo(typeid(Transform));
    } else {
        const TypeInfo* type = obj.components[static_cast<size_t>(target.component)].type;
        if (want == Want::SceneObject) {
            error = "expected a reference to an object; leave out \"component\" and \"id\"";
            return std::nullopt;
        }
        // Still needed after the search above, because a reference may name a component type other
        // than the one the field wants. A null type, reachable through an id, was reported where
        // the component was read and passes here.
        if (want == Want::Component && type && !type->IsA(registered->name)) {
            error = "expected a reference to a " + wantText + ", but the named component is a " + type->name;
            return std::nullopt;
        }
        target.type = type;
    }
    return target;
}

}  // namespace hb
