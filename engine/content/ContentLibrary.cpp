/*
 * Builds engine objects from content documents and keeps loaded assets and template prototypes by
 * file. The Load calls return what is registered or index the file and pass its document to
 * EnsureAsset or EnsureTemplate. Templates and scenes are built in two passes: BuildObjects
 * creates objects and components, then ReadFields fills in their values. During the second pass
 * BuildContext resolves references, which can call the Ensure functions again for other files.
 * Registration therefore comes before field reading, so files that name each other find the entry
 * already there. Failures travel as ContentError, which TryBuild collects into the index.
 */
#include "engine/content/ContentLibrary.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/base/Log.h"
#include "engine/base/Transform.h"
#include "engine/content/ContentChecks.h"
#include "engine/content/ContentDocument.h"
#include "engine/content/ContentReadContext.h"

namespace hb {

// Building reads: references resolve to the engine objects built for their documents.
class BuildContext final : public ProblemContext {
public:
    // `built` is null for assets, which have no objects. For a template or scene it holds the
    // objects already built, which must exist before a field is read.
    BuildContext(std::vector<ContentProblem>& sink, ContentLibrary& library, ContentIndex& index,
                 const ContentDocument& doc, ContentLibrary::Built* built)
        : ProblemContext(sink, doc.file), m_Library(library), m_Index(index), m_Doc(doc), m_Built(built) {}

    // Returns null after reporting a problem. Resolving may load another asset or template on the
    // way, and a ContentError from that load passes through to the caller.
    Object* Resolve(const Json& value, const std::type_info& wanted) override {
        std::string error;
        auto target = m_Index.ResolveReference(m_Doc, value, wanted, error);
        if (!target) {
            Error(error);
            return nullptr;
        }
        if (target->document->kind == DocumentKind::Asset) return &m_Library.EnsureAsset(m_Index, *target->document);
        ContentLibrary::Built* built =
            target->document == &m_Doc ? m_Built : &m_Library.EnsureTemplate(m_Index, *target->document);
        if (!built) {
            Error("internal: no objects were built for this file");
            return nullptr;
        }
        // The target's numbers are positions in the document. BuildObjects fills its lists in that
        // same order, so they index the built objects and components directly.
        SceneObject* object = built->objects[static_cast<size_t>(target->object)];
        if (target->component == ReferenceTarget::kObject) return object;
        if (target->component == ReferenceTarget::kTransform) return &object->GetTransform();
        return built->components[static_cast<size_t>(target->object)][static_cast<size_t>(target->component)];
    }

