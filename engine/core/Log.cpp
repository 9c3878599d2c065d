/*
 * Sends each log line to several sinks under one mutex: a bounded queue of recent lines, the live
 * captures, an optional size-limited file and stderr. The sinks and their settings sit in one
 * shared state, and helpers ending in Locked expect the caller to hold its mutex. Opening,
 * rotating and closing the file also update a separate descriptor, because the crash handler reads
 * that instead of locking. The handler may therefore be installed before or after a file is
 * opened.
 */
#include "engine/core/Log.h"

#include "engine/core/Application.h"

#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <system_error>

namespace eng {
namespace {

struct LogState {
    std::mutex mutex; // the audio thread may log too
    std::deque<LogLine> recent;
    std::vector<Log::Capture*> captures;
    bool echo = true;
    LogLevel consoleLevel = LogLevel::Warning;
    std::FILE* file = nullptr;
    std::filesystem::path filePath;
    std::uintmax_t fileBytes = 0;
    std::uintmax_t maxFileBytes = Log::defaultFileBytes;
};
LogState& state() {
    static LogState s;
    return s;
}
// Read by the crash handler, which must not take the mutex.
volatile int g_crashFd = STDERR_FILENO;
// Set once before the handler is installed: a report says which build crashed.
const char* g_crashVersion = "";

const char* prefix(LogLevel l) {
    switch (l) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    }
    return "";
}

std::filesystem::path rotatedPath(const std::filesystem::path& p) {
    std::filesystem::path r = p;
    r += ".1";
    return r;
}

// Caller holds the mutex.
void closeFileLocked(LogState& s) {
    if (s.file != nullptr) std::fclose(s.file);
    s.file = nullptr;
    s.fileBytes = 0;
    g_crashFd = STDERR_FILENO;
}

// The previous file must be closed already, since s.file is simply overwritten. On failure
// g_crashFd is left to the caller: openFile has reset it through closeFileLocked, writeFileLocked
// resets it itself.
bool openFileLocked(LogState& s, bool rotateFirst) {
    std::error_code ec;
    if (rotateFirst && std::filesystem::exists(s.filePath, ec)) {
        std::filesystem::rename(s.filePath, rotatedPath(s.filePath), ec);
        // A file that cannot be moved aside is started afresh instead.
        if (ec) std::filesystem::remove(s.filePath, ec);
    }
    s.file = std::fopen(s.filePath.c_str(), "w");
    s.fileBytes = 0;
    if (s.file == nullptr) return false;
    g_crashFd = fileno(s.file);
    return true;
}

void writeFileLocked(LogState& s, LogLevel level, const std::string& text) {
    if (s.file == nullptr) return;
    // Counts what fprintf will write, newline included: a warning "low" is 9 + 3 + 1 = 13 bytes.
    // With a limit of 100 it still fits after 87 bytes, while after 88 the file is rotated first.
    const std::uintmax_t bytes = std::strlen(prefix(level)) + text.size() + 1;
    // An empty file is not rotated here, so a line longer than the whole limit is written anyway.
    if (s.fileBytes > 0 && s.fileBytes + bytes > s.maxFileBytes) {
        std::fclose(s.file);
        s.file = nullptr;
        if (!openFileLocked(s, true)) {
            g_crashFd = STDERR_FILENO;
            return;
        }
    }
    std::fprintf(s.file, "%s%s\n", prefix(level), text.c_str());
    // Flushed line by line: the lines before a crash are the ones that matter.
    std::fflush(s.file);
    s.fileBytes += bytes;
}

// Uses write() directly because stdio is not async-signal-safe. write() may take only part of the
// text, so the loop carries on from where it stopped and gives up on an error.
void writeRaw(int fd, const char* text) {
    std::size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t n = ::write(fd, text, left);
        if (n <= 0) return;
        text += n;
        left -= static_cast<std::size_t>(n);
    }
}

