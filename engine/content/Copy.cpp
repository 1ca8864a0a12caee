/*
 * Copies an object hierarchy in two passes over a list gathered beforehand. The first pass creates
 * the objects and components and records each original with its copy in the context's remap table;
 * the second copies the registered fields, which look up their references in that table. An
 * activation batch spans both passes, and a failure in either cancels it and destroys the partial
 * copy.
 */
#include "engine/content/Copy.h"

#include <nlohmann/json.hpp>
#include <unordered_map>
#include <vector>

#include "engine/base/Errors.h"
#include "engine/base/Transform.h"
#include "engine/content/ContentDocument.h"
#include "engine/content/ContentLibrary.h"
#include "engine/scene/Engine.h"

namespace hb {
namespace {

// Every object of the hierarchy, parents first; refuses unregistered components up front.
void Collect(const SceneObject& object, std::vector<const SceneObject*>& out) {
    // Added before its children, so a parent's copy is already in the remap table when a child's
    // copy asks for it.
    out.push_back(&object);
    const auto& components = object.Components();
    // Index 0 is skipped here and in the creating loop; placement is carried over from transform
    // to transform there.
    for (size_t i = 1; i < components.size(); ++i) {
        const Component& c = *components[i];
        if (!c.IsAlive()) continue;
        const TypeInfo* type = TypeRegistry::Instance().TypeOf(c);
        // These two checks let the creating loop use the type and its create function without
        // testing them again.
        if (!type)
            throw InvalidOperationError("Cannot copy '" + ObjectPath(object) + "': its component " + c.TypeName() +
                                        " has no registered type");
        if (!type->create)
            throw InvalidOperationError("Cannot copy '" + ObjectPath(object) + "': its component " + type->name +
                                        " cannot be created");
    }
    for (const auto& child : object.Children())
        if (child->IsAlive()) Collect(*child, out);
}

// Every field of a type, bases first. The registry is complete before any copy is made,
// so the lists are kept; copies are made on the engine's thread.
const std::vector<const FieldInfo*>& FieldsOf(const TypeInfo& type) {
    // References to the map's values survive rehashing, so a returned list stays valid when other
    // types are added.
    thread_local std::unordered_map<const TypeInfo*, std::vector<const FieldInfo*>> cache;
    auto it = cache.find(&type);
    if (it == cache.end()) it = cache.emplace(&type, type.AllFields()).first;
    return it->second;
}

}  // namespace

SceneObject& detail::CopyHierarchy(const SceneObject& original, SceneObject* parent, CopyContext& ctx) {
    if (!original.IsAlive()) throw InvalidOperationError("Cannot copy an object that has been destroyed");
    Engine& engine = Engine::Current();
    std::vector<const SceneObject*> originals;
    originals.reserve(16);
    Collect(original, originals);

    bool rootActive = original.ActiveSelf();
    // A prototype's own flag is off, so copying it would give an inactive root whatever was
    // authored.
    if (const ContentLibrary* library = engine.GetSystem<ContentLibrary>(); library && library->IsPrototype(original))
        rootActive = library->AuthoredActive(original);

    std::vector<std::pair<const Component*, Component*>> pairs;
    pairs.reserve(originals.size() * 2);
    // Room for two components per object: 10 objects take 20 entries for themselves and their
    // transforms and 20 for components. More still fit, at the cost of growing.
    ctx.remap.reserve(originals.size() * 4);
    SceneObject* root = nullptr;
    // Declared outside the try so that the handler can cancel it; on success it ends at return,
    // after the fields are copied.
    Engine::ActivationBatch batch(engine);
    try {
        for (const SceneObject* o : originals) {
            SceneObject* copyParent = o == &original ? parent : static_cast<SceneObject*>(ctx.remap.at(o->Parent()));
            SceneObject& copy = engine.CreateObject(o->name, copyParent);
            if (!root) root = &copy;
            copy.layer = o->layer;
            copy.tag = o->tag;
            const Transform& from = o->GetTransform();
            Transform& to = copy.GetTransform();
            to.CopyLocalPlacement(from);
            if (!(o == &original ? rootActive : o->ActiveSelf())) copy.SetActive(false);
            ctx.remap[o] = &copy;
            // The transform is entered too, so that a reference to it maps like one to its object.
            ctx.remap[&from] = &to;
            const auto& components = o->Components();
            for (size_t i = 1; i < components.size(); ++i) {
                const Component& c = *components[i];
                if (!c.IsAlive()) continue;
                const TypeInfo* type = TypeRegistry::Instance().TypeOf(c);
                std::unique_ptr<Object> made = type->create();
                // The raw pointer is kept for the table and the field pass; ownership goes
                // straight on to the copy.
                auto* component = static_cast<Component*>(made.release());
                copy.AddComponent(std::unique_ptr<Component>(component));
                if (!c.IsEnabled()) component->SetEnabled(false);
                ctx.remap[&c] = component;
                pairs.emplace_back(&c, component);
            }
        }
        // Runs after the whole hierarchy exists: a field in the first child may refer to the last
        // one.
        for (auto [from, to] : pairs) {
            const TypeInfo* type = TypeRegistry::Instance().TypeOf(*from);
            void* source = type->fromObject(const_cast<Component*>(from));
            void* target = type->fromObject(to);
            for (const FieldInfo* f : FieldsOf(*type)) f->copy(source, target, ctx);
        }
    } catch (...) {
        // Cancelled before the objects go. Destroying the root takes the rest with it, as the
        // other copies hang below it; root is null if the first creation failed.
        batch.Cancel();
        if (root) engine.DestroyImmediately(root);
        throw;
    }
    return *root;
}

SceneObject& CopyOf(const SceneObject& original, SceneObject* parent) {
    CopyContext ctx;
    return detail::CopyHierarchy(original, parent, ctx);
}

}  // namespace hb
