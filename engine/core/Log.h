#pragma once
// The engine's diagnostic log. Lines go to stderr (unless muted) and to a ring
// buffer of recent lines; tests can capture every line and assert on it.
#include <cstddef>
#include <deque>
#include <functional>
#include <sstream>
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
    static void setEcho(bool toStderr);
    [[nodiscard]] static bool echo();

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
};

} // namespace eng
