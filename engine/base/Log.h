#pragma once
// Engine-wide log with levels and pluggable sinks. Tests install a capturing sink and
// assert on exact lines; the app keeps the console sink.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hb {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

struct LogLine {
    LogLevel level;
    std::string text;
    bool operator==(const LogLine&) const = default;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Write(LogLevel level, std::string_view text);
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    template <typename... Args>
    static void Debug(fmt::format_string<Args...> f, Args&&... args) {
        if (Enabled(LogLevel::Debug)) Write(LogLevel::Debug, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    // Lines below this level are dropped before they reach any sink.
    static void SetLevel(LogLevel level);
    static LogLevel GetLevel();
    static bool Enabled(LogLevel level);
    // Parses "debug", "info", "warning", "error" or "off"; false for anything else.
    static bool ParseLevel(std::string_view text, LogLevel& out);

    // Sinks are called in the order they were added; the console sink is there by default.
    static int AddSink(Sink sink);
    static void RemoveSink(int token);
    static void SetConsoleEnabled(bool enabled);
};

// Collects every line written while it lives; used by tests to assert on messages.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return m_Lines; }
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(LogLevel level, std::string_view text) const;
    bool ContainsSubstring(LogLevel level, std::string_view part) const;
    int Count(LogLevel level) const;
    void Clear() { m_Lines.clear(); }

private:
    std::vector<LogLine> m_Lines;
    int m_Token = 0;
    bool m_ConsoleWas = true;
};

const char* ToString(LogLevel level);

}  // namespace hb
