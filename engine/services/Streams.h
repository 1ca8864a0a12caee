#pragma once
// Byte streams that savers stack on each other: a text writer over an encrypting stream
// over a file. Closing a stream closes the streams under it. A stream destroyed without
// Close abandons what it wrote; for a file that means the old file stays as it was.
#include <memory>
#include <string>
#include <string_view>

#include "engine/services/FileAccess.h"

namespace hb {

class OutputStream {
public:
    virtual ~OutputStream() = default;
    virtual void Write(std::string_view bytes) = 0;
    // Finishes the stream (final blocks, flush, replace the file). Throws on failure.
    virtual void Close() = 0;
};

class InputStream {
public:
    virtual ~InputStream() = default;
    // The next `count` bytes, or fewer at the end.
    virtual std::string Read(size_t count) = 0;
    // Everything from the current position to the end.
    virtual std::string ReadToEnd() = 0;
    virtual void Close() {}
};

// Writes a file atomically: nothing reaches `path` before Close.
class FileOutputStream final : public OutputStream {
public:
    explicit FileOutputStream(const std::string& path, bool flushToDisk = true) : m_Writer(path, flushToDisk) {}
    void Write(std::string_view bytes) override { m_Writer.Write(bytes); }
    void Close() override { m_Writer.Commit(); }

private:
    AtomicFileWriter m_Writer;
};

// Reads an existing file of at most `maxBytes`; opening it fails with IoError when it is
// not there or cannot be read, with FileTooLargeError when it is larger.
class FileInputStream final : public InputStream {
public:
    explicit FileInputStream(const std::string& path, size_t maxBytes = files::k_NoSizeLimit)
        : m_Bytes(files::ReadAll(path, maxBytes)) {}
    std::string Read(size_t count) override;
    std::string ReadToEnd() override;

private:
    std::string m_Bytes;
    size_t m_Position = 0;
};

}  // namespace hb