    // Answers with the type alone: nothing is built, and the error text is dropped, so a failed
    // lookup is just null.
    const TypeInfo* ResolveType(const Json& value, const std::type_info& wanted) override {
        std::string error;
        auto target = m_Index.ResolveReference(m_Doc, value, wanted, error);
        return target ? target->type : nullptr;
    }

private:
    ContentLibrary& m_Library;
    ContentIndex& m_Index;
    const ContentDocument& m_Doc;
    ContentLibrary::Built* m_Built;
};

namespace {

// `instance` has to come from the same type's fromObject, since the field readers take it as an
// untyped pointer. An unknown field is reported and the others are still read, so one pass finds
// as many mistakes as it can.
void ReadFieldValues(const TypeInfo& type, void* instance, const Json& fields, ReadContext& ctx) {
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        FieldScope scope(ctx, it.key());
        const FieldInfo* f = type.FindField(it.key());
        if (!f) ctx.Error("unknown field of " + type.name);
        else f->read(instance, it.value(), ctx);
    }
}

std::string StemOf(const std::string& file) {
    size_t slash = file.rfind('/');
    std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    // Only the last extension goes: "assets/Bay.v2.json" gives "Bay.v2". A dot in first place is
    // kept, so ".json" does not become an empty name.
    if (size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

}  // namespace

namespace {

// Writes references back in the forms the loader reads: assets and prototypes by file,
// everything else by its path from the root of its own hierarchy.
Json WriteContentReference(const Object* object) {
    Engine* engine = Engine::CurrentOrNull();
    const ContentLibrary* library = engine ? engine->GetSystem<ContentLibrary>() : nullptr;
    const auto* component = dynamic_cast<const Component*>(object);
    const SceneObject* owner = component ? &component->Owner() : dynamic_cast<const SceneObject*>(object);
    if (library) {
        // Only assets and template roots are registered with a file, so other objects get an empty
        // answer here and go on to the forms below.
        if (std::string file = library->FileOf(*object); !file.empty())
            return Json{{dynamic_cast<const DataAsset*>(object) ? "asset" : "template", file}};
        // Reached for a component on a prototype's root: the root has the file, and the component
        // is added by type.
        if (owner && !owner->Parent())
            if (std::string file = library->FileOf(*owner); !file.empty()) {
                Json out{{"template", file}};
                if (component) out["component"] = component->TypeName();
                return out;
            }
    }
    // Neither a component nor a scene object, and no known file: the name is all there is to
    // write.
    if (!owner) return Json{{"ref", object->name}};
    Json out{{"ref", ObjectPath(*owner)}};
    if (component) out["component"] = component->TypeName();
    return out;
}

}  // namespace

ContentLibrary::ContentLibrary(Engine& engine, std::string contentDir)
    : m_Engine(engine), m_Dir(std::move(contentDir)), m_Prototypes(std::make_unique<Scene>("Templates", -1)) {
    SetReferenceWriter(&WriteContentReference);
}

ContentLibrary::~ContentLibrary() {
    // Prototypes never ran a creation step, so they go without destruction steps.
    m_Templates.clear();
    // The template entries hold plain pointers into this scene, so they are cleared before it
    // goes. Assets go last, because fields of prototypes may point to them.
    m_Prototypes.reset();
    m_Assets.clear();
}

// A file already loaded is returned without touching the disk. Otherwise a single problem in the
// index refuses the load before anything is built.
DataAsset& ContentLibrary::LoadAsset(const std::string& file) {
    if (auto it = m_Assets.find(file); it != m_Assets.end()) return *it->second;
    ContentIndex index(m_Dir);
    const ContentDocument* doc = index.Require(file, DocumentKind::Asset);
    if (!doc || !index.Ok()) throw ContentError(index.Problems());
    return EnsureAsset(index, *doc);
}

SceneObject& ContentLibrary::LoadTemplate(const std::string& file) {
    // The first object is the template's root.
    if (auto it = m_Templates.find(file); it != m_Templates.end()) return *it->second.built.objects.front();
    ContentIndex index(m_Dir);
    const ContentDocument* doc = index.Require(file, DocumentKind::Template);
    if (!doc || !index.Ok()) throw ContentError(index.Problems());
    return *EnsureTemplate(index, *doc).objects.front();
}

bool ContentLibrary::IsPrototype(const SceneObject& object) const noexcept {
    return object.GetScene() == m_Prototypes.get();
}

// BuildObjects switches a prototype's root off whatever the file says, so for a root the file's
// own value comes from the template entry. Children keep their authored state and answer for
// themselves.
bool ContentLibrary::AuthoredActive(const SceneObject& object) const noexcept {
    if (!IsPrototype(object) || object.Parent()) return object.ActiveSelf();
    auto it = m_Files.find(&object);
    if (it == m_Files.end()) return object.ActiveSelf();
    auto t = m_Templates.find(it->second);
    return t == m_Templates.end() ? object.ActiveSelf() : t->second.authoredActive;
}

std::string ContentLibrary::FileOf(const Object& object) const {
    auto it = m_Files.find(&object);
    return it == m_Files.end() ? std::string() : it->second;
}

// Registers the asset, reads its fields, runs its type's checks and then calls OnAfterLoad, each
// step only if the ones before found no problem. A failure removes the registration and throws.
DataAsset& ContentLibrary::EnsureAsset(ContentIndex& index, const ContentDocument& doc) {
    if (auto it = m_Assets.find(doc.file); it != m_Assets.end()) return *it->second;
    if (!doc.assetType || !doc.assetType->create) throw ContentError({ContentProblem{doc.file, "", "", "", "no data asset type"}});
    std::unique_ptr<Object> made = doc.assetType->create();
    auto* asset = dynamic_cast<DataAsset*>(made.get());
    if (!asset) throw ContentError({ContentProblem{doc.file, "", "", "", "'" + doc.assetType->name + "' is not a data asset"}});
    // Registered before its fields are read, so assets that name each other resolve; owned
    // by the map from here, before anything else can throw.
    m_Assets[doc.file].reset(asset);
    static_cast<void>(made.release());
    asset->name = doc.assetName.empty() ? StemOf(doc.file) : doc.assetName;
    m_Files[asset] = doc.file;
    auto forget = [&] {
        // The file entry is keyed by the asset's address, so it goes before the asset itself is
        // deleted.
        m_Files.erase(asset);
        m_Assets.erase(doc.file);
    };
    std::vector<ContentProblem> problems;
    try {
        BuildContext ctx(problems, *this, index, doc, nullptr);
        if (doc.assetFields) ReadFieldValues(*doc.assetType, doc.assetType->fromObject(asset), *doc.assetFields, ctx);
        if (problems.empty()) {
            ContentCheckReport report(problems, ContentProblem{doc.file, "", "", "", ""});
            doc.assetType->RunChecks(*asset, report);
        }
        if (problems.empty()) asset->OnAfterLoad();
    } catch (const ContentError&) {
        forget();
        throw;
    } catch (const std::exception& e) {
        problems.push_back(ContentProblem{doc.file, "", "", "", std::string("the asset refused its values: ") + e.what()});
    }
    if (!problems.empty()) {
        forget();
        throw ContentError(std::move(problems));
    }
    return *asset;
}

ContentLibrary::Built& ContentLibrary::EnsureTemplate(ContentIndex& index, const ContentDocument& doc) {
    // Also finds a template whose fields are still being read, which ends the recursion when
    // templates refer to each other.
    if (auto it = m_Templates.find(doc.file); it != m_Templates.end()) return it->second.built;
    Engine::ActivationBatch batch(m_Engine);
    // This reference is held while ReadFields may add further templates, so m_Templates has to be
    // a container whose entries stay in place.
    Prototype& proto = m_Templates[doc.file];
    // The document must have at least one object, its root.
    proto.authoredActive = doc.objects.front().active;
    try {
        BuildObjects(doc, *m_Prototypes, true, proto.built);
        m_Files[proto.built.objects.front()] = doc.file;
        // Registered before the fields are read, so a template may name itself.
        ReadFields(index, doc, proto.built);
    } catch (...) {
        batch.Cancel();
        if (!proto.built.objects.empty()) {
            m_Files.erase(proto.built.objects.front());
            // The root is destroyed while the entry still exists, because the pointer to it is
            // stored in that entry. BuildObjects may have thrown halfway, hence the test for an
            // empty list.
            m_Engine.DestroyImmediately(proto.built.objects.front());
        }
        m_Templates.erase(doc.file);
        throw;
    }
    return proto.built;
}

// Objects are added to `out` as they are made, so after a throw the caller can still find the root
// and clean up.
void ContentLibrary::BuildObjects(const ContentDocument& doc, Scene& scene, bool prototype, Built& out) {
    out.objects.reserve(doc.objects.size());
    out.components.resize(doc.objects.size());
    for (size_t i = 0; i < doc.objects.size(); ++i) {
        const DocObject& d = doc.objects[i];
        // A parent must stand before its children in the document, since it is looked up among the
        // objects already built. A negative parent means a root of the scene.
        SceneObject& o = d.parent < 0 ? scene.CreateObject(d.name)
                                      : out.objects[static_cast<size_t>(d.parent)]->CreateChild(d.name);
        out.objects.push_back(&o);
        o.layer = d.layer;
        o.tag = d.tag;
        Transform& t = o.GetTransform();
        t.SetLocalPosition(d.position);
        t.SetLocalEulerAngles(d.eulerDegrees);
        t.SetLocalScale(d.scale);
        // Set before components are added, so they join an object that is already in its authored
        // or prototype state.
        if (!d.active || (prototype && d.parent < 0)) o.SetActive(false);
        auto& comps = out.components[i];
        comps.reserve(d.components.size());
        for (const DocComponent& dc : d.components) {
            if (!dc.type || !dc.type->create)
                throw ContentError({ContentProblem{doc.file, d.path, "", "", "component of an unusable type"}});
            std::unique_ptr<Object> made = dc.type->create();
            auto* component = dynamic_cast<Component*>(made.get());
            if (!component)
                throw ContentError({ContentProblem{doc.file, d.path, dc.type->name, "", "not a component type"}});
            o.AddComponent(std::unique_ptr<Component>(component));
            static_cast<void>(made.release());
            if (!dc.enabled) component->SetEnabled(false);
            comps.push_back(component);
        }
    }
}

// Runs once all the document's objects exist, so a field may refer to an object further down the
// file. Problems of all components are gathered and thrown together at the end.
void ContentLibrary::ReadFields(ContentIndex& index, const ContentDocument& doc, Built& built) {
    std::vector<ContentProblem> problems;
    BuildContext ctx(problems, *this, index, doc, &built);
    for (size_t i = 0; i < doc.objects.size(); ++i) {
        const DocObject& d = doc.objects[i];
        ctx.SetObject(d.path);
        for (size_t c = 0; c < d.components.size(); ++c) {
            const DocComponent& dc = d.components[c];
            Component* component = built.components[i][c];
            // Counted for each component, so mistakes in an earlier one do not keep this one's
            // checks from running.
            const size_t before = problems.size();
            ctx.SetComponent(dc.type->name);
            if (dc.fields) ReadFieldValues(*dc.type, dc.type->fromObject(component), *dc.fields, ctx);
            // The type's own rules see only values that read cleanly.
            if (problems.size() == before) {
                ContentCheckReport report(problems, ContentProblem{doc.file, d.path, dc.type->name, "", ""});
                dc.type->RunChecks(*component, report);
            }
        }
        ctx.SetComponent("");
    }
    if (!problems.empty()) throw ContentError(std::move(problems));
}

void ContentLibrary::BuildScene(ContentIndex& index, const ContentDocument& doc, Scene& scene) {
    if (doc.kind != DocumentKind::Scene)
        throw ContentError({ContentProblem{doc.file, "", "", "", "expected a scene file"}});
    // Needed only to connect the two passes; the objects belong to the scene.
    Built built;
    BuildObjects(doc, scene, false, built);
    ReadFields(index, doc, built);
}

// Builds a document to find its problems and puts them in the index instead of throwing, so a
// caller can go on to the next file. Assets and templates that build stay loaded; a scene is built
// into a temporary one and dropped.
void ContentLibrary::TryBuild(ContentIndex& index, const ContentDocument& doc) {
    try {
        // The types' own content checks run on what was built (ContentChecks.h).
        std::vector<ContentProblem> checked;
        switch (doc.kind) {
            case DocumentKind::Asset: RunContentChecks(doc.file, EnsureAsset(index, doc), checked); break;
            case DocumentKind::Template: {
                const Built& built = EnsureTemplate(index, doc);
                if (!built.objects.empty()) RunContentChecks(doc.file, {built.objects.front()}, checked);
                break;
            }
            case DocumentKind::Scene: {
                Scene scratch("(checking " + doc.file + ")", -1);
                // Declared after the scratch scene, so if building throws, the batch still ends
                // before the scene is destroyed, the same order that the reset below gives on
                // success.
                std::optional<Engine::ActivationBatch> batch;
                batch.emplace(m_Engine);
                batch->Cancel();  // nothing built here ever runs a step
                BuildScene(index, doc, scratch);
                RunContentChecks(doc.file, scratch, checked);
                batch.reset();
                break;
            }
        }
        for (auto& p : checked) index.AddProblem(std::move(p));
    } catch (const ContentError& e) {
        for (const auto& p : e.Problems()) index.AddProblem(p);
    } catch (const std::exception& e) {
        index.AddProblem(ContentProblem{doc.file, "", "", "", e.what()});
    }
}

}  // namespace hb
