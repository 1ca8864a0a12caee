#pragma once
// The base of the savers that keep one record in one file of the data directory.
#include <fmt/format.h>

#include <memory>
#include <string>

#include "engine/services/DataDirectory.h"
#include "engine/services/FileAccess.h"
#include "engine/services/Streams.h"
#include "game/data/IDataSaver.h"

namespace hb {

template <typename T>
    requires std::derived_from<T, IDataStore>
class FileSaver : public IDataSaver<T> {
public:
    // "{data directory}/{baseFilename}": always a forward slash, no extension added.
    [[nodiscard]] static std::string GetFinalSaveFilename(const std::string& baseFilename) {
        return fmt::format("{}/{}", DataDirectory::Path(), baseFilename);
    }

    // A record is a few hundred bytes; a save file larger than this is not one, and is
    // refused before it is read.
    static constexpr size_t k_MaxFileBytes = 1024 * 1024;

    void Delete() final { files::Remove(m_Filename); }
    void Save(const T& data) override = 0;
    bool Load(std::unique_ptr<T>& data) override = 0;

    [[nodiscard]] const std::string& Filename() const noexcept { return m_Filename; }
    // Whether each save is forced to the device before it replaces the old file. On by
    // default; benchmarks turn it off to measure the saver rather than the disk.
    void SetFlushToDisk(bool flush) noexcept { m_FlushToDisk = flush; }
    [[nodiscard]] bool FlushesToDisk() const noexcept { return m_FlushToDisk; }

protected:
    explicit FileSaver(const std::string& filename) : m_Filename(GetFinalSaveFilename(filename)) {}

    // The new contents go to a temporary file beside the old one and replace it only
    // when the stream is closed; a write that fails part-way leaves the old file whole.
    virtual std::unique_ptr<OutputStream> GetWriteStream() {
        return std::make_unique<FileOutputStream>(m_Filename, m_FlushToDisk);
    }
    virtual std::unique_ptr<InputStream> GetReadStream() {
        return std::make_unique<FileInputStream>(m_Filename, k_MaxFileBytes);
    }

    std::string m_Filename;

private:
    bool m_FlushToDisk = true;
};

}  // namespace hb
