#pragma once
// The engine's diagnostic log. Every line goes to a ring buffer of recent lines,
// to the log file when one is open, and to every live capture (tests assert on
// it). The console (stderr) shows only lines at or above its threshold: by
// default warnings and errors, so that a run's own output stays readable.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogLine final {
    LogLevel level;
    std::string text;
};

class Log final {
public:
    static void info(const std::string& text) { write(LogLevel::Info, text); }
    static void warning(const std::string& text) { write(LogLevel::Warning, text); }
    static void error(const std::string& text) { write(LogLevel::Error, text); }
    static void write(LogLevel level, const std::string& text);

    // Recent lines (at most `recentCapacity`), oldest first.
    [[nodiscard]] static std::vector<LogLine> recent(std::size_t maxLines = 50);
    static void clearRecent();

    // The console: off entirely, or the lowest level it shows.
    static void setEcho(bool toStderr);
    [[nodiscard]] static bool echo();
    static void setConsoleLevel(LogLevel lowest);
    [[nodiscard]] static LogLevel consoleLevel();

    // Appends every line to `path`. A file that already holds an earlier run,
    // or that would grow past `maxBytes`, is moved to `path.1` (replacing it),
    // so the log never takes more than twice `maxBytes`. False (and the log
    // goes on without a file) when the file cannot be opened.
    static bool openFile(const std::filesystem::path& path, std::uintmax_t maxBytes = defaultFileBytes);
    static void closeFile();
    [[nodiscard]] static std::filesystem::path filePath();

    // On SIGSEGV, SIGABRT, SIGBUS, SIGFPE and SIGILL: the recent lines and a
    // stack trace go to the log file (stderr without one), then the signal
    // takes its default course.
    static void installCrashHandler();

    // While a capture is alive every line is also appended to it.
    class Capture final {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        [[nodiscard]] const std::vector<LogLine>& lines() const { return m_lines; }
        [[nodiscard]] bool contains(const std::string& fragment) const;
        [[nodiscard]] std::size_t count(const std::string& fragment) const;
        void clear() { m_lines.clear(); }

    private:
        friend class Log;
        std::vector<LogLine> m_lines;
    };

    static constexpr std::size_t recentCapacity = 200;
    static constexpr std::uintmax_t defaultFileBytes = 1024 * 1024;
};

} // namespace eng
