#pragma once
// Saves a record as compact JSON text (UTF-8, no byte-order mark).
#include "engine/services/DataDirectoryLock.h"
#include "engine/services/RecordJson.h"
#include "game/data/FileSaver.h"

namespace hb {

template <typename T>
    requires std::derived_from<T, IDataStore> && std::default_initializable<T>
class JsonSaver : public FileSaver<T> {
public:
    explicit JsonSaver(const std::string& filename) : FileSaver<T>(filename) {}

    void Save(const T& data) override {
        const std::string text = WriteRecordText([&](RecordJson& json) { WriteRecord(json, data); });
        // A stream destroyed without Close (because a write threw) discards its
        // temporary file, so the previous save stays as it was.
        std::unique_ptr<OutputStream> stream = this->GetWriteStream();
        stream->Write(text);
        stream->Close();
    }

    bool Load(std::unique_ptr<T>& data) override {
        // A program killed in the middle of a save leaves its unfinished temporary file;
        // only the game holding the directory knows that no one is still writing it.
        DataDirectoryLock::RemoveLeftoversOf(this->m_Filename);
        // Only when nothing at all is there: a directory or other thing in the file's place
        // is a read the system refuses (IoError), not a missing save.
        if (!files::Present(this->m_Filename)) {
            data.reset();
            return false;
        }
        std::string text;
        {
            std::unique_ptr<InputStream> stream = this->GetReadStream();
            text = stream->ReadToEnd();
            stream->Close();
        }
        // Empty text holds no record; like any other unreadable file it throws, and the
        // caller starts afresh.
        auto record = std::make_unique<T>();
        ReadRecordText(text, "the saved record", [&](const RecordJson& json) { ReadRecord(json, *record); });
        data = std::move(record);
        return true;
    }
};

}  // namespace hb
