#pragma once
// The content of one content folder, built into engine objects on the main thread:
// data assets (one shared instance per file, alive as long as the library, which is as
// long as the engine), template prototypes (built once, never active, in no loaded
// scene) and scenes. Everything is checked before anything is built; a refused load
// throws ContentError and leaves nothing behind.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/DataAsset.h"
#include "engine/scene/Engine.h"

namespace hb {

class ContentDocument;
class ContentIndex;

class ContentLibrary final : public EngineSystem {
public:
    ContentLibrary(Engine& engine, std::string contentDir);
    ~ContentLibrary() override;
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;

    [[nodiscard]] const std::string& Directory() const noexcept { return m_Dir; }

    // A data asset file ("assets/levels.json"), loaded on first use and shared after.
    DataAsset& LoadAsset(const std::string& file);
    template <typename T>
    T& LoadAsset(const std::string& file) {
        DataAsset& asset = LoadAsset(file);
        if (auto* typed = dynamic_cast<T*>(&asset)) return *typed;
        throw ContentError({ContentProblem{file, "", "", "", "holds a " + asset.TypeName() + ", not the data asset type asked for"}});
    }
    // The prototype of a template file ("templates/Horse.json"); copy it with CopyOf.
    SceneObject& LoadTemplate(const std::string& file);

    // True for every object of a prototype hierarchy.
    [[nodiscard]] bool IsPrototype(const SceneObject& object) const noexcept;
    // The active flag a prototype's root was authored with (prototypes themselves stay off).
    [[nodiscard]] bool AuthoredActive(const SceneObject& object) const noexcept;
    // The file a data asset or a prototype root came from; empty for anything else.
    [[nodiscard]] std::string FileOf(const Object& object) const;

    // Builds a checked scene document into `scene`. The caller holds an activation batch
    // (scene switches do) and discards the scene whole if this throws.
    void BuildScene(ContentIndex& index, const ContentDocument& document, Scene& scene);
    // Builds a checked document the way loading would, then throws the result away
    // without running any creation step. Problems found only while building are added
    // to the index. For the validator.
    void TryBuild(ContentIndex& index, const ContentDocument& document);

    struct Built {
        std::vector<SceneObject*> objects;
        std::vector<std::vector<Component*>> components;
    };

private:
    friend class BuildContext;
    DataAsset& EnsureAsset(ContentIndex& index, const ContentDocument& document);
    Built& EnsureTemplate(ContentIndex& index, const ContentDocument& document);
    void BuildObjects(const ContentDocument& document, Scene& scene, bool prototype, Built& out);
    void ReadFields(ContentIndex& index, const ContentDocument& document, Built& built);

    struct Prototype {
        Built built;
        bool authoredActive = true;
    };

    Engine& m_Engine;
    std::string m_Dir;
    std::unique_ptr<Scene> m_Prototypes;
    std::map<std::string, Prototype> m_Templates;
    std::map<std::string, std::unique_ptr<DataAsset>> m_Assets;
    std::unordered_map<const Object*, std::string> m_Files;
};

}  // namespace hb
