/*
 * Renders effects straight from content data, without building a scene. It loads the JSON files
 * into an index, walks the documents in file order, and fills a temporary synth from the fields of
 * each matching component. A definition that passes the checks is rendered and saved under its
 * effect name. A problem skips that one component, is kept in the result and is logged at the end.
 */
#include "game/audio/SoundExport.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/base/Log.h"
#include "engine/content/ContentDocument.h"
#include "game/audio/AudioClipExporter.h"
#include "game/audio/SimpleFXSynth.h"

namespace hb {
namespace {

namespace fs = std::filesystem;

// Reads the sound's own values; references (the audio source) are not needed to render.
class ExportContext final : public ReadContext {
public:
    // Errors are collected, not thrown, so the remaining fields are still read before the
    // component is judged.
    void Error(const std::string& message) override { errors.push_back(message); }
    Object* Resolve(const Json&, const std::type_info&) override { return nullptr; }
    void PushField(const std::string&) override {}
    void PopField() override {}
    std::vector<std::string> errors;
};

std::vector<std::string> ContentFiles(const fs::path& root) {
    std::vector<std::string> files;
    // A missing folder gives an empty list; the iterator below would throw on it.
    if (!fs::is_directory(root)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        // Relative paths with forward slashes keep the names, and so the sort order, the same on
        // every platform.
        files.push_back(fs::relative(entry.path(), root).generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

SoundExportResult ExportSynthSounds(const std::string& contentDir, const std::string& outDir) {
    SoundExportResult result;
    const TypeInfo* synthType = TypeRegistry::Instance().Find(typeid(SimpleFXSynth));
    // Leaves before the output folder is created.
    if (!synthType) return result;
    fs::create_directories(outDir);

    ContentIndex index(contentDir);
    // Loaded up front, so that the walk below sees the documents of the whole folder.
    for (const std::string& file : ContentFiles(contentDir)) (void)index.Require(file);

    std::set<std::string> done;
    std::vector<const ContentDocument*> documents = index.Documents();
    std::sort(documents.begin(), documents.end(),
              [](const ContentDocument* a, const ContentDocument* b) { return a->file < b->file; });
    for (const ContentDocument* doc : documents) {
        for (const DocObject& object : doc->objects) {
            for (const DocComponent& component : object.components) {
                // The type must match exactly; a component of a derived type is passed over.
                if (component.type != synthType || !component.fields) continue;
                SimpleFXSynth synth;
                ExportContext ctx;
                void* instance = synthType->fromObject(&synth);
                // Keys the type does not know are ignored, and fields the content leaves out keep
                // their class defaults, such as a duration of 5 seconds.
                for (auto it = component.fields->begin(); it != component.fields->end(); ++it)
                    if (const FieldInfo* field = synthType->FindField(it.key())) field->read(instance, *it, ctx);
                const std::string where = doc->file + ": " + object.path;
                if (!ctx.errors.empty()) {
                    result.problems.push_back(where + ": " + ctx.errors.front());
                    continue;
                }
                if (synth.fxName.empty()) {
                    result.problems.push_back(where + ": the effect has no fxName");
                    continue;
                }
                // The name becomes a file name: it must not lead out of the export folder.
                if (synth.fxName.find_first_of("/\\") != std::string::npos || synth.fxName == "." ||
                    synth.fxName == "..") {
                    result.problems.push_back(where + ": the effect name '" + synth.fxName + "' is not a file name");
                    continue;
                }
                // The name is claimed only after the checks. If the first file's definition of an
                // effect is broken, a valid one in a later file is still exported.
                if (!done.insert(synth.fxName).second) continue;
                const std::string path = (fs::path(outDir) / (synth.fxName + ".wav")).string();
                // RenderAudio makes no loop seam, so a looping effect is written at its full
                // length: 2 seconds give 88,200 frames.
                AudioClipExporter::Save(path, synth.RenderAudio());
                result.written.push_back(path);
            }
        }
    }
    for (const std::string& p : result.problems) Log::Warning("[SOUND EXPORT] {}", p);
    return result;
}

}  // namespace hb
