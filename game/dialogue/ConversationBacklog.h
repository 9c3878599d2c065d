#pragma once
// The backlog: the last lines of the episode's conversations, each with its
// speaker, on a page over the conversation screen. The player opens it to
// read again what was said (the conversation waits meanwhile) and scrolls it
// with the wheel, the arrow keys or its buttons; the newest line is at the
// bottom. Lines are kept as authored (logical order) and shaped when shown.
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace game::Conversation {

class ConversationBacklog final : public eng::Component {
public:
    struct Entry {
        std::string Speaker; // empty for a line without its speaker
        std::string Text;
        bool RightToLeft = true; // shaped as Persian when shown
    };
    static constexpr std::size_t kKept = 80;
    // Characters a row's text is wrapped at, and its lines at most.
    static constexpr int kRowWidth = 78;
    static constexpr std::size_t kRowLines = 2;

    eng::Ref<eng::GameObject> Page;
    // The rows top to bottom: the speaker's name and the line.
    std::vector<eng::Ref<eng::Text>> Names;
    std::vector<eng::Ref<eng::Text>> Lines;

    void Add(Entry e);
    void Clear();
    [[nodiscard]] const std::deque<Entry>& Entries() const { return m_entries; }

    void Open();
    void Close();
    [[nodiscard]] bool IsOpen() const { return Page && Page->activeSelf(); }
    // Further back by `rows` (negative: towards the newest).
    void Scroll(int rows);
    // Rows scrolled back from the newest line.
    [[nodiscard]] int Offset() const { return m_offset; }

    void update() override;

private:
    void refresh();
    [[nodiscard]] int maxOffset() const;
    std::deque<Entry> m_entries;
    int m_offset = 0;
    long long m_openedFrame = -1;
};

} // namespace game::Conversation