void onCrash(int sig) {
    const int fd = g_crashFd;
    writeRaw(fd, "\n=== crash: ");
    writeRaw(fd, sig == SIGSEGV ? "SIGSEGV" : sig == SIGABRT ? "SIGABRT" : sig == SIGBUS ? "SIGBUS" : sig == SIGFPE ? "SIGFPE" : "SIGILL");
    writeRaw(fd, " (version ");
    writeRaw(fd, g_crashVersion);
    writeRaw(fd, ") ===\n--- last log lines ---\n");
    // Best effort: the crash may have hit while a line was being added.
    const auto& recent = state().recent;
    const std::size_t n = recent.size();
    // The test keeps the unsigned subtraction from wrapping: 200 lines start at index 150, 30
    // lines at 0.
    for (std::size_t i = n > 50 ? n - 50 : 0; i < n; ++i) {
        writeRaw(fd, prefix(recent[i].level));
        writeRaw(fd, recent[i].text.c_str());
        writeRaw(fd, "\n");
    }
    writeRaw(fd, "--- stack ---\n");
    void* frames[64];
    const int depth = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, depth, fd);
    if (fd != STDERR_FILENO) writeRaw(STDERR_FILENO, "game crashed; the log file holds the last lines and the stack\n");
    // The default action has to be restored before raising, or the signal would come back to this
    // handler instead of ending the process.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

} // namespace

// One lock spans all sinks, so lines from different threads appear in the same order in each of
// them.
void Log::write(LogLevel level, const std::string& text) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.recent.push_back(LogLine{level, text});
    while (s.recent.size() > recentCapacity) s.recent.pop_front();
    for (auto* c : s.captures) c->m_lines.push_back(LogLine{level, text});
    writeFileLocked(s, level, text);
    // The comparison relies on LogLevel being declared from least to most severe.
    if (s.echo && level >= s.consoleLevel) std::fprintf(stderr, "%s%s\n", prefix(level), text.c_str());
}

std::vector<LogLine> Log::recent(std::size_t maxLines) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::size_t n = std::min(maxLines, s.recent.size());
    return {s.recent.end() - static_cast<std::ptrdiff_t>(n), s.recent.end()};
}
void Log::clearRecent() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.recent.clear();
}
void Log::setEcho(bool toStderr) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.echo = toStderr;
}
bool Log::echo() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.echo;
}
void Log::setConsoleLevel(LogLevel lowest) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.consoleLevel = lowest;
}
LogLevel Log::consoleLevel() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.consoleLevel;
}

bool Log::openFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    closeFileLocked(s);
    s.filePath = path;
    s.maxFileBytes = std::max<std::uintmax_t>(maxBytes, 1);
    std::error_code ec;
    // Only a file with content is moved aside; an empty one is truncated in place, which leaves an
    // existing ".1" file alone.
    const bool earlierRun = std::filesystem::exists(path, ec) && std::filesystem::file_size(path, ec) > 0;
    return openFileLocked(s, earlierRun);
}
void Log::closeFile() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    closeFileLocked(s);
    s.filePath.clear();
}
std::filesystem::path Log::filePath() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // The path is stored even when opening fails, so the open file decides whether there is one to
    // report.
    return s.file != nullptr ? s.filePath : std::filesystem::path{};
}

void Log::installCrashHandler() {
    // Loads the unwinder now: backtrace() may allocate on its first call,
    // which a crash handler must not.
    void* probe[1];
    (void)::backtrace(probe, 1);
    // Only the pointer is kept, so the string has to outlive the handler.
    g_crashVersion = Application::version().c_str();
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) std::signal(sig, onCrash);
}

Log::Capture::Capture() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
}
Log::Capture::~Capture() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Done under the lock, so no write can be appending to this capture while it goes away.
    std::erase(s.captures, this);
}
bool Log::Capture::contains(const std::string& fragment) const { return count(fragment) > 0; }
std::size_t Log::Capture::count(const std::string& fragment) const {
    return static_cast<std::size_t>(std::count_if(m_lines.begin(), m_lines.end(), [&](const LogLine& l) {
        return l.text.find(fragment) != std::string::npos;
    }));
}

} // namespace eng
