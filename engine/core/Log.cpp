#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace eng {
namespace {
struct LogState {
    std::deque<LogLine> recent;
    std::vector<Log::Capture*> captures;
    bool echo = true;
};
LogState& state() {
    static LogState s;
    return s;
}
const char* prefix(LogLevel l) {
    switch (l) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    }
    return "";
}
} // namespace

void Log::write(LogLevel level, const std::string& text) {
    auto& s = state();
    s.recent.push_back(LogLine{level, text});
    while (s.recent.size() > recentCapacity) s.recent.pop_front();
    for (auto* c : s.captures) c->m_lines.push_back(LogLine{level, text});
    if (s.echo) std::fprintf(stderr, "%s%s\n", prefix(level), text.c_str());
}

std::vector<LogLine> Log::recent(std::size_t maxLines) {
    auto& r = state().recent;
    std::size_t n = std::min(maxLines, r.size());
    return {r.end() - static_cast<std::ptrdiff_t>(n), r.end()};
}
void Log::clearRecent() { state().recent.clear(); }
void Log::setEcho(bool toStderr) { state().echo = toStderr; }
bool Log::echo() { return state().echo; }

Log::Capture::Capture() { state().captures.push_back(this); }
Log::Capture::~Capture() { std::erase(state().captures, this); }
bool Log::Capture::contains(const std::string& fragment) const { return count(fragment) > 0; }
std::size_t Log::Capture::count(const std::string& fragment) const {
    return static_cast<std::size_t>(std::count_if(m_lines.begin(), m_lines.end(), [&](const LogLine& l) {
        return l.text.find(fragment) != std::string::npos;
    }));
}

} // namespace eng
