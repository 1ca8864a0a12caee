/*
 * Filters log lines by level and passes them to stderr and to the registered sinks, all from one
 * process-wide state behind a single mutex. `Write` copies what it needs under the lock and calls
 * out only after releasing it. `LogCapture` is itself a sink that stores lines in memory, and its
 * queries scan that list.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>

namespace hb {
namespace {

struct LogState {
    std::mutex mutex;
    LogLevel level = LogLevel::Info;
    bool console = true;
    // Tokens count up from 1, so the initial 0 in `LogCapture` names no sink.
    int nextToken = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

// Built on first use, so logging also works during the static initialisation of other files.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Off: return "off";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    // Sinks may log themselves (a test helper printing on failure); copy before calling.
    std::vector<std::pair<int, Sink>> sinks;
    bool console;
    {
        std::lock_guard lock(s.mutex);
        // Off is the highest value and would pass the first test at any threshold, hence the
        // second test.
        if (level < s.level || level == LogLevel::Off) return;
        sinks = s.sinks;
        console = s.console;
    }
    LogLine line{level, std::string(text)};
    if (console) std::fprintf(stderr, "[%s] %s\n", ToString(level), line.text.c_str());
    for (auto& [token, sink] : sinks) sink(line);
}

void Log::SetLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().level = level;
}

LogLevel Log::GetLevel() {
    std::lock_guard lock(State().mutex);
    return State().level;
}

bool Log::Enabled(LogLevel level) { return level >= GetLevel() && level != LogLevel::Off; }

// Matching is case-sensitive, and `out` keeps its old value on failure.
bool Log::ParseLevel(std::string_view text, LogLevel& out) {
    for (auto level : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::Off}) {
        if (text == ToString(level)) {
            out = level;
            return true;
        }
    }
    return false;
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    int token = State().nextToken++;
    State().sinks.emplace_back(token, std::move(sink));
    return token;
}

// An unknown token removes nothing.
void Log::RemoveSink(int token) {
    std::lock_guard lock(State().mutex);
    auto& sinks = State().sinks;
    std::erase_if(sinks, [token](const auto& entry) { return entry.first == token; });
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().console = enabled;
}

LogCapture::LogCapture() {
    {
        // This lock must end before `AddSink` runs, because that takes the same non-recursive
        // mutex.
        std::lock_guard lock(State().mutex);
        m_ConsoleWas = State().console;
    }
    m_Token = Log::AddSink([this](const LogLine& line) { m_Lines.push_back(line); });
}

// The sink holds `this`, so it is removed before the object goes. Console output returns to its
// setting at construction, whatever was chosen in between.
LogCapture::~LogCapture() {
    Log::RemoveSink(m_Token);
    Log::SetConsoleEnabled(m_ConsoleWas);
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& line : m_Lines)
        if (line.level == level) out.push_back(line.text);
    return out;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const auto& line : m_Lines)
        if (line.level == level && line.text == text) return true;
    return false;
}

// An empty `part` matches any line of that level.
bool LogCapture::ContainsSubstring(LogLevel level, std::string_view part) const {
    for (const auto& line : m_Lines)
        if (line.level == level && line.text.find(part) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& line : m_Lines)
        if (line.level == level) ++n;
    return n;
}

}  // namespace hb
