/*
 * Passes each log line at or above a process-wide level to the console, then to the registered
 * sinks. Write checks the level first, copies the sink list and console flag under a lock, and
 * does its output after releasing it. Adding or removing a sink swaps in a new list under the same
 * lock. LogCapture registers such a sink for its lifetime, and its queries scan the lines that
 * sink stored.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>

namespace hb {
namespace {

using SinkList = std::vector<std::pair<int, Log::Sink>>;

// The sink list is replaced whole when a sink comes or goes, so a line holds the list it
// started with for the price of a reference count, and a sink that logs, adds or removes
// sinks itself changes only what later lines see.
struct LogState {
    // Guards console, nextToken and sinks; the level is atomic and stays outside it.
    std::mutex mutex;
    // Read without the lock: a dropped line costs one load.
    std::atomic<LogLevel> level = LogLevel::Info;
    bool console = true;
    int nextToken = 1;
    // Never null, so Write and the list copies dereference it without a test.
    std::shared_ptr<const SinkList> sinks = std::make_shared<const SinkList>();
};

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
    if (!Enabled(level)) return;
    auto& s = State();
    std::shared_ptr<const SinkList> sinks;
    bool console;
    {
        // Held only for the two copies: the mutex is not recursive, so a sink that logs would lock
        // it a second time if it were still held.
        std::lock_guard lock(s.mutex);
        sinks = s.sinks;
        console = s.console;
    }
    LogLine line{level, std::string(text)};
    if (console) std::fprintf(stderr, "[%s] %s\n", ToString(level), line.text.c_str());
    for (const auto& [token, sink] : *sinks) sink(line);
}

void Log::SetLevel(LogLevel level) { State().level.store(level, std::memory_order_relaxed); }

LogLevel Log::GetLevel() { return State().level.load(std::memory_order_relaxed); }

// The second test matters when the level is Off: 4 >= 4 would otherwise let a line written at Off
// through.
bool Log::Enabled(LogLevel level) { return level >= GetLevel() && level != LogLevel::Off; }

// Matches the whole word, case included; on failure `out` keeps its old value.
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
    auto sinks = std::make_shared<SinkList>(*State().sinks);
    sinks->emplace_back(token, std::move(sink));
    State().sinks = std::move(sinks);
    return token;
}

void Log::RemoveSink(int token) {
    std::lock_guard lock(State().mutex);
    auto sinks = std::make_shared<SinkList>(*State().sinks);
    std::erase_if(*sinks, [token](const auto& entry) { return entry.first == token; });
    State().sinks = std::move(sinks);
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().console = enabled;
}

LogCapture::LogCapture() {
    {
        // This lock must end before AddSink, which takes the same mutex.
        std::lock_guard lock(State().mutex);
        m_ConsoleWas = State().console;
    }
    m_Token = Log::AddSink([this](const LogLine& line) { m_Lines.push_back(line); });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(m_Token);
    // Puts back the console setting found at construction, in case it was switched meanwhile.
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

// An empty `part` matches any line of the level.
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
