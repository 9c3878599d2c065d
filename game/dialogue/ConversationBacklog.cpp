#include "game/dialogue/ConversationBacklog.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/input/Actions.h"
#include "game/dialogue/ConversationVision.h"
#include "game/text/PersianChar.h"
#include "game/text/PersianLang.h"
#include "game/text/Utf8.h"

namespace game::Conversation {

namespace {

std::string shaped(const std::string& logical) {
    const std::u16string u = utf::toUtf16(logical);
    if (PersianLang* lang = PersianLang::Instance.get()) return utf::toUtf8(lang->GetText(u));
    static const PersianChar local;
    return utf::toUtf8(local.DisplayPersianText(u));
}

// Wrapped in logical order, each line shaped on its own so the first read stays on top.
std::string rowText(const ConversationBacklog::Entry& e) {
    std::vector<std::string> lines = ConversationVision::GetLines(e.Text, ConversationBacklog::kRowWidth);
    if (lines.size() > ConversationBacklog::kRowLines) {
        lines.resize(ConversationBacklog::kRowLines);
        lines.back() += "…";
    }
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += '\n';
        out += e.RightToLeft ? shaped(lines[i]) : lines[i];
    }
    return out;
}

} // namespace

void ConversationBacklog::Add(Entry e) {
    m_entries.push_back(std::move(e));
    while (m_entries.size() > kKept) m_entries.pop_front();
    if (IsOpen()) refresh();
}

void ConversationBacklog::Clear() {
    m_entries.clear();
    m_offset = 0;
    if (IsOpen()) refresh();
}

int ConversationBacklog::maxOffset() const {
    return std::max(0, static_cast<int>(m_entries.size()) - static_cast<int>(Lines.size()));
}

void ConversationBacklog::Open() {
    if (!Page) return;
    m_offset = 0;
    m_openedFrame = eng::Time::frameCount();
    Page->setActive(true);
    refresh();
}

void ConversationBacklog::Close() {
    if (Page) Page->setActive(false);
}

void ConversationBacklog::Scroll(int rows) {
    m_offset = std::clamp(m_offset + rows, 0, maxOffset());
    refresh();
}

void ConversationBacklog::refresh() {
    const std::size_t shown = Lines.size();
    // Row i (top to bottom) shows entry `first + i`; the newest sits in the bottom row.
    const int first = static_cast<int>(m_entries.size()) - static_cast<int>(shown) - m_offset;
    for (std::size_t i = 0; i < shown; ++i) {
        const int at = first + static_cast<int>(i);
        const bool has = at >= 0 && at < static_cast<int>(m_entries.size());
        const Entry* e = has ? &m_entries[static_cast<std::size_t>(at)] : nullptr;
        if (i < Names.size() && Names[i]) Names[i]->setText(e != nullptr && !e->Speaker.empty() ? shaped(e->Speaker) : std::string());
        if (Lines[i]) Lines[i]->setText(e != nullptr ? rowText(*e) : std::string());
    }
}

void ConversationBacklog::update() {
    if (!IsOpen() || eng::Time::frameCount() == m_openedFrame) return;
    if (eng::Input::keyDown("Escape") || eng::Input::keyDown("l")) {
        Close();
        // The key that closed the page is spent: the street must not read it as its pause.
        eng::Actions::consume(eng::Action::Back);
        eng::Actions::consume(eng::Action::Pause);
        return;
    }
    if (eng::Input::keyDown("WheelUp") || eng::Input::keyDown("Up")) Scroll(1);
    if (eng::Input::keyDown("WheelDown") || eng::Input::keyDown("Down")) {
        // Past the newest line the page gives the conversation back.
        if (m_offset == 0) Close();
        else Scroll(-1);
    }
}

} // namespace game::Conversation
